#pragma once
#include "CPluginControl_zkLaw.h"

// Bass-shifter frequency: 40 .. 200 Hz.
class CPluginControl_zkBSFrequency : public CPluginControl_zkLaw {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkBSFrequency(OSType id, const char* name, double, double, double,
                                 double defaultValue, bool automatable)
        : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                    kPrefixExa),
          CPluginControl_zkLaw(id, name, defaultValue, automatable, kBSFrequencyLaw)
    {
    }
};
