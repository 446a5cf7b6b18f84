#pragma once
#include "CPluginControl_zkLaw.h"

// Q of HF: 0.28 .. 15; below Q 0.3 the band is a high shelf and says so.
class CPluginControl_zkEqHiShelvPeakQ : public CPluginControl_zkLaw {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkEqHiShelvPeakQ(OSType id, const char* name, double, double, double,
                                    double defaultValue, bool automatable)
        : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                    kPrefixExa),
          CPluginControl_zkLaw(id, name, defaultValue, automatable, kEqHiShelvPeakQLaw)
    {
    }
};
