/*
 * An HF Q control: the host value becomes the continuous v, EqHiShelvPeakQ turns v into a Q, and
 * where IsShelfQ says that Q means a shelf, the text is a shelf word sized to the room; otherwise
 * it is the Q as a number.
 */
#include "CPluginControl_zkEqHiShelvPeakQ.h"

#include "ControlText.h"
#include "ParameterLaws.h"
#include "cStandardPrefixDictionary.h"

CPluginControl_zkEqHiShelvPeakQ::CPluginControl_zkEqHiShelvPeakQ(OSType id, const char* name,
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

CPluginControl_zkEqHiShelvPeakQ::~CPluginControl_zkEqHiShelvPeakQ() = default;

void CPluginControl_zkEqHiShelvPeakQ::GetValueString(char* text, int32_t maxLength,
                                                     int32_t hostValue) const
{
    const double q = EqHiShelvPeakQ(ConvertControlToContinuous(hostValue));
    if (IsShelfQ(q)) {
        // Longest word that fits: maxLength 8 or more gives "Hi-Shelv", 5 to 7 gives "HiShe", 3 or
        // 4 gives "HiS", and anything smaller, even zero or negative, gives "H".
        const char* shelf = maxLength >= 8   ? "Hi-Shelv"
                            : maxLength >= 5 ? "HiShe"
                            : maxLength >= 3 ? "HiS"
                                             : "H";
        CopyControlText(text, maxLength, shelf);
        return;
    }
    ShownValueString(text, maxLength, q);
}
