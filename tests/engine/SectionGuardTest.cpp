#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CBiquad.h"
#include "FilterResponse.h"
#include "SectionGuard.h"
#include "SectionPlan.h"

namespace {

// The state a section is left in after a second of -6 dB noise.
BiquadState Driven(const CBiquad& s, double rate)
{
    const BiquadCoefficients c = s.Coefficients();
    BiquadState st{0.0, 0.0, 0.0, 0.0};
    uint32_t seed = 11;
    for (long i = 0; i < static_cast<long>(rate); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double x = 0.5 * (static_cast<double>(seed >> 8) / 8388608.0 - 1.0);
        const double y = (((c.b0 * x + c.b1 * st.x1) + c.b2 * st.x2) - c.a1 * st.y1) - c.a2 * st.y2;
        st = {x, st.x1, y, st.y1};
    }
    return st;
}

// The largest output of c from state s with no further input, run until it has died away.
double FreeResponsePeak(const BiquadCoefficients& c, BiquadState s)
{
    double peak = 0.0;
    for (long n = 0; n < 20000000; ++n) {
        const double y = ((c.b1 * s.x1 + c.b2 * s.x2) - c.a1 * s.y1) - c.a2 * s.y2;
        s = {0.0, s.x1, y, s.y1};
        peak = std::max(peak, std::fabs(y));
        if (n > 1000 && std::fabs(s.y1) + std::fabs(s.y2) < 1e-9 * peak)
            break;
    }
    return peak;
}

struct Switch {
    const char* name;
    double rate;
    filterParameters from, to;
};

// Changes of coefficients as automation makes them: a section driven at one setting, then given
// another. Complex and real poles (peaks at Q 0.3 and below 0.5 have real ones), resonances near
// 0 Hz and held near half the rate, shelves, high- and low-passes, a first-order section.
const Switch kSwitches[] = {
    {"peak 26 kHz to 20 Hz, Q 15, +12 dB", 192000.0, SectionParameters(SectionType::Peak, 3.98, 26000.0, 15.0),
     SectionParameters(SectionType::Peak, 3.98, 20.0, 15.0)},
    {"peak 3150 Hz to 20 Hz, Q 15, +12 dB", 88200.0, SectionParameters(SectionType::Peak, 3.98, 3150.0, 15.0),
     SectionParameters(SectionType::Peak, 3.98, 20.0, 15.0)},
    {"peak 26 kHz to 20 Hz, Q 0.3, +12 dB (real poles)", 192000.0,
     SectionParameters(SectionType::Peak, 3.98, 26000.0, 0.3), SectionParameters(SectionType::Peak, 3.98, 20.0, 0.3)},
    {"peak 26 kHz to 20 Hz, Q 2.1, -12 dB", 96000.0, SectionParameters(SectionType::Peak, 0.25, 26000.0, 2.12),
     SectionParameters(SectionType::Peak, 0.25, 20.0, 2.12)},
    {"peak 721 Hz to one held near half the rate, Q 2.1", 8000.0,
     SectionParameters(SectionType::Peak, 3.98, 721.0, 2.12), SectionParameters(SectionType::Peak, 3.98, 12000.0, 2.12)},
    {"peak 20 Hz to 3.9 kHz at 8 kHz, Q 0.3 (negative real poles)", 8000.0,
     SectionParameters(SectionType::Peak, 3.98, 20.0, 0.3), SectionParameters(SectionType::Peak, 3.98, 3900.0, 0.3)},
    {"low shelf 1 kHz to 20 Hz", 44100.0, SectionParameters(SectionType::LowShelf, 3.98, 1000.0, 0.0),
     SectionParameters(SectionType::LowShelf, 3.98, 20.0, 0.0)},
    {"high shelf cut 26 kHz to 400 Hz", 96000.0, SectionParameters(SectionType::HighShelf, 0.25, 26000.0, 0.0),
     SectionParameters(SectionType::HighShelf, 0.25, 400.0, 0.0)},
    {"low-pass damping 0.618 at 26 kHz to 20 Hz", 48000.0, SectionParameters(SectionType::LowPass2, 0.0, 26000.0, 0.618),
     SectionParameters(SectionType::LowPass2, 0.0, 20.0, 0.618)},
    {"high-pass damping 1.8477 at 20 Hz to 26 kHz", 44100.0,
     SectionParameters(SectionType::HighPass2, 0.0, 20.0, 1.8477), SectionParameters(SectionType::HighPass2, 0.0, 26000.0, 1.8477)},
    {"notch Q 15 at 26 kHz to 20 Hz", 192000.0, SectionParameters(SectionType::Notch, 0.0, 26000.0, 15.0),
     SectionParameters(SectionType::Notch, 0.0, 20.0, 15.0)},
    {"first-order high-pass 20 Hz to 26 kHz", 48000.0, SectionParameters(SectionType::HighPass1, 0.0, 20.0, 1.0),
     SectionParameters(SectionType::HighPass1, 0.0, 26000.0, 1.0)},
};

// The transient is what the state gives under the new coefficients: never less than the free
// response's largest value, and close to it.
TEST(SectionGuard, TransientIsTheLargestOutputOfTheFreeResponse)
{
    for (const Switch& w : kSwitches) {
        SCOPED_TRACE(w.name);
        const CBiquad from(w.rate, w.from), to(w.rate, w.to);
        const BiquadState s = Driven(from, w.rate);
        const double peak = FreeResponsePeak(to.Coefficients(), s);
        const double transient = SectionGuard::Transient(to.Coefficients(), s);
        EXPECT_GE(transient, peak * (1.0 - 1e-9));
        EXPECT_LE(transient, peak * 1.1);
    }
    EXPECT_EQ(SectionGuard::Transient({1.0, 0.0, 0.0, -1.99, 0.995}, {0.0, 0.0, 0.0, 0.0}), 0.0);
}

// A section is checked only when its coefficients change, and then cleared only when its
// transient would pass the limit relative to the level entering it.
TEST(SectionGuard, ClearsOnlyAChangeWhoseTransientPassesTheLimit)
{
    const double rate = 96000.0;
    const CBiquad high(rate, SectionParameters(SectionType::Peak, 3.98, 26000.0, 2.12));
    const CBiquad low(rate, SectionParameters(SectionType::Peak, 3.98, 20.0, 2.12));
    const BiquadState s = Driven(high, rate);
    const double transient = SectionGuard::Transient(low.Coefficients(), s);
    ASSERT_GT(transient, 10.0);  // a change that lifts the state far above the input

    LiveSections live;
    const auto state = [&](BiquadState st) {
        live.Check(0, high.Coefficients(), 1.0);  // the slot runs the high peak
        live.Slot(0) = st;
    };
    // Coefficients the slot ran with: kept, whatever the level.
    state(s);
    live.Check(0, high.Coefficients(), 1e-30);
    EXPECT_EQ(live.Slot(0).y1, s.y1);
    // Changed, the transient below the limit: kept.
    live.Check(0, low.Coefficients(), transient / SectionGuard::kTransientLimit * 1.01);
    EXPECT_EQ(live.Slot(0).y1, s.y1);
    // Changed, the transient above it: cleared.
    state(s);
    live.Check(0, low.Coefficients(), transient / SectionGuard::kTransientLimit * 0.99);
    EXPECT_EQ(live.Slot(0).x1, 0.0);
    EXPECT_EQ(live.Slot(0).y1, 0.0);
    EXPECT_EQ(live.Slot(0).y2, 0.0);
}

// The largest gain of a section for a steady sine, as the reach of the sections after it counts
// it: at every in-range setting (gains -12 .. +12 dB, peak and notch Q 0.3 .. 15, the pass
// filters' dampings) and rate, frequencies held below half the rate included. None lifts a sine
// by more than +12 dB.
TEST(SectionGuard, PeakGainIsTheLargestGainOfTheSection)
{
    const double gains[] = {0.25, 0.8, 1.25, 3.98};
    const double qs[] = {0.3, 0.5, 2.12, 15.0};
    const double dampings[] = {0.618, 0.7654, 1.4142135381698608, 1.6181, 1.8477};
    const double frequencies[] = {20.0, 721.0, 12000.0, 26000.0};
    const double rates[] = {2000.0, 8000.0, 88200.0, 192000.0};
    double largest = 0.0;
    for (double rate : rates)
        for (double f : frequencies) {
            std::vector<filterParameters> settings;
            for (double g : gains) {
                for (double q : qs)
                    settings.push_back(SectionParameters(SectionType::Peak, g, f, q));
                settings.push_back(SectionParameters(SectionType::LowShelf, g, f, CBiquad::kSqrt2f));
                settings.push_back(SectionParameters(SectionType::HighShelf, g, f, CBiquad::kSqrt2f));
            }
            for (double d : dampings) {
                settings.push_back(SectionParameters(SectionType::LowPass2, 0.0, f, d));
                settings.push_back(SectionParameters(SectionType::HighPass2, 0.0, f, d));
            }
            for (double q : qs)
                settings.push_back(SectionParameters(SectionType::Notch, 0.0, f, q));
            settings.push_back(SectionParameters(SectionType::LowPass1, 0.0, f, 1.0));
            for (const filterParameters& p : settings) {
                const CBiquad s(rate, p);
                // A sweep of the whole range, and a fine one around the design frequency, where
                // peaks and resonances lie.
                const double design = CBiquad::DesignFrequency(f, rate);
                double swept = 0.0;
                for (int k = 0; k <= 2000; ++k) {
                    swept = std::max(swept, SectionMagnitude(s.Coefficients(), 0.5 * rate * k / 2000.0, rate));
                    swept = std::max(swept, SectionMagnitude(s.Coefficients(), design * (0.5 + k / 2000.0), rate));
                }
                SCOPED_TRACE(std::to_string(static_cast<int>(p.type)) + " g " + std::to_string(p.gain) + " f " +
                             std::to_string(f) + " q " + std::to_string(p.q) + " at " + std::to_string(rate));
                EXPECT_GE(s.PeakGain(), swept * (1.0 - 1e-6));
                EXPECT_LE(s.PeakGain(), swept * 1.02);
                largest = std::max(largest, s.PeakGain());
            }
        }
    EXPECT_LE(largest, 3.98 * (1.0 + 1e-9));
}

}  // namespace
