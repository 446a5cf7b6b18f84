#pragma once
#include "CPluginControl_Linear.h"

// Frequency of LF and LMF: 20 .. 1000 Hz.
class CPluginControl_zkEqFrequency20_1000 : public CPluginControl_Linear {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkEqFrequency20_1000(OSType id, const char* name, double min, double max,
                                        double step, double defaultValue, bool automatable);
    ~CPluginControl_zkEqFrequency20_1000() override;

    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;
};
