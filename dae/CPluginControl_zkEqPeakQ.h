#pragma once
#include "CPluginControl_zkLaw.h"

// Q of LMF, MF and HMF: 0.3 .. 15.
class CPluginControl_zkEqPeakQ : public CPluginControl_zkLaw {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkEqPeakQ(OSType id, const char* name, double, double, double,
                             double defaultValue, bool automatable)
        : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                    kPrefixExa),
          CPluginControl_zkLaw(id, name, defaultValue, automatable, kEqPeakQLaw)
    {
    }
};
