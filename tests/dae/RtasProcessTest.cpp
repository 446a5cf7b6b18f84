#include <gtest/gtest.h>

#include <cmath>

#include "DaeTestSupport.h"
#include "ParameterLaws.h"

namespace {

// Renders a single impulse through a mono process in blocks of 32 and answers the output.
std::vector<float> ImpulseResponse(CZktovrin10ProcessRTAS& p, int blocks)
{
    std::vector<float> out;
    std::vector<float> in(32, 0.0f), block(32);
    in[0] = 1.0f;
    for (int b = 0; b < blocks; ++b) {
        float* ins[] = {in.data()};
        float* outs[] = {block.data()};
        p.RenderAudio(ins, outs, 32);
        out.insert(out.end(), block.begin(), block.end());
        in[0] = 0.0f;
    }
    return out;
}

TEST(RtasProcess, MasterBypassAboveZeroPassesTheInput)
{
    struct Case {
        int32_t rate;
        int32_t bypassValue;
        bool bypassed;
    };
    const Case cases[] = {{44100, kOn, true}, {44100, 1, true}, {44100, 0, false},
                          {44100, kOff, false}, {96000, kOn, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " " << c.bypassValue);
        auto p = NewMono(c.rate);
        p->UpdateControlValue(1, c.bypassValue);
        EXPECT_EQ(p->IsBypassed(), c.bypassed);
        const std::vector<float> out = ImpulseResponse(*p, 2);
        const std::size_t delay = c.rate < 64000 ? 4 : 0;
        bool pureDelay = true;
        for (std::size_t i = 0; i < out.size(); ++i)
            pureDelay = pureDelay && out[i] == (i == delay ? 1.0f : 0.0f);
        EXPECT_EQ(pureDelay, c.bypassed);
    }
}

TEST(RtasProcess, DelayAndWorkBuffersFollowTheRate)
{
    struct Case {
        int32_t rate;
        int32_t quantum;  // 0: the fixed 32
        int32_t delay;
        long length;
    };
    const Case cases[] = {{44100, 0, 4, 64}, {96000, 0, 0, 32}, {48000, 512, 4, 1024},
                          {192000, 256, 0, 256}};
    for (const Case& c : cases) {
        auto mono = NewMono(c.rate, c.quantum);
        auto stereo = NewStereo(c.rate, c.quantum);
        int32_t delay = -1;
        EXPECT_EQ(mono->GetDelaySamplesLong(&delay), 0);
        EXPECT_EQ(delay, c.delay);
        EXPECT_EQ(stereo->GetDelaySamplesLong(&delay), 0);
        EXPECT_EQ(delay, c.delay);
        EXPECT_EQ(mono->WorkBufferLength(), c.length);
        EXPECT_EQ(stereo->WorkBufferLength(), c.length);
        EXPECT_EQ(mono->HostSampleRate(), c.rate);
    }
}

TEST(RtasProcess, MonoMetersInTheHostFormat)
{
    auto p = NewPlanted<PlantedMono>();
    const struct {
        float in, out;
        int32_t hostIn, hostOut;
        bool clipIn, clipOut;
    } cases[] = {
        {0.5f, 0.25f, 1073741824, 536870912, false, false},
        {1.0f, 0.0f, -1, 0, true, false},
        {0.99999994f, 3.5f, 2147483520, -1, false, true},
    };
    for (const auto& c : cases) {
        p->planted[0] = c.in;
        p->planted[1] = c.out;
        int32_t meters[2];
        bool clips[2];
        p->GetMetersAndClipIndicators(meters, clips);
        EXPECT_EQ(meters[0], c.hostIn);
        EXPECT_EQ(meters[1], c.hostOut);
        EXPECT_EQ(clips[0], c.clipIn);
        EXPECT_EQ(clips[1], c.clipOut);
    }
    // Only the output level sets the process's clip state, and it stays set.
    auto q = NewPlanted<PlantedMono>();
    q->planted[0] = 2.0f;
    q->GetMetersAndClipIndicators(nullptr, nullptr);
    EXPECT_FALSE(q->IsClipped());
    q->planted[1] = 1.0f;
    q->GetMetersAndClipIndicators(nullptr, nullptr);
    q->planted[1] = 0.1f;
    q->GetMetersAndClipIndicators(nullptr, nullptr);
    bool clipped = false;
    q->GetClipState(&clipped);
    EXPECT_TRUE(clipped);
}

TEST(RtasProcess, StereoMetersInTheHostFormat)
{
    using E = CZktovrin20SignalProcessing;
    for (int level = E::kInL; level <= E::kOutR; ++level) {
        auto p = NewPlanted<PlantedStereo>();
        for (float& m : p->planted)
            m = 0.5f;
        p->planted[level] = 1.0f;
        int32_t meters[8];
        bool clips[8];
        p->GetMetersAndClipIndicators(meters, clips);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(meters[i], i == level ? -1 : 1073741824) << level << " " << i;
            EXPECT_EQ(clips[i], i == level) << level << " " << i;
        }
        EXPECT_EQ(p->IsClipped(), level == E::kOutL || level == E::kOutR) << level;
    }
    auto p = NewPlanted<PlantedStereo>();
    p->planted[E::kBalance] = 0.5f;
    p->planted[E::kCorrelation] = 1.0f;
    int32_t meters[8];
    bool clips[8];
    p->GetMetersAndClipIndicators(meters, clips);
    EXPECT_EQ(meters[E::kBalance], 1073741824);
    EXPECT_EQ(meters[E::kCorrelation], -1);
    EXPECT_FALSE(clips[E::kCorrelation]);
    EXPECT_FALSE(p->IsClipped());
}

