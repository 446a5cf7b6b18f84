#pragma once
#include "CPluginControl_Linear.h"

// Stereo-Width: the side gain in percent, 0 ("Mono") .. 400 %.
class CPluginControl_zkStereoWidth : public CPluginControl_Linear {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkStereoWidth(OSType id, const char* name, double min, double max, double step,
                                 double defaultValue, bool automatable);
    ~CPluginControl_zkStereoWidth() override;

    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;
};
