#pragma once
#include "CPluginControl_Linear.h"

// Bass-shifter frequency: 40 .. 200 Hz.
class CPluginControl_zkBSFrequency : public CPluginControl_Linear {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkBSFrequency(OSType id, const char* name, double min, double max, double step,
                                 double defaultValue, bool automatable);
    ~CPluginControl_zkBSFrequency() override;

    int32_t GetNumSteps() const override;
    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;
};