// The meter reading closes the correlation window once half a second has been gathered.
TEST(RtasProcess, StereoMeterReadClosesTheCorrelationWindow)
{
    auto p = NewStereo(48000);
    std::vector<float> l(32), r(32), ol(32), orr(32);
    for (int block = 0; block < 48000 / 2 / 32 + 2; ++block) {
        for (int i = 0; i < 32; ++i) {
            const float s = 0.3f * std::sin(0.01f * static_cast<float>(block * 32 + i));
            l[static_cast<std::size_t>(i)] = s;
            r[static_cast<std::size_t>(i)] = s;
        }
        float* ins[] = {l.data(), r.data()};
        float* outs[] = {ol.data(), orr.data()};
        p->RenderAudio(ins, outs, 32);
    }
    EXPECT_GT(p->PeekMeters().window.count, 0.0f);
    p->GetMetersAndClipIndicators(nullptr, nullptr);
    EXPECT_EQ(p->PeekMeters().window.count, 0.0f);
    EXPECT_GT(p->PeekMeters().meters[CZktovrin20SignalProcessing::kCorrelation], 0.0f);
}

// Every control reaches the engine once the library has initialised the process, so the first
// block already plays what the controls show.
TEST(RtasProcess, InitialisationAppliesEveryControl)
{
    auto mono = NewMono();
    EXPECT_EQ(mono->Bands().lmf.q, EqPeakQ(LongControlToDouble(Host(0.319753650568))));
    EXPECT_NEAR(mono->Bands().lmf.q, 1.048, 0.001);
    EXPECT_NEAR(mono->Bands().bs.frequency, 89.44, 0.01);
    EXPECT_NEAR(mono->Bands().ps.frequency, 12649.1, 0.1);
    EXPECT_EQ(mono->Bands().hp.frequency, 20.0);
    EXPECT_EQ(mono->Bands().lp.frequency, 26000.0);
    EXPECT_EQ(mono->Bands().lf.gain, 1.0);
    auto stereo = NewStereo();
    for (int ch = 0; ch < 2; ++ch) {
        EXPECT_NEAR(stereo->Bands(ch).lmf.q, 1.048, 0.001);
        EXPECT_NEAR(stereo->Bands(ch).bs.frequency, 89.44, 0.01);
        EXPECT_EQ(stereo->Bands(ch).hf.gain, 1.0);
    }
    EXPECT_EQ(stereo->StereoWidth(), 1.0);
    EXPECT_EQ(stereo->MonoMakerFrequency(), 20.0);
    // No control value moved.
    for (int32_t i = 1; i <= stereo->GetNumControls(); ++i)
        EXPECT_EQ(ValueOf(*stereo, i), stereo->GetControl(i)->GetDefaultValue()) << i;
}

} // namespace

namespace {

// Noise through an RTAS process of either variant, every channel alike, in one call.
template <class Process>
std::vector<std::vector<float>> RenderNoise(Process& p, int channels, int32_t frames)
{
    std::vector<std::vector<float>> in(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
    std::vector<std::vector<float>> out = in;
    uint32_t seed = 11;
    for (int32_t i = 0; i < frames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        for (auto& c : in)
            c[static_cast<size_t>(i)] = 0.5f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    std::vector<float*> ip, op;
    for (int c = 0; c < channels; ++c) {
        ip.push_back(in[static_cast<size_t>(c)].data());
        op.push_back(out[static_cast<size_t>(c)].data());
    }
    for (int32_t done = 0; done < frames; done += 32) {
        std::vector<float*> bi = ip, bo = op;
        for (int c = 0; c < channels; ++c) {
            bi[static_cast<size_t>(c)] += done;
            bo[static_cast<size_t>(c)] += done;
        }
        p.RenderAudio(bi.data(), bo.data(), 32);
    }
    return out;
}

// Touch, auto-listen off, release, as the host delivers them, against auto-listen off alone,
// also with auto-listen on again after the release or before it.
template <class Process>
void ExpectHeldListenEnds(std::unique_ptr<Process> (*make)(int32_t, int32_t), int channels, int32_t autoOn,
                          int32_t firstBand, int32_t control)
{
    for (int onAgain : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "control " << control << ", on again " << onAgain);
        std::vector<std::vector<float>> out[2];
        for (int touched = 0; touched < 2; ++touched) {
            auto p = make(44100, 0);
            // Every section control away from its default.
            for (int32_t i = firstBand; i < firstBand + 30; ++i)
                p->UpdateControlValue(i, Host(0.3 + 0.02 * (i - firstBand)));
            if (touched)
                p->ControlTouched(control, 1);
            p->UpdateControlValue(autoOn, kOff);
            if (onAgain == 2)
                p->UpdateControlValue(autoOn, kOn);
            if (touched)
                p->ControlTouched(control, 0);
            if (onAgain == 1)
                p->UpdateControlValue(autoOn, kOn);
            out[touched] = RenderNoise(*p, channels, 4096);
        }
        EXPECT_EQ(out[1], out[0]);
    }
}

}  // namespace

// Auto-listen switched off while a control is held ends the listen at once, as the release
// would; the release then changes nothing. A control of every listening kind, both variants.
TEST(RtasProcess, AutoListenSwitchedOffEndsAHeldListen)
{
    // Mono: HP Q, HP frequency, LF Q, LMF gain, HMF frequency, LP frequency.
    for (int32_t control : {8, 10, 12, 19, 26, 36})
        ExpectHeldListenEnds(&NewMono, 1, 2, 8, control);
    // Stereo: LP L Q, MF L frequency, MF R Q, HF R gain, HP R frequency.
    for (int32_t control : {52, 37, 81, 94, 67})
        ExpectHeldListenEnds(&NewStereo, 2, 4, 20, control);
}

