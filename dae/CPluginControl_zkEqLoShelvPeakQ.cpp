/*
 * An LF Q control: the host value becomes the continuous v, EqLoShelvPeakQ turns v into a Q, and
 * where IsShelfQ says that Q means a shelf, the text is a shelf word sized to the room; otherwise
 * it is the Q as a number.
 */
#include "CPluginControl_zkEqLoShelvPeakQ.h"

#include "ControlText.h"
#include "ParameterLaws.h"
#include "cStandardPrefixDictionary.h"

CPluginControl_zkEqLoShelvPeakQ::CPluginControl_zkEqLoShelvPeakQ(OSType id, const char* name,
                                                                 double, double, double,
                                                                 double defaultValue,
                                                                 bool automatable)
    : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                kPrefixExa),
      CPluginControl_Linear(id, name, 0.0, 1.0, 0.01, defaultValue, automatable, kPrefixNone,
                            kPrefixExa)
{
    SetValue(GetDefaultValue());
}

CPluginControl_zkEqLoShelvPeakQ::~CPluginControl_zkEqLoShelvPeakQ() = default;

void CPluginControl_zkEqLoShelvPeakQ::GetValueString(char* text, int32_t maxLength,
                                                     int32_t hostValue) const
{
    const double q = EqLoShelvPeakQ(ConvertControlToContinuous(hostValue));
    if (IsShelfQ(q)) {
        // Longest word that fits: maxLength 8 or more gives "Lo-Shelv", 5 to 7 gives "LoShe", 3 or
        // 4 gives "LoS", and anything smaller, even zero or negative, gives "L".
        const char* shelf = maxLength >= 8   ? "Lo-Shelv"
                            : maxLength >= 5 ? "LoShe"
                            : maxLength >= 3 ? "LoS"
                                             : "L";
        CopyControlText(text, maxLength, shelf);
        return;
    }
    ShownValueString(text, maxLength, q);
}
