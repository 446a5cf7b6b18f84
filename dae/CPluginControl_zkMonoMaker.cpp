/*
 * Formats the Mono-Maker frequency control: the host value is turned into 0..1, taken through the
 * MonoMaker law to a frequency, and shown in Hz, or as off at 20 Hz and below.
 */
#include "CPluginControl_zkMonoMaker.h"

#include "ControlText.h"
#include "ParameterLaws.h"
#include "cStandardPrefixDictionary.h"

CPluginControl_zkMonoMaker::CPluginControl_zkMonoMaker(OSType id, const char* name, double, double,
                                                       double, double defaultValue,
                                                       bool automatable)
    : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                kPrefixExa),
      CPluginControl_Linear(id, name, 0.0, 1.0, 0.01, defaultValue, automatable, kPrefixNone,
                            kPrefixExa)
{
    SetValue(GetDefaultValue());
    SetUnit("Hz");
}

CPluginControl_zkMonoMaker::~CPluginControl_zkMonoMaker() = default;

void CPluginControl_zkMonoMaker::GetValueString(char* text, int32_t maxLength,
                                                int32_t hostValue) const
{
    const double f = MonoMaker(ConvertControlToContinuous(hostValue));
    // The negated test also sends a NaN frequency to the off text.
    if (!(f > 20.0)) {
        // Fields of three or more characters get off; narrower ones get 0.
        CopyControlText(text, maxLength, maxLength >= 3 ? "off" : "0");
        return;
    }
    ShownValueString(text, maxLength, f);
}
