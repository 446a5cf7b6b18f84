#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EngineFixtures.h"

namespace {
constexpr double kRate = 96000.0;

class StereoEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        e.UpdateSampleRate(kRate);
        InstallBuffers(e, 512);
    }
    // Runs left and right through the engine in blocks of up to 512 frames.
    void Run(const std::vector<double>& l, const std::vector<double>& r, std::vector<double>* outL = nullptr,
             std::vector<double>* outR = nullptr)
    {
        StereoBlock<double> b(l.size());
        b.inL = l;
        b.inR = r;
        e.ProcessDoubles(b.in, b.out, static_cast<long>(l.size()));
        if (outL) *outL = b.outL;
        if (outR) *outR = b.outR;
    }
    static std::vector<double> Tone(size_t n, double f, double amp)
    {
        std::vector<double> x(n);
        for (size_t i = 0; i < n; ++i)
            x[i] = Sine(f, kRate, i, amp);
        return x;
    }
    CZktovrin20SignalProcessing e;
};

bool Differs(const std::vector<double>& a, const std::vector<double>& b, double tol = 1e-9)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > tol)
            return true;
    return false;
}

TEST_F(StereoEngine, DefaultsPassSignal)
{
    const auto l = Tone(512, 1000.0, 0.5), r = Tone(512, 300.0, 0.25);
    std::vector<double> ol, orr;
    Run(l, r, &ol, &orr);
    EXPECT_FALSE(Differs(l, ol, 1e-18));
    EXPECT_FALSE(Differs(r, orr, 1e-18));
}

// Counts the mid/side conversions.
class ConversionProbe : public CZktovrin20SignalProcessing {
public:
    int conversions = 0;
    void ConvertBetweenMsAndLr(long n) override
    {
        ++conversions;
        CZktovrin20SignalProcessing::ConvertBetweenMsAndLr(n);
    }
};

TEST(StereoTools, SkippedWhenNeitherToolActs)
{
    struct Case { bool mmOn; double mmFreq; bool widthOn; double width; int conversions; };
    for (const Case& c : {Case{true, 20.0, true, 1.0, 0}, Case{false, 120.0, false, 0.0, 0},
                          Case{true, 20.0001, true, 1.0, 2}, Case{false, 0.0, true, 0.0, 2},
                          Case{true, 120.0, false, 2.0, 2}}) {
        ConversionProbe p;
        p.UpdateSampleRate(kRate);
        InstallBuffers(p, 16);
        p.monoMakerOn = c.mmOn;
        p.monoMakerFrequency = c.mmFreq;
        p.stereoWidthOn = c.widthOn;
        p.stereoWidth = c.width;
        StereoBlock<float> b(16);
        p.ProcessFloats(b.in, b.out, 16);
        EXPECT_EQ(p.conversions, c.conversions) << c.mmOn << " " << c.mmFreq << " " << c.widthOn;
    }
}

TEST_F(StereoEngine, ZeroWidthGivesMid)
{
    e.stereoWidth = 0.0;
    const auto l = Tone(256, 1000.0, 0.5), r = Tone(256, 300.0, 0.25);
    std::vector<double> ol, orr;
    Run(l, r, &ol, &orr);
    for (size_t i = 0; i < l.size(); ++i) {
        EXPECT_NEAR(ol[i], (l[i] + r[i]) / 2.0, 1e-15);
        EXPECT_EQ(ol[i], orr[i]);
    }
    EXPECT_EQ(e.meterValues[CZktovrin20SignalProcessing::kOutSide], 0.0f);
}

TEST_F(StereoEngine, MonoMakerRunsWithEqOff)
{
    e.eqOn = false;
    e.bandSettings[0].mf.gain = 4.0;
    e.mfFilter[0]->Update(filterParameters{0, 4.0, 1000.0, 1.0});
    e.monoMakerFrequency = 120.0;
    e.monoMaker->Update(120.0, 400.0);
    // A 40 Hz side signal is removed, the band does not act on the mid.
    const auto l = Tone(9600, 40.0, 0.5);
    std::vector<double> r(l.size());
    for (size_t i = 0; i < l.size(); ++i)
        r[i] = -l[i];
    std::vector<double> ol, orr;
    e.SetWorkBuffers(new double[9600](), new double[9600](), 9600);
    Run(l, r, &ol, &orr);
    double peak = 0.0;
    for (size_t i = 4800; i < ol.size(); ++i)
        peak = std::max(peak, std::fabs(ol[i]));
    EXPECT_LT(peak, 0.5 * 0.2);
}

TEST_F(StereoEngine, BalanceValues)
{
    struct Case { double l; double r; float expected; };
    for (const Case& c : {Case{0.5, 0.5, 0.5f}, Case{0.0, 0.3, 1.0f}, Case{0.3, 0.0, 0.0f},
                          Case{0.5, 0.25, static_cast<float>((1.0 + (0.5 - 1.0) * 4.0 / 3.0) * 0.5)},
                          Case{0.0, 0.0, 0.5f}}) {
        Run({c.l}, {c.r});
        EXPECT_NEAR(e.instantValues[CZktovrin20SignalProcessing::kBalance], c.expected, 1e-6) << c.l << " " << c.r;
    }
}

