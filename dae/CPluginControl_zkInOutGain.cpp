/*
 * An input and output gain control whose text is 20 log10(4 v^2) dB of the continuous v, with a
 * word in place of the number at the bottom of the range.
 */
#include "CPluginControl_zkInOutGain.h"

#include <cmath>

#include "ControlText.h"
#include "cStandardPrefixDictionary.h"

CPluginControl_zkInOutGain::CPluginControl_zkInOutGain(OSType id, const char* name, double, double,
                                                       double, double defaultValue,
                                                       bool automatable)
    : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                kPrefixExa),
      CPluginControl_Linear(id, name, 0.0, 1.0, 0.01, defaultValue, automatable, kPrefixNone,
                            kPrefixExa)
{
    SetValue(GetDefaultValue());
    SetUnit("dB");
}

CPluginControl_zkInOutGain::~CPluginControl_zkInOutGain() = default;

int32_t CPluginControl_zkInOutGain::GetNumSteps() const
{
    return 241;
}

void CPluginControl_zkInOutGain::GetValueString(char* text, int32_t maxLength,
                                                int32_t hostValue) const
{
    const double v = ConvertControlToContinuous(hostValue);
    // log10 of zero would be minus infinity, so a v of exactly 0 is written as "-INF" instead.
    if (v == 0.0) {
        CopyControlText(text, maxLength, "-INF");
        return;
    }
    // Worked: v 0.5 gives 4 × 0.25 = 1, which is 0 dB; v 1 gives 20 log10 4, about +12.04 dB.
    ShownValueString(text, maxLength, 20.0 * std::log10(4.0 * v * v));
}
