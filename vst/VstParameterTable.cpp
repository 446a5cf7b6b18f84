/*
 * Builds the host parameter tables of the stereo and mono effect when the library loads, and
 * answers host queries from them. Both tables take their globals from fixed lists and their band
 * rows from one shared list of 32, each row's kind coming from its section law through BandKind.
 * The stereo table repeats the band rows for the right channel, under names with the channel L
 * turned into R. A constant table of link sections, with a compile-time reverse map from parameter
 * index to section, ties left and right parameters together. Label, display and value are worked
 * out from a kind and a physical value alone.
 */
#include "VstParameterTable.h"

#include <cmath>
#include <cstring>

#include "AudioEffect.h"
#include "ParameterLaws.h"
#include "VstStrings.h"
#include "VstStructs.h"
#include "VstText.h"

namespace {

using K = VstKind;
using F = VstField;
using R = Band;
using M = BandField;

// One channel's band parameters, in host order. The stereo names carry the channel letter L
// (the right channel's have R in its place); the mono names have none. A row's kind comes from
// its section's law (BandKind).
struct BandRow {
    const char* stereoName;
    const char* stereoShort;
    const char* monoName;
    const char* monoShort;
    bool isSwitch;
    Band band;
    BandField field;
};

// Rows run HP, LF, LMF, MF, HMF, HF, LP, BS, PS. The pass filters and shifters have three rows and
// the others four, 32 in all, and these positions fix the indices in kLinkSectionTable.
constexpr BandRow kBandRows[32] = {
    {"HP L Q", "HP L Q", "HP Q", "HP Q", false, R::HP, M::Q},
    {"HP L Frequency", "HP L Fr", "HP Frequency", "HP Freq", false, R::HP, M::Frequency},
    {"HP L on/off", "HP L on", "HP on/off", "HP 1/0", true, R::HP, M::On},
    {"LF L Q", "LF L Q", "LF Q", "LF Q", false, R::LF, M::Q},
    {"LF L Frequency", "LF L Fr", "LF Frequency", "LF Freq", false, R::LF, M::Frequency},
    {"LF L Gain", "LF L Ga", "LF Gain", "LF Gain", false, R::LF, M::Gain},
    {"LF L on/off", "LF L on", "LF on/off", "LF 1/0", true, R::LF, M::On},
    {"LMF L Q", "LMF L Q", "LMF Q", "LMF Q", false, R::LMF, M::Q},
    {"LMF L Frequency", "LMF L F", "LMF Frequency", "LMF Fre", false, R::LMF, M::Frequency},
    {"LMF L Gain", "LMF L G", "LMF Gain", "LMF Gai", false, R::LMF, M::Gain},
    {"LMF L on/off", "LMF L o", "LMF on/off", "LMF 1/0", true, R::LMF, M::On},
    {"MF L Q", "MF L Q", "MF Q", "MF Q", false, R::MF, M::Q},
    {"MF L Frequency", "MF L Fr", "MF Frequency", "MF Freq", false, R::MF, M::Frequency},
    {"MF L Gain", "MF L Ga", "MF Gain", "MF Gain", false, R::MF, M::Gain},
    {"MF L on/off", "MF L on", "MF on/off", "MF 1/0", true, R::MF, M::On},
    {"HMF L Q", "HMF L Q", "HMF Q", "HMF Q", false, R::HMF, M::Q},
    {"HMF L Frequency", "HMF L F", "HMF Frequency", "HMF Fre", false, R::HMF, M::Frequency},
    {"HMF L Gain", "HMF L G", "HMF Gain", "HMF Gai", false, R::HMF, M::Gain},
    {"HMF L on/off", "HMF L o", "HMF on/off", "HMF 1/0", true, R::HMF, M::On},
    {"HF L Q", "HF L Q", "HF Q", "HF Q", false, R::HF, M::Q},
    {"HF L Frequency", "HF L Fr", "HF Frequency", "HF Freq", false, R::HF, M::Frequency},
    {"HF L Gain", "HF L Ga", "HF Gain", "HF Gain", false, R::HF, M::Gain},
    {"HF L on/off", "HF L on", "HF on/off", "HF 1/0", true, R::HF, M::On},
    {"LP L Q", "LP L Q", "LP Q", "LP Q", false, R::LP, M::Q},
    {"LP L Frequency", "LP L Fr", "LP Frequency", "LP Freq", false, R::LP, M::Frequency},
    {"LP L on/off", "LP L on", "LP on/off", "LP 1/0", true, R::LP, M::On},
    {"BS L Frequency", "BS L Fr", "BS Frequency", "BS Freq", false, R::BS, M::Frequency},
    {"BS L Gain", "BS L Ga", "BS Gain", "BS Gain", false, R::BS, M::Gain},
    {"BS L on/off", "BS L on", "BS on/off", "BS 1/0", true, R::BS, M::On},
    {"PS L Frequency", "PS L Fr", "PS Frequency", "PS Freq", false, R::PS, M::Frequency},
    {"PS L Gain", "PS L Ga", "PS Gain", "PS Gain", false, R::PS, M::Gain},
    {"PS L on/off", "PS L on", "PS on/off", "PS 1/0", true, R::PS, M::On},
};

// The kind that shows each section law and reads it back. The HP's and the LP's Q follow one
// law but are labelled apart.
struct LawKind {
    BandLaw law;
    VstKind kind;
};

// NotchPassQ appears twice, so a search by law alone would always find HpQ. BandKind settles that
// case before searching, while LawOfKind maps both Q kinds to the one law.
constexpr LawKind kLawKinds[] = {
    {BandLaw::NotchPassQ, K::HpQ},
    {BandLaw::NotchPassQ, K::LpQ},
    {BandLaw::LoShelvPeakQ, K::LfQ},
    {BandLaw::HiShelvPeakQ, K::HfQ},
    {BandLaw::PeakQ, K::PeakQ},
    {BandLaw::HpFrequency, K::HpFrequency},
    {BandLaw::LpFrequency, K::LpFrequency},
    {BandLaw::Frequency20_1000, K::Frequency20_1000},
    {BandLaw::Frequency20_26000, K::Frequency20_26000},
    {BandLaw::Frequency400_26000, K::Frequency400_26000},
    {BandLaw::BsFrequency, K::BsFrequency},
    {BandLaw::PsFrequency, K::PsFrequency},
    {BandLaw::BandGain, K::BandGain},
    {BandLaw::ShifterGain, K::ShifterGain},
};

// Every band's on row is a Switch. A law found in no entry of kLawKinds gives Panel, which has no
// texts.
VstKind BandKind(Band band, BandField field)
{
    if (field == BandField::On)
        return K::Switch;
    const BandLaw law = LawOf(band, field);
    if (law == BandLaw::NotchPassQ)
        return band == Band::LP ? K::LpQ : K::HpQ;
    for (const LawKind& k : kLawKinds)
        if (k.law == law)
            return k.kind;
    return K::Panel;
}

// BandLaw::None for a kind that shows no section law.
BandLaw LawOfKind(VstKind kind)
{
    for (const LawKind& k : kLawKinds)
        if (k.kind == kind)
            return k.law;
    return BandLaw::None;
}

// A global row carries channel 0, HP and Q only as filler. Its field is never Band, so
// ListenTargetOfRow ignores them. linkSection stays -1 unless given.
constexpr VstParameter Global(const char* name, const char* shortLabel, bool isSwitch, VstKind kind,
                              VstField field, int8_t linkSection = -1)
{
    return {name, shortLabel, isSwitch, kind, field, 0, R::HP, M::Q, linkSection};
}

// Stereo indices 0..24. The 11 link rows at 6..16 carry sections 0..10 in the order of
// kLinkSectionTable.
constexpr VstParameter kStereoGlobals[25] = {
    Global("Solo L", "Solo L", true, K::SoloLeft, F::SoloMode),
    Global("Solo R", "Solo R", true, K::SoloRight, F::SoloMode),
    Global("Auto on/off", "Auto on", true, K::Switch, F::AutoListenEnabled),
    Global("Auto mode", "Auto mo", false, K::Mode, F::AutoListenMode),
    Global("EQ on/off", "EQ on/o", true, K::Switch, F::EqOn),
    Global("Link All on/off", "Link Al", true, K::Switch, F::LinkAll),
    Global("Link Gain in on/off", "Link In", true, K::Switch, F::Link, 0),
    Global("Link Gain out on/off", "Link Ou", true, K::Switch, F::Link, 1),
    Global("Link HP on/off", "Link HP", true, K::Switch, F::Link, 2),
    Global("Link LF on/off", "Link LF", true, K::Switch, F::Link, 3),
    Global("Link LMF on/off", "Link LM", true, K::Switch, F::Link, 4),
    Global("Link MF on/off", "Link MF", true, K::Switch, F::Link, 5),
    Global("Link HMF on/off", "Link HM", true, K::Switch, F::Link, 6),
    Global("Link HF on/off", "Link HF", true, K::Switch, F::Link, 7),
    Global("Link LP on/off", "Link LP", true, K::Switch, F::Link, 8),
    Global("Link BS on/off", "Link BS", true, K::Switch, F::Link, 9),
    Global("Link PS on/off", "Link PS", true, K::Switch, F::Link, 10),
    Global("Input L Gain", "Input L", false, K::InOutGain, F::InputGainL),
    Global("Output L Gain", "OutputL", false, K::InOutGain, F::OutputGainL),
    Global("Input R Gain", "Input R", false, K::InOutGain, F::InputGainR),
    Global("Output R Gain", "OutputR", false, K::InOutGain, F::OutputGainR),
    Global("Mono-Maker", "MonoMkr", false, K::MonoMakerFrequency, F::MonoMakerFrequency),
    Global("Mono-Maker on /off", "MMkr on", true, K::Switch, F::MonoMakerOn),
    Global("Stereo-Width", "StWidth", false, K::Width, F::StereoWidth),
    Global("Stereo-Width on/off", "StWi on", true, K::Switch, F::StereoWidthOn),
};

constexpr VstParameter kMonoGlobals[6] = {
    Global("Auto on/off", "Aut 1/0", true, K::Switch, F::AutoListenEnabled),
    Global("Auto mode", "Aut mod", false, K::Mode, F::AutoListenMode),
    Global("EQ on/off", "EQ 1/0", true, K::Switch, F::EqOn),
    Global("Input Gain", "In Gain", false, K::InOutGain, F::InputGain),
    Global("Output Gain", "OutGain", false, K::InOutGain, F::OutputGain),
    Global("Phase Rev. on/off", "Phs 1/0", true, K::Phase, F::Polarity),
};

constexpr VstParameter kPanel = Global("", "", false, K::Panel, F::PanelHidden);

// The right channel's name: the channel letter L (after a space) becomes R.
void RightName(const char* left, char* out, size_t size)
{
    CopyPadded(out, left, size - 1);
    // Only the first space-L pair changes: "LMF L Frequency" becomes "LMF R Frequency", the band's
    // own leading L having no space before it.
    if (char* l = std::strstr(out, " L"))
        l[1] = 'R';
}

// The right channel's rows point into rightNames and rightShort, so those arrays live exactly as
// long as rows. 32 bytes hold the longest stereo name, and 8 hold short labels of at most 7
// characters.
struct StereoTable {
    VstParameter rows[kStereoParameters];
    char rightNames[32][32];
    char rightShort[32][8];

