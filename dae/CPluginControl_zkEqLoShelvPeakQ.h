#pragma once
#include "CPluginControl_zkLaw.h"

// Q of LF: 0.28 .. 15; below Q 0.3 the band is a low shelf and says so.
class CPluginControl_zkEqLoShelvPeakQ : public CPluginControl_zkLaw {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkEqLoShelvPeakQ(OSType id, const char* name, double, double, double,
                                    double defaultValue, bool automatable)
        : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                    kPrefixExa),
          CPluginControl_zkLaw(id, name, defaultValue, automatable, kEqLoShelvPeakQLaw)
    {
    }
};
