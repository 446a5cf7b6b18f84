// The fourteen control classes: construction, steps, units and value texts by room.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "CPluginControl_zkBSFrequency.h"
#include "CPluginControl_zkEqFrequency20_1000.h"
#include "CPluginControl_zkEqFrequency20_26000.h"
#include "CPluginControl_zkEqFrequency400_26000.h"
#include "CPluginControl_zkEqGain.h"
#include "CPluginControl_zkEqHiShelvPeakQ.h"
#include "CPluginControl_zkEqLoShelvPeakQ.h"
#include "CPluginControl_zkEqNotchPassQ.h"
#include "CPluginControl_zkEqPeakQ.h"
#include "CPluginControl_zkISGain.h"
#include "CPluginControl_zkInOutGain.h"
#include "CPluginControl_zkMonoMaker.h"
#include "CPluginControl_zkPSFrequency.h"
#include "CPluginControl_zkStereoWidth.h"
#include "cStandardPrefixDictionary.h"

namespace {

// One entry for each control class under test. Loops walk 0..kNumKinds-1 and cast back to Kind, so
// the entries must stay contiguous and kNumKinds must stay last. Failure messages print a kind as
// its integer position here.
enum Kind {
    InOutGain,
    EqGain,
    ISGain,
    EqPeakQ,
    LoShelv,
    HiShelv,
    NotchPass,
    Freq20_1000,
    Freq20_26000,
    Freq400_26000,
    BSFreq,
    PSFreq,
    MonoMaker,
    StereoWidth,
    kNumKinds
};

// As the control lists construct them: (id, name, 0.0, 1.0, 0.001, default, true).
std::unique_ptr<CPluginControl_Linear> Make(Kind kind, double defaultValue = 0.5, double min = 0.0,
                                            double max = 1.0, double step = 0.001)
{
    // Every control gets the same ID and the name "n". The tests check the name but never the ID.
    const OSType id = FourCharID("test");
    // Each case passes its arguments in the same order: ID, name, min, max, step, default, then
    // true. The first test expects IsAutomatable to hold for every class built this way.
    switch (kind) {
    case InOutGain:
        return std::make_unique<CPluginControl_zkInOutGain>(id, "n", min, max, step, defaultValue,
                                                            true);
    case EqGain:
        return std::make_unique<CPluginControl_zkEqGain>(id, "n", min, max, step, defaultValue,
                                                         true);
    case ISGain:
        return std::make_unique<CPluginControl_zkISGain>(id, "n", min, max, step, defaultValue,
                                                         true);
    case EqPeakQ:
        return std::make_unique<CPluginControl_zkEqPeakQ>(id, "n", min, max, step, defaultValue,
                                                          true);
    case LoShelv:
        return std::make_unique<CPluginControl_zkEqLoShelvPeakQ>(id, "n", min, max, step,
                                                                 defaultValue, true);
    case HiShelv:
        return std::make_unique<CPluginControl_zkEqHiShelvPeakQ>(id, "n", min, max, step,
                                                                 defaultValue, true);
    case NotchPass:
        return std::make_unique<CPluginControl_zkEqNotchPassQ>(id, "n", min, max, step,
                                                               defaultValue, true);
    case Freq20_1000:
        return std::make_unique<CPluginControl_zkEqFrequency20_1000>(id, "n", min, max, step,
                                                                     defaultValue, true);
    case Freq20_26000:
        return std::make_unique<CPluginControl_zkEqFrequency20_26000>(id, "n", min, max, step,
                                                                      defaultValue, true);
    case Freq400_26000:
        return std::make_unique<CPluginControl_zkEqFrequency400_26000>(id, "n", min, max, step,
                                                                       defaultValue, true);
    case BSFreq:
        return std::make_unique<CPluginControl_zkBSFrequency>(id, "n", min, max, step, defaultValue,
                                                              true);
    case PSFreq:
        return std::make_unique<CPluginControl_zkPSFrequency>(id, "n", min, max, step, defaultValue,
                                                              true);
    case MonoMaker:
        return std::make_unique<CPluginControl_zkMonoMaker>(id, "n", min, max, step, defaultValue,
                                                            true);
    case StereoWidth:
        return std::make_unique<CPluginControl_zkStereoWidth>(id, "n", min, max, step, defaultValue,
                                                              true);
    // kNumKinds names no class, so it falls through to the null return. The callers dereference
    // the result unchecked, so they only pass real kinds.
    case kNumKinds:
        break;
    }
    return nullptr;
}

// The text in a buffer of room + 1 bytes, checking the terminator and that nothing past the
// buffer was touched.
std::string TextOf(const CPluginControl& control, int32_t room, int32_t hostValue)
{
    // Room + 8 bytes, all '#'. The control may write room + 1 bytes (text plus terminator), which
    // leaves 7 sentinel bytes to show a write past that. For room 5 the buffer holds 13 bytes:
    // index 5 must be the terminator, and indices 6 to 12 must still be '#'.
    std::string buffer(static_cast<std::size_t>(room) + 8, '#');
    control.GetValueString(&buffer[0], room, hostValue);
    const std::size_t end = static_cast<std::size_t>(room);
    // The terminator must sit at index room, even when the text is shorter.
    EXPECT_EQ(buffer[end], '\0');
    EXPECT_EQ(buffer.substr(end + 1), std::string(7, '#'));
    // Every byte between the end of the text and index room must be zero. For example, "-12.0" in
    // room 6 leaves index 5 zeroed, while in room 5 there is nothing to fill.
    for (std::size_t i = std::string(buffer.c_str()).size(); i < end; ++i)
        EXPECT_EQ(buffer[i], '\0') << "zero fill";
    // Constructing the string from c_str() stops at the first terminator, so the zero fill is not
    // returned.
    return buffer.c_str();
}

// These host values are consistent with normalised = (host + 2^31) / (2^32 - 1). Host 0 gives 2^31
// / (2^32 - 1), which is just above one half, and 858993459 gives 3006477107 / 4294967295 = 0.7.
constexpr int32_t kHalf = 0;        // normalised 0.5000000001
constexpr int32_t k0_7 = 858993459; // 0.7

} // namespace

