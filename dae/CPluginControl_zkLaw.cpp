/*
 * Gives every law-driven control its text from one table entry: the constructor keeps a reference
 * to a ZkControlLaw, GetNumSteps takes the law's step count or falls back to the linear base's,
 * and GetValueString turns the host value into v, maps it through the law's shown function, and
 * writes the law's word when one applies or else the number. The laws at the end pair the shown
 * and word functions defined here with shared ones from ParameterLaws.
 */
#include "CPluginControl_zkLaw.h"

#include <cmath>

#include "ControlText.h"
#include "ParameterLawConstants.h"
#include "ParameterLaws.h"

namespace {

// A word and the least room it needs; a list of them ends with the word for any room.
struct Fit {
    int32_t room;
    const char* word;
};

// Walks the list in order and returns the first word whose room the given room reaches, so lists
// must run from most to least room; with room 6 the shelf lists return "LoShe" or "HiShe", and a
// room below every entry falls through to the last word.
template <std::size_t N>
const char* Fitting(const Fit (&fits)[N], int32_t room)
{
    for (const Fit& fit : fits)
        if (room >= fit.room)
            return fit.word;
    return fits[N - 1].word;
}

// The text follows 20 log10(4 v^2), not the applied gain law; the two agree at 0 dB.
double InOutGainDb(double v)
{
    return 20.0 * std::log10(4.0 * v * v);
}

double GainDb(double v)
{
    return 24.0 * v - 12.0;
}

const char* InOutGainWord(double, double v, int32_t, int32_t)
{
    return v == 0.0 ? "-INF" : nullptr;
}

const char* LoShelfWord(double q, double, int32_t, int32_t room)
{
    static const Fit fits[] = {{8, "Lo-Shelv"}, {5, "LoShe"}, {3, "LoS"}, {0, "L"}};
    return IsShelfQ(q) ? Fitting(fits, room) : nullptr;
}

const char* HiShelfWord(double q, double, int32_t, int32_t room)
{
    static const Fit fits[] = {{8, "Hi-Shelv"}, {5, "HiShe"}, {3, "HiS"}, {0, "H"}};
    return IsShelfQ(q) ? Fitting(fits, room) : nullptr;
}

// Up to host value 0 the notch Q, above it the slope. The split is on the host value, so host
// value 0 still shows a notch Q of 15.0 while 1 shows the slope text "15.0".
double NotchQ(double v)
{
    return std::exp(2.0 * v * ln15div0_3 + ln0_3);
}

const char* SlopeWord(double, double v, int32_t hostValue, int32_t)
{
    if (hostValue <= 0)
        return nullptr;
    return v < 0.55   ? "15.0"
           : v < 0.65 ? "6dB"
           : v < 0.75 ? "12dB"
           : v < 0.85 ? "18dB"
           : v < 0.95 ? "24dB"
                      : "30dB";
}

const char* MonoMakerWord(double f, double, int32_t, int32_t room)
{
    static const Fit fits[] = {{3, "off"}, {0, "0"}};
    // The negated test also sends a NaN frequency to the word.
    return !(f > 20.0) ? Fitting(fits, room) : nullptr;
}

double WidthPercent(double v)
{
    // Three straight pieces that meet at their ends: v 0.5 gives 100 %, v 0.75 gives 200 % and v 1
    // gives 400 %.
    return v <= 0.5 ? 200.0 * v : v <= 0.75 ? 400.0 * v - 100.0 : 800.0 * v - 400.0;
}

const char* WidthWord(double percent, double, int32_t, int32_t room)
{
    static const Fit fits[] = {{4, "Mono"}, {3, "Mon"}, {0, "0"}};
    // Zero or below, and NaN, read as mono.
    return !(percent > 0.0) ? Fitting(fits, room) : nullptr;
}

} // namespace

const ZkControlLaw kInOutGainLaw = {"dB", 241, InOutGainDb, InOutGainWord};
const ZkControlLaw kEqGainLaw = {"dB", 241, GainDb, nullptr};
const ZkControlLaw kISGainLaw = {"", 241, GainDb, nullptr};
const ZkControlLaw kEqPeakQLaw = {"", 0, EqPeakQ, nullptr};
const ZkControlLaw kEqLoShelvPeakQLaw = {"", 0, EqLoShelvPeakQ, LoShelfWord};
const ZkControlLaw kEqHiShelvPeakQLaw = {"", 0, EqHiShelvPeakQ, HiShelfWord};
const ZkControlLaw kEqNotchPassQLaw = {"", 0, NotchQ, SlopeWord};
const ZkControlLaw kEqFrequency20_1000Law = {"Hz", 0, EqFrequency20_1000, nullptr};
const ZkControlLaw kEqFrequency20_26000Law = {"Hz", 0, EqFrequency20_26000, nullptr};
const ZkControlLaw kEqFrequency400_26000Law = {"Hz", 0, EqFrequency400_26000, nullptr};
const ZkControlLaw kBSFrequencyLaw = {"Hz", 241, BSFrequency, nullptr};
const ZkControlLaw kPSFrequencyLaw = {"Hz", 241, PSFrequency, nullptr};
const ZkControlLaw kMonoMakerLaw = {"Hz", 0, MonoMaker, MonoMakerWord};
const ZkControlLaw kStereoWidthLaw = {"%", 0, WidthPercent, WidthWord};

CPluginControl_zkLaw::CPluginControl_zkLaw(OSType id, const char* name, double defaultValue,
                                           bool automatable, const ZkControlLaw& law)
    : CPluginControl_Continuous(id, name, 0.0, 1.0, defaultValue, automatable, kPrefixNone,
                                kPrefixExa),
      CPluginControl_Linear(id, name, 0.0, 1.0, 0.01, defaultValue, automatable, kPrefixNone,
                            kPrefixExa),
      law(law)
{
    // A new control holds its default; only a reference to the law is kept, so the law must
    // outlive the control.
    SetValue(GetDefaultValue());
    SetUnit(law.unit);
}

CPluginControl_zkLaw::~CPluginControl_zkLaw() = default;

int32_t CPluginControl_zkLaw::GetNumSteps() const
{
    return law.steps != 0 ? law.steps : CPluginControl_Linear::GetNumSteps();
}

void CPluginControl_zkLaw::GetValueString(char* text, int32_t maxLength, int32_t hostValue) const
{
    const double v = ConvertControlToContinuous(hostValue);
    const double shown = law.shown(v);
    // When the law has a word function and it returns a word, that word replaces the number; a
    // null return falls back to the formatted value.
    if (law.word != nullptr) {
        if (const char* word = law.word(shown, v, hostValue, maxLength)) {
            CopyControlText(text, maxLength, word);
            return;
        }
    }
    ShownValueString(text, maxLength, shown);
}
