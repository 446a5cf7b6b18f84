#pragma once
#include "CPluginControl_zkLaw.h"

// Frequency of MF, HP and LP: 20 .. 26000 Hz (the pass filters' off ends shown as numbers).
class CPluginControl_zkEqFrequency20_26000 : public CPluginControl_zkLaw {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkEqFrequency20_26000(OSType id, const char* name, double, double, double,
                                         double defaultValue, bool automatable)
        : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                    kPrefixExa),
          CPluginControl_zkLaw(id, name, defaultValue, automatable, kEqFrequency20_26000Law)
    {
    }
};