    StereoTable()
    {
        for (int i = 0; i < 25; ++i)
            rows[i] = kStereoGlobals[i];
        for (int i = 0; i < 32; ++i) {
            const BandRow& b = kBandRows[i];
            RightName(b.stereoName, rightNames[i], sizeof rightNames[i]);
            RightName(b.stereoShort, rightShort[i], sizeof rightShort[i]);
            const VstKind kind = BandKind(b.band, b.field);
            // Left band row i lands at 25 + i with channel 0, and its right twin 32 places later
            // with channel 1. HP Q is 25 and 57; PS on/off is 56 and 88.
            rows[kStereoBandFirst + i] = {b.stereoName, b.stereoShort, b.isSwitch, kind, F::Band, 0,
                                          b.band, b.field, -1};
            rows[kStereoBandFirst + kStereoChannelOffset + i] = {
                rightNames[i], rightShort[i], b.isSwitch, kind, F::Band, 1, b.band, b.field, -1};
        }
        // The last index, 89, is the panel switch: 25 globals + 64 band rows + 1 = 90.
        rows[kStereoParameters - 1] = kPanel;
    }
};

struct MonoTable {
    VstParameter rows[kMonoParameters];

    MonoTable()
    {
        for (int i = 0; i < 6; ++i)
            rows[i] = kMonoGlobals[i];
        for (int i = 0; i < 32; ++i) {
            const BandRow& b = kBandRows[i];
            // Mono band row i lands at 6 + i on channel 0 with the mono names; 38 is the panel
            // switch.
            rows[kMonoBandFirst + i] = {b.monoName, b.monoShort, b.isSwitch, BandKind(b.band, b.field),
                                        F::Band, 0, b.band, b.field, -1};
        }
        rows[kMonoParameters - 1] = kPanel;
    }
};

// Built when the library loads, before any host call.
const StereoTable stereoTable;
const MonoTable monoTable;

// Each entry gives the link parameter, the right-hand button, the count, then left and right
// indices in copy order. For HP, rows 25 Q, 26 frequency and 27 on give {26, 25, 27}. Each band's
// right index is its left one plus 32. The two gain sections join Input L with Input R (17, 19)
// and Output L with Output R (18, 20).
constexpr VstLinkSection kLinkSectionTable[kLinkSections] = {
    {6, 91, 1, {17}, {19}},
    {7, 92, 1, {18}, {20}},
    {8, 93, 3, {26, 25, 27}, {58, 57, 59}},
    {9, 94, 4, {29, 28, 30, 31}, {61, 60, 62, 63}},
    {10, 95, 4, {33, 32, 34, 35}, {65, 64, 66, 67}},
    {11, 96, 4, {37, 36, 38, 39}, {69, 68, 70, 71}},
    {12, 97, 4, {41, 40, 42, 43}, {73, 72, 74, 75}},
    {13, 98, 4, {45, 44, 46, 47}, {77, 76, 78, 79}},
    {14, 99, 3, {49, 48, 50}, {81, 80, 82}},
    {15, 100, 3, {51, 52, 53}, {83, 84, 85}},
    {16, 101, 3, {54, 55, 56}, {86, 87, 88}},
};

// The reverse of kLinkSectionTable, built at compile time: each stereo index maps to its section
// or -1. For example 29 and 61 (LF frequency) map to 3. The link switches 6..16, the other globals
// and the panel map to -1.
struct SectionLookup {
    int8_t section[kStereoParameters];
    constexpr SectionLookup() : section{}
    {
        for (int i = 0; i < kStereoParameters; ++i)
            section[i] = -1;
        for (int s = 0; s < kLinkSections; ++s)
            for (int k = 0; k < kLinkSectionTable[s].count; ++k) {
                section[kLinkSectionTable[s].left[k]] = static_cast<int8_t>(s);
                section[kLinkSectionTable[s].right[k]] = static_cast<int8_t>(s);
            }
    }
};
constexpr SectionLookup kSectionLookup;

// Indexed by the auto-listen mode number 0..6, as KindLabel matches it.
const char* const kModeTexts[7] = {"Q - -", "- f -", "- - G", "Q f -", "Q - G", "- f G", "Q f G"};

// The frequency as an integer for int2string: rounded half away from zero (a band of either
// channel, so that the same value reads the same on both), or cut toward zero (the
// Mono-Maker). NaN and values beyond 32 bits give the smallest integer, which the text
// function shows as "Huge!".
int32_t WholeNumber(double x, bool truncate)
{
    // Example: 89.5 Hz rounds to 90 but truncates to 89.
    const double r = truncate ? std::trunc(x) : std::round(x);
    // The negated test also catches NaN, for which both comparisons are false, and the cast only
    // runs on values within 32 bits.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return INT32_MIN;
    return static_cast<int32_t>(r);
}

constexpr int32_t kDisplayLength = 8;

void WholeHertz(double f, bool truncate, char* text)
{
    AudioEffect::int2string(WholeNumber(f, truncate), text, kDisplayLength);
}

}  // namespace