TEST_F(StereoEngine, CorrelationWindow)
{
    struct Case { const char* name; double rightSign; double rightAmp; float expected; };
    for (const Case& c : {Case{"identical", 1.0, 0.5, 1.0f}, Case{"opposite", -1.0, 0.5, 0.0f},
                          Case{"right silent", 1.0, 0.0001, 0.5f}}) {
        CZktovrin20SignalProcessing m;
        m.UpdateSampleRate(kRate);
        InstallBuffers(m, 4096);
        const size_t n = 48000;
        StereoBlock<double> b(n);
        for (size_t i = 0; i < n; ++i) {
            b.inL[i] = Sine(997.0, kRate, i, 0.5);
            b.inR[i] = c.rightSign * Sine(997.0, kRate, i, c.rightAmp);
        }
        // Before half a second is gathered a read changes nothing.
        m.ProcessDoubles(b.in, b.out, static_cast<long>(n - 1));
        m.CalcCorrelation();
        EXPECT_EQ(m.instantValues[CZktovrin20SignalProcessing::kCorrelation], 0.0f) << c.name;
        EXPECT_EQ(m.corrCount, static_cast<float>(n - 1));
        double* in2[2] = {b.inL.data() + n - 1, b.inR.data() + n - 1};
        double* out2[2] = {b.outL.data() + n - 1, b.outR.data() + n - 1};
        m.ProcessDoubles(in2, out2, 1);
        m.CalcCorrelation();
        EXPECT_NEAR(m.instantValues[CZktovrin20SignalProcessing::kCorrelation], c.expected, 1e-3) << c.name;
        EXPECT_EQ(m.corrCount, 0.0f);
    }
}

TEST_F(StereoEngine, BothChannelsBelowGateGiveCentre)
{
    e.SetWorkBuffers(new double[48000](), new double[48000](), 48000);
    const auto l = Tone(48000, 500.0, 0.0001), r = Tone(48000, 500.0, 0.0001);
    Run(l, r);
    e.CalcCorrelation();
    EXPECT_EQ(e.instantValues[CZktovrin20SignalProcessing::kCorrelation], 0.5f);
}

TEST_F(StereoEngine, SoloCopiesAfterBalance)
{
    e.soloMode = 1;
    const auto l = Tone(256, 1000.0, 0.5), r = Tone(256, 700.0, 0.1);
    std::vector<double> ol, orr;
    Run(l, r, &ol, &orr);
    EXPECT_EQ(ol, orr);
    EXPECT_EQ(e.meterValues[CZktovrin20SignalProcessing::kOutSide], 0.0f);
    EXPECT_LT(e.meterValues[CZktovrin20SignalProcessing::kBalance], 0.5f);  // still sees the louder left
    e.soloMode = 2;
    Run(l, r, &ol, &orr);
    EXPECT_EQ(ol, orr);
    EXPECT_NEAR(ol[100], r[100], 1e-15);
}

TEST_F(StereoEngine, MeterTieDecays)
{
    e.meterValues[CZktovrin20SignalProcessing::kInL] = 0.25f;
    Run({0.25}, {0.0});
    EXPECT_EQ(e.meterValues[CZktovrin20SignalProcessing::kInL], 0.25f * (1.0f - e.meterRelease));
}

TEST_F(StereoEngine, OutputMetersMidSide)
{
    e.meterValues[CZktovrin20SignalProcessing::kOutMid] = 0.0f;
    Run({1.5}, {0.5});
    EXPECT_EQ(e.meterValues[CZktovrin20SignalProcessing::kOutMid], 1.0f * e.meterAttack);
    EXPECT_EQ(e.meterValues[CZktovrin20SignalProcessing::kOutL], 1.5f);
    EXPECT_EQ(e.meterValues[CZktovrin20SignalProcessing::kInL], 1.5f);
}

TEST_F(StereoEngine, MsConversionIsItsOwnInverse)
{
    e.workBuffer[0][0] = 0.3;
    e.workBuffer[1][0] = -0.7;
    e.ConvertBetweenMsAndLr(1);
    EXPECT_EQ(e.workBuffer[0][0], (0.3 + -0.7) / 1.4142135623730951);
    e.ConvertBetweenMsAndLr(1);
    EXPECT_NEAR(e.workBuffer[0][0], 0.3, 1e-15);
    EXPECT_NEAR(e.workBuffer[1][0], -0.7, 1e-15);
}

TEST_F(StereoEngine, NonFiniteInputPassesWithItsBlock)
{
    e.monoMakerFrequency = 120.0;
    e.monoMaker->Update(120.0, 400.0);
    e.bandSettings[1].hf.gain = 2.0;
    e.hfFilter[1]->Update(filterParameters{2, 2.0, 8000.0, 0.0});
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        auto l = Tone(256, 1000.0, 0.5), r = Tone(256, 700.0, 0.4);
        l[5] = bad;
        r[9] = bad;
        Run(l, r);
        std::vector<double> ol, orr;
        Run(Tone(256, 1000.0, 0.5), Tone(256, 700.0, 0.4), &ol, &orr);
        for (size_t i = 0; i < ol.size(); ++i) {
            ASSERT_TRUE(std::isfinite(ol[i]));
            ASSERT_TRUE(std::isfinite(orr[i]));
        }
        for (float m : e.meterValues)
            EXPECT_TRUE(std::isfinite(m));
        e.SetWorkBuffers(new double[48000](), new double[48000](), 48000);
        Run(Tone(48000, 1000.0, 0.5), Tone(48000, 1000.0, 0.5));
        e.CalcCorrelation();
        // The right channel's shelf makes the two slightly different: close to 1, not above.
        EXPECT_NEAR(e.instantValues[CZktovrin20SignalProcessing::kCorrelation], 1.0f, 0.01);
        EXPECT_LE(e.instantValues[CZktovrin20SignalProcessing::kCorrelation], 1.0f);
        InstallBuffers(e, 512);
    }
}
}  // namespace
