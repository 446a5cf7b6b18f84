/*
 * Tests the mono engine's signal path. Defaults pass the signal apart from tiny noise, stages are
 * skipped at boundary settings or unit gain, and listening works with EQ off. It also covers
 * polarity, meter ballistics, retuning on a rate change, recovery from non-finite input, and
 * bit-exact agreement with a hand-run chain of the same sections. The MonoEngine fixture runs at
 * 96 kHz, with no oversampling, and 256-frame work buffers. Run pushes one block through it, so
 * engine state carries from one Run to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EngineFixtures.h"
#include "FilterResponse.h"

namespace {

class MonoEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        e.UpdateSampleRate(96000.0);
        e.InstallWorkBuffers(256);
    }
    std::vector<double> Run(const std::vector<double>& x)
    {
        MonoBlock<double> b(x.size());
        b.input = x;
        e.ProcessDoubles(b.in, b.out, static_cast<long>(x.size()));
        return b.output;
    }
    CZktovrin10SignalProcessing e;
};

// Returns n samples of a 1 kHz sine at 96 kHz with amplitude 0.5.
std::vector<double> Ramp(size_t n)
{
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = Sine(1000.0, 96000.0, i);
    return x;
}

TEST_F(MonoEngine, DefaultsPassSignalApartFromNoise)
{
    const std::vector<double> x = Ramp(256);
    const std::vector<double> y = Run(x);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(y[i], x[i], 1e-18);
    EXPECT_GT(MonoMeters(e)[0], 0.0f);
    EXPECT_GT(MonoMeters(e)[1], 0.0f);
}

TEST_F(MonoEngine, DefaultsAtLowRateOnlyInterpolate)
{
    CZktovrin10SignalProcessing m;
    m.UpdateSampleRate(44100.0);
    m.InstallWorkBuffers(4096);
    MonoBlock<double> b(4096);
    for (size_t i = 0; i < 4096; ++i)
        b.input[i] = Sine(1000.0, 44100.0, i);
    m.ProcessDoubles(b.in, b.out, 4096);
    // Zero-stuffing doubled and low-passed at 21 kHz: a 1 kHz tone keeps its level.
    double peak = 0.0;
    // Only the second half is measured, leaving the first 2048 samples for the filters to settle.
    for (size_t i = 2048; i < 4096; ++i)
        peak = std::max(peak, std::fabs(b.output[i]));
    EXPECT_NEAR(peak, 0.5, 0.01);
}

// The stage tests read the records: at a threshold a stage runs (the output differs from the
// defaults' bit for bit) or is skipped (the output is the defaults').
TEST_F(MonoEngine, StageThresholds)
{
    struct Case { const char* name; Band band; double frequency; bool changes; };
    const auto runWith = [](const Case* c) {
        CZktovrin10SignalProcessing m;
        m.UpdateSampleRate(96000.0);
        m.InstallWorkBuffers(64);
        if (c != nullptr) {
            m.SetBand(c->band, BandField::Q, 112.0);
            m.SetBand(c->band, BandField::Frequency, c->frequency);
        }
        MonoBlock<double> b(64);
        for (size_t i = 0; i < 64; ++i)
            b.input[i] = Sine(1000.0, 96000.0, i);
        m.ProcessDoubles(b.in, b.out, 64);
        return b.output;
    };
    // An unchanged engine's output is the reference. Each case sets Q 112 and a frequency: the
    // high-pass must run only above 20 Hz and the low-pass only below 26000 Hz.
    const std::vector<double> defaults = runWith(nullptr);
    for (const Case& c : {Case{"hp at 20 skipped", Band::HP, 20.0, false},
                          Case{"hp at 20.5 runs", Band::HP, 20.5, true},
                          Case{"lp at 25999 runs", Band::LP, 25999.0, true},
                          Case{"lp at 26000 skipped", Band::LP, 26000.0, false}})
        EXPECT_EQ(runWith(&c) != defaults, c.changes) << c.name;
}

// A band at a gain of exactly 1.0 is skipped; any other gain runs it.
TEST_F(MonoEngine, BandGainOneSkipsStage)
{
    const std::vector<double> x = Ramp(128);
    e.SetBand(Band::MF, BandField::Q, 1.0);
    e.SetBand(Band::MF, BandField::Frequency, 1000.0);
    e.SetBand(Band::MF, BandField::Gain, 4.0);
    std::vector<double> y = Run(x);
    EXPECT_GT(std::fabs(y[100]), std::fabs(x[100]) * 1.5);
    // At exactly 1.0 the band is skipped, so the output returns to the input within the noise
    // tolerance.
    e.SetBand(Band::MF, BandField::Gain, 1.0);
    y = Run(x);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(y[i], x[i], 1e-18);
}

class MonoListener : public CZktovrin10SignalProcessing {
public:
    // Routes listen controls through the test numbering so BeginAutoListen can find a band.
    ListenTarget ListenTargetOf(long control) override { return TestTargetOf(control); }
};

TEST(MonoEngineListening, EqOffStillAppliesGainsAndMeters)
{
    MonoListener e;
    e.UpdateSampleRate(96000.0);
    e.InstallWorkBuffers(256);
    e.SetBand(Band::MF, BandField::Q, 1.0);
    e.SetBand(Band::MF, BandField::Frequency, 1000.0);
    e.SetBand(Band::MF, BandField::Gain, 4.0);
    e.SetEqOn(false);
    e.SetInputGain(2.0);
    e.SetOutputGain(0.5);
    e.SetPolarity(-1.0);
    // Listening to the MF gain with EQ off, the band's gain of 4 is not applied. The input 2,
    // output 0.5 and polarity -1 still multiply to -1, so the output is -x.
    e.BeginAutoListen(ListenNumber(0, Band::MF, ListenKind::Gain));
    ASSERT_TRUE(e.Listening());
    const std::vector<double> x = Ramp(128);
    MonoBlock<double> b(x.size());
    b.input = x;
    e.ProcessDoubles(b.in, b.out, static_cast<long>(x.size()));
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(b.output[i], -x[i], 1e-15);
    EXPECT_GT(MonoMeters(e)[0], MonoMeters(e)[1]);
}

TEST_F(MonoEngine, PolarityKeepsMeterLevels)
{
    CZktovrin10SignalProcessing other;
    other.UpdateSampleRate(96000.0);
    other.InstallWorkBuffers(256);
    other.SetPolarity(-1.0);
    const std::vector<double> x = Ramp(256);
    const std::vector<double> y = Run(x);
    MonoBlock<double> b(256);
    b.input = x;
    other.ProcessDoubles(b.in, b.out, 256);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(b.output[i], -y[i], 1e-18);
    // Meter readings must be identical bit for bit with and without the sign flip.
    EXPECT_EQ(MonoMeters(other), MonoMeters(e));
}

// One sample at a time through a fresh engine at 96 kHz (gain 1, no interpolation): the input
// meter's steps. A clip shows at once, a fall takes one release step, the mono meter keeps a
// tie, a rise takes one attack step.
TEST_F(MonoEngine, MeterBallistics)
{
    const float release = e.MeterRelease();
    const float attack = e.MeterAttack();
    const float afterFall = 2.0f * (1.0f - release);
    struct Step { double input; float expected; };
    // At 96 kHz release is about 3.52e-5, so after 2.0 a sample of 0.25 leaves 2·(1 − release) ≈
    // 1.99993. Feeding that value again keeps it, and 1.5 must then read exactly 1.5.
    for (const Step& c : {Step{2.0, 2.0f}, Step{0.25, afterFall}, Step{afterFall, afterFall}, Step{1.5, 1.5f}}) {
        Run({c.input});
        EXPECT_EQ(MonoMeters(e)[0], c.expected) << c.input;
    }
    CZktovrin10SignalProcessing fresh;
    fresh.UpdateSampleRate(96000.0);
    fresh.InstallWorkBuffers(4);
    MonoBlock<double> b(1);
    b.input[0] = 0.5;
    fresh.ProcessDoubles(b.in, b.out, 1);
    // Attack at 96 kHz is 1 − 10^(−0.2292) ≈ 0.410, so a first sample of 0.5 from rest reads about
    // 0.205.
    EXPECT_EQ(MonoMeters(fresh)[0], 0.0f * (1.0f - attack) + 0.5f * attack);
}

TEST_F(MonoEngine, RateChangeRetunesAllButInterpolationFilter)
{
    CZktovrin10SignalProcessing m;
    m.UpdateSampleRate(44100.0);
    m.SetBand(Band::LF, BandField::Q, 1.0);
    m.SetBand(Band::LF, BandField::Frequency, 1000.0);
    m.SetBand(Band::LF, BandField::Gain, 2.0);
    const BiquadCoefficients before = m.BandCoefficients(0, Band::LF);
    const BiquadCoefficients aiBefore = m.InterpolationCoefficients(0, 0);
    // Returns true because the rate changed. The LF band is redesigned for 96 kHz, while the
    // interpolation section keeps exactly the coefficients designed at 44100.
    EXPECT_TRUE(m.UpdateSampleRate(96000.0));
    const BiquadCoefficients after = m.BandCoefficients(0, Band::LF);
    const BiquadCoefficients aiAfter = m.InterpolationCoefficients(0, 0);
    EXPECT_NE(before.b0, after.b0);
    EXPECT_EQ(aiBefore.b0, aiAfter.b0);
    EXPECT_EQ(aiBefore.b1, aiAfter.b1);
    EXPECT_EQ(aiBefore.b2, aiAfter.b2);
    EXPECT_EQ(aiBefore.a1, aiAfter.a1);
    EXPECT_EQ(aiBefore.a2, aiAfter.a2);
    // The gain-2 band centred at 1 kHz still reaches magnitude 2 there at the new rate.
    EXPECT_NEAR(SectionMagnitude(after, 1000.0, 96000.0), 2.0, 1e-9);
}

TEST_F(MonoEngine, NonFiniteInputPassesWithItsBlock)
{
    e.SetBand(Band::HP, BandField::Frequency, 100.0);
    e.SetBand(Band::HP, BandField::Q, 130.0);
    e.SetBand(Band::LF, BandField::Q, 0.29);
    e.SetBand(Band::LF, BandField::Frequency, 200.0);
    e.SetBand(Band::LF, BandField::Gain, 2.0);
    // After a block holding one NaN or infinity, the next all-finite block must give finite output
    // and finite meters, so no non-finite value may remain in filter or meter state.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        std::vector<double> x = Ramp(64);
        x[10] = bad;
        Run(x);
        const std::vector<double> y = Run(Ramp(64));
        for (double v : y)
            ASSERT_TRUE(std::isfinite(v));
        EXPECT_TRUE(std::isfinite(MonoMeters(e)[0]));
        EXPECT_TRUE(std::isfinite(MonoMeters(e)[1]));
    }
}

// Finite input: the output follows the written arithmetic exactly. A hand-run chain of the
// same sections, with the same noise, must match bit for bit.
TEST_F(MonoEngine, ChainMatchesHandRunSections)
{
    e.SetBand(Band::HP, BandField::Frequency, 80.0);
    e.SetBand(Band::HP, BandField::Q, 124.0);
    e.SetBand(Band::LMF, BandField::Q, 2.0);
    e.SetBand(Band::LMF, BandField::Frequency, 400.0);
    e.SetBand(Band::LMF, BandField::Gain, 0.5);
    e.SetBand(Band::PS, BandField::Frequency, 12000.0);
    e.SetBand(Band::PS, BandField::Gain, 1.5);
    e.SetInputGain(0.8);
    e.SetOutputGain(1.25);

    // The same sections are built by hand at 96 kHz. A fresh engine serves only as a noise source;
    // the bit-exact check requires its draws to equal those of the fresh engine under test.
    CZktovrinHpLpFilter hp(96000.0, CZktovrinHpLpFilter::kHighPass);
    hp.Update(80.0, UpdateSelector::Frequency);
    hp.Update(124.0, UpdateSelector::Q);
    CBiquad lmf(96000.0, SectionParameters(SectionType::Peak, 0.5, 400.0, 2.0));
    CZktovrinShifter ps(96000.0, CZktovrinShifter::kPresence);
    ps.Update(12000.0, UpdateSelector::Frequency);
    ps.Update(1.5, UpdateSelector::Gain);
    CZktovrinSignalProcessing noise;

    const std::vector<double> x = Ramp(200);
    const std::vector<double> y = Run(x);
    std::vector<double> w(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        // Input gain, then noise, then the sections in the engine's order HP, LMF, PS. Each
        // product keeps the engine's grouping, factors of 1.0 included, so rounding matches bit
        // for bit.
        w[i] = (x[i] * 0.8) * 1.0;
        noise.add_white_noise(&w[i]);
    }
    hp.FilterBuffer(w.data(), 200);
    lmf.FilterBuffer(w.data(), 200);
    ps.FilterBuffer(w.data(), 200);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(y[i], (1.25 * 1.0) * w[i]) << i;
}
}  // namespace
