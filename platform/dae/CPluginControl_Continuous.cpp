/*
 * Stores a continuous control's range, default and prefix bounds, with precision 1 and an empty
 * unit. The default host value and the value text both go through the subclass's conversions.
 * GetValueString turns the host value into a continuous value, and ShownValueString formats it
 * through ContinuousToString, clipped into the buffer by CopyControlText.
 */
#include "CPluginControl_Continuous.h"

#include "ContinuousToString.h"
#include "ControlText.h"

CPluginControl_Continuous::CPluginControl_Continuous(OSType id, const char* name, double min,
                                                     double max, double defaultValue,
                                                     bool automatable, int32_t lowestPrefix,
                                                     int32_t highestPrefix)
    : CPluginControl(id, name, automatable), fMin(min), fMax(max), fDefault(defaultValue),
      fPrecision(1), fLowestPrefix(lowestPrefix), fHighestPrefix(highestPrefix)
{
}

CPluginControl_Continuous::~CPluginControl_Continuous() = default;

int32_t CPluginControl_Continuous::GetDefaultValue() const
{
    // The default is kept as a continuous value and converted on each call, so it follows the
    // subclass's mapping.
    return ConvertContinuousToControl(fDefault);
}

void CPluginControl_Continuous::GetValueString(char* text, int32_t maxLength,
                                               int32_t hostValue) const
{
    // The host value is converted before formatting. For example, on a linear 0..10 control a
    // value at the top of the host range is shown near 10.0.
    ShownValueString(text, maxLength, ConvertControlToContinuous(hostValue));
}

void CPluginControl_Continuous::ShownValueString(char* text, int32_t maxLength,
                                                 double shownValue) const
{
    CopyControlText(text, maxLength,
                    ContinuousToString(shownValue, fPrecision, fUnit.c_str(), maxLength,
                                       fLowestPrefix, fHighestPrefix, true));
}
