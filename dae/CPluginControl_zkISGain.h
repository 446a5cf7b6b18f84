#pragma once
#include "CPluginControl_zkLaw.h"

// Gain of the bass and presence shifters: 24 v - 12, shown without a unit.
class CPluginControl_zkISGain : public CPluginControl_zkLaw {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkISGain(OSType id, const char* name, double, double, double,
                            double defaultValue, bool automatable)
        : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                    kPrefixExa),
          CPluginControl_zkLaw(id, name, defaultValue, automatable, kISGainLaw)
    {
    }
};
