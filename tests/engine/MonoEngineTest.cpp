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
        InstallBuffers(e, 256);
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
    EXPECT_GT(e.meterValues[0], 0.0f);
    EXPECT_GT(e.meterValues[1], 0.0f);
}

TEST_F(MonoEngine, DefaultsAtLowRateOnlyInterpolate)
{
    CZktovrin10SignalProcessing m;
    m.UpdateSampleRate(44100.0);
    InstallBuffers(m, 4096);
    MonoBlock<double> b(4096);
    for (size_t i = 0; i < 4096; ++i)
        b.input[i] = Sine(1000.0, 44100.0, i);
    m.ProcessDoubles(b.in, b.out, 4096);
    // Zero-stuffing doubled and low-passed at 21 kHz: a 1 kHz tone keeps its level.
    double peak = 0.0;
    for (size_t i = 2048; i < 4096; ++i)
        peak = std::max(peak, std::fabs(b.output[i]));
    EXPECT_NEAR(peak, 0.5, 0.01);
}

// Thresholds of the stage tests read the records, not the filters.
TEST_F(MonoEngine, StageThresholds)
{
    struct Case { const char* name; double hpFreq; double lpFreq; bool changes; };
    for (const Case& c : {Case{"hp at 20 skipped", 20.0, 27000.0, false},
                          Case{"hp at 20.5 runs", 20.5, 27000.0, true},
                          Case{"lp at 25999 runs", 0.0, 25999.0, true},
                          Case{"lp at 26000 skipped", 0.0, 26000.0, false}}) {
        CZktovrin10SignalProcessing m;
        m.UpdateSampleRate(96000.0);
        InstallBuffers(m, 64);
        // The filters are tuned to audible settings so that running them shows.
        m.hpFilter->Update(5000.0, 2);
        m.hpFilter->Update(112.0, 3);
        m.lpFilter->Update(500.0, 2);
        m.lpFilter->Update(112.0, 3);
        m.bandSettings.hp.frequency = c.hpFreq;
        m.bandSettings.lp.frequency = c.lpFreq;
        MonoBlock<double> b(64);
        for (size_t i = 0; i < 64; ++i)
            b.input[i] = Sine(1000.0, 96000.0, i);
        m.ProcessDoubles(b.in, b.out, 64);
        bool changed = false;
        for (size_t i = 0; i < 64; ++i)
            changed = changed || std::fabs(b.output[i] - b.input[i]) > 1e-6;
        EXPECT_EQ(changed, c.changes) << c.name;
    }
}

TEST_F(MonoEngine, BandGainOneSkipsStageWhateverItsSection)
{
    e.mfFilter->Update(filterParameters{0, 4.0, 1000.0, 1.0});
    e.bandSettings.mf.gain = 1.0;
    const std::vector<double> x = Ramp(128);
    std::vector<double> y = Run(x);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(y[i], x[i], 1e-18);
    e.bandSettings.mf.gain = 4.0;
    y = Run(x);
    EXPECT_GT(std::fabs(y[100]), std::fabs(x[100]) * 1.5);
}

TEST_F(MonoEngine, EqOffStillAppliesGainsAndMeters)
{
    e.mfFilter->Update(filterParameters{0, 4.0, 1000.0, 1.0});
    e.bandSettings.mf.gain = 4.0;
    e.eqOn = false;
    e.inputGain = 2.0;
    e.outputGain = 0.5;
    e.polarity = -1.0;
    e.listening = true;
    e.listenedControl = MonoListenNumbers().gain[0][kListenMF];
    const std::vector<double> x = Ramp(128);
    const std::vector<double> y = Run(x);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(y[i], -x[i], 1e-15);
    EXPECT_GT(e.meterValues[0], e.meterValues[1]);
}

TEST_F(MonoEngine, PolarityKeepsMeterLevels)
{
    CZktovrin10SignalProcessing other;
    other.UpdateSampleRate(96000.0);
    InstallBuffers(other, 256);
    other.polarity = -1.0;
    const std::vector<double> x = Ramp(256);
    const std::vector<double> y = Run(x);
    MonoBlock<double> b(256);
    b.input = x;
    other.ProcessDoubles(b.in, b.out, 256);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(b.output[i], -y[i], 1e-18);
    EXPECT_EQ(other.meterValues[0], e.meterValues[0]);
    EXPECT_EQ(other.meterValues[1], e.meterValues[1]);
}