const VstParameter* StereoParameter(int32_t index)
{
    return index >= 0 && index < kStereoParameters ? &stereoTable.rows[index] : nullptr;
}

const VstParameter* MonoParameter(int32_t index)
{
    return index >= 0 && index < kMonoParameters ? &monoTable.rows[index] : nullptr;
}

const VstLinkSection& LinkSection(int section)
{
    // The index is unchecked: section must be 0..kLinkSections-1, as every non-negative result of
    // LinkSectionOf is.
    return kLinkSectionTable[section];
}

int LinkSectionOf(long index)
{
    // Only stereo indices are mapped; the mono effect has no links.
    return index >= 0 && index < kStereoParameters ? kSectionLookup.section[index] : -1;
}

const char* KindLabel(VstKind kind, double x)
{
    switch (kind) {
    case K::Switch: return x != 0.0 ? "on" : "off";
    // The solo kinds compare the one solo mode exactly, with on at 1 for Solo L and at 2 for Solo
    // R, so each reads off while the other side is soloed.
    case K::SoloLeft: return x == 1.0 ? "on" : "off";
    case K::SoloRight: return x == 2.0 ? "on" : "off";
    case K::Phase: return x == -1.0 ? "on" : "off";
    case K::Mode:
        // The mode is compared exactly with 0..6, so a non-integer or out-of-range mode gives no
        // label.
        for (int m = 0; m < 7; ++m)
            if (x == m)
                return kModeTexts[m];
        return nullptr;
    case K::InOutGain:
    case K::BandGain: return "dB";
    case K::ShifterGain: return nullptr;
    case K::Frequency20_1000:
    case K::Frequency20_26000:
    case K::Frequency400_26000:
    case K::BsFrequency:
    case K::PsFrequency: return "Hz";
    // At 20 Hz and below the HP and the Mono-Maker read off; the LP reads off at 26000 Hz and
    // above.
    case K::HpFrequency:
    case K::MonoMakerFrequency: return x > 20.0 ? "Hz" : "off";
    case K::LpFrequency: return x < 26000.0 ? "Hz" : "off";
    case K::Width: return x > 0.0 ? "%" : "Mono";
    case K::PeakQ: return "(Peak)";
    // The 0.3 boundary matches the display, which writes the Q number only at 0.3 and above.
    case K::LfQ: return x < 0.3 ? "Lo-Shelv" : "(Peak)";
    case K::HfQ: return x < 0.3 ? "Hi-Shelv" : "(Peak)";
    case K::HpQ:
        // HP Q values 106, 112, 118, 124 and 130 are slope codes, each labelled with its slope;
        // any other value is a notch Q.
        if (x == 106.0) return "6dB/oct. (Hi-Pass)";
        if (x == 112.0) return "12dB/oct. (Hi-Pass)";
        if (x == 118.0) return "18dB/oct. (Hi-Pass)";
        if (x == 124.0) return "24dB/oct. (Hi-Pass)";
        if (x == 130.0) return "30dB/oct. (Hi-Pass)";
        return "(Notch)";
    case K::LpQ:
    // LpQ gets no label for any value.
    case K::Panel: return nullptr;
    }
    return nullptr;
}

