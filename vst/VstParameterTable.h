#pragma once
#include <cstdint>

#include "AutoListenModes.h"
#include "BandLayout.h"

// The host parameter tables of both effects, as data. A row says what the host sees (name,
// short label, switch flag), which engine or effect field the parameter stands for, and its
// kind; the kind fixes the label, the display text and the value read back. Setting follows
// the same rows: a band row names its section and field, whose law the section layout gives.
//
// The effects keep no normalised values: labels, displays and values are worked out from the
// physical value the engine holds, read at the moment of the call.

enum class VstKind : uint8_t {
    Switch,              // "on"/"off"; 1.0 or 0.0
    SoloLeft,            // soloMode 1
    SoloRight,           // soloMode 2
    Phase,               // polarity -1.0 is "on"
    Mode,                // auto-listen mode texts
    InOutGain,           // "dB", quadratic gain law
    BandGain,            // "dB", band gain law
    ShifterGain,         // no label, band gain law
    Frequency20_1000,
    Frequency20_26000,
    Frequency400_26000,
    HpFrequency,         // "off" at 20 Hz and below
    LpFrequency,         // "off" at 26000 Hz and above
    BsFrequency,         // 89 Hz reads exactly 0.5
    PsFrequency,         // 12600 Hz reads exactly 0.5
    MonoMakerFrequency,  // "off" at 20 Hz and below, no display then
    Width,               // "%" or "Mono"
    PeakQ,
    LfQ,                 // below 0.3 a low shelf
    HfQ,                 // below 0.3 a high shelf
    HpQ,                 // notch Q or slope code, slope labels
    LpQ,                 // as HpQ without labels
    Panel,               // no texts
};

enum class VstField : uint8_t {
    SoloMode,
    AutoListenEnabled,
    AutoListenMode,
    EqOn,
    LinkAll,
    Link,                // the flag of linkSection
    InputGainL,
    OutputGainL,
    InputGainR,
    OutputGainR,
    MonoMakerFrequency,
    MonoMakerOn,
    StereoWidth,
    StereoWidthOn,
    InputGain,
    OutputGain,
    Polarity,
    PanelHidden,
    Band,                // the band's field on the row's channel
};

struct VstParameter {
    const char* name;
    const char* shortLabel;
    bool isSwitch;
    VstKind kind;
    VstField field;
    int8_t channel;        // Band: 0 left (or the mono channel), 1 right
    Band band;             // Band
    BandField bandField;   // Band
    int8_t linkSection;    // Link: 0 Gain in .. 10 PS
};

// Stereo: 0..88 named, 89 the panel switch. Mono: 0..37 named, 38 the panel switch.
constexpr int kStereoParameters = 90;
constexpr int kMonoParameters = 39;
// The stereo band part: 25..56 left, 57..88 right.
constexpr int kStereoBandFirst = 25;
constexpr int kStereoBandLast = 88;
constexpr int kStereoChannelOffset = 32;
// The mono band part: 6..37.
constexpr int kMonoBandFirst = 6;
constexpr int kMonoBandLast = 37;

// Null outside 0..kStereoParameters-1 (or 0..kMonoParameters-1).
const VstParameter* StereoParameter(int32_t index);
const VstParameter* MonoParameter(int32_t index);

// The stereo links: per section its link parameter, the editor's right-hand button tag and the
// parameters it joins, left and right, in copy order (frequency, Q, gain, on/off).
struct VstLinkSection {
    int32_t linkParameter;   // 6..16
    int32_t rightButton;     // 91..101
    int32_t count;
    int32_t left[4];
    int32_t right[4];
};
constexpr int kLinkSections = 11;
constexpr int32_t kLinkAllParameter = 5;
constexpr int32_t kFirstLinkParameter = 6;
constexpr int32_t kFirstRightButton = 91;
constexpr int32_t kLastRightButton = 101;
const VstLinkSection& LinkSection(int section);
// The section whose left or right parameters hold index, or -1.
int LinkSectionOf(long index);

// Texts and value of a kind, from the physical value x the row's field holds (switches 1 or
// 0, modes and solo modes as numbers). Label and display write nothing when the kind has no
// text for x; the label fits the interface's 8 characters and terminator, the display at
// most 8 characters through the glue's text functions.
void WriteKindLabel(VstKind kind, double x, char* label);
void WriteKindDisplay(VstKind kind, double x, char* text);
float KindValue(VstKind kind, double x);

// The full label of a kind for x (null when none), before it is fitted to the interface.
const char* KindLabel(VstKind kind, double x);

// A band row's physical value for the normalised v: its section's law in the plain form;
// switches 1.0 for any v other than 0, else 0.0.
double BandRowValue(const VstParameter& row, float v);

// What a parameter is to auto-listen, from the row (kind None for every other parameter).
ListenTarget ListenTargetOfRow(const VstParameter* row);

struct VstParameterProperties;
// Fills the host's properties record for row (null outside the table); the panel switch at
// panelIndex is unnamed. False for an index without a row.
bool FillParameterProperties(const VstParameter* row, int32_t index, int32_t panelIndex,
                             VstParameterProperties* properties);
