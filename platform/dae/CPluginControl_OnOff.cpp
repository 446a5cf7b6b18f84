/*
 * Makes a two-position discrete control whose text is either a given text or the default "Off" and
 * "On". A default text is replaced by "0" or "1" when the room is under 2 characters.
 */
#include "CPluginControl_OnOff.h"

#include "ControlText.h"

CPluginControl_OnOff::CPluginControl_OnOff(OSType id, const char* name, bool defaultOn,
                                           bool automatable, const char* offText,
                                           const char* onText)
    : CPluginControl_Discrete(id, name, 2, defaultOn ? 1 : 0, automatable),
      fOwnTexts{offText != nullptr, onText != nullptr},
      fTexts{offText != nullptr ? offText : "Off", onText != nullptr ? onText : "On"}
{
}

CPluginControl_OnOff::~CPluginControl_OnOff() = default;

void CPluginControl_OnOff::GetValueString(char* text, int32_t maxLength, int32_t hostValue) const
{
    const int32_t state = ConvertControlToDiscrete(hostValue);
    // With maxLength 1 and default texts, an on value gives "1". A text of its own is always
    // copied, whatever the room.
    if (!fOwnTexts[state] && maxLength < 2)
        CopyControlText(text, maxLength, state != 0 ? "1" : "0");
    else
        CopyControlText(text, maxLength, fTexts[state]);
}
