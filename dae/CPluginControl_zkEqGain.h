#pragma once
#include "CPluginControl_Linear.h"

// Band gain of LF, LMF, MF, HMF and HF: 24 v - 12 dB.
class CPluginControl_zkEqGain : public CPluginControl_Linear {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkEqGain(OSType id, const char* name, double min, double max, double step,
                            double defaultValue, bool automatable);
    ~CPluginControl_zkEqGain() override;

    int32_t GetNumSteps() const override;
    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;
};