void WriteKindLabel(VstKind kind, double x, char* label)
{
    // The slope labels are longer than the room a host guarantees: they are cut to it.
    if (const char* text = KindLabel(kind, x))
        vst_strncpy(label, text, vstlen::paramText);
}

void WriteKindDisplay(VstKind kind, double x, char* text)
{
    switch (kind) {
    case K::InOutGain:
    case K::BandGain:
    case K::ShifterGain:
        AudioEffect::dB2string(static_cast<float>(x), text, kDisplayLength);
        return;
    case K::Frequency20_1000:
    case K::Frequency20_26000:
    case K::Frequency400_26000:
    case K::HpFrequency:
    case K::LpFrequency:
    case K::BsFrequency:
    case K::PsFrequency:
        // Band frequencies round, so 89.5 Hz shows as 90 on either channel.
        WholeHertz(x, false, text);
        return;
    case K::MonoMakerFrequency:
        // Nothing is written at 20 Hz and below, where the label reads off.
        if (x > 20.0)
            WholeHertz(x, true, text);
        return;
    case K::Width:
        // A width of 0.755 shows as 75, truncated. At 0 nothing is written and the label reads
        // Mono.
        if (x > 0.0)
            AudioEffect::int2string(WholeNumber(x * 100.0, true), text, kDisplayLength);
        return;
    case K::PeakQ:
        AudioEffect::float2string(static_cast<float>(x), text, kDisplayLength);
        return;
    case K::LfQ:
    // Below 0.3 nothing is written, and the label alone shows the shelf.
    case K::HfQ:
        if (x >= 0.3)
            AudioEffect::float2string(static_cast<float>(x), text, kDisplayLength);
        return;
    case K::HpQ:
    case K::LpQ:
        // Above 15 the value is a slope code such as 112, shown only by the label.
        if (x <= 15.0)
            AudioEffect::float2string(static_cast<float>(x), text, kDisplayLength);
        return;
    case K::Switch:
    case K::SoloLeft:
    case K::SoloRight:
    case K::Phase:
    case K::Mode:
    case K::Panel:
        return;
    }
}

