#pragma once
#include "CPluginControl_zkLaw.h"

// Input and output gain: 20 log10(4 v^2) dB, "-INF" at the lowest host value. The text
// follows this curve, not the applied gain law; the two agree at 0 dB.
class CPluginControl_zkInOutGain : public CPluginControl_zkLaw {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkInOutGain(OSType id, const char* name, double, double, double,
                               double defaultValue, bool automatable)
        : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                    kPrefixExa),
          CPluginControl_zkLaw(id, name, defaultValue, automatable, kInOutGainLaw)
    {
    }
};
