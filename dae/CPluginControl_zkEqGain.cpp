/*
 * A band-gain control whose text is a straight line over the continuous value v: the host value
 * becomes v, then 24 v - 12 in dB, so v of 0, 0.5 and 1 reads -12, 0 and +12 dB.
 */
#include "CPluginControl_zkEqGain.h"

#include "ControlText.h"
#include "cStandardPrefixDictionary.h"

CPluginControl_zkEqGain::CPluginControl_zkEqGain(OSType id, const char* name, double, double,
                                                 double, double defaultValue, bool automatable)
    : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                kPrefixExa),
      CPluginControl_Linear(id, name, 0.0, 1.0, 0.01, defaultValue, automatable, kPrefixNone,
                            kPrefixExa)
{
    SetValue(GetDefaultValue());
    SetUnit("dB");
}

CPluginControl_zkEqGain::~CPluginControl_zkEqGain() = default;

int32_t CPluginControl_zkEqGain::GetNumSteps() const
{
    // 241 host steps are 240 intervals, or 0.1 dB per step across the 24 dB span if the steps are
    // even.
    return 241;
}

void CPluginControl_zkEqGain::GetValueString(char* text, int32_t maxLength, int32_t hostValue) const
{
    const double v = ConvertControlToContinuous(hostValue);
    ShownValueString(text, maxLength, 24.0 * v - 12.0);
}
