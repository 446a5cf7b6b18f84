#pragma once
#include "CPluginControl_Linear.h"

// Q of LMF, MF and HMF: 0.3 .. 15.
class CPluginControl_zkEqPeakQ : public CPluginControl_Linear {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkEqPeakQ(OSType id, const char* name, double min, double max, double step,
                             double defaultValue, bool automatable);
    ~CPluginControl_zkEqPeakQ() override;

    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;
};
