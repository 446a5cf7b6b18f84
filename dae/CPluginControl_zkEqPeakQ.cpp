/*
 * A Q control for the LMF, MF and HMF bands: the host value becomes the continuous v, EqPeakQ maps
 * v to a Q, and ShownValueString writes it as a plain number with no unit set; the host's min, max
 * and step are ignored.
 */
#include "CPluginControl_zkEqPeakQ.h"

#include "ControlText.h"
#include "ParameterLaws.h"
#include "cStandardPrefixDictionary.h"

CPluginControl_zkEqPeakQ::CPluginControl_zkEqPeakQ(OSType id, const char* name, double, double,
                                                   double, double defaultValue, bool automatable)
    : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                kPrefixExa),
      CPluginControl_Linear(id, name, 0.0, 1.0, 0.01, defaultValue, automatable, kPrefixNone,
                            kPrefixExa)
{
    SetValue(GetDefaultValue());
}

CPluginControl_zkEqPeakQ::~CPluginControl_zkEqPeakQ() = default;

void CPluginControl_zkEqPeakQ::GetValueString(char* text, int32_t maxLength,
                                              int32_t hostValue) const
{
    ShownValueString(text, maxLength, EqPeakQ(ConvertControlToContinuous(hostValue)));
}
