#pragma once
#include "CPluginControl_Linear.h"

// Q of HF: 0.28 .. 15; below Q 0.3 the band is a high shelf and says so.
class CPluginControl_zkEqHiShelvPeakQ : public CPluginControl_Linear {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkEqHiShelvPeakQ(OSType id, const char* name, double min, double max,
                                    double step, double defaultValue, bool automatable);
    ~CPluginControl_zkEqHiShelvPeakQ() override;

    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;
};
