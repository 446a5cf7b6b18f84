/*
 * Checks the single biquad section and the fused multi-section loops against closed-form
 * magnitudes and against each other. Parameterised cases build a section from SectionParameters,
 * read its response through SectionMagnitude and compare it with an analytic value. The plain
 * tests drive Update, the filter calls and the state accessors, then compare coefficients,
 * parameters or output samples exactly. Several tests treat five coefficients of 1 followed by
 * four zeros as the sign of a section that passes its input unchanged. Sections that must agree
 * are built with the same parameters and fed the same input, so bit-exact equality can be
 * required.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CBiquad.h"
#include "FilterResponse.h"
#include "SectionCascades.h"

namespace {
// Sample rate shared by every section here and by the frequency warping in the expected values.
constexpr double kFs = 48000.0;

// Asserts the pass-through pattern with exact comparisons: a switched-off section is expected to
// hold these constants, not computed near-values.
void ExpectIdentityCoeffs(CBiquad& s)
{
    double c[5];
    s.GetCoeffs(c);
    EXPECT_EQ(c[0], 1.0);
    EXPECT_EQ(c[1], 0.0);
    EXPECT_EQ(c[2], 0.0);
    EXPECT_EQ(c[3], 0.0);
    EXPECT_EQ(c[4], 0.0);
}

// One parameterised case: a label used for the test name and the failure message, the section
// parameters, the probe frequency in Hz, the expected linear magnitude and the allowed absolute
// error.
struct MagnitudeCase {
    const char* name;
    filterParameters p;
    double freq;
    double expected;
    double tolerance;
};

class BiquadMagnitude : public ::testing::TestWithParam<MagnitudeCase> {};

TEST_P(BiquadMagnitude, MatchesAnalyticValue)
{
    const MagnitudeCase& c = GetParam();
    CBiquad s(kFs, c.p);
    EXPECT_NEAR(SectionMagnitude(s, c.freq, kFs), c.expected, c.tolerance) << c.name;
}

// Expected values follow closed forms. A shelf boost g at its corner gives sqrt((1+g^2)/2): g=2
// gives sqrt(2.5) and g=4 gives sqrt(17/2). A cut uses the reciprocal of the matching boost, so
// 0.5 gives sqrt(2/5). A first-order high pass a decade below 100 Hz gives about
// 0.1/sqrt(1.01)=0.0995. A second-order damping d gives 1/d at the corner, so 0.5 gives 2.0. Two
// decades below a Butterworth high pass the level is 1e-4.
const double kSqrt2f = CBiquad::kSqrt2f;
// Exact Butterworth corners land at -3.0103 dB; with the single-precision root of 2 the
// difference is far below the tolerance.
INSTANTIATE_TEST_SUITE_P(
    Sections, BiquadMagnitude,
    ::testing::Values(
        MagnitudeCase{"peak boost at centre", SectionParameters(SectionType::Peak, 2.0, 1000.0, 1.0), 1000.0, 2.0, 1e-9},
        MagnitudeCase{"peak boost at dc", SectionParameters(SectionType::Peak, 2.0, 1000.0, 1.0), 0.0, 1.0, 1e-9},
        MagnitudeCase{"peak boost at nyquist", SectionParameters(SectionType::Peak, 2.0, 1000.0, 1.0), kFs / 2, 1.0, 1e-9},
        MagnitudeCase{"peak cut at centre", SectionParameters(SectionType::Peak, 0.25, 3000.0, 2.0), 3000.0, 0.25, 1e-9},
        MagnitudeCase{"peak cut at dc", SectionParameters(SectionType::Peak, 0.25, 3000.0, 2.0), 0.0, 1.0, 1e-9},
        MagnitudeCase{"low shelf boost dc", SectionParameters(SectionType::LowShelf, 2.0, 200.0, 0.0), 0.0, 2.0, 1e-9},
        MagnitudeCase{"low shelf boost corner", SectionParameters(SectionType::LowShelf, 2.0, 200.0, 0.0), 200.0, std::sqrt(2.5), 1e-6},
        MagnitudeCase{"low shelf boost nyquist", SectionParameters(SectionType::LowShelf, 2.0, 200.0, 0.0), kFs / 2, 1.0, 1e-9},
        MagnitudeCase{"low shelf cut dc", SectionParameters(SectionType::LowShelf, 0.5, 200.0, 0.0), 0.0, 0.5, 1e-9},
        MagnitudeCase{"low shelf cut corner", SectionParameters(SectionType::LowShelf, 0.5, 200.0, 0.0), 200.0, std::sqrt(2.0 / 5.0), 1e-6},
        MagnitudeCase{"high shelf boost nyquist", SectionParameters(SectionType::HighShelf, 4.0, 8000.0, 0.0), kFs / 2, 4.0, 1e-9},
        MagnitudeCase{"high shelf boost corner", SectionParameters(SectionType::HighShelf, 4.0, 8000.0, 0.0), 8000.0, std::sqrt(17.0 / 2.0), 1e-6},
        MagnitudeCase{"high shelf boost dc", SectionParameters(SectionType::HighShelf, 4.0, 8000.0, 0.0), 0.0, 1.0, 1e-9},
        MagnitudeCase{"high shelf cut nyquist", SectionParameters(SectionType::HighShelf, 0.5, 8000.0, 0.0), kFs / 2, 0.5, 1e-9},
        MagnitudeCase{"high shelf cut corner", SectionParameters(SectionType::HighShelf, 0.5, 8000.0, 0.0), 8000.0, std::sqrt(2.0 / 5.0), 1e-6},
        MagnitudeCase{"hp1 corner", SectionParameters(SectionType::HighPass1, 0.0, 100.0, 0.0), 100.0, std::sqrt(0.5), 1e-6},
        MagnitudeCase{"hp1 nyquist", SectionParameters(SectionType::HighPass1, 0.0, 100.0, 0.0), kFs / 2, 1.0, 1e-9},
        MagnitudeCase{"hp1 decade below", SectionParameters(SectionType::HighPass1, 0.0, 100.0, 0.0), 10.0, 0.0995, 1e-3},
        MagnitudeCase{"hp2 butterworth corner", SectionParameters(SectionType::HighPass2, 0.0, 100.0, kSqrt2f), 100.0, std::sqrt(0.5), 1e-6},
        MagnitudeCase{"hp2 damping 0.5 corner", SectionParameters(SectionType::HighPass2, 0.0, 100.0, 0.5), 100.0, 2.0, 1e-6},
        MagnitudeCase{"hp2 slope", SectionParameters(SectionType::HighPass2, 0.0, 1000.0, kSqrt2f), 10.0, 1e-4, 2e-6},
        MagnitudeCase{"lp1 corner", SectionParameters(SectionType::LowPass1, 0.0, 1000.0, 0.0), 1000.0, std::sqrt(0.5), 1e-6},
        MagnitudeCase{"lp1 dc", SectionParameters(SectionType::LowPass1, 0.0, 1000.0, 0.0), 0.0, 1.0, 1e-9},
        MagnitudeCase{"lp2 butterworth corner", SectionParameters(SectionType::LowPass2, 0.0, 1000.0, kSqrt2f), 1000.0, std::sqrt(0.5), 1e-6},
        MagnitudeCase{"lp2 dc", SectionParameters(SectionType::LowPass2, 0.0, 1000.0, kSqrt2f), 0.0, 1.0, 1e-9},
        MagnitudeCase{"lp2 nyquist zero", SectionParameters(SectionType::LowPass2, 0.0, 1000.0, kSqrt2f), kFs / 2, 0.0, 1e-9},
        MagnitudeCase{"notch centre", SectionParameters(SectionType::Notch, 0.0, 1000.0, 10.0), 1000.0, 0.0, 1e-9},
        MagnitudeCase{"notch dc", SectionParameters(SectionType::Notch, 0.0, 1000.0, 10.0), 0.0, 1.0, 1e-9},
        MagnitudeCase{"bandpass centre is warped q", SectionParameters(SectionType::BandPass, 0.0, 1000.0, 2.0), 1000.0,
                      2.0 * std::cos(kPi * 1000.0 / kFs), 1e-9},
        MagnitudeCase{"bandpass dc", SectionParameters(SectionType::BandPass, 0.0, 1000.0, 2.0), 0.0, 0.0, 1e-12}),
    [](const ::testing::TestParamInfo<MagnitudeCase>& i) {
        // Test names may only hold letters, digits and underscores, so every other character
        // becomes '_'; "hp2 damping 0.5 corner" becomes hp2_damping_0_5_corner.
        std::string n = i.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(CBiquad, PeakBandwidthFollowsWarpedQ)
{
    // The 3 dB-type edges of a peak sit where the warped Q puts them: for a cut of 1/g the
    // magnitude at the band edges is 1/sqrt(g). Check the edges of an RBJ-style peak instead
    // through symmetry: equal magnitude at f*k and f/k on the bilinear-warped axis.
    CBiquad s(kFs, SectionParameters(SectionType::Peak, 4.0, 1000.0, 2.0));
    // Centre on the bilinear-warped axis, tan(pi*f/fs), where the symmetry of the peak holds.
    const double w0 = std::tan(kPi * 1000.0 / kFs);
    const double k = 1.3;
    // Maps w0*k and w0/k back to Hz through atan, the inverse of the warp. With k = 1.3 both
    // probes sit the same ratio from the centre on the warped axis, though not the same distance
    // in Hz.
    const double fUp = std::atan(w0 * k) * kFs / kPi;
    const double fDown = std::atan(w0 / k) * kFs / kPi;
    EXPECT_NEAR(SectionMagnitude(s, fUp, kFs), SectionMagnitude(s, fDown, kFs), 1e-9);
}

TEST(CBiquad, IdentityRuleForEveryType)
{
    // Covers types 0 through 8. A gain of exactly 1.0 and a gain of -1.0 must both switch the
    // section off, whatever the type, frequency and Q.
    for (int type = 0; type <= 8; ++type) {
        CBiquad s(kFs, {type, 1.0, 1000.0, 1.0});
        ExpectIdentityCoeffs(s);
        CBiquad off(kFs, {type, -1.0, 1000.0, 1.0});
        ExpectIdentityCoeffs(off);
    }
    // Gain 0.0 keeps the gain-less types active.
    for (int type : {3, 4, 5, 6, 7, 8}) {
        // For these types gain 0.0 is not a switch-off value, so at least one coefficient must
        // differ from the identity pattern.
        CBiquad s(kFs, {type, 0.0, 1000.0, 1.0});
        double c[5];
        s.GetCoeffs(c);
        EXPECT_FALSE(c[0] == 1.0 && c[1] == 0.0 && c[2] == 0.0 && c[3] == 0.0 && c[4] == 0.0) << type;
    }
}

TEST(CBiquad, SwitchedOffStillStoresParameters)
{
    CBiquad s(kFs, SectionParameters(SectionType::Peak, 2.0, 1000.0, 1.0));
    // Gain -1 switches the section off, yet every field of the new parameters, including the new
    // type, must still be reported by GetParameters.
    s.Update(SectionParameters(SectionType::LowPass2, -1.0, 500.0, 0.7));
    const filterParameters p = s.GetParameters();
    // SectionType::LowPass2 is stored as the integer 6.
    EXPECT_EQ(p.type, 6);
    EXPECT_EQ(p.gain, -1.0);
    EXPECT_EQ(p.frequency, 500.0);
    EXPECT_EQ(p.q, 0.7);
    ExpectIdentityCoeffs(s);
}

TEST(CBiquad, ResumesFromStateAfterSwitchingOff)
{
    CBiquad a(kFs, SectionParameters(SectionType::Peak, 2.0, 1000.0, 1.0));
    CBiquad b(kFs, SectionParameters(SectionType::Peak, 2.0, 1000.0, 1.0));
    std::vector<double> x = {1.0, 0.5, -0.25, 0.125, 0.0, 0.3};
    std::vector<double> ya = x, yb = x;
    // Both sections take the same first three samples, so their states are identical before b is
    // switched off.
    a.FilterBuffer(ya.data(), 3);
    b.FilterBuffer(yb.data(), 3);
    // b is switched off for a block: the block passes untouched and the state stays.
    std::vector<double> gap = {9.0, 9.0};
    b.Update(-1.0, UpdateSelector::Gain);
    b.FilterBuffer(gap.data(), 2);
    // The inverting call must also leave the block unchanged while off, not negate it.
    b.FilterBufferAndInvert(gap.data(), 2);
    EXPECT_EQ(gap[0], 9.0);
    EXPECT_EQ(gap[1], 9.0);
    // Single-sample filtering passes through as well while off.
    EXPECT_EQ(b.FilterSample(7.0), 7.0);
    // Restoring gain 2 recomputes the same coefficients. Because the off period left the state
    // alone, b continues exactly where a does; any state change during the gap would make the last
    // three samples differ.
    b.Update(2.0, UpdateSelector::Gain);
    a.FilterBuffer(ya.data() + 3, 3);
    b.FilterBuffer(yb.data() + 3, 3);
    EXPECT_EQ(ya, yb);
}

TEST(CBiquad, UpdateSelectors)
{
    CBiquad s(kFs, SectionParameters(SectionType::Peak, 2.0, 1000.0, 1.0));
    // The type is taken from a double by truncation toward zero: 6.9 gives 6 and -0.5 gives 0.
    s.Update(6.9, UpdateSelector::Type);
    EXPECT_EQ(s.GetParameters().type, 6);
    s.Update(-0.5, UpdateSelector::Type);
    EXPECT_EQ(s.GetParameters().type, 0);
    const filterParameters before = s.GetParameters();
    // Selector values 4 and -1 must change no field.
    s.Update(123.0, 4);
    s.Update(123.0, -1);
    const filterParameters after = s.GetParameters();
    EXPECT_EQ(before.type, after.type);
    EXPECT_EQ(before.gain, after.gain);
    EXPECT_EQ(before.frequency, after.frequency);
    EXPECT_EQ(before.q, after.q);
    s.Update(1e30, UpdateSelector::Type);  // saturates instead of overflowing the cast
    EXPECT_EQ(s.GetParameters().type, INT32_MAX);
}

// Counts recomputations through the virtual update.
class CountingBiquad : public CBiquad {
public:
    using CBiquad::CBiquad;
    // Counts only calls that reach this override. Under C++ rules, any call made during base
    // construction dispatches to the base version, so a new object starts at 0.
    int updates = 0;
    // Overriding one Update overload hides the others by name. The using-declaration below brings
    // them back, so Update(value, selector) still compiles, and the test expects those calls to
    // funnel into this override.
    void Update(filterParameters p) override
    {
        ++updates;
        CBiquad::Update(p);
    }
    using CBiquad::Update;
};

TEST(CBiquad, RepeatedValueOrSameRateDoesNotRecompute)
{
    CountingBiquad s(kFs);
    // The first gain change away from the construction state forces one recompute.
    s.Update(2.0, UpdateSelector::Gain);
    EXPECT_EQ(s.updates, 1);
    // A repeated gain, a type value of 0.0 and an unchanged rate must all be seen as no change and
    // skip the recompute.
    s.Update(2.0, UpdateSelector::Gain);
    s.Update(0.0, UpdateSelector::Type);
    s.SetSampleRate(kFs);
    EXPECT_EQ(s.updates, 1);
    // A new rate changes the warped coefficients, so it causes the second recompute.
    s.SetSampleRate(96000.0);
    EXPECT_EQ(s.updates, 2);
}

TEST(CBiquad, TypeOutsideRangeKeepsOldCoefficients)
{
    CBiquad s(kFs, SectionParameters(SectionType::Peak, 2.0, 1000.0, 1.0));
    double before[5], after[5];
    s.GetCoeffs(before);
    // Types 9 and -1 fall outside 0..8. The parameters are still stored, but the coefficients from
    // the earlier valid peak setting stay in use.
    for (int type : {9, -1}) {
        s.Update(filterParameters{type, 3.0, 2000.0, 2.0});
        s.GetCoeffs(after);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(before[i], after[i]);
        EXPECT_EQ(s.GetParameters().type, type);
        EXPECT_EQ(s.GetParameters().gain, 3.0);
    }
}

TEST(CBiquad, FilterBufferAndInvertOfNotchIsBandPass)
{
    CBiquad notch(kFs, SectionParameters(SectionType::Notch, 0.0, 1000.0, 10.0));
    // 4096 samples of a 1 kHz sine at 48 kHz. The narrow Q 10 notch needs time to settle, so only
    // samples from index 3000 on are compared.
    std::vector<double> x(4096);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(2.0 * kPi * 1000.0 * static_cast<double>(i) / kFs);
    std::vector<double> y = x;
    // Per the test name, the inverted notch acts as a band pass, so at the notch centre the output
    // must match the input within 1e-3.
    notch.FilterBufferAndInvert(y.data(), static_cast<long>(y.size()));
    // After settling, the centre frequency passes whole.
    for (size_t i = 3000; i < x.size(); ++i)
        EXPECT_NEAR(y[i], x[i], 1e-3);
}

TEST(CBiquad, StateRoundTripAndSampleEqualsBuffer)
{
    CBiquad a(kFs, SectionParameters(SectionType::LowShelf, 3.0, 300.0, 0.0));
    CBiquad b(kFs, SectionParameters(SectionType::LowShelf, 3.0, 300.0, 0.0));
    // Four state values; storing them and reading them back must give them unchanged.
    double st[4] = {0.1, -0.2, 0.3, -0.4};
    a.StoreBuffers(st);
    b.StoreBuffers(st);
    double out[4];
    a.GetBuffers(out);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], st[i]);
    std::vector<double> buf = {1.0, 2.0, -3.0};
    // a filters the block in one call while b takes the same samples one at a time from the same
    // state. Outputs and final states must agree bit for bit.
    a.FilterBuffer(buf.data(), 3);
    const double in[3] = {1.0, 2.0, -3.0};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(b.FilterSample(in[i]), buf[static_cast<size_t>(i)]);
    a.GetBuffers(out);
    double outB[4];
    b.GetBuffers(outB);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], outB[i]);
    // InitBuffers must clear all four state values to zero.
    a.InitBuffers();
    a.GetBuffers(out);
    for (double v : out)
        EXPECT_EQ(v, 0.0);
}

TEST(CBiquad, NonFiniteInputDoesNotStick)
{
    CBiquad s(kFs, SectionParameters(SectionType::Peak, 2.0, 1000.0, 1.0));
    // A NaN in the middle of a block must not stay in the recursive state; the 64 following
    // samples of 0.25 must all come out finite.
    std::vector<double> bad = {1.0, std::numeric_limits<double>::quiet_NaN(), 0.5};
    s.FilterBuffer(bad.data(), 3);
    std::vector<double> next(64, 0.25);
    s.FilterBuffer(next.data(), 64);
    for (double v : next)
        EXPECT_TRUE(std::isfinite(v));
    std::vector<double> inf = {std::numeric_limits<double>::infinity()};
    // The inverting path must meet the same requirement after an infinite input.
    s.FilterBufferAndInvert(inf.data(), 1);
    next.assign(8, 0.1);
    s.FilterBufferAndInvert(next.data(), 8);
    for (double v : next)
        EXPECT_TRUE(std::isfinite(v));
}

TEST(CBiquad, NonPositiveBlockDoesNothing)
{
    CBiquad s(kFs, SectionParameters(SectionType::Peak, 2.0, 1000.0, 1.0));
    double v = 3.0;
    // Block lengths of 0 and -5 must touch neither the sample nor the state, which is still all
    // zero from construction.
    s.FilterBuffer(&v, 0);
    s.FilterBuffer(&v, -5);
    EXPECT_EQ(v, 3.0);
    double st[4];
    s.GetBuffers(st);
    for (double x : st)
        EXPECT_EQ(x, 0.0);
}
}  // namespace

namespace {
// The fused loops must give exactly what one section after the other gives, for every block
// length, and leave the same state behind.
TEST(CBiquadFused, MatchPlainSectionsForEveryBlockLength)
{
    // Two different types, so that any mix-up between the members' coefficients or states would
    // show.
    const filterParameters pa = SectionParameters(SectionType::Peak, 2.5, 700.0, 1.3),
                           pb = SectionParameters(SectionType::LowPass2, 0.0, 5000.0, 0.7);
    // Lengths 0 to 15 one by one, which catches any remainder handling in the fused loops, then
    // 16, 53, 90 and onward in steps of 37 up to 497.
    for (long n = 0; n < 512; n += (n < 16 ? 1 : 37)) {
        std::vector<double> x(static_cast<size_t>(n) + 1), y(static_cast<size_t>(n) + 1);
        for (size_t i = 0; i < x.size(); ++i) {
            x[i] = std::sin(0.07 * static_cast<double>(i)) + 0.25;
            y[i] = std::cos(0.19 * static_cast<double>(i));
        }
        // Each buffer holds n+1 values and the last is never filtered, so equality of whole
        // vectors also proves that no fused loop writes past n.
        x[static_cast<size_t>(n)] = y[static_cast<size_t>(n)] = 12345.0;  // guard sample
        // Series: a then b over one buffer.
        CBiquad a1(kFs, pa), b1(kFs, pb), a2(kFs, pa), b2(kFs, pb);
        std::vector<double> plain = x, fused = x;
        a1.FilterBuffer(plain.data(), n);
        b1.FilterBuffer(plain.data(), n);
        FilterBufferSeries(a2, b2, fused.data(), n);
        // ASSERT stops at the first failing length, since the later stages reuse this state and
        // would only pile up follow-on failures.
        ASSERT_EQ(plain, fused) << n;
        // Together: a over x and b over y; and two series pairs at once.
        std::vector<double> px = x, py = y, fx = x, fy = y;
        // a1, b1, a2 and b2 keep the state left by the series stage, so this stage also checks
        // that the fused series call left the same state.
        a1.FilterBuffer(px.data(), n);
        b1.FilterBuffer(py.data(), n);
        FilterBuffersTogether(a2, fx.data(), b2, fy.data(), n);
        ASSERT_EQ(px, fx) << n;
        ASSERT_EQ(py, fy) << n;
        // c and d take the parameters swapped, so the second pair differs from the first.
        CBiquad c1(kFs, pb), d1(kFs, pa), c2(kFs, pb), d2(kFs, pa);
        a1.FilterBuffer(px.data(), n);
        b1.FilterBuffer(px.data(), n);
        c1.FilterBuffer(py.data(), n);
        d1.FilterBuffer(py.data(), n);
        // Runs a then b over fx and c then d over fy in one call.
        FilterBuffersSeries(a2, b2, fx.data(), c2, d2, fy.data(), n);
        ASSERT_EQ(px, fx) << n;
        ASSERT_EQ(py, fy) << n;
        // The final state of the second member of each pair must match as well.
        double s1[4], s2[4];
        d1.GetBuffers(s1);
        d2.GetBuffers(s2);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(s1[i], s2[i]);
        b1.GetBuffers(s1);
        b2.GetBuffers(s2);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(s1[i], s2[i]);
    }
    // A switched-off member is skipped; the other still runs.
    CBiquad on(kFs, pa), off(kFs, SectionParameters(SectionType::Peak, 1.0, 700.0, 1.3)), ref(kFs, pa);
    std::vector<double> u = {1.0, 2.0, 3.0}, r = u;
    // Gain 1.0 makes off an identity section, so the series result must equal on alone, checked
    // against ref.
    FilterBufferSeries(off, on, u.data(), 3);
    ref.FilterBuffer(r.data(), 3);
    EXPECT_EQ(u, r);
}
}  // namespace

namespace {
// Parameters without a response would give NaN coefficients; the section passes the signal
// instead, and recomputes normally once the parameters make sense.
TEST(CBiquad, ParametersWithoutResponsePassSignal)
{
    // Each case gives no usable response: a peak at 0 Hz with Q 0, a notch with Q 0, or a rate of
    // 0. Each must end with the identity pattern and pass the samples exactly.
    struct Case { const char* name; double rate; filterParameters p; };
    for (const Case& c : {Case{"peak at 0 Hz, Q 0", kFs, SectionParameters(SectionType::Peak, 4.0, 0.0, 0.0)},
                          Case{"notch Q 0", kFs, SectionParameters(SectionType::Notch, 0.0, 1000.0, 0.0)},
                          Case{"rate 0", 0.0, SectionParameters(SectionType::LowPass2, 0.0, 21000.0, 1.0)}}) {
        CBiquad s(c.rate, c.p);
        ExpectIdentityCoeffs(s);
        std::vector<double> x = {0.5, -0.25, 0.125};
        std::vector<double> y = x;
        s.FilterBuffer(y.data(), 3);
        EXPECT_EQ(x, y) << c.name;
    }
    CBiquad s(kFs, SectionParameters(SectionType::Peak, 4.0, 0.0, 0.0));
    // After a real frequency and then a real Q, the same section must recompute; the peak then
    // reaches its gain of 4 at 1 kHz.
    s.Update(1000.0, UpdateSelector::Frequency);
    s.Update(1.0, UpdateSelector::Q);
    EXPECT_NEAR(SectionMagnitude(s, 1000.0, kFs), 4.0, 1e-9);
}
}  // namespace
