/*
 * Drives CZktovrin20SignalProcessing through ProcessDoubles and checks its stereo stage and its
 * meters. Every engine here gets UpdateSampleRate and then InstallWorkBuffers before its first
 * block; the fixture does both, and tests that run long blocks install larger buffers first.
 * Output comes back through the vectors of a StereoBlock. PeekMeters only looks at the meters,
 * while ReadMeters also publishes the correlation and empties its window once that window holds
 * half a second. ConversionProbe overrides the engine's virtual block and conversion steps so that
 * the mid/side conversion can be tested on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "EngineFixtures.h"

namespace {
// At 96 kHz, 48000 samples are half a second, which is the length the correlation window has to
// gather.
constexpr double kRate = 96000.0;

class StereoEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every engine in these tests gets its rate before its work buffers.
        e.UpdateSampleRate(kRate);
        e.InstallWorkBuffers(512);
    }
    // Runs left and right through the engine in blocks of up to 512 frames.
    void Run(const std::vector<double>& l, const std::vector<double>& r, std::vector<double>* outL = nullptr,
             std::vector<double>* outR = nullptr)
    {
        // The block is sized from l, so l and r must have the same length.
        StereoBlock<double> b(l.size());
        b.inL = l;
        b.inR = r;
        // The same engine serves every Run of a test, so filter and meter state carry over from
        // one call to the next; MeterTieDecays and SoloCopiesAfterBalance rely on that.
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

// Compares only the first a.size() samples, so b must be at least as long as a.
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
    // A tolerance of 1e-18 on samples up to 0.5 in size means the defaults must in effect return
    // the input unchanged.
    EXPECT_FALSE(Differs(l, ol, 1e-18));
    EXPECT_FALSE(Differs(r, orr, 1e-18));
}

// Counts the mid/side conversions.
class ConversionProbe : public CZktovrin20SignalProcessing {
public:
    int conversions = 0;
    // Counts the call and then converts just as the engine would.
    void ConvertBetweenMsAndLr(long n) override
    {
        ++conversions;
        CZktovrin20SignalProcessing::ConvertBetweenMsAndLr(n);
    }
    // One conversion of the block's first samples.
    double first[2] = {0.0, 0.0};
    bool convertFirst = false;
    // With convertFirst set, the whole block is replaced by one conversion of the pair held in
    // first, so each ProcessDoubles call applies exactly one conversion to that pair and nothing
    // else.
    void ProcessSampleBuffer(long n) override
    {
        if (!convertFirst) {
            CZktovrin20SignalProcessing::ProcessSampleBuffer(n);
            return;
        }
        // Only the first work-buffer sample of each channel is loaded and read back; the block's
        // own input is ignored.
        workBuffer[0][0] = first[0];
        workBuffer[1][0] = first[1];
        ConvertBetweenMsAndLr(1);
        first[0] = workBuffer[0][0];
        first[1] = workBuffer[1][0];
    }
};

// Skipped, the stereo tools leave the output as the defaults give it, bit for bit; running, even
// at settings that barely act, their mid/side conversions show in the last bits.
TEST(StereoTools, SkippedWhenNeitherToolActs)
{
    // runs tells whether the output must differ from the output the defaults give.
    struct Case { bool mmOn; double mmFreq; bool widthOn; double width; bool runs; };
    // Each case gets a fresh engine, so no state carries over between cases; a null case keeps
    // every default.
    const auto run = [](const Case* c) {
        CZktovrin20SignalProcessing p;
        p.UpdateSampleRate(kRate);
        p.InstallWorkBuffers(64);
        if (c != nullptr) {
            p.SetMonoMakerOn(c->mmOn);
            p.SetMonoMakerFrequency(c->mmFreq);
            p.SetStereoWidthOn(c->widthOn);
            p.SetStereoWidth(c->width);
        }
        StereoBlock<double> b(64);
        for (size_t i = 0; i < 64; ++i) {
            b.inL[i] = Sine(1000.0, kRate, i, 0.5);
            b.inR[i] = Sine(300.0, kRate, i, 0.3);
        }
        p.ProcessDoubles(b.in, b.out, 64);
        std::vector<double> out = b.outL;
        out.insert(out.end(), b.outR.begin(), b.outR.end());
        return out;
    };
    const std::vector<double> defaults = run(nullptr);
    // The cases show the rule. With its switch on, the mono maker acts above 20 Hz (20.0001
    // already acts), and the width acts at 0.0 but not at 1.0. With a switch off, its value is
    // ignored. The check uses != on whole vectors, so any change in any bit counts.
    for (const Case& c : {Case{true, 20.0, true, 1.0, false}, Case{false, 120.0, false, 0.0, false},
                          Case{true, 20.0001, true, 1.0, true}, Case{false, 0.0, true, 0.0, true},
                          Case{true, 120.0, false, 2.0, true}})
        EXPECT_EQ(run(&c) != defaults, c.runs) << c.mmOn << " " << c.mmFreq << " " << c.widthOn;
}

TEST_F(StereoEngine, ZeroWidthGivesMid)
{
    e.SetStereoWidth(0.0);
    const auto l = Tone(256, 1000.0, 0.5), r = Tone(256, 300.0, 0.25);
    std::vector<double> ol, orr;
    Run(l, r, &ol, &orr);
    for (size_t i = 0; i < l.size(); ++i) {
        // Width 0 leaves only the mid, (L + R) / 2, on both sides; for example, l = 0.5 and r =
        // 0.25 give 0.375.
        EXPECT_NEAR(ol[i], (l[i] + r[i]) / 2.0, 1e-15);
        EXPECT_EQ(ol[i], orr[i]);
    }
    // With no side left, the side output meter must read exactly zero.
    EXPECT_EQ(e.PeekMeters().meters[CZktovrin20SignalProcessing::kOutSide], 0.0f);
}

TEST_F(StereoEngine, MonoMakerRunsWithEqOff)
{
    e.SetEqOn(false);
    e.SetBand(0, Band::MF, BandField::Q, 1.0);
    e.SetBand(0, Band::MF, BandField::Frequency, 1000.0);
    e.SetBand(0, Band::MF, BandField::Gain, 4.0);
    e.SetMonoMakerFrequency(120.0);
    // A 40 Hz side signal is removed, the band does not act on the mid.
    const auto l = Tone(9600, 40.0, 0.5);
    // With r = -l, L + R is zero, so the whole signal is side.
    std::vector<double> r(l.size());
    for (size_t i = 0; i < l.size(); ++i)
        r[i] = -l[i];
    std::vector<double> ol, orr;
    // Installing 9600-frame buffers lets the whole tone go through as one block.
    e.InstallWorkBuffers(9600);
    Run(l, r, &ol, &orr);
    double peak = 0.0;
    // The first 4800 samples (50 ms) are skipped while the filter settles; after that the peak
    // must stay under a fifth of the input's 0.5.
    for (size_t i = 4800; i < ol.size(); ++i)
        peak = std::max(peak, std::fabs(ol[i]));
    EXPECT_LT(peak, 0.5 * 0.2);
}

TEST_F(StereoEngine, BalanceValues)
{
    struct Case { double l; double r; float expected; };
    // For 0.5 against 0.25 the expected value is (1 + (0.5 - 1) * 4/3) * 0.5, about 0.1667, which
    // is below the 0.5 centre because the left is louder. Silence on both sides gives the centre.
    for (const Case& c : {Case{0.5, 0.5, 0.5f}, Case{0.0, 0.3, 1.0f}, Case{0.3, 0.0, 0.0f},
                          Case{0.5, 0.25, static_cast<float>((1.0 + (0.5 - 1.0) * 4.0 / 3.0) * 0.5)},
                          Case{0.0, 0.0, 0.5f}}) {
        Run({c.l}, {c.r});
        EXPECT_NEAR(e.PeekMeters().instants[CZktovrin20SignalProcessing::kBalance], c.expected, 1e-6)
            << c.l << " " << c.r;
    }
}

TEST_F(StereoEngine, CorrelationWindow)
{
    struct Case { const char* name; double rightSign; double rightAmp; float expected; };
    for (const Case& c : {Case{"identical", 1.0, 0.5, 1.0f}, Case{"opposite", -1.0, 0.5, 0.0f},
                          Case{"right silent", 1.0, 0.0001, 0.5f}}) {
        CZktovrin20SignalProcessing m;
        m.UpdateSampleRate(kRate);
        m.InstallWorkBuffers(4096);
        const size_t n = 48000;
        StereoBlock<double> b(n);
        for (size_t i = 0; i < n; ++i) {
            b.inL[i] = Sine(997.0, kRate, i, 0.5);
            b.inR[i] = c.rightSign * Sine(997.0, kRate, i, c.rightAmp);
        }
        // Before half a second is gathered a read changes nothing: the centre it starts at.
        float meters[CZktovrin20SignalProcessing::kMeters];
        // 47999 samples leave the window one short of full, so the read still shows the 0.5 centre
        // and the count stays at 47999.
        m.ProcessDoubles(b.in, b.out, static_cast<long>(n - 1));
        m.ReadMeters(meters);
        EXPECT_EQ(m.PeekMeters().instants[CZktovrin20SignalProcessing::kCorrelation], 0.5f) << c.name;
        EXPECT_EQ(meters[CZktovrin20SignalProcessing::kCorrelation], 0.5f) << c.name;
        EXPECT_EQ(m.PeekMeters().window.count, static_cast<float>(n - 1));
        // The pointers go to the last frame, so the second call continues the same signals.
        double* in2[2] = {b.inL.data() + n - 1, b.inR.data() + n - 1};
        double* out2[2] = {b.outL.data() + n - 1, b.outR.data() + n - 1};
        // The 48000th sample fills the window, and the next read publishes the correlation (1.0
        // for identical, 0.0 for opposite, 0.5 for a right channel under the gate) and resets the
        // count to zero.
        m.ProcessDoubles(in2, out2, 1);
        m.ReadMeters(meters);
        EXPECT_NEAR(m.PeekMeters().instants[CZktovrin20SignalProcessing::kCorrelation], c.expected, 1e-3) << c.name;
        EXPECT_EQ(m.PeekMeters().window.count, 0.0f);
    }
}

TEST_F(StereoEngine, BothChannelsBelowGateGiveCentre)
{
    e.InstallWorkBuffers(48000);
    // Both channels at 0.0001 are under the gate, so even identical signals read as the 0.5 centre
    // rather than 1.0.
    const auto l = Tone(48000, 500.0, 0.0001), r = Tone(48000, 500.0, 0.0001);
    Run(l, r);
    float meters[CZktovrin20SignalProcessing::kMeters];
    e.ReadMeters(meters);
    EXPECT_EQ(e.PeekMeters().instants[CZktovrin20SignalProcessing::kCorrelation], 0.5f);
}

TEST_F(StereoEngine, SoloCopiesAfterBalance)
{
    // With solo switch 1 on, both outputs carry the same signal and the side output meter reads
    // zero.
    e.SetSoloSwitch(1, true);
    const auto l = Tone(256, 1000.0, 0.5), r = Tone(256, 700.0, 0.1);
    std::vector<double> ol, orr;
    Run(l, r, &ol, &orr);
    EXPECT_EQ(ol, orr);
    EXPECT_EQ(e.PeekMeters().meters[CZktovrin20SignalProcessing::kOutSide], 0.0f);
    // Still sees the louder left.
    EXPECT_LT(e.PeekMeters().meters[CZktovrin20SignalProcessing::kBalance], 0.5f);
    // Switch 1 stays on; with switch 2 also on, both outputs follow the right input.
    e.SetSoloSwitch(2, true);
    Run(l, r, &ol, &orr);
    EXPECT_EQ(ol, orr);
    EXPECT_NEAR(ol[100], r[100], 1e-15);
}

// From rest a value rises by one attack step; then a value equal to the meter makes it decay.
TEST_F(StereoEngine, MeterTieDecays)
{
    const int inL = CZktovrin20SignalProcessing::kInL;
    Run({0.5}, {0.0});
    // One attack step from rest: 0 * (1 - a) + 0.5 * a.
    const float m = 0.0f * (1.0f - e.MeterAttack()) + 0.5f * e.MeterAttack();
    ASSERT_EQ(e.PeekMeters().meters[inL], m);
    // An input exactly equal to the meter counts as no rise, so the meter falls by one release
    // step to m * (1 - r).
    Run({static_cast<double>(m)}, {0.0});
    EXPECT_EQ(e.PeekMeters().meters[inL], m * (1.0f - e.MeterRelease()));
}

TEST_F(StereoEngine, OutputMetersMidSide)
{
    // With L = 1.5 and R = 0.5 the mid (L + R) / 2 is 1.0, which the mid meter reaches only by one
    // attack step, while the left input and output meters show 1.5 at once.
    Run({1.5}, {0.5});
    const CZktovrin20SignalProcessing::MeterState s = e.PeekMeters();
    EXPECT_EQ(s.meters[CZktovrin20SignalProcessing::kOutMid], 1.0f * e.MeterAttack());
    EXPECT_EQ(s.meters[CZktovrin20SignalProcessing::kOutL], 1.5f);
    EXPECT_EQ(s.meters[CZktovrin20SignalProcessing::kInL], 1.5f);
}

TEST(StereoTools, MsConversionIsItsOwnInverse)
{
    ConversionProbe p;
    p.UpdateSampleRate(kRate);
    p.InstallWorkBuffers(4);
    p.convertFirst = true;
    p.first[0] = 0.3;
    p.first[1] = -0.7;
    StereoBlock<double> b(1);
    p.ProcessDoubles(b.in, b.out, 1);
    // The first conversion puts (L + R) / sqrt(2), about -0.2828, in channel 0, bit for bit.
    EXPECT_EQ(p.first[0], (0.3 + -0.7) / 1.4142135623730951);
    // A second conversion, with no other processing in between, must bring back 0.3 and -0.7 to
    // within 1e-15.
    p.ProcessDoubles(b.in, b.out, 1);
    EXPECT_NEAR(p.first[0], 0.3, 1e-15);
    EXPECT_NEAR(p.first[1], -0.7, 1e-15);
}

TEST_F(StereoEngine, NonFiniteInputPassesWithItsBlock)
{
    e.SetMonoMakerFrequency(120.0);
    e.SetBand(1, Band::HF, BandField::Q, 0.29);
    e.SetBand(1, Band::HF, BandField::Frequency, 8000.0);
    e.SetBand(1, Band::HF, BandField::Gain, 2.0);
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        auto l = Tone(256, 1000.0, 0.5), r = Tone(256, 700.0, 0.4);
        // One bad value goes in each channel, at different samples.
        l[5] = bad;
        r[9] = bad;
        Run(l, r);
        std::vector<double> ol, orr;
        // The next clean block must come out finite on both sides, so the bad block must leave no
        // non-finite filter state behind.
        Run(Tone(256, 1000.0, 0.5), Tone(256, 700.0, 0.4), &ol, &orr);
        for (size_t i = 0; i < ol.size(); ++i) {
            ASSERT_TRUE(std::isfinite(ol[i]));
            ASSERT_TRUE(std::isfinite(orr[i]));
        }
        float meters[CZktovrin20SignalProcessing::kMeters];
        // The meters must not publish a non-finite value either.
        e.ReadMeters(meters);
        for (float m : meters)
            EXPECT_TRUE(std::isfinite(m));
        // Half a second of identical channels fills the correlation window with clean data.
        e.InstallWorkBuffers(48000);
        Run(Tone(48000, 1000.0, 0.5), Tone(48000, 1000.0, 0.5));
        e.ReadMeters(meters);
        // The right channel's shelf makes the two slightly different: close to 1, not above.
        const float correlation = e.PeekMeters().instants[CZktovrin20SignalProcessing::kCorrelation];
        EXPECT_NEAR(correlation, 1.0f, 0.01);
        EXPECT_LE(correlation, 1.0f);
        // Back to 512-frame buffers for the next bad value.
        e.InstallWorkBuffers(512);
    }
}
}  // namespace