float KindValue(VstKind kind, double x)
{
    double v = 0.0;
    switch (kind) {
    case K::Switch:
    case K::Panel: v = x != 0.0 ? 1.0 : 0.0; break;
    case K::SoloLeft: v = x == 1.0 ? 1.0 : 0.0; break;
    case K::SoloRight: v = x == 2.0 ? 1.0 : 0.0; break;
    // Polarity -1 gives -2 × -0.5 = 1.0, and polarity 1 gives 0.0.
    case K::Phase: v = (x - 1.0) * -0.5; break;
    case K::Mode: v = AutoListenModeInverse(static_cast<int>(x)); break;
    case K::InOutGain: v = InOutGainInverse(x); break;
    case K::MonoMakerFrequency: v = MonoMakerInverse(x); break;
    case K::Width: v = StereoWidthInverse(x); break;
    // Each band kind finds its law through kLawKinds and inverts through it. Kinds outside that
    // table pass BandLaw::None.
    default: v = BandLawInverse(LawOfKind(kind), x); break;
    }
    // Each branch's result passes through LimitNormalised before it is narrowed to float.
    return LimitNormalised(v);
}

double BandRowValue(const VstParameter& row, float v)
{
    if (row.bandField == BandField::On)
        return v != 0.0f ? 1.0 : 0.0;
    // Any other field goes through its section's law.
    return BandLawValue(LawOf(row.band, row.bandField), LawForm::Plain, static_cast<double>(v));
}

