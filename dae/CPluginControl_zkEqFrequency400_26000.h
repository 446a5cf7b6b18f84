#pragma once
#include "CPluginControl_Linear.h"

// Frequency of HMF and HF: 400 .. 26000 Hz.
class CPluginControl_zkEqFrequency400_26000 : public CPluginControl_Linear {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkEqFrequency400_26000(OSType id, const char* name, double min, double max,
                                          double step, double defaultValue, bool automatable);
    ~CPluginControl_zkEqFrequency400_26000() override;

    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;
};
