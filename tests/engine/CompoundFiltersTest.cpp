/*
 * Checks the compound filters built from several biquad sections: the high/low pass cascade
 * planner, the shifter pairs, the fixed low-pass cascade and the mid/side mono maker. Each
 * compound object exposes its sections through GetBiquad and their coefficients through GetCoeffs.
 * The tests therefore inspect planned parameters directly and measure the overall response with
 * CascadeMagnitude over the section count. Settings are applied with Update(value, selector),
 * frequency before Q or gain. Results are compared with exact stored values, analytic levels in dB
 * and per-sample forms of the same processing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CMonoMaker.h"
#include "CZktovrinAiFilter.h"
#include "CZktovrinHpLpFilter.h"
#include "CZktovrinShifter.h"
#include "FilterResponse.h"

namespace {
// Higher rate than the single-section tests, which keeps 20 kHz probes well below Nyquist.
constexpr double kFs = 96000.0;

// True for the five-coefficient pass-through pattern, which marks a section that is unused or
// switched off.
bool IsIdentity(CBiquad* s)
{
    double c[5];
    s->GetCoeffs(c);
    return c[0] == 1.0 && c[1] == 0.0 && c[2] == 0.0 && c[3] == 0.0 && c[4] == 0.0;
}

TEST(HpLpFilter, NewFilterPassesSignal)
{
    // Kind 0 with no frequency or Q set yet must pass the signal unchanged.
    CZktovrinHpLpFilter f(kFs, 0);
    std::vector<double> x = {1.0, -0.5, 0.25};
    std::vector<double> y = x;
    f.FilterBuffer(y.data(), 3);
    EXPECT_EQ(x, y);
}

// One planner case. Kind 0 is tested as a high pass and kind 1 as a low pass. code is the value
// given through the Q selector, and activeSections counts the non-identity sections among the
// three.
struct SlopeCase {
    int kind;
    double code;
    int activeSections;
    double dbPerOctave;  // expected asymptotic slope
};

class HpLpSlope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(HpLpSlope, PlansCascadeWithSlope)
{
    const SlopeCase c = GetParam();
    CZktovrinHpLpFilter f(kFs, c.kind);
    // A 1 kHz corner for the high pass and 200 Hz for the low pass leaves room for stop-band
    // probes an octave apart.
    f.Update(c.kind == 0 ? 1000.0 : 200.0, UpdateSelector::Frequency);
    f.Update(c.code, UpdateSelector::Q);
    int active = 0;
    for (int i = 0; i < 3; ++i)
        active += IsIdentity(f.GetBiquad(i)) ? 0 : 1;
    EXPECT_EQ(active, c.activeSections);
    // Deep in the stop band an octave step changes the level by the slope.
    const double f1 = c.kind == 0 ? 20.0 : 6400.0;
    const double f2 = c.kind == 0 ? 40.0 : 3200.0;
    // f2 is always the probe nearer the corner, so the difference is positive for both kinds; for
    // example code 112 gives 12 dB.
    const double slope = ToDb(CascadeMagnitude(f, 3, f2, kFs)) - ToDb(CascadeMagnitude(f, 3, f1, kFs));
    EXPECT_NEAR(slope, c.dbPerOctave, 1.0);
    // Pass band is flat.
    const double pass = c.kind == 0 ? 20000.0 : 5.0;
    EXPECT_NEAR(ToDb(CascadeMagnitude(f, 3, pass, kFs)), 0.0, 0.1);
}

// The needed section count rises as ceil(slope/12): 6 and 12 dB need one section, 18 and 24 need
// two, and 30 needs three. Code 16 is expected to plan the same 30 dB cascade as 130.
INSTANTIATE_TEST_SUITE_P(Codes, HpLpSlope,
                         ::testing::Values(SlopeCase{0, 106.0, 1, 6.0}, SlopeCase{0, 112.0, 1, 12.0},
                                           SlopeCase{0, 118.0, 2, 18.0}, SlopeCase{0, 124.0, 2, 24.0},
                                           SlopeCase{0, 130.0, 3, 30.0}, SlopeCase{0, 16.0, 3, 30.0},
                                           SlopeCase{1, 106.0, 1, 6.0}, SlopeCase{1, 112.0, 1, 12.0},
                                           SlopeCase{1, 118.0, 2, 18.0}, SlopeCase{1, 124.0, 2, 24.0},
                                           SlopeCase{1, 130.0, 3, 30.0}));

TEST(HpLpFilter, ButterworthTwelveAndItsCoefficients)
{
    CZktovrinHpLpFilter f(kFs, 0);
    f.Update(1000.0, UpdateSelector::Frequency);
    f.Update(112.0, UpdateSelector::Q);
    // Code 112 on kind 0 plans one type 4 section whose damping is sqrt(2) rounded to single
    // precision. The second section is checked through a first value of 1 and a zero sum of the
    // other four, and the cascade sits at the Butterworth -3.0103 dB at the corner.
    EXPECT_EQ(f.GetBiquad(0)->GetParameters().type, 4);
    EXPECT_EQ(f.GetBiquad(0)->GetParameters().q, 1.4142135381698608);
    double c[5];
    f.GetCoeffs(c, 1);
    EXPECT_EQ(c[0], 1.0);
    EXPECT_EQ(c[1] + c[2] + c[3] + c[4], 0.0);
    EXPECT_NEAR(ToDb(CascadeMagnitude(f, 3, 1000.0, kFs)), -3.0103, 1e-3);
}

TEST(HpLpFilter, DampingsAsWritten)
{
    CZktovrinHpLpFilter f(kFs, 1);
    f.Update(5000.0, UpdateSelector::Frequency);
    f.Update(124.0, UpdateSelector::Q);
    // Exact equality with four-digit literals requires the planner to store these dampings as
    // written rather than compute them. Code 124 gives two sections, and 130 adds a third of type
    // 5.
    EXPECT_EQ(f.GetBiquad(0)->GetParameters().q, 1.8477);
    EXPECT_EQ(f.GetBiquad(1)->GetParameters().q, 0.7654);
    f.Update(130.0, UpdateSelector::Q);
    EXPECT_EQ(f.GetBiquad(0)->GetParameters().q, 1.6181);
    EXPECT_EQ(f.GetBiquad(1)->GetParameters().q, 0.618);
    EXPECT_EQ(f.GetBiquad(2)->GetParameters().type, 5);
}

TEST(HpLpFilter, NotchBelowSixteen)
{
    CZktovrinHpLpFilter f(kFs, 0);
    f.Update(2000.0, UpdateSelector::Frequency);
    // 15 lies below 16, so one notch section of type 7 is planned at the frequency and the other
    // two stay identity. The depth is zero at 2 kHz, and the level is unity two decades below.
    f.Update(15.0, UpdateSelector::Q);
    EXPECT_EQ(f.GetBiquad(0)->GetParameters().type, 7);
    EXPECT_TRUE(IsIdentity(f.GetBiquad(1)));
    EXPECT_TRUE(IsIdentity(f.GetBiquad(2)));
    EXPECT_NEAR(CascadeMagnitude(f, 3, 2000.0, kFs), 0.0, 1e-9);
    EXPECT_NEAR(CascadeMagnitude(f, 3, 20.0, kFs), 1.0, 1e-6);
}

TEST(HpLpFilter, GainSelectorReplansOnly)
{
    CZktovrinHpLpFilter f(kFs, 0);
    f.Update(1000.0, UpdateSelector::Frequency);
    f.Update(118.0, UpdateSelector::Q);
    double before[5], after[5];
    f.GetCoeffs(before, 0);
    // The gain selector must leave the planned coefficients of the first section unchanged.
    f.Update(5.0, UpdateSelector::Gain);
    f.GetCoeffs(after, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(before[i], after[i]);
}

TEST(HpLpFilter, SampleEqualsBuffer)
{
    CZktovrinHpLpFilter a(kFs, 0), b(kFs, 0);
    for (auto* f : {&a, &b}) {
        f->Update(300.0, UpdateSelector::Frequency);
        f->Update(118.0, UpdateSelector::Q);
    }
    std::vector<double> x(50);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.3 * static_cast<double>(i));
    std::vector<double> y = x;
    a.FilterBuffer(y.data(), static_cast<long>(y.size()));
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(b.FilterSample(x[i]), y[i]);
    // Twelve state values: four for each of the three sections.
    double sa[12], sb[12];
    a.GetBuffers(sa);
    b.GetBuffers(sb);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(sa[i], sb[i]);
}

TEST(Shifter, BassShifterSections)
{
    CZktovrinShifter s(kFs, 0);
    s.Update(89.0, UpdateSelector::Frequency);
    s.Update(2.0, UpdateSelector::Gain);
    // In bass mode section 0 takes the gain and the frequency, with a Q derived from the
    // frequency. Section 1 takes the reciprocal gain near 300 Hz. Each section must reach exactly
    // its own gain at its own centre.
    const filterParameters p0 = s.GetBiquad(0)->GetParameters();
    const filterParameters p1 = s.GetBiquad(1)->GetParameters();
    EXPECT_EQ(p0.gain, 2.0);
    EXPECT_EQ(p0.frequency, 89.0);
    EXPECT_EQ(p0.q, 61.91284196352159 / std::pow(89.0, 0.75));
    EXPECT_EQ(p1.gain, 0.5);
    EXPECT_NEAR(p1.frequency, 300.0, 1.0);
    EXPECT_EQ(p1.q, std::pow(89.0, 0.25) * 0.37);
    EXPECT_NEAR(SectionMagnitude(*s.GetBiquad(0), 89.0, kFs), 2.0, 1e-9);
    EXPECT_NEAR(SectionMagnitude(*s.GetBiquad(1), p1.frequency, kFs), 0.5, 1e-9);
}

TEST(Shifter, PresenceShifterSections)
{
    CZktovrinShifter s(kFs, 1);
    s.Update(12600.0, UpdateSelector::Frequency);
    s.Update(2.0, UpdateSelector::Gain);
    // Presence mode swaps the roles: section 1 carries the gain, and section 0 the reciprocal near
    // 7858 Hz.
    EXPECT_EQ(s.GetBiquad(1)->GetParameters().gain, 2.0);
    EXPECT_EQ(s.GetBiquad(1)->GetParameters().q, 100000.0 / (12600.0 * 7.0));
    EXPECT_EQ(s.GetBiquad(0)->GetParameters().gain, 0.5);
    EXPECT_NEAR(s.GetBiquad(0)->GetParameters().frequency, 7858.0, 1.0);
    double before[5], after[5];
    s.GetCoeffs(before, 0);
    s.Update(5.0, UpdateSelector::Q);  // no Q on a shifter: same coefficients
    s.GetCoeffs(after, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(before[i], after[i]);
    // Gain 1.0 must switch both sections off.
    s.Update(1.0, UpdateSelector::Gain);
    EXPECT_TRUE(IsIdentity(s.GetBiquad(0)));
    EXPECT_TRUE(IsIdentity(s.GetBiquad(1)));
}

TEST(Shifter, OtherModeTouchesNothing)
{
    // Mode 2 is neither of the two modes above, so neither section may leave the identity pattern.
    CZktovrinShifter s(kFs, 2);
    s.Update(1000.0, UpdateSelector::Frequency);
    s.Update(2.0, UpdateSelector::Gain);
    EXPECT_TRUE(IsIdentity(s.GetBiquad(0)));
    EXPECT_TRUE(IsIdentity(s.GetBiquad(1)));
}

TEST(AiFilter, TwentyOneKilohertzLowPass)
{
    CZktovrinAiFilter f(88200.0);
    // Section 4 carries the single-precision sqrt(2) damping. -6.02 dB is twice the Butterworth
    // -3.01 dB corner, and the level is flat at 1 kHz.
    EXPECT_EQ(f.GetBiquad(4)->GetParameters().q, 1.4142135381698608);
    EXPECT_NEAR(ToDb(CascadeMagnitude(f, 10, 1000.0, 88200.0)), 0.0, 0.01);
    EXPECT_NEAR(ToDb(CascadeMagnitude(f, 10, 21000.0, 88200.0)), -6.02, 0.1);  // two in series
    EXPECT_LT(ToDb(CascadeMagnitude(f, 10, 24000.0, 88200.0)), -30.0);
    // A rate change must recompute every section, so the 21 kHz corner still holds at 96 kHz.
    f.SetSampleRate(96000.0);
    EXPECT_NEAR(ToDb(CascadeMagnitude(f, 10, 21000.0, 96000.0)), -6.02, 0.1);
}

TEST(MonoMaker, ShelfLimitedTo400)
{
    CMonoMaker m(kFs);
    // Update takes a frequency and a limit of 400. While the frequency is at or below the limit,
    // the shelf section follows it.
    m.Update(100.0, 400.0);
    EXPECT_EQ(m.GetBiquad(true)->GetParameters().frequency, 100.0);
    EXPECT_EQ(m.GetBiquad(true)->GetParameters().gain, 1.0592537251772889);
    // At 600 Hz the type 4 section takes the full frequency, while the shelf is clamped to 400 Hz.
    // The shelf keeps a near-DC level of 0.5 dB, and the type 4 section sits at -3.0103 dB at its
    // corner.
    m.Update(600.0, 400.0);
    EXPECT_EQ(m.GetBiquad(false)->GetParameters().frequency, 600.0);
    EXPECT_EQ(m.GetBiquad(false)->GetParameters().type, 4);
    EXPECT_EQ(m.GetBiquad(true)->GetParameters().frequency, 400.0);
    EXPECT_NEAR(ToDb(SectionMagnitude(*m.GetBiquad(true), 1.0, kFs)), 0.5, 1e-6);
    EXPECT_NEAR(ToDb(SectionMagnitude(*m.GetBiquad(false), 600.0, kFs)), -3.0103, 1e-3);
}

TEST(MonoMaker, LrBuffersMatchSampleForm)
{
    CMonoMaker a(kFs), b(kFs);
    a.Update(150.0, 400.0);
    b.Update(150.0, 400.0);
    std::vector<double> l = {1.0, 0.2, -0.3, 0.0}, r = {0.0, 0.5, 0.1, -1.0};
    std::vector<double> l2 = l, r2 = r;
    a.FilterLRBuffers(l.data(), r.data(), 4);
    // Reference form: mid = (L+R)/s and side = (L-R)/s each pass through their own section, then L
    // = (m+side)/s and R = (m-side)/s, with s the single-precision sqrt(2). For example, L=1 and
    // R=0 give m = side = 1/s before filtering. Exact equality requires the buffer path to use the
    // same operations in the same order.
    const double s = 1.4142135381698608;
    for (size_t i = 0; i < 4; ++i) {
        const double m = b.FilterMSample((l2[i] + r2[i]) / s);
        const double sd = b.FilterSSample((l2[i] - r2[i]) / s);
        EXPECT_EQ(l[i], (m + sd) / s);
        EXPECT_EQ(r[i], (m - sd) / s);
    }
}
}  // namespace
