/*
 * A bass-shifter frequency control over 0..1 whose text is the normalised value passed through
 * BSFrequency and shown in hertz; the host's min, max and step arguments are dropped, and both
 * bases are built over 0..1 with a 0.01 step.
 */
#include "CPluginControl_zkBSFrequency.h"

#include "ControlText.h"
#include "ParameterLaws.h"
#include "cStandardPrefixDictionary.h"

CPluginControl_zkBSFrequency::CPluginControl_zkBSFrequency(OSType id, const char* name, double,
                                                           double, double, double defaultValue,
                                                           bool automatable)
    : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                kPrefixExa),
      CPluginControl_Linear(id, name, 0.0, 1.0, 0.01, defaultValue, automatable, kPrefixNone,
                            kPrefixExa)
{
    // Starts a new control at its default value.
    SetValue(GetDefaultValue());
    SetUnit("Hz");
}

CPluginControl_zkBSFrequency::~CPluginControl_zkBSFrequency() = default;

int32_t CPluginControl_zkBSFrequency::GetNumSteps() const
{
    // 241 host steps instead of the linear base's own count.
    return 241;
}

void CPluginControl_zkBSFrequency::GetValueString(char* text, int32_t maxLength,
                                                  int32_t hostValue) const
{
    ShownValueString(text, maxLength, BSFrequency(ConvertControlToContinuous(hostValue)));
}
