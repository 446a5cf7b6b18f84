#pragma once
#include "CPluginControl_zkLaw.h"

// Q of HP and LP: up to host value 0 the notch Q (0.3 .. 15), above it the slope. The split is
// on the host value, so host value 0 still shows a notch Q of 15.0 while 1 shows the slope text
// "15.0".
class CPluginControl_zkEqNotchPassQ : public CPluginControl_zkLaw {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkEqNotchPassQ(OSType id, const char* name, double, double, double,
                                  double defaultValue, bool automatable)
        : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                    kPrefixExa),
          CPluginControl_zkLaw(id, name, defaultValue, automatable, kEqNotchPassQLaw)
    {
    }
};
