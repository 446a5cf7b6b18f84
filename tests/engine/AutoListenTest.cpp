/*
 * Tests the auto-listen behaviour of the mono and stereo engines. The listener subclasses record
 * each `DrawAutoListen` call and answer the host layer's target and link queries. The tests then
 * touch and release controls with `BeginAutoListen` and `EndAutoListen`, and change modes, the
 * enable switch and links along the way. They check the listening state, the listen gain, each
 * section's gain against its band record, the recorded editor calls, and rendered audio against an
 * engine that never listened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "EngineFixtures.h"

namespace {
using Calls = std::vector<std::pair<bool, long>>;

// The engines with a host layer's numbering (EngineFixtures.h) and its answers.
class MonoListener : public CZktovrin10SignalProcessing {
public:
    // Each entry is (on, control), in the order the engine told the editor.
    Calls calls;
    void DrawAutoListen(bool on, long control) override { calls.emplace_back(on, control); }
    ListenTarget ListenTargetOf(long control) override { return TestTargetOf(control); }
};

// Links every section when linkAll is set, as the host layers do.
class StereoListener : public CZktovrin20SignalProcessing {
public:
    Calls calls;
    bool linkAll = false;
    void DrawAutoListen(bool on, long control) override { calls.emplace_back(on, control); }
    ListenTarget ListenTargetOf(long control) override { return TestTargetOf(control); }
    // Answers the same status for every control, so one flag links or unlinks all sections at
    // once.
    uint8_t GetLinkStatus(long) override { return linkAll ? 1 : 0; }
    long GetLinkedControl(long control) override
    {
        // Maps a left-channel control to its right twin by adding `kRightOffset`, and a right
        // control back by subtracting it.
        return TestTargetOf(control).channel == 0 ? control + kRightOffset : control - kRightOffset;
    }
};

// Listen numbers for a band's Q, frequency and gain controls. `ch` defaults to the left (or only)
// channel.
long Q(Band band, int ch = 0) { return ListenNumber(ch, band, ListenKind::Q); }
long F(Band band, int ch = 0) { return ListenNumber(ch, band, ListenKind::Frequency); }
long G(Band band, int ch = 0) { return ListenNumber(ch, band, ListenKind::Gain); }

// A band's section at a peak of gain g.
template <typename Engine>
void Peak(Engine& e, int ch, Band band, double g, double f)
{
    // Q is set to 1.0 before frequency and gain, so every peak these tests build has the same
    // width.
    e.SetBand(ch, band, BandField::Q, 1.0);
    e.SetBand(ch, band, BandField::Frequency, f);
    e.SetBand(ch, band, BandField::Gain, g);
}

// Which kinds start a listen, per mode.
TEST(AutoListenModes, KindsPerMode)
{
    const long q = Q(Band::MF), f = F(Band::MF), g = G(Band::MF);
    // Rows are modes 0 to 6 and columns are Q, frequency and gain. The rows give Q, F, G, Q+F,
    // Q+G, F+G, then all three.
    const bool table[7][3] = {{true, false, false}, {false, true, false}, {false, false, true},
                              {true, true, false},  {true, false, true},  {false, true, true},
                              {true, true, true}};
    for (int mode = 0; mode < 7; ++mode) {
        const long controls[3] = {q, f, g};
        for (int k = 0; k < 3; ++k) {
            MonoListener e;
            e.UpdateSampleRate(48000.0);
            e.SetAutoListenMode(mode);
            e.BeginAutoListen(controls[k]);
            EXPECT_EQ(e.Listening(), table[mode][k]) << "mode " << mode << " kind " << k;
            EXPECT_EQ(e.calls.size(), table[mode][k] ? 1u : 0u);
            // The touched control is remembered even when the mode does not start a listen.
            EXPECT_EQ(e.ListenedControl(), controls[k]);
        }
    }
}

TEST(AutoListen, QTrickWithBoostingBand)
{
    MonoListener e;
    e.UpdateSampleRate(48000.0);
    e.SetAutoListenMode(0);
    Peak(e, 0, Band::LF, 2.0, 100.0);
    const long lfQ = Q(Band::LF);
    e.BeginAutoListen(F(Band::LF));  // mode 0 ignores frequency controls
    EXPECT_FALSE(e.Listening());
    e.BeginAutoListen(lfQ);
    EXPECT_TRUE(e.Listening());
    // With a band gain of 2.0, the section plays at 4.0 and the output is scaled by 0.5. The band
    // record keeps 2.0.
    EXPECT_EQ(e.ListenGain(), 0.5);
    EXPECT_EQ(e.BandParameters(0, Band::LF).gain, 4.0);
    EXPECT_EQ(e.Bands().lf.gain, 2.0);
    EXPECT_EQ(e.calls, (Calls{{true, lfQ}}));
    e.EndAutoListen(lfQ);
    EXPECT_FALSE(e.Listening());
    EXPECT_EQ(e.ListenGain(), 1.0);
    EXPECT_EQ(e.BandParameters(0, Band::LF).gain, 2.0);
    EXPECT_EQ(e.calls.back(), std::make_pair(false, lfQ));
    EXPECT_EQ(e.ListenedControl(), lfQ);
}

TEST(AutoListen, QTrickGainTable)
{
    struct Case { double bandGain; double sectionGain; double listenGain; };
    // For gains of one and above, the section plays at 4.0 and the listen gain is the band gain
    // over 4 (3.0 gives 0.75). A cut of 0.5 squares to 0.25 and needs no scaling.
    for (const Case& c : {Case{0.5, 0.25, 1.0}, Case{1.0, 4.0, 0.25}, Case{3.0, 4.0, 0.75}}) {
        MonoListener e;
        e.UpdateSampleRate(48000.0);
        e.SetBand(Band::HMF, BandField::Gain, c.bandGain);
        e.BeginAutoListen(Q(Band::HMF));
        EXPECT_EQ(e.BandParameters(0, Band::HMF).gain, c.sectionGain);
        EXPECT_EQ(e.ListenGain(), c.listenGain);
    }
}

TEST(AutoListen, FrequencyControlTunesListenFilter)
{
    MonoListener e;
    e.UpdateSampleRate(48000.0);
    e.SetBand(Band::MF, BandField::Frequency, 2500.0);
    e.BeginAutoListen(F(Band::MF));
    // A frequency touch gives a notch with 0 gain and Q 10 at the band's own frequency.
    const filterParameters p = e.ListenParameters();
    EXPECT_EQ(p.type, static_cast<int32_t>(SectionType::Notch));
    EXPECT_EQ(p.gain, 0.0);
    EXPECT_EQ(p.frequency, 2500.0);
    EXPECT_EQ(p.q, 10.0);
}

TEST(AutoListen, SuppressSecondBeginAndForeignEnd)
{
    MonoListener e;
    e.UpdateSampleRate(48000.0);
    // The first touch after this call is swallowed without listening. The remembered control keeps
    // its earlier value of 999, and the suppression is spent.
    e.SetTextBoxAsCurrentControl();
    const long a = G(Band::LF), b = G(Band::HF);
    e.BeginAutoListen(a);
    EXPECT_FALSE(e.Listening());
    EXPECT_FALSE(e.SuppressNextAutoListen());
    EXPECT_EQ(e.ListenedControl(), 999);
    e.BeginAutoListen(a);
    EXPECT_TRUE(e.Listening());
    // A second touch while `a` is held does not take over, and releasing `b` does not end `a`'s
    // listen.
    e.BeginAutoListen(b);
    e.EndAutoListen(b);
    EXPECT_TRUE(e.Listening());
    EXPECT_EQ(e.ListenedControl(), a);
    e.EndAutoListen(a);
    EXPECT_FALSE(e.Listening());
}

TEST(AutoListen, NonListeningControlsAndDisabledSwitch)
{
    MonoListener e;
    e.UpdateSampleRate(48000.0);
    // The shifters take no part, whatever a host layer answers for them.
    for (const long shifter : {5L, G(Band::BS), F(Band::PS)}) {
        e.BeginAutoListen(shifter);
        EXPECT_FALSE(e.Listening());
        EXPECT_EQ(e.ListenedControl(), shifter);
        EXPECT_TRUE(e.calls.empty());
        e.EndAutoListen(shifter);
        EXPECT_EQ(e.calls, (Calls{{false, shifter}}));
        e.calls.clear();
    }

    e.SetAutoListenEnabled(false);
    e.BeginAutoListen(G(Band::LF));
    EXPECT_FALSE(e.Listening());
}

// Every control that listens, on the left (or only) channel.
std::vector<long> ListeningControls()
{
    std::vector<long> controls;
    for (Band band : {Band::HP, Band::LF, Band::LMF, Band::MF, Band::HMF, Band::HF, Band::LP}) {
        controls.push_back(Q(band));
        controls.push_back(F(band));
        // Only bands whose filter is a section have a gain control that listens.
        if (LayoutOf(band).filter == BandFilter::Section)
            controls.push_back(G(band));
    }
    return controls;
}

// Every section of every channel away from neutral, the bands boosting and cutting.
template <typename Engine>
void SetSections(Engine& e, int channels)
{
    e.UpdateSampleRate(48000.0);
    e.InstallWorkBuffers(256);
    for (int ch = 0; ch < channels; ++ch) {
        e.SetBand(ch, Band::HP, BandField::Frequency, 80.0);
        e.SetBand(ch, Band::LP, BandField::Frequency, 9000.0);
        // Some bands boost and some cut, so a Q trick left behind by either branch shows in the
        // gains.
        Peak(e, ch, Band::LF, 2.0, 120.0);
        Peak(e, ch, Band::LMF, 0.5, 400.0);
        Peak(e, ch, Band::MF, 1.5, 1500.0);
        Peak(e, ch, Band::HMF, 0.7, 4000.0);
        Peak(e, ch, Band::HF, 3.0, 10000.0);
    }
}

// Two tones, the same on every channel, through one block.
template <typename Engine>
std::vector<std::vector<double>> RenderTones(Engine& e, int channels)
{
    // Always renders two channels of identical input: 700 Hz plus a 9000 Hz tone at 0.2 amplitude.
    // Only the first `channels` outputs are returned.
    std::vector<std::vector<double>> in(2, std::vector<double>(256)), out = in;
    for (size_t i = 0; i < 256; ++i)
        in[0][i] = in[1][i] = Sine(700.0, 48000.0, i) + Sine(9000.0, 48000.0, i, 0.2);
    double* ip[2] = {in[0].data(), in[1].data()};
    double* op[2] = {out[0].data(), out[1].data()};
    e.ProcessDoubles(ip, op, 256);
    out.resize(static_cast<size_t>(channels));
    return out;
}

// Each band's section plays its record's gain: no Q trick left behind.
template <typename Engine>
void ExpectRecordGains(Engine& e, int channels)
{
    for (int ch = 0; ch < channels; ++ch)
        for (Band band : {Band::LF, Band::LMF, Band::MF, Band::HMF, Band::HF})
            EXPECT_EQ(e.BandParameters(ch, band).gain, BandFieldValue(e.Bands(ch), band, BandField::Gain))
                << "channel " << ch;
}

// Switching auto-listen off while a control is held ends the listen at once, as the release
// would: the held section's gain comes back, the editor is told, and the sound is that of an
// engine that never listened. The release afterwards, with auto-listen off or on again,
// changes nothing; the next touch listens again. Every listening control, both engines.
TEST(AutoListen, SwitchingOffEndsAHeldListen)
{
    // `never` gets the same sections and the same off-and-on toggle, so the only difference
    // between the two engines is the listen that `held` had.
    auto check = [&](auto& held, auto& never, int channels, long c, const Calls& ends) {
        SCOPED_TRACE(c);
        SetSections(held, channels);
        SetSections(never, channels);
        held.BeginAutoListen(c);
        ASSERT_TRUE(held.Listening());
        held.calls.clear();
        held.SetAutoListenEnabled(false);
        EXPECT_FALSE(held.Listening());
        EXPECT_EQ(held.ListenGain(), 1.0);
        EXPECT_EQ(held.calls, ends);
        ExpectRecordGains(held, channels);
        held.EndAutoListen(c);
        held.SetAutoListenEnabled(true);
        // Releases with auto-listen off and then on both leave the calls unchanged, so an ended
        // listen is never ended twice.
        held.EndAutoListen(c);
        EXPECT_EQ(held.calls, ends);
        EXPECT_FALSE(held.Listening());
        never.SetAutoListenEnabled(false);
        never.SetAutoListenEnabled(true);
        EXPECT_EQ(RenderTones(held, channels), RenderTones(never, channels));
        held.BeginAutoListen(c);
        EXPECT_TRUE(held.Listening());
    };
    for (long c : ListeningControls()) {
        MonoListener held, never;
        check(held, never, 1, c, Calls{{false, c}});
        for (bool linked : {false, true}) {
            SCOPED_TRACE(linked ? "linked" : "unlinked");
            StereoListener sheld, snever;
            sheld.linkAll = snever.linkAll = linked;
            const long right = c + kRightOffset;
            // The touched control is on the right. When linked, the end is reported for the right
            // control first, then for its left twin.
            check(sheld, snever, 2, right, linked ? Calls{{false, right}, {false, c}} : Calls{{false, right}});
        }
    }
}

// A listen ends on every section it began on, whatever the links did while the control was
// held: unlinked meanwhile, the twin's section gets its gain back and the editor hears of its
// end too; linked meanwhile, the twin, which never listened, is left alone. Afterwards the
// engine sounds as one that never listened, with the links as they now are. Every listening
// control of either channel, ended by the release or by switching auto-listen off.
TEST(AutoListen, StereoListenEndsWhereItBegan)
{
    for (long left : ListeningControls()) {
        for (int side = 0; side < 2; ++side) {
            const long c = left + side * kRightOffset;
            const long twin = left + (1 - side) * kRightOffset;
            for (bool linkedAtTouch : {true, false}) {
                for (bool byRelease : {true, false}) {
                    // `linkedAtTouch` true means the links are dropped while the control is held,
                    // hence the label " unlinked".
                    SCOPED_TRACE(testing::Message() << c << (linkedAtTouch ? " unlinked" : " linked") << " while held, ended by "
                                                    << (byRelease ? "release" : "auto-listen off"));
                    StereoListener held, never;
                    SetSections(held, 2);
                    SetSections(never, 2);
                    held.linkAll = linkedAtTouch;
                    held.LinksChanged();
                    held.BeginAutoListen(c);
                    ASSERT_TRUE(held.Listening());
                    // The links flip after the touch, so the end must follow the links as they
                    // were at the touch, not as they are now.
                    held.linkAll = never.linkAll = !linkedAtTouch;
                    held.LinksChanged();
                    never.LinksChanged();
                    held.calls.clear();
                    if (byRelease) {
                        held.EndAutoListen(c);
                    } else {
                        held.SetAutoListenEnabled(false);
                        held.SetAutoListenEnabled(true);
                    }
                    EXPECT_FALSE(held.Listening());
                    // Linked at the touch, both twins listened, so both ends are reported, the
                    // touched control first.
                    EXPECT_EQ(held.calls, linkedAtTouch ? (Calls{{false, c}, {false, twin}}) : (Calls{{false, c}}));
                    ExpectRecordGains(held, 2);
                    EXPECT_EQ(RenderTones(held, 2), RenderTones(never, 2));
                }
            }
        }
    }
}

TEST(AutoListen, ListenStagePlaysSectionAlone)
{
    MonoListener e;
    e.UpdateSampleRate(96000.0);
    e.InstallWorkBuffers(64);
    Peak(e, 0, Band::MF, 2.0, 1000.0);
    Peak(e, 0, Band::LF, 3.0, 100.0);
    e.BeginAutoListen(G(Band::MF));

    // The expected output is the input plus white noise from a fresh engine, run through a lone MF
    // peak. Exact equality means the LF boost is not heard and the engine's noise matches a fresh
    // instance's.
    CBiquad mf(96000.0, SectionParameters(SectionType::Peak, 2.0, 1000.0, 1.0));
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
    e.InstallWorkBuffers(64);
    e.linkAll = true;
    const long lfQ = Q(Band::LF, 0), lfQr = Q(Band::LF, 1);
    for (int ch = 0; ch < 2; ++ch)
        Peak(e, ch, Band::LF, 2.0, 100.0);
    e.BeginAutoListen(lfQ);
    EXPECT_EQ(e.calls, (Calls{{true, lfQ}, {true, lfQr}}));
    EXPECT_EQ(e.BandParameters(0, Band::LF).gain, 4.0);
    EXPECT_EQ(e.BandParameters(1, Band::LF).gain, 4.0);
    EXPECT_EQ(e.ListenedControl(), lfQ);
    StereoBlock<double> b(64);
    for (size_t i = 0; i < 64; ++i) {
        b.inL[i] = Sine(100.0, 96000.0, i);
        b.inR[i] = Sine(3000.0, 96000.0, i);
    }
    e.ProcessDoubles(b.in, b.out, 64);
    // Linked twins each filter their own input, so the two outputs differ.
    EXPECT_NE(b.outL, b.outR);  // no copy
    e.EndAutoListen(lfQ);
    EXPECT_EQ(e.BandParameters(0, Band::LF).gain, 2.0);
    EXPECT_EQ(e.BandParameters(1, Band::LF).gain, 2.0);
    // Two begin calls and two end calls, one of each per twin.
    EXPECT_EQ(e.calls.size(), 4u);
}

TEST(AutoListen, StereoUnlinkedCopiesListenedSide)
{
    for (int side = 0; side < 2; ++side) {
        StereoListener e;
        e.UpdateSampleRate(96000.0);
        e.InstallWorkBuffers(64);
        const long c = Q(Band::LF, side);
        Peak(e, side, Band::LF, 2.0, 100.0);
        e.BeginAutoListen(c);
        EXPECT_EQ(e.BandParameters(side, Band::LF).gain, 4.0);
        // The unlinked twin keeps a gain of 1.0, the section's identity.
        EXPECT_EQ(e.BandParameters(1 - side, Band::LF).gain, 1.0);  // untouched: the identity
        // Levels of opposite sign per side: both outputs carry the grabbed side.
        StereoBlock<double> b(64);
        for (size_t i = 0; i < 64; ++i) {
            b.inL[i] = 0.1;
            b.inR[i] = -0.3;
        }
        e.ProcessDoubles(b.in, b.out, 64);
        // Both outputs carry the listened side. The sign test shows which input was copied: 0.1
        // from the left, -0.3 from the right.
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
    e.InstallWorkBuffers(16);
    e.SetEqOn(false);
    e.SetBand(1, Band::MF, BandField::Gain, 2.0);
    e.BeginAutoListen(Q(Band::MF, 1));
    // Right MF gain 2.0 gives a listen gain of 0.5, so the right input of 0.4 comes out as 0.2 on
    // both sides even with the EQ off.
    EXPECT_EQ(e.ListenGain(), 0.5);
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
    m.InstallWorkBuffers(64);
    // No band was set, so the Q trick runs on the untouched defaults, through the float path of
    // both engines.
    m.BeginAutoListen(Q(Band::MF));
    ASSERT_TRUE(m.Listening());
    MonoBlock<float> b(64);
    for (size_t i = 0; i < 64; ++i)
        b.input[i] = static_cast<float>(Sine(1000.0, 44100.0, i));
    m.ProcessFloats(b.in, b.out, 64);
    for (float v : b.output)
        ASSERT_TRUE(std::isfinite(v));

    StereoListener s;
    s.UpdateSampleRate(44100.0);
    s.InstallWorkBuffers(64);
    s.BeginAutoListen(Q(Band::HMF, 1));
    StereoBlock<float> sb(64);
    sb.inL = b.input;
    sb.inR = b.input;
    s.ProcessFloats(sb.in, sb.out, 64);
    for (size_t i = 0; i < 64; ++i)
        ASSERT_TRUE(std::isfinite(sb.outL[i]) && std::isfinite(sb.outR[i]));
}
}  // namespace
