#pragma once
#include "CPluginControl_Linear.h"

// Gain of the bass and presence shifters: 24 v - 12, shown without a unit.
class CPluginControl_zkISGain : public CPluginControl_Linear {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkISGain(OSType id, const char* name, double min, double max, double step,
                            double defaultValue, bool automatable);
    ~CPluginControl_zkISGain() override;

    int32_t GetNumSteps() const override;
    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;
};