// Properties that hold for every class, whatever its range or text: step count, unit, precision,
// prefix range, automation and name.
TEST(ControlClasses, ConstructionStepsAndUnits)
{
    // The step count is 241 for the gains and the two band frequencies and 101 for the rest. The
    // unit is empty for ISGain and the four Q kinds.
    const struct {
        Kind kind;
        int32_t steps;
        const char* unit;
    } cases[] = {
        {InOutGain, 241, "dB"},     {EqGain, 241, "dB"},      {ISGain, 241, ""},
        {EqPeakQ, 101, ""},         {LoShelv, 101, ""},       {HiShelv, 101, ""},
        {NotchPass, 101, ""},       {Freq20_1000, 101, "Hz"}, {Freq20_26000, 101, "Hz"},
        {Freq400_26000, 101, "Hz"}, {BSFreq, 241, "Hz"},      {PSFreq, 241, "Hz"},
        {MonoMaker, 101, "Hz"},     {StereoWidth, 101, "%"},
    };
    for (const auto& c : cases) {
        const auto control = Make(c.kind);
        EXPECT_EQ(control->GetNumSteps(), c.steps) << c.kind;
        EXPECT_EQ(control->GetUnit(), c.unit) << c.kind;
        // Precision 1 and prefixes from none to exa are shared by every kind. That is why 26000 Hz
        // reads "26.0 kHz" in the texts test.
        EXPECT_EQ(control->GetPrecision(), 1);
        EXPECT_EQ(control->GetLowestPrefix(), kPrefixNone);
        EXPECT_EQ(control->GetHighestPrefix(), kPrefixExa);
        EXPECT_TRUE(control->IsAutomatable());
        EXPECT_EQ(control->GetName(), "n");
    }

    // The default becomes the host value; min, max and step given by the caller do not count.
    const struct {
        double defaultValue;
        int32_t host;
    } defaults[] = {{0.5, 0}, {0.0, INT32_MIN}, {1.0, INT32_MAX}, {0.7, k0_7}};
    for (int k = 0; k < kNumKinds; ++k) {
        for (const auto& d : defaults) {
            // The range 5..9 and step 0.5 would exclude every default here. Yet the control keeps
            // min 0 and max 1, and the default is still converted within 0..1.
            const auto control = Make(static_cast<Kind>(k), d.defaultValue, 5.0, 9.0, 0.5);
            EXPECT_EQ(control->GetValue(), d.host) << k << " " << d.defaultValue;
            EXPECT_EQ(control->GetDefaultValue(), d.host);
            EXPECT_EQ(control->GetMin(), 0.0);
            EXPECT_EQ(control->GetMax(), 1.0);
        }
        const auto control = Make(static_cast<Kind>(k));
        // The top host value must map back to exactly 1.0, not merely close to it.
        EXPECT_EQ(control->ConvertControlToContinuous(INT32_MAX), 1.0);
        EXPECT_EQ(control->ConvertContinuousToControl(0.7), k0_7);
    }
}

