#pragma once
#include "CPluginControl_Linear.h"

// Input and output gain: 20 log10(4 v^2) dB, "-INF" at the lowest host value. The text
// follows this curve, not the applied gain law; the two agree at 0 dB.
class CPluginControl_zkInOutGain : public CPluginControl_Linear {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkInOutGain(OSType id, const char* name, double min, double max, double step,
                               double defaultValue, bool automatable);
    ~CPluginControl_zkInOutGain() override;

    int32_t GetNumSteps() const override;
    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;
};
