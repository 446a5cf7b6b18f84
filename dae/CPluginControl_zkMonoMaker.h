#pragma once
#include "CPluginControl_zkLaw.h"

// Mono-Maker frequency: 20 .. 26000 Hz, "off" at 20 Hz and below.
class CPluginControl_zkMonoMaker : public CPluginControl_zkLaw {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkMonoMaker(OSType id, const char* name, double, double, double,
                               double defaultValue, bool automatable)
        : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                    kPrefixExa),
          CPluginControl_zkLaw(id, name, defaultValue, automatable, kMonoMakerLaw)
    {
    }
};
