// The host parameter tables: names, short and long labels, switch flags, labels, display
// texts and values, at the defaults left by construction and after settings.

#include "VstTestBundle.h"

#include "AudioEffectX.h"
#include "VstOpcodes.h"
#include "VstStructs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

// Expected readings for one host parameter index, as a row in the tables that CheckRows walks
// through.
struct Row {
    int32_t index;
    const char* name;
    const char* label;
    const char* display;
    float value;   // NaN: not checked exactly
};

// For each row this compares the bundle's name, label and display texts for that index, and the
// value too unless it is NaN. The sign-bit check runs on every row, including rows whose value is
// left unchecked.
void CheckRows(VstTestBundle& b, std::initializer_list<Row> rows)
{
    for (const Row& r : rows) {
        // Tags any failure inside this row with its index, because one EXPECT covers many rows.
        SCOPED_TRACE(r.index);
        EXPECT_EQ(b.name(r.index), r.name);
        EXPECT_EQ(b.label(r.index), r.label);
        EXPECT_EQ(b.display(r.index), r.display);
        // NaN compares unequal to everything, so the row asks isnan instead of comparing against
        // kNotChecked.
        if (!std::isnan(r.value)) {
            EXPECT_EQ(b.getParameter(r.index), r.value);
        }
        // A zero reads as +0, never -0 (hosts print "-0.000000").
        EXPECT_FALSE(std::signbit(b.getParameter(r.index)));
    }
}

// Fills the properties with a non-zero byte pattern before the host dispatch, so a field the
// effect leaves unwritten cannot pass a check for zero. The dispatcher's return value goes back
// through answer.
VstParameterProperties Properties(VstTestBundle& b, int32_t index, intptr_t& answer)
{
    VstParameterProperties p;
    std::memset(&p, 0x5a, sizeof p);
    answer = b.host().dispatch(effop::getParameterProperties, index, 0, &p);
    return p;
}

// Builds the expected display of a computed number: rounded to float as the effect stores it,
// printed with six decimals and cut to 8 characters. For example, 0.28 x sqrt(15 / 0.28) =
// sqrt(4.2), which gives "2.049390".
std::string FloatText(double q)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(static_cast<float>(q)));
    return std::string(text).substr(0, 8);
}

// A value of NaN in a row means only the texts and the sign of the value are checked.
constexpr float kNotChecked = NAN;

}  // namespace

TEST(VstStereoTable, DefaultsAfterConstruction)
{
    // Every test in this file builds its bundle at 44100 Hz with 512-frame blocks.
    VstTestBundle b(ZK_VST_STEREO_BUNDLE, 44100.0, 512);
    CheckRows(b, {
        {0, "Solo L", "off", "", 0.0f},
        {1, "Solo R", "off", "", 0.0f},
        {2, "Auto on", "on", "", 1.0f},
        {3, "Auto mo", "Q f G", "", 1.0f},
        {4, "EQ on/o", "on", "", 1.0f},
        {5, "Link Al", "on", "", 1.0f},
        {16, "Link PS", "on", "", 1.0f},
        {17, "Input L", "dB", "0.000000", 0.5f},
        {20, "OutputR", "dB", "0.000000", 0.5f},
        {21, "MonoMkr", "off", "", 0.0f},
        {23, "StWidth", "%", "100", 0.5f},
        // The slope labels are cut to the 8 characters a host is sure to have room for.
        {25, "HP L Q", "12dB/oct", "", 0.7f},
        {26, "HP L Fr", "off", "20", 0.0f},
        {28, "LF L Q", "Lo-Shelv", "", kNotChecked},
        // Whole hertz rounded on either channel (314.99... Hz).
        {33, "LMF L F", "Hz", "315", kNotChecked},
        {65, "LMF R F", "Hz", "315", kNotChecked},
        {36, "MF L Q", "(Peak)", "2.000000", kNotChecked},
        {68, "MF R Q", "(Peak)", "2.000000", kNotChecked},
        {32, "LMF L Q", "(Peak)", "1.000000", kNotChecked},
        {44, "HF L Q", "Hi-Shelv", "", kNotChecked},
        {48, "LP L Q", "", "", 0.7f},
        {49, "LP L Fr", "Hz", "26000", 1.0f},
        {81, "LP R Fr", "Hz", "26000", 1.0f},
        {58, "HP R Fr", "off", "20", 0.0f},
        {52, "BS L Ga", "", "0.000000", 0.5f},
        {54, "PS L Fr", "Hz", "12649", kNotChecked},
        {89, "", "", "", 0.0f},
    });
    // These two indices are not in the rows above; their defaults only have to lie within 1e-6 of
    // 0.5, not equal it exactly.
    EXPECT_NEAR(b.getParameter(51), 0.5f, 1e-6f);
    EXPECT_NEAR(b.getParameter(86), 0.5f, 1e-6f);
}

