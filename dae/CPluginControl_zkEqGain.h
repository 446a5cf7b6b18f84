#pragma once
#include "CPluginControl_zkLaw.h"

// Band gain of LF, LMF, MF, HMF and HF: 24 v - 12 dB.
class CPluginControl_zkEqGain : public CPluginControl_zkLaw {
public:
    // min, max and step are not used: the control always covers 0..1.
    CPluginControl_zkEqGain(OSType id, const char* name, double, double, double,
                            double defaultValue, bool automatable)
        : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                    kPrefixExa),
          CPluginControl_zkLaw(id, name, defaultValue, automatable, kEqGainLaw)
    {
    }
};
