#pragma once
#include "CPluginControl_zkLaw.h"

// Presence-shifter frequency: 8000 .. 20000 Hz.
class CPluginControl_zkPSFrequency : public CPluginControl_zkLaw {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkPSFrequency(OSType id, const char* name, double, double, double,
                                 double defaultValue, bool automatable)
        : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                    kPrefixExa),
          CPluginControl_zkLaw(id, name, defaultValue, automatable, kPSFrequencyLaw)
    {
    }
};