TEST(VstMonoTable, DefaultsAfterConstruction)
{
    VstTestBundle b(ZK_VST_MONO_BUNDLE, 44100.0, 512);
    // Index 38 is the mono effect's last parameter and reads with an empty name, label and
    // display, as index 89 does in stereo.
    CheckRows(b, {
        {0, "Aut 1/0", "on", "", 1.0f},
        {1, "Aut mod", "Q f G", "", 1.0f},
        {2, "EQ 1/0", "on", "", 1.0f},
        {3, "In Gain", "dB", "0.000000", 0.5f},
        {4, "OutGain", "dB", "0.000000", 0.5f},
        {5, "Phs 1/0", "off", "", 0.0f},
        {6, "HP Q", "12dB/oct", "", 0.7f},
        {7, "HP Freq", "off", "20", 0.0f},
        {8, "HP 1/0", "on", "", 1.0f},
        {14, "LMF Fre", "Hz", "315", kNotChecked},
        {17, "MF Q", "(Peak)", "2.000000", kNotChecked},
        {13, "LMF Q", "(Peak)", "1.000000", kNotChecked},
        {29, "LP Q", "", "", 0.7f},
        {30, "LP Freq", "Hz", "26000", 1.0f},
        {33, "BS Gain", "", "0.000000", 0.5f},
        {37, "PS 1/0", "on", "", 1.0f},
        {38, "", "", "", 0.0f},
    });
}

// Short labels are the first 7 characters of the name except where the table gives its own;
// the right channel's texts are the left ones with R for L.
TEST(VstStereoTable, PropertiesOfEveryParameter)
{
    VstTestBundle b(ZK_VST_STEREO_BUNDLE, 44100.0, 512);
    // The indices whose short label is not simply the first 7 characters of the long name.
    const std::map<int, std::string> ownShort = {{6, "Link In"}, {7, "Link Ou"}, {18, "OutputL"}, {20, "OutputR"},
                                                 {21, "MonoMkr"}, {22, "MMkr on"}, {23, "StWidth"}, {24, "StWi on"}};
    // Switch indices up to 56. Right-channel indices from 57 on are switches when their left twin,
    // 32 below, is in this set.
    const std::set<int> switches = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22, 24,
                                    27, 31, 35, 39, 43, 47, 50, 53, 56};
    std::map<int, std::string> names;
    // Covers 0..88, every stereo parameter except the last one (89), which is checked on its own
    // further down.
    for (int32_t i = 0; i < 89; ++i) {
        SCOPED_TRACE(i);
        intptr_t answer = 0;
        const VstParameterProperties p = Properties(b, i, answer);
        EXPECT_EQ(answer, 1);
        const std::string name = p.label;
        names[i] = name;
        const auto own = ownShort.find(i);
        EXPECT_EQ(std::string(p.shortLabel), own != ownShort.end() ? own->second : name.substr(0, 7));
        // The host's parameter name must be the same text as the short label in the properties.
        EXPECT_EQ(b.name(i), p.shortLabel);
        const bool isSwitch = switches.count(i) == 1 || (i >= 57 && switches.count(i - 32) == 1);
        // The flags must match exactly: the switch bit only where expected, display-index support
        // always, and no other bit.
        EXPECT_EQ(p.flags, (isSwitch ? paramflags::isSwitch : 0) | paramflags::supportsDisplayIndex);
        EXPECT_EQ(p.displayIndex, i);
        EXPECT_EQ(p.category, 0);
        EXPECT_EQ(p.parametersInCategory, 0);
        EXPECT_EQ(p.floatStep, 0.0f);
        EXPECT_EQ(p.integerMax, 0);
    }
    // Each left band index from 25 to 56 has a right twin 32 above it. The twin's long name swaps
    // the L that follows a space for R, so index 36 "MF L Q" gives index 68 "MF R Q".
    for (int32_t i = 25; i <= 56; ++i) {
        std::string right = names[i];
        right[right.find(" L") + 1] = 'R';
        EXPECT_EQ(names[i + 32], right);
    }
    EXPECT_EQ(names[17], "Input L Gain");
    EXPECT_EQ(names[22], "Mono-Maker on /off");
    EXPECT_EQ(names[36], "MF L Q");
    EXPECT_EQ(names[68], "MF R Q");
    EXPECT_EQ(names[41], "HMF L Frequency");
    EXPECT_EQ(names[88], "PS R on/off");

    intptr_t answer = 0;
    // Index 89 still answers 1, but with empty labels and no switch flag. Index 90 is out of range
    // and answers 0.
    VstParameterProperties panel = Properties(b, 89, answer);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(panel.label[0], 0);
    EXPECT_EQ(panel.shortLabel[0], 0);
    EXPECT_EQ(panel.flags, paramflags::supportsDisplayIndex);
    EXPECT_EQ(panel.displayIndex, 89);
    Properties(b, 90, answer);
    EXPECT_EQ(answer, 0);

    // The effect's own answer beyond the host's range: false, with empty labels.
    VstParameterProperties beyond{};
    // The label is pre-filled so the test shows that the effect clears it when it refuses an
    // index.
    std::strcpy(beyond.shortLabel, "junk");
    // Calls the effect object directly, so no host range check sits in front of it.
    auto* fx = static_cast<AudioEffectX*>(b.editorSide());
    EXPECT_FALSE(fx->getParameterProperties(90, &beyond));
    EXPECT_EQ(beyond.shortLabel[0], 0);
}

