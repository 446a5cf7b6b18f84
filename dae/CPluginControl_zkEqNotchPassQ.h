#pragma once
#include "CPluginControl_Linear.h"

// Q of HP and LP: up to host value 0 the notch Q (0.3 .. 15), above it the slope. The split is
// on the host value, so host value 0 still shows a notch Q of 15.0 while 1 shows the slope text
// "15.0".
class CPluginControl_zkEqNotchPassQ : public CPluginControl_Linear {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkEqNotchPassQ(OSType id, const char* name, double min, double max, double step,
                                  double defaultValue, bool automatable);
    ~CPluginControl_zkEqNotchPassQ() override;

    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;
};
