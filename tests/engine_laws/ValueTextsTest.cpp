/*
 * Tests the text side of the parameters. Formatters write a float control value as text into a
 * buffer of kValueTextSize; parsers read the text of a CTextEdit and return a normalised float
 * through the inverse laws. Format and Parse wrap both kinds so that tables of cases can drive
 * them. The cases pin the number formats, the single-precision slope boundary, bounded output for
 * any float, the rules for reading typed text (comma or point, k for thousands, ten characters)
 * and independence from the C numeric locale. A compile-time probe ties GetValue to ZK_BUILD_VST,
 * and the last test checks GetValue itself in those builds.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "CTextEdit.h"
#include "ParameterLaws.h"
#include "ValueTexts.h"

// GetValue exists only in the VST builds. An unqualified call picks the real one when it is
// declared (exact match) and this stand-in otherwise.
namespace probe {
// A separate type, so that decltype shows which GetValue overload won.
struct Absent {};
// Declared but never defined: decltype does not evaluate the call, so no definition is needed.
Absent GetValue(...);
}  // namespace probe
using namespace probe;
using GetValueResult = decltype(GetValue(std::declval<char*>(), 0));
#if ZK_BUILD_VST
static_assert(std::is_same<GetValueResult, float>::value, "the VST build has GetValue");
#else
static_assert(std::is_same<GetValueResult, probe::Absent>::value, "only VST builds have GetValue");
#endif

namespace {

typedef void (*Formatter)(float, char*);
// Parsers take a CControl* and accept any control; ParsersReadOnlyTextEdits shows what they do
// with one that holds no text.
typedef float (*Parser)(CControl*);

std::string Format(Formatter f, float v)
{
    char text[kValueTextSize];
    // The buffer is filled with 'x' first, so an unterminated result shows up as trailing x's and
    // not as stray bytes.
    std::memset(text, 'x', sizeof text);
    f(v, text);
    // strnlen stops at the end of the buffer, so even an unterminated result is read only within
    // it.
    return std::string(text, strnlen(text, sizeof text));
}

float Parse(Parser p, const char* typed)
{
    // A text box with tag 7 holding the typed text, handed to the parser through its CControl
    // base.
    CTextEdit box(CRect(0, 0, 40, 12), nullptr, 7, typed);
    return p(&box);
}

const float kInf = std::numeric_limits<float>::infinity();

// Switches the C library's numeric locale for one test.
class NumericLocale {
public:
    // Members are set up in declaration order, saved before active, so the old name is copied into
    // a std::string before the switch; a later setlocale call may overwrite the string it
    // returned. active is false when the named locale is not installed.
    explicit NumericLocale(const char* name)
        : saved(std::setlocale(LC_NUMERIC, nullptr)), active(std::setlocale(LC_NUMERIC, name) != nullptr)
    {
    }
    // The destructor runs when the test skips or fails too, so the locale is always put back.
    ~NumericLocale() { std::setlocale(LC_NUMERIC, saved.c_str()); }
    bool ok() const { return active; }

private:
    std::string saved;
    bool active;
};

}  // namespace

TEST(ValueTexts, Formatters)
{
    struct Case {
        const char* name;
        Formatter f;
        float v;
        const char* text;
    };
    // Frequencies under 1 kHz print as whole hertz, and from 1 kHz on as kHz with three
    // significant digits (1.00, 3.15, 12.6, 26.0). Q prints with one decimal, and the slope codes
    // 106 to 130 print as 6 to 30 dB/oct., which is the code minus 100. dB2string gives -oo for 0
    // and -0.25. percent2stringStWi shows Mono at 0, while 0.001 (width 0.002, that is 0.2 %)
    // already reads 0 %.
    const Case cases[] = {
        {"dB2string", dB2string, 0.0f, "-oo dB"},
        {"dB2string", dB2string, -0.25f, "-oo dB"},
        {"dB2string", dB2string, 0.5f, "0.0 dB"},
        {"dB2string", dB2string, 1.0f, "12.0 dB"},
        {"dB2string", dB2string, 0.25f, "-12.0 dB"},  // from -11.96
        {"dB2stringEq", dB2stringEq, 0.0f, "-12.0 dB"},
        {"dB2stringEq", dB2stringEq, 0.5f, "0.0 dB"},
        {"dB2stringEq", dB2stringEq, 1.0f, "12.0 dB"},
        {"dB2stringIs", dB2stringIs, 0.0f, "-12.0"},
        {"dB2stringIs", dB2stringIs, 0.75f, "6.0"},
        {"percent2stringStWi", percent2stringStWi, 0.0f, "Mono"},
        {"percent2stringStWi", percent2stringStWi, 0.001f, "0 %"},
        {"percent2stringStWi", percent2stringStWi, 0.5f, "100 %"},
        {"percent2stringStWi", percent2stringStWi, 0.6f, "140 %"},
        {"percent2stringStWi", percent2stringStWi, 0.75f, "200 %"},
        {"percent2stringStWi", percent2stringStWi, 1.0f, "400 %"},
        {"frequency2string20_1000", frequency2string20_1000, 0.0f, "20 Hz"},
        {"frequency2string20_1000", frequency2string20_1000, 0.5f, "141 Hz"},
        {"frequency2string20_1000", frequency2string20_1000, 1.0f, "1.00 kHz"},  // 1000.0 in float
        {"frequency2string20_26000", frequency2string20_26000, 0.0f, "20 Hz"},
        {"frequency2string20_26000", frequency2string20_26000, 0.5f, "721 Hz"},
        {"frequency2string20_26000", frequency2string20_26000, 0.705626f, "3.15 kHz"},
        {"frequency2string20_26000", frequency2string20_26000, 1.0f, "26.0 kHz"},
        {"frequency2stringOff_26000", frequency2stringOff_26000, 0.0f, "off"},
        {"frequency2stringOff_26000", frequency2stringOff_26000, 1e-7f, "20 Hz"},
        {"frequency2stringOff_26000", frequency2stringOff_26000, 1.0f, "26.0 kHz"},
        {"frequency2string20_Off", frequency2string20_Off, 1.0f, "off"},
        {"frequency2string20_Off", frequency2string20_Off, 0.5f, "721 Hz"},
        {"frequency2string20_Off", frequency2string20_Off, 0.0f, "20 Hz"},
        {"frequency2string400_26000", frequency2string400_26000, 0.0f, "400 Hz"},
        {"frequency2string400_26000", frequency2string400_26000, 0.5f, "3.22 kHz"},
        {"frequency2string400_26000", frequency2string400_26000, 0.814778f, "12.0 kHz"},
        {"frequency2string40_200", frequency2string40_200, 0.5f, "89 Hz"},
        {"frequency2string40_200", frequency2string40_200, 1.0f, "200 Hz"},
        {"frequency2string8000_20000", frequency2string8000_20000, 0.0f, "8.00 kHz"},
        {"frequency2string8000_20000", frequency2string8000_20000, 0.2f, "9.61 kHz"},
        {"frequency2string8000_20000", frequency2string8000_20000, 0.5f, "12.6 kHz"},
        {"frequency2string8000_20000", frequency2string8000_20000, 1.0f, "20.0 kHz"},
        {"quality2string", quality2string, 0.0f, "0.3"},
        {"quality2string", quality2string, 0.484946f, "2.0"},
        {"quality2string", quality2string, 1.0f, "15.0"},
        {"quality2stringLoShelv", quality2stringLoShelv, 0.0f, "Lo-Shelv"},
        {"quality2stringLoShelv", quality2stringLoShelv, 0.0173f, "Lo-Shelv"},
        {"quality2stringLoShelv", quality2stringLoShelv, 0.02f, "0.3"},
        {"quality2stringLoShelv", quality2stringLoShelv, 0.5f, "2.0"},
        {"quality2stringHiShelv", quality2stringHiShelv, 0.0f, "Hi-Shelv"},
        {"quality2stringHiShelv", quality2stringHiShelv, 1.0f, "15.0"},
        {"quality2stringHiLoPass", quality2stringHiLoPass, 0.0f, "0.3"},
        {"quality2stringHiLoPass", quality2stringHiLoPass, 0.25f, "2.1"},
        {"quality2stringHiLoPass", quality2stringHiLoPass, 0.5f, "15.0"},  // notch branch
        {"quality2stringHiLoPass", quality2stringHiLoPass, 0.52f, "15.0"},
        {"quality2stringHiLoPass", quality2stringHiLoPass, 0.6f, "6 dB/oct."},
        {"quality2stringHiLoPass", quality2stringHiLoPass, 0.7f, "12 dB/oct."},
        {"quality2stringHiLoPass", quality2stringHiLoPass, 0.8f, "18 dB/oct."},
        {"quality2stringHiLoPass", quality2stringHiLoPass, 0.9f, "24 dB/oct."},
        {"quality2stringHiLoPass", quality2stringHiLoPass, 1.0f, "30 dB/oct."},
    };
    // Each case compares the whole string, so spaces and units must match as well.
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.f, c.v), c.text) << c.name << " at " << c.v;
}

TEST(ValueTexts, SlopeTextComparesInSinglePrecision)
{
    // The floats nearest 0.65 and 0.95 lie below them: the engine applies the lower slope,
    // the text names the upper one.
    EXPECT_EQ(EqNotchPassQ(0.65f), 106.0);
    EXPECT_EQ(Format(quality2stringHiLoPass, 0.65f), "12 dB/oct.");
    EXPECT_EQ(EqNotchPassQ(0.95f), 124.0);
    EXPECT_EQ(Format(quality2stringHiLoPass, 0.95f), "30 dB/oct.");
    // The float just below 0.65f already reads 6 dB/oct., so the text switches exactly at 0.65f,
    // while the engine switches only at the double 0.65, which lies above it.
    EXPECT_EQ(Format(quality2stringHiLoPass, std::nextafter(0.65f, 0.0f)), "6 dB/oct.");
}

TEST(ValueTexts, FormattersStayShortForAnyFloat)
{
    const Formatter all[] = {
        dB2string, dB2stringEq, dB2stringIs, percent2stringStWi, frequency2string20_1000,
        frequency2string20_26000, frequency2stringOff_26000, frequency2string20_Off,
        frequency2string400_26000, frequency2string40_200, frequency2string8000_20000,
        quality2string, quality2stringLoShelv, quality2stringHiShelv, quality2stringHiLoPass,
    };
    // Both infinities, NaN, the smallest subnormals and the largest finite floats.
    const float extremes[] = {
        std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
        kInf, -kInf, std::numeric_limits<float>::quiet_NaN(), 1e20f, -1e20f,
    };
    for (Formatter f : all) {
        for (float v : extremes) {
            const std::string text = Format(f, v);
            EXPECT_LT(text.size(), 50u) << v;  // terminated well inside the buffer
        }
    }
    // 1e20f pushes the 20..26000 Hz law past the double range, and the kHz branch prints the
    // infinity that results.
    EXPECT_EQ(Format(frequency2string20_26000, 1e20f), "inf kHz");
}

TEST(ValueTexts, Parsers)
{
    struct Case {
        const char* name;
        Parser p;
        const char* typed;
        float v;
        // 0 means exact equality; any other value is the tolerance for EXPECT_NEAR.
        float tolerance;  // 0: exact
    };
    // string2dB reads through the level law: -6 gives about 0.3533, and -1000 a gain so small that
    // it maps to 0. string2dBEq is linear, (dB + 12) / 24, so "6 dB" gives 0.75 and "  -3" gives
    // 0.375. Commas work as decimal points and units are skipped. The width and frequency parsers
    // drop a minus sign ("-150" is 150 %, width 1.5, so 0.625), and results past 1 stay unclamped.
    // The pass-slope parser stops at 0.5, so "20" and "106" give 0.5.
    const Case cases[] = {
        {"string2dB", string2dB, "0", 0.5f, 0},
        {"string2dB", string2dB, "12", 1.0f, 0},
        {"string2dB", string2dB, "-6", 0.3533f, 5e-5f},
        {"string2dB", string2dB, "", 0.5f, 0},
        {"string2dB", string2dB, "loud", 0.5f, 0},
        {"string2dB", string2dB, "-1000", 0.0f, 0},
        {"string2dBEq", string2dBEq, "0", 0.5f, 0},
        {"string2dBEq", string2dBEq, "-12", 0.0f, 0},
        {"string2dBEq", string2dBEq, "6 dB", 0.75f, 0},
        {"string2dBEq", string2dBEq, "+12", 1.0f, 0},
        {"string2dBEq", string2dBEq, "1,5", 13.5f / 24.0f, 0},
        {"string2dBEq", string2dBEq, "  -3", 0.375f, 0},
        {"string2percentStWi", string2percentStWi, "0", 0.0f, 0},
        {"string2percentStWi", string2percentStWi, "100", 0.5f, 0},
        {"string2percentStWi", string2percentStWi, "-150", 0.625f, 0},  // sign dropped
        {"string2percentStWi", string2percentStWi, "200 %", 0.75f, 0},
        {"string2percentStWi", string2percentStWi, "400", 1.0f, 0},
        {"string2percentStWi", string2percentStWi, "Mono", 0.0f, 0},
        {"string2frequency20_1000", string2frequency20_1000, "1k", 1.0f, 0},
        {"string2frequency20_1000", string2frequency20_1000, "1,5k", 1.1036f, 5e-5f},
        {"string2frequency20_1000", string2frequency20_1000, "2k,5", 1.1772f, 5e-5f},  // 2000
        {"string2frequency20_1000", string2frequency20_1000, "100 Hz", 0.411408f, 1e-6f},
        {"string2frequency20_1000", string2frequency20_1000, "-100", 0.411408f, 1e-6f},
        {"string2frequency20_1000", string2frequency20_1000, "20", 0.0f, 1e-7f},
        {"string2frequency20_26000", string2frequency20_26000, "3150", 0.705626f, 1e-6f},
        {"string2frequency20_26000", string2frequency20_26000, "26K", 1.0f, 1e-7f},
        {"string2frequency400_26000", string2frequency400_26000, "5,8k", 0.640609f, 1e-6f},
        {"string2frequency400_26000", string2frequency400_26000, "12000", 0.814778f, 1e-6f},
        {"string2frequency40_200", string2frequency40_200, "200", 1.0f, 1e-7f},
        {"string2frequency8000_20000", string2frequency8000_20000, "8k", 0.0f, 1e-7f},
        {"string2frequency8000_20000", string2frequency8000_20000, "20k", 1.0f, 1e-7f},
        {"string2quality", string2quality, "2", 0.484946f, 1e-6f},
        {"string2quality", string2quality, "3.0", 0.588592f, 1e-6f},
        {"string2qualityShelv", string2qualityShelv, "0,28", 0.0f, 1e-7f},
        {"string2qualityShelv", string2qualityShelv, "15", 1.0f, 1e-7f},
        {"string2qualityHiLoPass", string2qualityHiLoPass, "20", 0.5f, 0},  // from 0.5368
        {"string2qualityHiLoPass", string2qualityHiLoPass, "106", 0.5f, 0},
        {"string2qualityHiLoPass", string2qualityHiLoPass, "2,1", 0.2487f, 5e-5f},
        {"string2qualityHiLoPass", string2qualityHiLoPass, "0.3", 0.0f, 1e-7f},
    };
    for (const Case& c : cases) {
        const float v = Parse(c.p, c.typed);
        if (c.tolerance == 0)
            EXPECT_EQ(v, c.v) << c.name << " of \"" << c.typed << "\"";
        else
            EXPECT_NEAR(v, c.v, c.tolerance) << c.name << " of \"" << c.typed << "\"";
    }
}

TEST(ValueTexts, ParsersFollowTheLaws)
{
    // A parser is the inverse law of the typed number, rounded to float.
    EXPECT_EQ(Parse(string2dB, "-6"), static_cast<float>(InOutGainInverse(std::pow(10.0, -0.3))));
    EXPECT_EQ(Parse(string2frequency20_26000, "721"),
              static_cast<float>(EqFrequency20_26000Inverse(721.0)));
    EXPECT_EQ(Parse(string2frequency40_200, "89"), static_cast<float>(BSFrequencyInverse(89.0)));
    EXPECT_EQ(Parse(string2qualityShelv, "2"), static_cast<float>(EqLoShelvPeakQInverse(2.0)));
    // Q 2 lies in the logarithmic part, so the parser matches the notch/pass inverse exactly.
    EXPECT_EQ(Parse(string2qualityHiLoPass, "2"), static_cast<float>(EqNotchPassQInverse(2.0)));
}

TEST(ValueTexts, BadInput)
{
    // No number: the gain parsers give the middle, the logarithmic ones minus infinity.
    for (const char* typed : {"", "abc", "k", ",", "-", " "}) {
        EXPECT_EQ(Parse(string2dB, typed), 0.5f) << typed;
        EXPECT_EQ(Parse(string2dBEq, typed), 0.5f) << typed;
        // With no number the width parser gives 0, which formats as Mono.
        EXPECT_EQ(Parse(string2percentStWi, typed), 0.0f) << typed;
        EXPECT_EQ(Parse(string2frequency20_26000, typed), -kInf) << typed;
        EXPECT_EQ(Parse(string2quality, typed), -kInf) << typed;
        EXPECT_EQ(Parse(string2qualityHiLoPass, typed), -kInf) << typed;
    }
    // Only the first ten characters count.
    EXPECT_EQ(Parse(string2dBEq, "12345678901"), Parse(string2dBEq, "1234567890"));
    // "123456789k" is ten characters, so the k still counts and multiplies by 1000: 123456789000
    // dB, then (x + 12) / 24 in float.
    EXPECT_EQ(Parse(string2dBEq, "123456789k"), (123456789000.0f + 12.0f) / 24.0f);
    // Here the k is the eleventh character and is cut off.
    EXPECT_EQ(Parse(string2dBEq, "1234567890k"), Parse(string2dBEq, "1234567890"));
    // Several commas: the number ends at the second point. Several k's: the first one counts.
    EXPECT_EQ(Parse(string2dBEq, "1,2,3"), (1.2f + 12.0f) / 24.0f);
    EXPECT_EQ(Parse(string2dBEq, "1k5k"), (1000.0f + 12.0f) / 24.0f);
    // An exponent is read too: 1e3 is 1000.
    EXPECT_EQ(Parse(string2dBEq, "1e3"), (1000.0f + 12.0f) / 24.0f);
    // Huge numbers leave the range; the editors clamp.
    EXPECT_EQ(Parse(string2dBEq, "9e99"), kInf);
    EXPECT_EQ(Parse(string2dBEq, "-9e99"), -kInf);
    EXPECT_EQ(Parse(string2dB, "9e99"), kInf);
    // On the level law, -9e99 dB is a gain of 0, which the inverse maps to exactly 0.
    EXPECT_EQ(Parse(string2dB, "-9e99"), 0.0f);
    // The ten nines are turned into a float first and then passed through the inverse law in
    // double.
    EXPECT_EQ(Parse(string2frequency20_26000, "9999999999"),
              static_cast<float>(EqFrequency20_26000Inverse(static_cast<float>(9999999999.0))));
    // The width parser drops the sign, so the value is read as +9e99 and overflows to infinity.
    EXPECT_EQ(Parse(string2percentStWi, "-9e99"), kInf);
    // Infinity on the pass-slope parser is capped at 0.5, like any Q above 15.
    EXPECT_EQ(Parse(string2qualityHiLoPass, "inf"), 0.5f);
    // "nan" carries no number into a parameter.
    EXPECT_EQ(Parse(string2dBEq, "nan"), 0.5f);
    EXPECT_EQ(Parse(string2dB, "-NaN"), 0.5f);
    EXPECT_EQ(Parse(string2frequency20_26000, "nan(1)"), -kInf);
    // A text longer than the box holds is cut by the box, then to ten characters.
    EXPECT_EQ(Parse(string2dBEq, std::string(400, '9').c_str()), Parse(string2dBEq, "9999999999"));
}

TEST(ValueTexts, ParsersReadOnlyTextEdits)
{
    // A plain CControl holding 0.9 is not a text box: the parser ignores its value and returns the
    // no-number result, just as for a null control.
    CControl knob(CRect(0, 0, 10, 10), nullptr, 3);
    knob.setValue(0.9f);
    EXPECT_EQ(string2dB(&knob), 0.5f);
    EXPECT_EQ(string2dBEq(nullptr), 0.5f);
    EXPECT_EQ(string2frequency20_1000(nullptr), -kInf);
}

TEST(ValueTexts, TheKitTextBox)
{
    CTextEdit box(CRect(0, 0, 40, 12), nullptr, 12, "1,5k");
    char text[CTextEdit::kTextSize];
    box.getText(text);
    EXPECT_STREQ(text, "1,5k");
    // The comma text in the box parses the same as the point form.
    EXPECT_EQ(string2frequency20_1000(&box), Parse(string2frequency20_1000, "1.5k"));
    box.getText(text);
    EXPECT_STREQ(text, "1,5k");  // parsing leaves the box alone
    EXPECT_EQ(box.getTag(), 12);
    // Because a CTextEdit is a CControl, Parse can hand its box to a parser.
    EXPECT_TRUE(box.isTypeOf("CControl"));

    // setText keeps at most 255 characters, and a null text empties the box.
    box.setText(std::string(300, 'a').c_str());
    box.getText(text);
    EXPECT_EQ(std::strlen(text), 255u);
    box.setText(nullptr);
    box.getText(text);
    EXPECT_STREQ(text, "");
}

TEST(ValueTexts, DecimalPointWhateverTheHostLocale)
{
    // Taken before the switch, as the C-locale reference.
    const float inC = Parse(string2frequency20_1000, "1,5k");
    NumericLocale german("de_DE.UTF-8");
    if (!german.ok())
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // Makes sure the switch took effect, so that what follows really runs with a comma as decimal
    // point.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // Formatters still write a point, and parsers accept both separators with results identical to
    // those in the C locale.
    EXPECT_EQ(Format(dB2stringEq, 0.75f), "6.0 dB");
    EXPECT_EQ(Format(frequency2string20_26000, 1.0f), "26.0 kHz");
    EXPECT_EQ(Parse(string2dBEq, "1.5"), (1.5f + 12.0f) / 24.0f);
    EXPECT_EQ(Parse(string2dBEq, "1,5"), (1.5f + 12.0f) / 24.0f);
    EXPECT_EQ(Parse(string2frequency20_1000, "1,5k"), inC);
    EXPECT_EQ(Parse(string2frequency20_1000, "1.5k"), inC);
}

#if ZK_BUILD_VST
TEST(ValueTexts, GetValue)
{
    // GetValue reads at most the given number of characters and leaves the text unchanged.
    char typed[] = "1,5k";
    EXPECT_EQ(GetValue(typed, 4), 1500.0f);
    EXPECT_STREQ(typed, "1,5k");
    char eleven[] = "12345678901";
    // Both sides round 12345678901 to the same nearest float.
    EXPECT_EQ(GetValue(eleven, 11), 12345678901.0f);  // no ten-character cut here
    EXPECT_EQ(GetValue(eleven, 2), 12.0f);
    char unterminated[3] = {'4', '5', '6'};
    // Without a terminator, the length alone limits the read.
    EXPECT_EQ(GetValue(unterminated, 3), 456.0f);
    char kFirst[] = "k12";
    // A leading k, an empty text, a zero or negative length and a null pointer all give 0.
    EXPECT_EQ(GetValue(kFirst, 3), 0.0f);
    char empty[] = "";
    EXPECT_EQ(GetValue(empty, 100), 0.0f);
    EXPECT_EQ(GetValue(typed, 0), 0.0f);
    EXPECT_EQ(GetValue(typed, -5), 0.0f);
    EXPECT_EQ(GetValue(nullptr, 5), 0.0f);
}
#endif