TEST(VstMonoTable, PropertiesOfEveryParameter)
{
    VstTestBundle b(ZK_VST_MONO_BUNDLE, 44100.0, 512);
    // Long names in index order for all 38 mono parameters; shortNames below lines up with them
    // entry by entry.
    const char* const longNames[38] = {
        "Auto on/off", "Auto mode", "EQ on/off", "Input Gain", "Output Gain", "Phase Rev. on/off", "HP Q",
        "HP Frequency", "HP on/off", "LF Q", "LF Frequency", "LF Gain", "LF on/off", "LMF Q", "LMF Frequency",
        "LMF Gain", "LMF on/off", "MF Q", "MF Frequency", "MF Gain", "MF on/off", "HMF Q", "HMF Frequency",
        "HMF Gain", "HMF on/off", "HF Q", "HF Frequency", "HF Gain", "HF on/off", "LP Q", "LP Frequency",
        "LP on/off", "BS Frequency", "BS Gain", "BS on/off", "PS Frequency", "PS Gain", "PS on/off"};
    const char* const shortNames[38] = {
        "Aut 1/0", "Aut mod", "EQ 1/0", "In Gain", "OutGain", "Phs 1/0", "HP Q", "HP Freq", "HP 1/0", "LF Q",
        "LF Freq", "LF Gain", "LF 1/0", "LMF Q", "LMF Fre", "LMF Gai", "LMF 1/0", "MF Q", "MF Freq", "MF Gain",
        "MF 1/0", "HMF Q", "HMF Fre", "HMF Gai", "HMF 1/0", "HF Q", "HF Freq", "HF Gain", "HF 1/0", "LP Q",
        "LP Freq", "LP 1/0", "BS Freq", "BS Gain", "BS 1/0", "PS Freq", "PS Gain", "PS 1/0"};
    for (int32_t i = 0; i < 38; ++i) {
        SCOPED_TRACE(i);
        intptr_t answer = 0;
        const VstParameterProperties p = Properties(b, i, answer);
        EXPECT_EQ(answer, 1);
        EXPECT_STREQ(p.label, longNames[i]);
        EXPECT_STREQ(p.shortLabel, shortNames[i]);
        // In the mono table, a parameter is a switch exactly when its long name contains "on/off".
        // Only the switch bit is tested here.
        const bool isSwitch = std::string(longNames[i]).find("on/off") != std::string::npos;
        EXPECT_EQ((p.flags & paramflags::isSwitch) != 0, isSwitch);
    }
    intptr_t answer = 0;
    // Index 38 answers 1 with an empty label; index 39 is beyond the table and answers 0.
    const VstParameterProperties panel = Properties(b, 38, answer);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(panel.label[0], 0);
    EXPECT_EQ(panel.displayIndex, 38);
    Properties(b, 39, answer);
    EXPECT_EQ(answer, 0);
}

TEST(VstTables, Automation)
{
    VstTestBundle stereo(ZK_VST_STEREO_BUNDLE, 44100.0, 512);
    // Stereo indices 0..3 cannot be automated; 4..89 can, including the last one.
    for (int32_t i = 0; i < 90; ++i)
        EXPECT_EQ(stereo.host().dispatch(effop::canBeAutomated, i), i > 3 ? 1 : 0) << i;
    VstTestBundle mono(ZK_VST_MONO_BUNDLE, 44100.0, 512);
    for (int32_t i = 0; i < 39; ++i)
        EXPECT_EQ(mono.host().dispatch(effop::canBeAutomated, i), i > 1 ? 1 : 0) << i;
    // The effects compare the index unsigned; the interface never passes a negative one on.
    EXPECT_TRUE(static_cast<AudioEffectX*>(stereo.editorSide())->canParameterBeAutomated(-1));
    EXPECT_TRUE(static_cast<AudioEffectX*>(mono.editorSide())->canParameterBeAutomated(-1));
    // Through the dispatcher, the same -1 index answers 0.
    EXPECT_EQ(stereo.host().dispatch(effop::canBeAutomated, -1), 0);
}

