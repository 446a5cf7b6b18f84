/*
 * A frequency control for the LF and LMF bands over 0..1: the host value becomes the continuous
 * value, EqFrequency20_1000 turns it into hertz and ShownValueString formats it; the host's min,
 * max and step are ignored.
 */
#include "CPluginControl_zkEqFrequency20_1000.h"

#include "ControlText.h"
#include "ParameterLaws.h"
#include "cStandardPrefixDictionary.h"

CPluginControl_zkEqFrequency20_1000::CPluginControl_zkEqFrequency20_1000(
    OSType id, const char* name, double, double, double, double defaultValue, bool automatable)
    : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                kPrefixExa),
      CPluginControl_Linear(id, name, 0.0, 1.0, 0.01, defaultValue, automatable, kPrefixNone,
                            kPrefixExa)
{
    // Starts a new control at its default value.
    SetValue(GetDefaultValue());
    SetUnit("Hz");
}

CPluginControl_zkEqFrequency20_1000::~CPluginControl_zkEqFrequency20_1000() = default;

void CPluginControl_zkEqFrequency20_1000::GetValueString(char* text, int32_t maxLength,
                                                         int32_t hostValue) const
{
    ShownValueString(text, maxLength, EqFrequency20_1000(ConvertControlToContinuous(hostValue)));
}
