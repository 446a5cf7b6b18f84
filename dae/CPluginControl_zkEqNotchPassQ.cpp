/*
 * An HP and LP Q control whose text switches on the sign of the host value: zero and below show a
 * notch Q computed from v with an exponential, and above zero a slope word chosen by v.
 */
#include "CPluginControl_zkEqNotchPassQ.h"

#include <cmath>

#include "ControlText.h"
#include "ParameterLawConstants.h"
#include "cStandardPrefixDictionary.h"

CPluginControl_zkEqNotchPassQ::CPluginControl_zkEqNotchPassQ(OSType id, const char* name, double,
                                                             double, double, double defaultValue,
                                                             bool automatable)
    : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                kPrefixExa),
      CPluginControl_Linear(id, name, 0.0, 1.0, 0.01, defaultValue, automatable, kPrefixNone,
                            kPrefixExa)
{
    SetValue(GetDefaultValue());
}

CPluginControl_zkEqNotchPassQ::~CPluginControl_zkEqNotchPassQ() = default;

void CPluginControl_zkEqNotchPassQ::GetValueString(char* text, int32_t maxLength,
                                                   int32_t hostValue) const
{
    const double v = ConvertControlToContinuous(hostValue);
    if (hostValue <= 0) {
        // The exponent is linear in v, so the Q rises by a constant ratio for each equal step of
        // v.
        ShownValueString(text, maxLength, std::exp(2.0 * v * ln15div0_3 + ln0_3));
        return;
    }
    // Bands of 0.1 starting at 0.55: for example, v 0.7 is below 0.75 and reads "12dB", and v 0.97
    // reads "30dB".
    const char* slope = v < 0.55   ? "15.0"
                        : v < 0.65 ? "6dB"
                        : v < 0.75 ? "12dB"
                        : v < 0.85 ? "18dB"
                        : v < 0.95 ? "24dB"
                                   : "30dB";
    CopyControlText(text, maxLength, slope);
}