// Texts and values after settings, by kind (stereo left channel unless the index says else).
TEST(VstStereoTable, TextsByKind)
{
    VstTestBundle b(ZK_VST_STEREO_BUNDLE, 44100.0, 512);
    struct Case {
        int32_t index;
        float v;
        const char* label;
        const char* display;
        float value;
    };
    // The cases run in order on one bundle, so each one starts from the state the earlier cases
    // left. For example, index 23 is set to 0.0 and then to -0.0, and must still read +0.
    const Case cases[] = {
        {26, 0.0f, "off", "20", 0.0f},
        {49, 1.0f, "Hz", "26000", 1.0f},
        {49, 1.01f, "Hz", "26000", 1.0f},   // beyond 1: taken as 1, as it reads
        {21, 0.0f, "off", "", 0.0f},
        {23, 0.5f, "%", "100", 0.5f},
        {23, 0.75f, "%", "200", 0.75f},
        {23, 1.0f, "%", "400", 1.0f},
        {23, 0.0f, "Mono", "", 0.0f},
        {23, -0.0f, "Mono", "", 0.0f},
        {25, 0.7f, "12dB/oct", "", 0.7f},
        {25, 0.6f, "6dB/oct.", "", 0.6f},
        {25, 1.0f, "30dB/oct", "", 1.0f},
        {25, 0.65f, "6dB/oct.", "", 0.6f},   // the float nearest 0.65 lies below it
        {25, 0.0f, "(Notch)", "0.300000", 0.0f},
        {25, 0.5f, "(Notch)", "15.00000", 0.5f},
        {48, 0.8f, "", "", 0.8f},
        {28, 0.0f, "Lo-Shelv", "", 0.0f},
        {44, 0.0f, "Hi-Shelv", "", 0.0f},
        {30, 0.5f, "dB", "0.000000", 0.5f},
        {30, 0.0f, "dB", "-12.0000", kNotChecked},
        {17, 0.0f, "dB", "-oo", 0.0f},
        {51, 0.0f, "Hz", "40", 0.0f},
        {54, 1.0f, "Hz", "20000", 1.0f},   // 19999.99 Hz rounded, on either channel
        {86, 1.0f, "Hz", "20000", 1.0f},
        {16, 0.0f, "off", "", 0.0f},
        {5, 0.0f, "off", "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " at " + std::to_string(c.v));
        b.setParameter(c.index, c.v);
        EXPECT_EQ(b.label(c.index), c.label);
        EXPECT_EQ(b.display(c.index), c.display);
        if (!std::isnan(c.value)) {
            EXPECT_EQ(b.getParameter(c.index), c.value);
        }
        // Catches the -0.0f input: it must come back as +0.
        EXPECT_FALSE(std::signbit(b.getParameter(c.index)));
    }
    // Mono-Maker above 20 Hz: whole hertz cut off (721.1 Hz).
    b.setParameter(21, 0.5f);
    EXPECT_EQ(b.label(21), "Hz");
    EXPECT_EQ(b.display(21), "721");
    // LF Q at 0.5 is a peak with Q 0.28 x (15 / 0.28)^0.5.
    b.setParameter(28, 0.5f);
    EXPECT_EQ(b.label(28), "(Peak)");
    // The expected Q works out to sqrt(4.2), about 2.049390, and is printed through FloatText as
    // the effect prints it.
    EXPECT_EQ(b.display(28), FloatText(0.28 * std::sqrt(15.0 / 0.28)));
    // No snap window: the float above 0.5 gives a gain above 1.
    b.setParameter(38, std::nextafter(0.5f, 1.0f));
    EXPECT_GT(b.getParameter(38), 0.5f);
}

TEST(VstStereoTable, AutoListenModeAndSwitch)
{
    VstTestBundle b(ZK_VST_STEREO_BUNDLE, 44100.0, 512);
    // The seven modes sit at m / 6. For example, m = 3 gives 0.5, which reads "Q - G".
    const char* const modes[7] = {"Q - -", "- f -", "- - G", "Q f -", "Q - G", "- f G", "Q f G"};
    for (int m = 0; m < 7; ++m) {
        b.setParameter(3, static_cast<float>(m) / 6.0f);
        EXPECT_EQ(b.label(3), modes[m]);
        EXPECT_EQ(b.getParameter(3), static_cast<float>(m) / 6.0f);
    }
    // Beyond 1: taken as 1, the last mode.
    b.setParameter(3, 0.0f);
    b.setParameter(3, 2.0f);
    EXPECT_EQ(b.label(3), "Q f G");
    EXPECT_EQ(b.getParameter(3), 1.0f);

    // On above 0.95, off below 0.05, unchanged between.
    b.setParameter(2, 0.04f);
    EXPECT_EQ(b.getParameter(2), 0.0f);
    b.setParameter(2, 0.5f);
    EXPECT_EQ(b.getParameter(2), 0.0f);
    b.setParameter(2, 0.96f);
    EXPECT_EQ(b.getParameter(2), 1.0f);
    b.setParameter(2, 0.5f);
    EXPECT_EQ(b.getParameter(2), 1.0f);
}

TEST(VstMonoTable, PhaseAndShelves)
{
    VstTestBundle b(ZK_VST_MONO_BUNDLE, 44100.0, 512);
    b.setParameter(5, 1.0f);
    EXPECT_EQ(b.label(5), "on");
    EXPECT_EQ(b.getParameter(5), 1.0f);
    b.setParameter(5, 0.0f);
    EXPECT_EQ(b.label(5), "off");
    EXPECT_EQ(b.getParameter(5), 0.0f);
    EXPECT_FALSE(std::signbit(b.getParameter(5)));
    // A continuous value between: polarity 1 - 2v, not "on".
    b.setParameter(5, 0.25f);
    // A value between the ends reads "off" and is kept as set, not rounded to a switch position.
    EXPECT_EQ(b.label(5), "off");
    EXPECT_EQ(b.getParameter(5), 0.25f);

    // In mono, index 9 is the low shelf's Q and index 25 is the high band's Q, set to the same
    // values as their stereo counterparts above.
    b.setParameter(9, 0.0f);
    EXPECT_EQ(b.label(9), "Lo-Shelv");
    EXPECT_EQ(b.display(9), "");
    b.setParameter(25, 0.5f);
    EXPECT_EQ(b.label(25), "(Peak)");
    EXPECT_EQ(b.display(25), FloatText(0.28 * std::sqrt(15.0 / 0.28)));
    b.setParameter(7, 0.5f);
    EXPECT_EQ(b.label(7), "Hz");
    EXPECT_EQ(b.display(7), "721");   // 721.1 Hz rounded
    // The mono auto switch starts at 1, so 0.5 leaves it on; 0.04 then turns it off.
    b.setParameter(0, 0.5f);
    EXPECT_EQ(b.getParameter(0), 1.0f);
    b.setParameter(0, 0.04f);
    EXPECT_EQ(b.getParameter(0), 0.0f);
}

// The same value reads the same on both channels: every left band parameter and its right
// twin, set apart (unlinked) to each of 1001 values, give the same label, display and value. A
// frequency's whole hertz are rounded on either side (MF at 999.8 Hz reads 1000 on both).
TEST(VstStereoTable, LeftAndRightReadAlikeAtEveryValue)
{
    VstTestBundle b(ZK_VST_STEREO_BUNDLE, 44100.0, 512);
    b.setParameter(5, 0.0f);   // every section unlinked
    int differing = 0;
    // All 32 left band indices, each set together with its right twin to 1001 evenly spaced values
    // from 0 to 1.
    for (int32_t left = 25; left <= 56; ++left) {
        const int32_t right = left + 32;
        for (int k = 0; k <= 1000; ++k) {
            const float v = static_cast<float>(k) / 1000.0f;
            b.setParameter(left, v);
            b.setParameter(right, v);
            // Label and display are joined into one string per side, so a single comparison covers
            // both texts.
            const std::string l = b.label(left) + " " + b.display(left), r = b.label(right) + " " + b.display(right);
            if (l != r || b.getParameter(left) != b.getParameter(right)) {
                // Every mismatch is counted, but only the first five are reported in detail to
                // keep the output short.
                if (++differing <= 5)
                    ADD_FAILURE() << left << "/" << right << " at " << v << ": \"" << l << "\" and \"" << r << "\"";
            }
        }
    }
    EXPECT_EQ(differing, 0) << "pairs of texts that differ";
    // Both sides are set separately because the sections were unlinked above; each must display
    // "1000" on its own.
    b.setParameter(37, 0.5456f);
    b.setParameter(69, 0.5456f);
    EXPECT_EQ(b.display(37), "1000");
    EXPECT_EQ(b.display(69), "1000");
}
