/*
 * Formats the presence-shifter frequency control: the host value is turned into 0..1, taken
 * through the PSFrequency law and shown in Hz, with no off text.
 */
#include "CPluginControl_zkPSFrequency.h"

#include "ControlText.h"
#include "ParameterLaws.h"
#include "cStandardPrefixDictionary.h"

// The passed minimum, maximum and step are ignored; the control spans 0..1 with a 0.01 step.
CPluginControl_zkPSFrequency::CPluginControl_zkPSFrequency(OSType id, const char* name, double,
                                                           double, double, double defaultValue,
                                                           bool automatable)
    : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                kPrefixExa),
      CPluginControl_Linear(id, name, 0.0, 1.0, 0.01, defaultValue, automatable, kPrefixNone,
                            kPrefixExa)
{
    SetValue(GetDefaultValue());
    SetUnit("Hz");
}

CPluginControl_zkPSFrequency::~CPluginControl_zkPSFrequency() = default;

int32_t CPluginControl_zkPSFrequency::GetNumSteps() const
{
    // The host is told of 241 steps across that range.
    return 241;
}

void CPluginControl_zkPSFrequency::GetValueString(char* text, int32_t maxLength,
                                                  int32_t hostValue) const
{
    ShownValueString(text, maxLength, PSFrequency(ConvertControlToContinuous(hostValue)));
}
