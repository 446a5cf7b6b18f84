#pragma once
#include "CPluginControl_zkLaw.h"

// Frequency of LF and LMF: 20 .. 1000 Hz.
class CPluginControl_zkEqFrequency20_1000 : public CPluginControl_zkLaw {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkEqFrequency20_1000(OSType id, const char* name, double, double, double,
                                        double defaultValue, bool automatable)
        : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                    kPrefixExa),
          CPluginControl_zkLaw(id, name, defaultValue, automatable, kEqFrequency20_1000Law)
    {
    }
};