ListenTarget ListenTargetOfRow(const VstParameter* row)
{
    // Global and panel rows are never listen targets.
    if (row == nullptr || row->field != VstField::Band)
        return kNoListenTarget;
    return ListenTargetOfField(row->channel, row->band, row->bandField);
}

bool FillParameterProperties(const VstParameter* row, int32_t index, int32_t panelIndex,
                             VstParameterProperties* p)
{
    // The panel switch and a missing row get empty names. The labels are written before the null
    // check, so even a false return leaves them blank.
    const bool named = row != nullptr && index != panelIndex;
    CopyPadded(p->label, named ? row->name : "", sizeof p->label - 1);
    CopyPadded(p->shortLabel, named ? row->shortLabel : "", sizeof p->shortLabel - 1);
    if (row == nullptr)
        return false;
    // Flags are ORed into what p already holds, and only named switch rows get isSwitch.
    if (named && row->isSwitch)
        p->flags |= paramflags::isSwitch;
    p->floatStep = 0.0f;
    p->floatSmallStep = 0.0f;
    p->floatLargeStep = 0.0f;
    p->flags |= paramflags::supportsDisplayIndex;
    p->integerMin = 0;
    p->integerMax = 0;
    p->integerStep = 0;
    p->integerLargeStep = 0;
    // The display index is the parameter index itself.
    p->displayIndex = static_cast<int16_t>(index);
    p->category = 0;
    p->parametersInCategory = 0;
    return true;
}
