// Host values of the library's controls and the value-text rules they share.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "CPluginControl_Linear.h"
#include "CPluginControl_List.h"
#include "CPluginControl_OnOff.h"
#include "ContinuousToString.h"
#include "ControlText.h"
#include "ControlValueConversion.h"
#include "cStandardPrefixDictionary.h"

namespace {

// Fills a room+1 buffer with '#', lets the control write into it and returns the text up to the
// first NUL. For example, room 3 and INT32_MIN on a default switch give "Off".
std::string TextOf(const CPluginControl& control, int32_t room, int32_t hostValue)
{
    std::string text(static_cast<std::size_t>(room) + 1, '#');
    control.GetValueString(&text[0], room, hostValue);
    // The byte at position room must be NUL even when the text is shorter, so the control pads the
    // whole room, as CopyControlText does.
    EXPECT_EQ(text[static_cast<std::size_t>(room)], '\0');
    return text.c_str();
}

} // namespace

TEST(LinearHostValues, EndsHalfAndRounding)
{
    // Host values map linearly from INT32_MIN to 0.0 and from INT32_MAX to 1.0 over 4294967295
    // steps, so host 0 lies just above one half.
    EXPECT_EQ(LongControlToDouble(INT32_MIN), 0.0);
    EXPECT_EQ(LongControlToDouble(INT32_MAX), 1.0);
    EXPECT_EQ(LongControlToDouble(0), 2147483648.0 / 4294967295.0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Doubles outside 0..1 clamp to the ends, and NaN goes to INT32_MIN. Exact halves round up:
    // 0.5 gives 2147483647.5 steps, which rounds to 2147483648, and minus 2^31 that is host 0.
    const struct {
        double d;
        int32_t host;
    } cases[] = {
        {0.0, INT32_MIN},   {1.0, INT32_MAX},    {0.5, 0},          {0.7, 858993459},
        {-0.5, INT32_MIN},  {7.0, INT32_MAX},    {-inf, INT32_MIN}, {inf, INT32_MAX},
        {nan, INT32_MIN},   {0.25, -1073741824},
        {0.75, 1073741823},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DoubleToLongControl(c.d), c.host) << c.d;

    // Every host value comes back exactly.
    for (int32_t host : {INT32_MIN, INT32_MIN + 1, -1, 0, 1, 858993459, INT32_MAX - 1, INT32_MAX})
        EXPECT_EQ(DoubleToLongControl(LongControlToDouble(host)), host) << host;
}

TEST(LinearControl, DefaultStepsAndRange)
{
    // A range of 0 to 1 in steps of 0.01 gives 1/0.01+1 = 101 steps. The default 0.7 is held as
    // host value 858993459, the value the conversion test expects. FourCharID packs 'u' 0x75, 'n'
    // 0x6E, 'i' 0x69 and 't' 0x74, high byte first.
    CPluginControl_Linear unit(FourCharID("unit"), "Unit", 0.0, 1.0, 0.01, 0.7, true, kPrefixNone,
                               kPrefixExa);
    EXPECT_EQ(unit.GetNumSteps(), 101);
    EXPECT_EQ(unit.GetValue(), 858993459);
    EXPECT_EQ(unit.GetDefaultValue(), 858993459);
    EXPECT_EQ(unit.GetContinuous(), LongControlToDouble(858993459));
    EXPECT_EQ(unit.GetPrecision(), 1);
    EXPECT_EQ(unit.GetUnit(), "");
    EXPECT_EQ(unit.GetID(), 0x756E6974u);

    // The default sits at the lower end, so the host value is INT32_MIN. 0 dB is the midpoint of
    // -12..12 and maps to host 0, and 99 clamps to INT32_MAX.
    CPluginControl_Linear gain(FourCharID("gain"), "Gain", -12.0, 12.0, 0.1, -12.0, false,
                               kPrefixNone, kPrefixExa);
    EXPECT_EQ(gain.GetValue(), INT32_MIN);
    EXPECT_EQ(gain.ConvertControlToContinuous(INT32_MAX), 12.0);
    EXPECT_EQ(gain.ConvertContinuousToControl(0.0), 0);
    EXPECT_EQ(gain.ConvertContinuousToControl(99.0), INT32_MAX);
    EXPECT_FALSE(gain.IsAutomatable());
}

TEST(DiscreteControl, PositionsAndHostValues)
{
    // Off is INT32_MIN and on is INT32_MAX. Decoding splits at zero: negative host values are
    // position 0, and zero and above are position 1.
    CPluginControl_OnOff off(FourCharID("swch"), "S", false, true);
    CPluginControl_OnOff on(FourCharID("swch"), "S", true, false);
    EXPECT_EQ(off.GetValue(), INT32_MIN);
    EXPECT_EQ(on.GetValue(), INT32_MAX);
    EXPECT_EQ(on.GetNumSteps(), 2);
    EXPECT_EQ(on.ConvertControlToDiscrete(-1), 0);
    EXPECT_EQ(on.ConvertControlToDiscrete(0), 1);
    EXPECT_EQ(on.ConvertControlToDiscrete(INT32_MIN), 0);

    // Seven positions spread over the whole host range: 0 maps to INT32_MIN, 6 to INT32_MAX and
    // the middle position 3 to 0. Out-of-range positions clamp, and every position survives the
    // round trip.
    CPluginControl_List mode(FourCharID("aMod"), "Auto mode",
                             {"Q - -", "- f -", "- - G", "Q f -", "Q - G", "- f G", "Q f G"}, 6,
                             false);
    EXPECT_EQ(mode.GetNumSteps(), 7);
    EXPECT_EQ(mode.GetDiscrete(), 6);
    EXPECT_EQ(mode.GetValue(), INT32_MAX);
    EXPECT_EQ(mode.ConvertDiscreteToControl(0), INT32_MIN);
    EXPECT_EQ(mode.ConvertDiscreteToControl(3), 0);
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(mode.ConvertControlToDiscrete(mode.ConvertDiscreteToControl(i)), i);
    EXPECT_EQ(mode.ConvertDiscreteToControl(-4), INT32_MIN);
    EXPECT_EQ(mode.ConvertDiscreteToControl(99), INT32_MAX);
    EXPECT_TRUE(mode.IsValidDiscrete(6));
    EXPECT_FALSE(mode.IsValidDiscrete(7));
    EXPECT_FALSE(mode.IsValidDiscrete(-1));

    // A default position past the end of a two-entry list ends on the last entry, 1.
    CPluginControl_List bad(FourCharID("bad "), "Bad", {"A", "B"}, 5, false);
    EXPECT_EQ(bad.GetDiscrete(), 1);
}

TEST(DiscreteControl, TextsByRoom)
{
    CPluginControl_OnOff sw(FourCharID("swch"), "S", false, true);
    CPluginControl_OnOff own(FourCharID("swch"), "S", false, true, "Notch", "Pass");
    CPluginControl_List list(FourCharID("aMod"), "M", {"Q - -", "Q f G"}, 0, false);
    const struct {
        const CPluginControl* control;
        int32_t room;
        int32_t host;
        const char* text;
    } cases[] = {
        {&sw, 3, INT32_MIN, "Off"},   {&sw, 3, INT32_MAX, "On"},     {&sw, 2, INT32_MIN, "Of"},
        {&sw, 1, INT32_MIN, "0"},     {&sw, 1, INT32_MAX, "1"},      {&sw, 0, INT32_MAX, ""},
        {&own, 1, INT32_MAX, "P"},    {&own, 9, INT32_MIN, "Notch"}, {&list, 5, INT32_MAX, "Q f G"},
        {&list, 3, INT32_MAX, "Q f"}, {&list, 9, -5, "Q - -"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextOf(*c.control, c.room, c.host), c.text) << c.room << " " << c.host;
}

TEST(ContinuousToString, CompositionByRoom)
{
    const struct {
        double value;
        const char* unit;
        int32_t room;
        int32_t highest;
        const char* text;
    } cases[] = {
        {89.44, "Hz", 7, kPrefixExa, "89.4 Hz"},   {89.44, "Hz", 6, kPrefixExa, "89.4Hz"},
        {89.44, "Hz", 5, kPrefixExa, "89.4"},      {89.44, "Hz", 3, kPrefixExa, "89"},
        {89.44, "Hz", 1, kPrefixExa, "*"},         {1000.0, "Hz", 9, kPrefixExa, "1000.0 Hz"},
        {1000.5, "Hz", 9, kPrefixExa, "1.0 kHz"},  {26000.0, "Hz", 8, kPrefixExa, "26.0 kHz"},
        {26000.0, "Hz", 7, kPrefixExa, "26.0kHz"}, {26000.0, "Hz", 5, kPrefixExa, "26.0k"},
        {26000.0, "Hz", 4, kPrefixExa, "26k"},     {26000.0, "Hz", 3, kPrefixExa, "26k"},
        {26000.0, "Hz", 2, kPrefixExa, "*k"},      {26000.0, "Hz", 8, kPrefixNone, "26000.0"},
        {5e18, "Hz", 9, kPrefixExa, "5.0 EHz"},    {5e21, "Hz", 10, kPrefixExa, "5000.0 EHz"},
        {12345.0, "Hz", 5, kPrefixNone, "12345"},  {12345.0, "Hz", 4, kPrefixNone, "* Hz"},
        {12345.0, "Hz", 3, kPrefixNone, "*Hz"},    {12345.0, "Hz", 2, kPrefixNone, "*"},
        {-12.0, "dB", 8, kPrefixExa, "-12.0 dB"},  {-12.0, "dB", 4, kPrefixExa, "-12"},
        {-0.06, "dB", 8, kPrefixExa, "0.0 dB"},    {-0.0999, "dB", 8, kPrefixExa, "0.0 dB"},
        {-0.1, "dB", 8, kPrefixExa, "-0.1 dB"},    {0.0, "Hz", 8, kPrefixExa, "0.0 Hz"},
        {2.0, "", 4, kPrefixExa, "2.0 "},          {0.3, "", 3, kPrefixExa, "0.3"},
        {0.0003, "", 8, kPrefixExa, "0.0 "}, // prefixes never step down
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContinuousToString(c.value, 1, c.unit, c.room, kPrefixNone, c.highest, true),
                  c.text)
            << c.value << " in " << c.room;

    // With false as the last argument the space is left out even though room 9 would hold it.
    EXPECT_EQ(ContinuousToString(89.44, 1, "Hz", 9, kPrefixNone, kPrefixExa, false), "89.4Hz");
    // The precision argument sets the number of decimals.
    EXPECT_EQ(ContinuousToString(3.14159, 2, "", 9, kPrefixNone, kPrefixExa, true), "3.14 ");
}

TEST(CopyControlText, CutsPadsAndTerminates)
{
    char text[8];
    std::memset(text, '#', sizeof text);
    // At most room characters are copied, then a NUL; byte room+1 is left untouched.
    CopyControlText(text, 5, "Lo-Shelv");
    EXPECT_EQ(std::string(text, 6), std::string("Lo-Sh\0", 6));
    EXPECT_EQ(text[6], '#');

    std::memset(text, '#', sizeof text);
    // Shorter text is padded with NULs up to and including position room, here indices 2 to 6.
    CopyControlText(text, 6, "ab");
    EXPECT_EQ(std::string(text, 8), std::string("ab\0\0\0\0\0#", 8));

    std::memset(text, '#', sizeof text);
    // A negative room or a null destination writes nothing.
    CopyControlText(text, -1, "ab");
    CopyControlText(nullptr, 4, "ab");
    EXPECT_EQ(text[0], '#');
}
