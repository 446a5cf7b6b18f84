#pragma once
#include "CPluginControl_Linear.h"

// Mono-Maker frequency: 20 .. 26000 Hz, "off" at 20 Hz and below.
class CPluginControl_zkMonoMaker : public CPluginControl_Linear {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkMonoMaker(OSType id, const char* name, double min, double max, double step,
                               double defaultValue, bool automatable);
    ~CPluginControl_zkMonoMaker() override;

    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;
};