TEST_F(MonoEngine, MeterBallistics)
{
    struct Case { float start; double input; float expected; };
    const float release = e.meterRelease;
    const float attack = e.meterAttack;
    for (const Case& c : {Case{0.5f, 2.0, 2.0f},                                // clip shows at once
                          Case{0.5f, 0.25, 0.5f * (1.0f - release)},            // one release step
                          Case{0.25f, 0.25, 0.25f},                             // mono keeps a tie
                          Case{0.0f, 1.5, 1.5f},
                          Case{0.25f, 0.5, 0.25f * (1.0f - attack) + 0.5f * attack}}) {
        e.meterValues[0] = c.start;
        Run({c.input});
        EXPECT_EQ(e.meterValues[0], c.expected) << c.start << " " << c.input;
    }
}

TEST_F(MonoEngine, RateChangeRetunesAllButInterpolationFilter)
{
    CZktovrin10SignalProcessing m;
    m.UpdateSampleRate(44100.0);
    m.lfFilter->Update(filterParameters{0, 2.0, 1000.0, 1.0});
    double before[5], after[5];
    m.lfFilter->GetCoeffs(before);
    double aiBefore[5], aiAfter[5];
    m.aiFilter->GetCoeffs(aiBefore, 0);
    EXPECT_TRUE(m.UpdateSampleRate(96000.0));
    m.lfFilter->GetCoeffs(after);
    m.aiFilter->GetCoeffs(aiAfter, 0);
    EXPECT_NE(before[0], after[0]);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(aiBefore[i], aiAfter[i]);
    EXPECT_NEAR(SectionMagnitude(*m.lfFilter, 1000.0, 96000.0), 2.0, 1e-9);
}

TEST_F(MonoEngine, NonFiniteInputPassesWithItsBlock)
{
    e.hpFilter->Update(100.0, 2);
    e.hpFilter->Update(130.0, 3);
    e.bandSettings.hp.frequency = 100.0;
    e.lfFilter->Update(filterParameters{1, 2.0, 200.0, 0.0});
    e.bandSettings.lf.gain = 2.0;
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        std::vector<double> x = Ramp(64);
        x[10] = bad;
        Run(x);
        const std::vector<double> y = Run(Ramp(64));
        for (double v : y)
            ASSERT_TRUE(std::isfinite(v));
        EXPECT_TRUE(std::isfinite(e.meterValues[0]));
        EXPECT_TRUE(std::isfinite(e.meterValues[1]));
    }
}

// Finite input: the output follows the written arithmetic exactly. A hand-run chain of the
// same sections, with the same noise, must match bit for bit.
TEST_F(MonoEngine, ChainMatchesHandRunSections)
{
    e.hpFilter->Update(80.0, 2);
    e.hpFilter->Update(124.0, 3);
    e.bandSettings.hp.frequency = 80.0;
    e.lmfFilter->Update(filterParameters{0, 0.5, 400.0, 2.0});
    e.bandSettings.lmf.gain = 0.5;
    e.psFilter->Update(12000.0, 2);
    e.psFilter->Update(1.5, 1);
    e.bandSettings.ps.gain = 1.5;
    e.inputGain = 0.8;
    e.outputGain = 1.25;

    CZktovrinHpLpFilter hp(96000.0, 0);
    hp.Update(80.0, 2);
    hp.Update(124.0, 3);
    CBiquad lmf(96000.0, filterParameters{0, 0.5, 400.0, 2.0});
    CZktovrinShifter ps(96000.0, 1);
    ps.Update(12000.0, 2);
    ps.Update(1.5, 1);
    CZktovrinSignalProcessing noise;

    const std::vector<double> x = Ramp(200);
    const std::vector<double> y = Run(x);
    std::vector<double> w(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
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
