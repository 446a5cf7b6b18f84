#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "EngineFixtures.h"

// Runs against the numbering of the build it is linked with.
namespace {
#if defined(ZK_BUILD_DAE)
constexpr bool kDae = true;
#else
constexpr bool kDae = false;
#endif

using Calls = std::vector<std::pair<bool, long>>;

class MonoListener : public CZktovrin10SignalProcessing {
public:
    Calls calls;
    void DrawAutoListen(bool on, long control) override { calls.emplace_back(on, control); }
};

// Links every section whose number is in `linked` to its twin, as the host layers do.
class StereoListener : public CZktovrin20SignalProcessing {
public:
    Calls calls;
    bool linkAll = false;
    void DrawAutoListen(bool on, long control) override { calls.emplace_back(on, control); }
    uint8_t GetLinkStatus(long) override { return linkAll ? 1 : 0; }
    long GetLinkedControl(long control) override
    {
        const long offset = kDae ? 45 : 32;
        return StereoListenNumbers().IsLeft(control) ? control + offset : control - offset;
    }
};

const AutoListenNumbers& Mono() { return MonoListenNumbers(); }
const AutoListenNumbers& Stereo() { return StereoListenNumbers(); }

TEST(AutoListenNumbering, TablesOfThisBuild)
{
    // Spot checks of both tables: LF Q, HF frequency, LP frequency, HMF gain.
    if (kDae) {
        EXPECT_EQ(Mono().q[0][kListenLF], 12);
        EXPECT_EQ(Mono().frequency[0][kListenHF], 31);
        EXPECT_EQ(Mono().frequency[0][kListenLP], 36);
        EXPECT_EQ(Stereo().gain[1][kListenHMF], 88);
        EXPECT_EQ(Stereo().q[1][kListenHP], 65);
        EXPECT_EQ(Stereo().leftFirst, 20);
        EXPECT_EQ(Stereo().leftLast, 54);
    } else {
        EXPECT_EQ(Mono().q[0][kListenLF], 9);
        EXPECT_EQ(Mono().frequency[0][kListenHF], 26);
        EXPECT_EQ(Mono().frequency[0][kListenLP], 30);
        EXPECT_EQ(Stereo().gain[1][kListenHMF], 74);
        EXPECT_EQ(Stereo().q[1][kListenHP], 57);
        EXPECT_EQ(Stereo().leftFirst, 25);
        EXPECT_EQ(Stereo().leftLast, 49);
    }
    // The right channel is the left plus the build's offset throughout.
    const int offset = kDae ? 45 : 32;
    for (int s = 0; s < kListenSections; ++s) {
        EXPECT_EQ(Stereo().q[1][s], Stereo().q[0][s] + offset);
        EXPECT_EQ(Stereo().frequency[1][s], Stereo().frequency[0][s] + offset);
        if (Stereo().gain[0][s] >= 0) {
            EXPECT_EQ(Stereo().gain[1][s], Stereo().gain[0][s] + offset);
        }
    }
}

// Which kinds start a listen, per mode.
TEST(AutoListenModes, KindsPerMode)
{
    const long q = Mono().q[0][kListenMF], f = Mono().frequency[0][kListenMF], g = Mono().gain[0][kListenMF];
    const bool table[7][3] = {{true, false, false}, {false, true, false}, {false, false, true},
                              {true, true, false},  {true, false, true},  {false, true, true},
                              {true, true, true}};
    for (int mode = 0; mode < 7; ++mode) {
        const long controls[3] = {q, f, g};
        for (int k = 0; k < 3; ++k) {
            MonoListener e;
            e.UpdateSampleRate(48000.0);
            e.autoListenMode = mode;
            e.BeginAutoListen(controls[k]);
            EXPECT_EQ(e.listening, table[mode][k]) << "mode " << mode << " kind " << k;
            EXPECT_EQ(e.calls.size(), table[mode][k] ? 1u : 0u);
            EXPECT_EQ(e.listenedControl, controls[k]);
        }
    }
}

TEST(AutoListen, QTrickWithBoostingBand)
{
    MonoListener e;
    e.UpdateSampleRate(48000.0);
    e.autoListenMode = 0;
    e.bandSettings.lf.gain = 2.0;
    e.lfFilter->Update(filterParameters{0, 2.0, 100.0, 1.0});
    const long lfQ = Mono().q[0][kListenLF];
    e.BeginAutoListen(Mono().frequency[0][kListenLF]);  // mode 0 ignores frequency controls
    EXPECT_FALSE(e.listening);
    e.BeginAutoListen(lfQ);
    EXPECT_TRUE(e.listening);
    EXPECT_EQ(e.listenGain, 0.5);
    EXPECT_EQ(e.lfFilter->GetParameters().gain, 4.0);
    EXPECT_EQ(e.bandSettings.lf.gain, 2.0);
    EXPECT_EQ(e.calls, (Calls{{true, lfQ}}));
    e.EndAutoListen(lfQ);
    EXPECT_FALSE(e.listening);
    EXPECT_EQ(e.listenGain, 1.0);
    EXPECT_EQ(e.lfFilter->GetParameters().gain, 2.0);
    EXPECT_EQ(e.calls.back(), std::make_pair(false, lfQ));
    EXPECT_EQ(e.listenedControl, lfQ);
}

TEST(AutoListen, QTrickGainTable)
{
    struct Case { double bandGain; double sectionGain; double listenGain; };
    for (const Case& c : {Case{0.5, 0.25, 1.0}, Case{1.0, 4.0, 0.25}, Case{3.0, 4.0, 0.75}}) {
        MonoListener e;
        e.UpdateSampleRate(48000.0);
        e.bandSettings.hmf.gain = c.bandGain;
        e.BeginAutoListen(Mono().q[0][kListenHMF]);
        EXPECT_EQ(e.hmfFilter->GetParameters().gain, c.sectionGain);
        EXPECT_EQ(e.listenGain, c.listenGain);
    }
}

TEST(AutoListen, FrequencyControlTunesListenFilter)
{
    MonoListener e;
    e.UpdateSampleRate(48000.0);
    e.bandSettings.mf.frequency = 2500.0;
    e.BeginAutoListen(Mono().frequency[0][kListenMF]);
    const filterParameters p = e.listenFilter->GetParameters();
    EXPECT_EQ(p.type, 7);
    EXPECT_EQ(p.gain, 0.0);
    EXPECT_EQ(p.frequency, 2500.0);
    EXPECT_EQ(p.q, 10.0);
}

TEST(AutoListen, SuppressSecondBeginAndForeignEnd)
{
    MonoListener e;
    e.UpdateSampleRate(48000.0);
    e.SetTextBoxAsCurrentControl();
    const long a = Mono().gain[0][kListenLF], b = Mono().gain[0][kListenHF];
    e.BeginAutoListen(a);
    EXPECT_FALSE(e.listening);
    EXPECT_FALSE(e.suppressNextAutoListen);
    EXPECT_EQ(e.listenedControl, 999);
    e.BeginAutoListen(a);
    EXPECT_TRUE(e.listening);
    e.BeginAutoListen(b);
    e.EndAutoListen(b);
    EXPECT_TRUE(e.listening);
    EXPECT_EQ(e.listenedControl, a);
    e.EndAutoListen(a);
    EXPECT_FALSE(e.listening);
}

TEST(AutoListen, NonListeningControlsAndDisabledSwitch)
{
    MonoListener e;
    e.UpdateSampleRate(48000.0);
    const long shifter = 5;  // neither table lists it
    e.BeginAutoListen(shifter);
    EXPECT_FALSE(e.listening);
    EXPECT_EQ(e.listenedControl, shifter);
    EXPECT_TRUE(e.calls.empty());
    e.EndAutoListen(shifter);
    EXPECT_EQ(e.calls, (Calls{{false, shifter}}));

    e.autoListenEnabled = false;
    e.BeginAutoListen(Mono().gain[0][kListenLF]);
    EXPECT_FALSE(e.listening);
}

TEST(AutoListen, ListenStagePlaysSectionAlone)
{
    MonoListener e;
    e.UpdateSampleRate(96000.0);
    InstallBuffers(e, 64);
    e.bandSettings.mf.gain = 2.0;
    e.mfFilter->Update(filterParameters{0, 2.0, 1000.0, 1.0});
    e.bandSettings.lf.gain = 3.0;
    e.lfFilter->Update(filterParameters{0, 3.0, 100.0, 1.0});
    e.BeginAutoListen(Mono().gain[0][kListenMF]);

    CBiquad mf(96000.0, filterParameters{0, 2.0, 1000.0, 1.0});
    CZktovrinSignalProcessing noise;
    MonoBlock<double> b(64);
    for (size_t i = 0; i < 64; ++i)
        b.input[i] = Sine(1000.0, 96000.0, i);
    e.ProcessDoubles(b.in, b.out, 64);
    std::vector<double> w = b.input;
    for (double& v : w)
        noise.add_white_noise(&v);
    mf.FilterBuffer(w.data(), 64);
    for (size_t i = 0; i < 64; ++i)
        EXPECT_EQ(b.output[i], w[i]);
}

TEST(AutoListen, StereoLinkedTwinsPlayTheirOwnSections)
{
    StereoListener e;
    e.UpdateSampleRate(96000.0);
    InstallBuffers(e, 64);
    e.linkAll = true;
    const long lfQ = Stereo().q[0][kListenLF], lfQr = Stereo().q[1][kListenLF];
    for (int ch = 0; ch < 2; ++ch) {
        e.bandSettings[ch].lf.gain = 2.0;
        e.lfFilter[ch]->Update(filterParameters{0, 2.0, 100.0, 1.0});
    }
    e.BeginAutoListen(lfQ);
    EXPECT_EQ(e.calls, (Calls{{true, lfQ}, {true, lfQr}}));
    EXPECT_EQ(e.lfFilter[0]->GetParameters().gain, 4.0);
    EXPECT_EQ(e.lfFilter[1]->GetParameters().gain, 4.0);
    EXPECT_EQ(e.listenedControl, lfQ);
    StereoBlock<double> b(64);
    for (size_t i = 0; i < 64; ++i) {
        b.inL[i] = Sine(100.0, 96000.0, i);
        b.inR[i] = Sine(3000.0, 96000.0, i);
    }
    e.ProcessDoubles(b.in, b.out, 64);
    EXPECT_NE(b.outL, b.outR);  // no copy
    e.EndAutoListen(lfQ);
    EXPECT_EQ(e.lfFilter[0]->GetParameters().gain, 2.0);
    EXPECT_EQ(e.lfFilter[1]->GetParameters().gain, 2.0);
    EXPECT_EQ(e.calls.size(), 4u);
}

TEST(AutoListen, StereoUnlinkedCopiesListenedSide)
{
    for (int side = 0; side < 2; ++side) {
        StereoListener e;
        e.UpdateSampleRate(96000.0);
        InstallBuffers(e, 64);
        const long c = Stereo().q[side][kListenLF];
        e.bandSettings[side].lf.gain = 2.0;
        e.lfFilter[side]->Update(filterParameters{0, 2.0, 100.0, 1.0});
        e.BeginAutoListen(c);
        EXPECT_EQ(e.lfFilter[side]->GetParameters().gain, 4.0);
        EXPECT_TRUE(e.lfFilter[1 - side]->IsIdentity());
        // Levels of opposite sign per side: both outputs carry the grabbed side.
        StereoBlock<double> b(64);
        for (size_t i = 0; i < 64; ++i) {
            b.inL[i] = 0.1;
            b.inR[i] = -0.3;
        }
        e.ProcessDoubles(b.in, b.out, 64);
        EXPECT_EQ(b.outL, b.outR);
        const double grabbed = side == 0 ? 0.1 : -0.3;
        for (double v : b.outL)
            EXPECT_GT(v * grabbed, 0.0);
    }
}

TEST(AutoListen, StereoEqOffStillCopiesAndScales)
{
    StereoListener e;
    e.UpdateSampleRate(96000.0);
    InstallBuffers(e, 16);
    e.eqOn = false;
    e.bandSettings[1].mf.gain = 2.0;
    e.BeginAutoListen(Stereo().q[1][kListenMF]);
    EXPECT_EQ(e.listenGain, 0.5);
    StereoBlock<double> b(16);
    for (size_t i = 0; i < 16; ++i) {
        b.inL[i] = 0.1;
        b.inR[i] = 0.4;
    }
    e.ProcessDoubles(b.in, b.out, 16);
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_NEAR(b.outL[i], 0.2, 1e-12);
        EXPECT_EQ(b.outL[i], b.outR[i]);
    }
}
}  // namespace

namespace {
// A band whose section the host layer never tuned still gives finite output under the Q trick.
TEST(AutoListen, QTrickOnUntunedBandStaysFinite)
{
    MonoListener m;
    m.UpdateSampleRate(44100.0);
    InstallBuffers(m, 64);
    m.BeginAutoListen(Mono().q[0][kListenMF]);
    ASSERT_TRUE(m.listening);
    MonoBlock<float> b(64);
    for (size_t i = 0; i < 64; ++i)
        b.input[i] = static_cast<float>(Sine(1000.0, 44100.0, i));
    m.ProcessFloats(b.in, b.out, 64);
    for (float v : b.output)
        ASSERT_TRUE(std::isfinite(v));

    StereoListener s;
    s.UpdateSampleRate(44100.0);
    InstallBuffers(s, 64);
    s.BeginAutoListen(Stereo().q[1][kListenHMF]);
    StereoBlock<float> sb(64);
    sb.inL = b.input;
    sb.inR = b.input;
    s.ProcessFloats(sb.in, sb.out, 64);
    for (size_t i = 0; i < 64; ++i)
        ASSERT_TRUE(std::isfinite(sb.outL[i]) && std::isfinite(sb.outR[i]));
}
}  // namespace
