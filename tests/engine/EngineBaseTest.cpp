/*
 * Checks the behaviour shared by the mono and stereo engines. It covers the choice to run at twice
 * the host rate below 64 kHz, the meter coefficients, the noise generator's first value and range,
 * and bypass with its four-sample delay. It also covers silence when no work buffers are
 * installed, how a host block is split into pieces that fit the work buffers, and zero or negative
 * frame counts. LayoutProbe and CsrProbe override ProcessSampleBuffer to observe what the block
 * loop hands it. Tests set the rate with UpdateSampleRate and usually install work buffers before
 * processing.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "EngineFixtures.h"

namespace {

TEST(EngineBase, RateDecision)
{
    struct Case { double rate; double processing; bool oversampling; };
    // Rates below 64000 are doubled and oversampled, so 63999 gives 127998, while 64000 and 96000
    // run as they are. A second UpdateSampleRate with the same rate must return false, reporting
    // no change.
    for (const Case& c : {Case{44100.0, 88200.0, true}, Case{64000.0, 64000.0, false},
                          Case{63999.0, 127998.0, true}, Case{96000.0, 96000.0, false}}) {
        CZktovrinSignalProcessing e;
        EXPECT_TRUE(e.UpdateSampleRate(c.rate));
        EXPECT_EQ(e.ProcessingSampleRate(), c.processing);
        EXPECT_EQ(e.Oversampling(), c.oversampling);
        EXPECT_FALSE(e.UpdateSampleRate(c.rate));
    }
}

TEST(EngineBase, MeterCoefficients)
{
    CZktovrinSignalProcessing e;
    e.UpdateSampleRate(44100.0);
    // At 44100 the engine runs at 88200, so t = -2.2/88200 ≈ -2.494e-5. Divided by the 0.0001
    // attack time this is -0.2494, and 10^-0.2494 ≈ 0.563 leaves an attack coefficient of about
    // 0.437. For the 1.5 release time, 10^(-1.663e-5) leaves about 3.83e-5.
    const float t = -2.2f / 88200.0f;
    EXPECT_EQ(e.MeterAttack(), static_cast<float>(1.0 - std::pow(10.0, static_cast<double>(t / 0.0001f))));
    EXPECT_EQ(e.MeterRelease(), static_cast<float>(1.0 - std::pow(10.0, static_cast<double>(t / 1.5f))));
    EXPECT_NEAR(e.MeterAttack(), 0.437, 0.001);
    EXPECT_NEAR(e.MeterRelease(), 3.83e-5, 0.01e-5);
}

TEST(EngineBase, FirstNoiseValue)
{
    CZktovrinSignalProcessing e;
    double s = 0.0;
    e.add_white_noise(&s);
    EXPECT_EQ(e.NoiseSeed(), 2124690u);
    // The first draw is 1.25 · 2^-67, and every later draw's magnitude must lie in [2^-67, 2^-66),
    // so the added noise is never exactly zero and never larger than 2^-66.
    EXPECT_EQ(s, (1.0 + 32.0 / 128.0) * std::ldexp(1.0, -67));
    // Every value stays inside the guard range whatever its sign.
    for (int i = 0; i < 1000; ++i) {
        double v = 0.0;
        e.add_white_noise(&v);
        EXPECT_GE(std::fabs(v), std::ldexp(1.0, -67));
        EXPECT_LT(std::fabs(v), std::ldexp(2.0, -67));
    }
}

TEST(EngineBase, BypassDelaysFourSamplesAcrossBlocksWhileOversampling)
{
    CZktovrin20SignalProcessing e;
    e.UpdateSampleRate(44100.0);
    e.InstallWorkBuffers(8);
    e.bypass = true;
    std::vector<float> outL, outR;
    // Three blocks of three samples, 1..9 on the left and their negatives on the right. The
    // expected output is the input delayed by four samples, so the delay must carry across block
    // boundaries: four zeros, then samples 1..5.
    for (int block = 0; block < 3; ++block) {
        StereoBlock<float> b(3);
        for (size_t i = 0; i < 3; ++i) {
            b.inL[i] = static_cast<float>(block * 3 + static_cast<int>(i) + 1);
            b.inR[i] = -b.inL[i];
        }
        e.ProcessFloats(b.in, b.out, 3);
        outL.insert(outL.end(), b.outL.begin(), b.outL.end());
        outR.insert(outR.end(), b.outR.begin(), b.outR.end());
    }
    const std::vector<float> expectL = {0, 0, 0, 0, 1, 2, 3, 4, 5};
    EXPECT_EQ(outL, expectL);
    for (size_t i = 0; i < outR.size(); ++i)
        EXPECT_EQ(outR[i], -expectL[i]);
    const CZktovrin20SignalProcessing::MeterState meters = e.PeekMeters();
    for (int m = 0; m < 6; ++m)
        EXPECT_EQ(meters.meters[m], 0.0f);
    EXPECT_EQ(meters.meters[6], 0.5f);
    EXPECT_EQ(meters.meters[7], 0.5f);
}

TEST(EngineBase, BypassCopiesAtHighRate)
{
    CZktovrin10SignalProcessing e;
    e.UpdateSampleRate(96000.0);
    e.InstallWorkBuffers(16);
    MonoBlock<double> b(5);
    b.input = {1.0, 0.0, -2.0, 0.5, 3.0};
    e.ProcessDoubles(b.in, b.out, 5);
    // At 96 kHz there is no oversampling, and the block's largest magnitude 3.0 shows on both
    // meters at once rather than rising by an attack step.
    EXPECT_EQ(MonoMeters(e), (std::vector<float>{3.0f, 3.0f}));  // a clip shows at once
    e.bypass = true;
    e.ProcessDoubles(b.in, b.out, 5);
    // Bypass at this rate copies the input with no delay, and both meters fall to zero.
    EXPECT_EQ(b.output, b.input);
    EXPECT_EQ(MonoMeters(e), (std::vector<float>{0.0f, 0.0f}));
}

// Without work buffers a block writes silence and changes nothing else.
TEST(EngineBase, MissingWorkBufferWritesSilenceAndChangesNothingElse)
{
    CZktovrin20SignalProcessing e;
    e.UpdateSampleRate(44100.0);
    // Meters away from rest, then no buffers.
    e.InstallWorkBuffers(4);
    StereoBlock<float> loud(4);
    loud.inL = {2, 2, 2, 2};
    e.ProcessFloats(loud.in, loud.out, 4);
    const CZktovrin20SignalProcessing::MeterState before = e.PeekMeters();
    ASSERT_GT(before.meters[0], 1.0f);
    // After ReleaseWorkBuffers a bypassed block must zero the outputs, even the 9s written in
    // advance, and leave every meter equal to its earlier reading.
    e.ReleaseWorkBuffers();
    e.bypass = true;
    StereoBlock<float> b(4);
    b.inL = {1, 2, 3, 4};
    b.outL = {9, 9, 9, 9};
    b.outR = {9, 9, 9, 9};
    e.ProcessFloats(b.in, b.out, 4);
    EXPECT_EQ(b.outL, (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(b.outR, (std::vector<float>{0, 0, 0, 0}));
    const CZktovrin20SignalProcessing::MeterState after = e.PeekMeters();
    for (int m = 0; m < CZktovrin20SignalProcessing::kMeters; ++m)
        EXPECT_EQ(after.meters[m], before.meters[m]) << m;
    // The bypass delay did not move: with buffers again it starts empty.
    e.InstallWorkBuffers(8);
    b.inL = {5, 6, 7, 8};
    b.outL = {9, 9, 9, 9};
    e.ProcessFloats(b.in, b.out, 4);
    // Four zeros here show the delay still holds only silence, so the block run without buffers
    // fed nothing into it.
    EXPECT_EQ(b.outL, (std::vector<float>{0, 0, 0, 0}));
    // A mono engine that never received work buffers also writes zeros, and its meters stay at
    // rest.
    CZktovrin10SignalProcessing m;
    m.UpdateSampleRate(44100.0);
    MonoBlock<float> mb(4);
    mb.output = {7, 7, 7, 7};
    m.ProcessFloats(mb.in, mb.out, 4);
    EXPECT_EQ(mb.output, (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(MonoMeters(m), (std::vector<float>{0.0f, 0.0f}));
}

// Records what ProcessSampleBuffer receives and marks each work sample with its index.
class LayoutProbe : public CZktovrin10SignalProcessing {
public:
    std::vector<long> counts;
    std::vector<double> seen;
    // Records each count it is handed and the incoming work samples, then overwrites sample i with
    // i so the test can see which work samples reach the output.
    void ProcessSampleBuffer(long n) override
    {
        counts.push_back(n);
        for (long i = 0; i < n; ++i) {
            seen.push_back(workBuffer[0][i]);
            workBuffer[0][i] = static_cast<double>(i);
        }
    }
};

TEST(EngineBase, OversamplingLayoutWithoutDecimation)
{
    LayoutProbe e;
    e.UpdateSampleRate(44100.0);
    e.InstallWorkBuffers(64);
    MonoBlock<float> b(64);
    for (size_t i = 0; i < 64; ++i)
        b.input[i] = static_cast<float>(i + 1);
    e.ProcessFloats(b.in, b.out, 64);
    // At 44100 the 64 host frames become one call with 128 work samples. Even slots hold the
    // inputs 1..64 and odd slots hold zero, and output i is work sample 2i taken as it stands, so
    // it reads 2i.
    ASSERT_EQ(e.counts, std::vector<long>{128});
    for (size_t i = 0; i < 64; ++i) {
        EXPECT_EQ(e.seen[2 * i], static_cast<double>(i + 1));
        EXPECT_EQ(e.seen[2 * i + 1], 0.0);
        EXPECT_EQ(b.output[i], static_cast<float>(2 * i));
    }
}

TEST(EngineBase, LongBlockRunsInPiecesThatFit)
{
    LayoutProbe e;
    e.UpdateSampleRate(44100.0);
    e.InstallWorkBuffers(32);
    MonoBlock<float> b(100);
    e.ProcessFloats(b.in, b.out, 100);
    // With 32-frame buffers each piece doubles to 64 work samples. 100 frames split as 32, 32, 32
    // and 4, giving counts 64, 64, 64 and 8.
    EXPECT_EQ(e.counts, (std::vector<long>{64, 64, 64, 8}));
}

// A host block longer than the work buffers gives the same output as buffers large enough.
TEST(EngineBase, LongBlockMatchesLargeBuffer)
{
    for (double rate : {44100.0, 96000.0}) {
        CZktovrin20SignalProcessing small, large;
        for (auto* e : {&small, &large}) {
            e->UpdateSampleRate(rate);
            e->SetBand(0, Band::MF, BandField::Q, 1.0);
            e->SetBand(0, Band::MF, BandField::Frequency, 1000.0);
            e->SetBand(0, Band::MF, BandField::Gain, 2.0);
            e->SetMonoMakerFrequency(150.0);
        }
        // The small engine must split 1000 frames into many pieces, and the filter and meter state
        // carried between them must make its output and all eight meters equal the single-piece
        // run bit for bit, at both the doubled and the direct rate.
        small.InstallWorkBuffers(48);
        large.InstallWorkBuffers(1000);
        StereoBlock<double> a(1000), b(1000);
        for (size_t i = 0; i < 1000; ++i) {
            a.inL[i] = b.inL[i] = Sine(440.0, rate, i);
            a.inR[i] = b.inR[i] = Sine(660.0, rate, i, 0.3);
        }
        small.ProcessDoubles(a.in, a.out, 1000);
        large.ProcessDoubles(b.in, b.out, 1000);
        EXPECT_EQ(a.outL, b.outL);
        EXPECT_EQ(a.outR, b.outR);
        const auto smallMeters = small.PeekMeters(), largeMeters = large.PeekMeters();
        for (int m = 0; m < 8; ++m)
            EXPECT_EQ(smallMeters.meters[m], largeMeters.meters[m]);
    }
}

TEST(EngineBase, ZeroFramesMoveNothing)
{
    CZktovrin10SignalProcessing e;
    e.UpdateSampleRate(44100.0);
    e.InstallWorkBuffers(8);
    MonoBlock<float> b(1);
    b.output[0] = 5.0f;
    // Zero and negative frame counts must return without writing output or touching the meters, so
    // the 5.0 placed in the output stays.
    e.ProcessFloats(b.in, b.out, 0);
    e.ProcessFloats(b.in, b.out, -3);
    EXPECT_EQ(b.output[0], 5.0f);
    EXPECT_EQ(MonoMeters(e), (std::vector<float>{0.0f, 0.0f}));
}

#if defined(ZK_BUILD_DAE) && (defined(__x86_64__) || defined(__i386__))
// The DAE build flushes denormals inside the block and restores the mode afterwards.
class CsrProbe : public CZktovrin10SignalProcessing {
public:
    unsigned inside = 0;
    // Saves the control/status register as it stands while the block is processed, for comparison
    // with its value outside.
    void ProcessSampleBuffer(long) override { inside = _mm_getcsr(); }
};

TEST(EngineBase, DaeBuildFlushesDenormalsForTheBlock)
{
    CsrProbe e;
    e.UpdateSampleRate(48000.0);
    e.InstallWorkBuffers(4);
    const unsigned before = _mm_getcsr();
    MonoBlock<float> b(4);
    e.ProcessFloats(b.in, b.out, 4);
    // Inside the block both bits of mask 0x8040 must be set, and after the call the register must
    // equal its earlier value.
    EXPECT_EQ(e.inside & 0x8040u, 0x8040u);
    EXPECT_EQ(_mm_getcsr(), before);
}
#endif
}  // namespace