// The exact text for a chosen host value in a given room, for each kind.
TEST(ControlClasses, TextsByRoom)
{
    // As room shrinks, the texts lose parts in order. First the space before the unit goes ("0.0
    // dB" to "0.0dB"), then the unit, then the decimals ("-12.0" to "-12"). When even the whole
    // number does not fit, "*" is shown. Word texts shorten letter by letter ("Lo-Shelv", "LoShe",
    // "LoS", "L"), and room 0 gives "". For LoShelv, a Q just below 0.3 shows the word, while one
    // step higher shows "0.3 ". NotchPass switches from Q texts to slope texts between host 0 and
    // 1, and reads 6dB to 30dB from 0.6 to 1.0.
    const struct {
        Kind kind;
        int32_t host;
        int32_t room;
        const char* text;
    } cases[] = {
        {InOutGain, INT32_MIN, 8, "-INF"},
        {InOutGain, INT32_MIN, 3, "-IN"},
        {InOutGain, kHalf, 6, "0.0 dB"},
        {InOutGain, kHalf, 5, "0.0dB"},
        {InOutGain, INT32_MAX, 7, "12.0 dB"}, // 20 log10(4) = 12.04, not the applied +12.0
        {InOutGain, -1073741824, 9, "-12.0 dB"},
        {EqGain, INT32_MIN, 8, "-12.0 dB"},
        {EqGain, INT32_MIN, 7, "-12.0dB"},
        {EqGain, INT32_MIN, 6, "-12.0"},
        {EqGain, INT32_MIN, 5, "-12.0"},
        {EqGain, INT32_MIN, 4, "-12"},
        {EqGain, INT32_MIN, 3, "-12"},
        {EqGain, INT32_MIN, 2, "*"},
        {EqGain, kHalf, 8, "0.0 dB"},
        {EqGain, INT32_MAX, 8, "12.0 dB"},
        {ISGain, INT32_MIN, 8, "-12.0 "},
        {ISGain, INT32_MIN, 5, "-12.0"},
        {ISGain, INT32_MAX, 4, "12.0"},
        {EqPeakQ, INT32_MIN, 4, "0.3 "},
        {EqPeakQ, INT32_MIN, 3, "0.3"},
        {EqPeakQ, INT32_MAX, 5, "15.0 "},
        {EqPeakQ, INT32_MAX, 2, "15"},
        {LoShelv, INT32_MIN, 8, "Lo-Shelv"},
        {LoShelv, INT32_MIN, 7, "LoShe"},
        {LoShelv, INT32_MIN, 5, "LoShe"},
        {LoShelv, INT32_MIN, 4, "LoS"},
        {LoShelv, INT32_MIN, 3, "LoS"},
        {LoShelv, INT32_MIN, 2, "L"},
        {LoShelv, INT32_MIN, 0, ""},
        {LoShelv, -2073049852, 8, "Lo-Shelv"}, // Q 0.29999999979
        {LoShelv, -2073049851, 8, "0.3 "},     // Q 0.30000000007: a peak
        {LoShelv, INT32_MAX, 4, "15.0"},
        {HiShelv, INT32_MIN, 9, "Hi-Shelv"},
        {HiShelv, INT32_MIN, 6, "HiShe"},
        {HiShelv, INT32_MIN, 3, "HiS"},
        {HiShelv, INT32_MIN, 1, "H"},
        {HiShelv, -2073049851, 4, "0.3 "},
        {NotchPass, INT32_MIN, 4, "0.3 "},
        {NotchPass, kHalf, 5, "15.0 "},   // host value 0 still takes the notch Q
        {NotchPass, 1, 5, "15.0"},        // host value 1 takes the slope texts
        {NotchPass, 85899345, 9, "15.0"}, // 0.52
        {NotchPass, 429496729, 9, "6dB"}, // 0.6
        {NotchPass, k0_7, 9, "12dB"},
        {NotchPass, k0_7, 2, "12"},
        {NotchPass, 1288490188, 9, "18dB"}, // 0.8
        {NotchPass, 1717986918, 9, "24dB"}, // 0.9
        {NotchPass, INT32_MAX, 9, "30dB"},
        {Freq20_1000, INT32_MIN, 8, "20.0 Hz"},
        {Freq20_1000, INT32_MAX, 9, "1000.0 Hz"}, // 999.9999999999998: no prefix
        {Freq20_1000, INT32_MAX, 7, "1000.0"},    // the unit goes before any decimal
        {Freq20_26000, INT32_MIN, 7, "20.0 Hz"},
        {Freq20_26000, kHalf, 8, "721.1 Hz"},
        {Freq20_26000, INT32_MAX, 8, "26.0 kHz"},
        {Freq400_26000, INT32_MAX, 8, "26.0 kHz"},
        {Freq400_26000, INT32_MAX, 7, "26.0kHz"},
        {Freq400_26000, INT32_MAX, 5, "26.0k"},
        {Freq400_26000, INT32_MAX, 4, "26k"},
        {Freq400_26000, INT32_MIN, 8, "400.0 Hz"},
        {BSFreq, kHalf, 9, "89.4 Hz"},
        {BSFreq, kHalf, 7, "89.4 Hz"},
        {BSFreq, kHalf, 6, "89.4Hz"},
        {BSFreq, kHalf, 5, "89.4"},
        {BSFreq, kHalf, 4, "89.4"},
        {BSFreq, kHalf, 3, "89"},
        {BSFreq, INT32_MAX, 9, "200.0 Hz"},
        {PSFreq, kHalf, 8, "12.6 kHz"},
        {PSFreq, INT32_MIN, 7, "8.0 kHz"},
        {MonoMaker, INT32_MIN, 3, "off"},
        {MonoMaker, INT32_MIN, 2, "0"},
        {MonoMaker, kHalf, 8, "721.1 Hz"},
        {StereoWidth, INT32_MIN, 4, "Mono"},
        {StereoWidth, INT32_MIN, 3, "Mon"},
        {StereoWidth, INT32_MIN, 2, "0"},
        {StereoWidth, kHalf, 7, "100.0 %"},
        {StereoWidth, kHalf, 6, "100.0%"},
        {StereoWidth, kHalf, 5, "100.0"},
        {StereoWidth, kHalf, 4, "100%"},
        {StereoWidth, -1073741824, 7, "50.0 %"}, // 0.25
        {StereoWidth, 1073741823, 7, "200.0 %"}, // 0.75
        {StereoWidth, INT32_MAX, 7, "400.0 %"},
    };
    // The control from Make lives until the end of the full expression, so TextOf can use it for
    // the whole call. TextOf's own buffer checks also run for each case.
    for (const auto& c : cases)
        EXPECT_EQ(TextOf(*Make(c.kind), c.room, c.host), c.text)
            << "kind " << c.kind << ", host " << c.host << ", room " << c.room;
}

// A sweep over rooms 0 to 12 and nine host values: both ends, their neighbours, the quarters and
// the values around 0.
TEST(ControlClasses, EveryTextFitsItsRoom)
{
    for (int k = 0; k < kNumKinds; ++k) {
        const auto control = Make(static_cast<Kind>(k));
        for (int32_t room = 0; room <= 12; ++room) {
            for (int32_t host : {INT32_MIN, INT32_MIN + 1, -1073741824, -1, 0, 1, 1073741823,
                                 INT32_MAX - 1, INT32_MAX}) {
                const std::string text = TextOf(*control, room, host);
                // The text must never need more room than it was given.
                EXPECT_LE(text.size(), static_cast<std::size_t>(room));
                // From room 3 up, every kind must show something. Rooms 0 to 2 may legitimately
                // give an empty text.
                if (room >= 3) {
                    EXPECT_FALSE(text.empty()) << k << " " << host;
                }
            }
        }
    }
}
