/*
 * Formats the Stereo-Width control as a percentage of side gain, or as Mono at zero.
 */
#include "CPluginControl_zkStereoWidth.h"

#include "ControlText.h"
#include "cStandardPrefixDictionary.h"

CPluginControl_zkStereoWidth::CPluginControl_zkStereoWidth(OSType id, const char* name, double,
                                                           double, double, double defaultValue,
                                                           bool automatable)
    : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                kPrefixExa),
      CPluginControl_Linear(id, name, 0.0, 1.0, 0.01, defaultValue, automatable, kPrefixNone,
                            kPrefixExa)
{
    SetValue(GetDefaultValue());
    SetUnit("%");
}

CPluginControl_zkStereoWidth::~CPluginControl_zkStereoWidth() = default;

void CPluginControl_zkStereoWidth::GetValueString(char* text, int32_t maxLength,
                                                  int32_t hostValue) const
{
    const double v = ConvertControlToContinuous(hostValue);
    // Three linear pieces meet at 0.5 (100 %) and 0.75 (200 %) and end at 1 (400 %); for example
    // 0.6 gives 140 % and 0.875 gives 300 %.
    const double percent = v <= 0.5 ? 200.0 * v : v <= 0.75 ? 400.0 * v - 100.0 : 800.0 * v - 400.0;
    if (!(percent > 0.0)) {
        // Zero or NaN reads as Mono, cut to Mon in a three-character field and to 0 below that.
        CopyControlText(text, maxLength, maxLength >= 4 ? "Mono" : maxLength == 3 ? "Mon" : "0");
        return;
    }
    ShownValueString(text, maxLength, percent);
}
