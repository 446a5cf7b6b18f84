// The stereo effect's links, Link All, the editor's right-hand link buttons, solo, and
// auto-listen started by the effect's beginEdit; the mono effect's edit hooks.

#include "VstTestBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

double MaxDiff(const std::vector<float>& a, const std::vector<float>& b)
{
    double d = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::fabs(static_cast<double>(a[i]) - static_cast<double>(b[i])));
    return d;
}

constexpr double kRate = 44100.0;
constexpr int32_t kBlock = 512;

class StereoLinks : public ::testing::Test {
protected:
    VstTestBundle b{ZK_VST_STEREO_BUNDLE, kRate, kBlock};

    // Every link parameter off, then left and right sections set apart.
    void Unlink() { b.setParameter(5, 0.0f); }
};

}  // namespace

TEST_F(StereoLinks, LinkedChangeMovesTheTwinBothWays)
{
    b.setParameter(26, 0.3f);
    EXPECT_EQ(b.getParameter(58), b.getParameter(26));
    b.setParameter(58, 0.6f);
    EXPECT_EQ(b.getParameter(26), b.getParameter(58));
    b.setParameter(17, 0.25f);
    EXPECT_EQ(b.getParameter(19), b.getParameter(17));
    // Unlinked sections move alone; other sections stay linked.
    b.setParameter(8, 0.0f);
    b.setParameter(26, 0.1f);
    EXPECT_NE(b.getParameter(58), b.getParameter(26));
    b.setParameter(29, 0.2f);
    EXPECT_EQ(b.getParameter(61), b.getParameter(29));
}

TEST_F(StereoLinks, LinkParameterCopiesLeftToRightOnlyAtOne)
{
    Unlink();
    const float left[4] = {0.7f, 0.2f, 0.8f, 0.0f};   // LF Q, frequency, gain, on
    const int32_t leftIdx[4] = {28, 29, 30, 31};
    for (int k = 0; k < 4; ++k) {
        b.setParameter(leftIdx[k], left[k]);
        EXPECT_NE(b.getParameter(leftIdx[k] + 32), b.getParameter(leftIdx[k])) << k;
    }
    b.setParameter(9, 0.5f);   // not exactly 1.0: unlinks, copies nothing
    EXPECT_EQ(b.getParameter(9), 0.0f);
    EXPECT_NE(b.getParameter(61), b.getParameter(29));
    b.setParameter(9, 1.0f);
    EXPECT_EQ(b.getParameter(9), 1.0f);
    EXPECT_EQ(b.label(9), "on");
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(b.getParameter(leftIdx[k] + 32), b.getParameter(leftIdx[k])) << k;
    // The editor's right-hand LF button reads as the link.
    EXPECT_EQ(b.editorSide()->getParameter(94), 1.0f);
    // Link All stays as it was: only parameter 5 writes it.
    EXPECT_EQ(b.getParameter(5), 0.0f);
}

TEST_F(StereoLinks, LinkAllLinksAndCopiesEverySectionAndUnlinksWithoutChanges)
{
    b.setParameter(34, 0.8f);
    std::vector<float> before;
    for (int32_t i = 17; i <= 88; ++i)
        before.push_back(b.getParameter(i));
    Unlink();
    for (int32_t i = 17; i <= 88; ++i)
        EXPECT_EQ(b.getParameter(i), before[static_cast<size_t>(i - 17)]) << i;
    for (int32_t i = 5; i <= 16; ++i)
        EXPECT_EQ(b.getParameter(i), 0.0f) << i;
    b.setParameter(17, 0.3f);
    b.setParameter(19, 0.9f);
    b.setParameter(55, 0.1f);
    b.setParameter(87, 0.6f);
    b.setParameter(58, 0.4f);
    EXPECT_NEAR(b.getParameter(17), 0.3f, 1e-6f);
    EXPECT_NEAR(b.getParameter(19), 0.9f, 1e-6f);
    b.setParameter(5, 1.0f);
    for (int32_t i = 5; i <= 16; ++i)
        EXPECT_EQ(b.getParameter(i), 1.0f) << i;
    EXPECT_EQ(b.getParameter(19), b.getParameter(17));
    EXPECT_EQ(b.getParameter(87), b.getParameter(55));
    EXPECT_EQ(b.getParameter(58), b.getParameter(26));
    EXPECT_EQ(b.getParameter(58), 0.0f);   // the left HP frequency won
    EXPECT_NEAR(b.getParameter(17), 0.3f, 1e-6f);
}

// The right-hand buttons 91..101 come only from the editor; they copy right to left.
TEST_F(StereoLinks, RightHandButtonCopiesRightToLeft)
{
    Unlink();
    b.setParameter(83, 0.9f);   // BS R frequency, gain, on
    b.setParameter(84, 0.2f);
    b.setParameter(85, 0.0f);
    AudioEffect* editor = b.editorSide();
    editor->setParameter(100, 1.0f);
    EXPECT_EQ(b.getParameter(15), 1.0f);
    EXPECT_EQ(editor->getParameter(100), 1.0f);
    EXPECT_EQ(b.getParameter(51), b.getParameter(83));
    EXPECT_EQ(b.getParameter(52), b.getParameter(84));
    EXPECT_EQ(b.getParameter(53), 0.0f);
    EXPECT_NEAR(b.getParameter(83), 0.9f, 1e-6f);
    editor->setParameter(100, 0.0f);
    EXPECT_EQ(b.getParameter(15), 0.0f);
    // Gain in and out through their buttons 91 and 92.
    b.setParameter(17, 0.1f);
    b.setParameter(19, 0.8f);
    editor->setParameter(91, 1.0f);
    EXPECT_EQ(b.getParameter(17), b.getParameter(19));
    EXPECT_EQ(b.getParameter(6), 1.0f);
    // Indices the host never sees read 0 or as their link parameter.
    for (int32_t tag = 91; tag <= 101; ++tag)
        EXPECT_EQ(editor->getParameter(tag), b.getParameter(tag - 85)) << tag;
    EXPECT_EQ(editor->getParameter(90), 0.0f);
    EXPECT_EQ(editor->getParameter(102), 0.0f);
    EXPECT_EQ(editor->getParameter(-1), 0.0f);
}

// Turning a side on replaces the other side's solo; turning a side off clears only its own.
TEST_F(StereoLinks, SoloModes)
{
    const struct {
        int32_t index;
        float value;
        float soloL, soloR;
    } steps[] = {
        {0, 1.0f, 1.0f, 0.0f}, {1, 1.0f, 0.0f, 1.0f}, {0, 0.0f, 0.0f, 1.0f}, {0, 0.5f, 1.0f, 0.0f},
        {1, 0.0f, 1.0f, 0.0f}, {0, 0.0f, 0.0f, 0.0f}, {1, 0.0f, 0.0f, 0.0f},
    };
    int step = 0;
    for (const auto& s : steps) {
        b.setParameter(s.index, s.value);
        EXPECT_EQ(b.getParameter(0), s.soloL) << step;
        EXPECT_EQ(b.getParameter(1), s.soloR) << step;
        EXPECT_EQ(b.label(0), s.soloL != 0.0f ? "on" : "off") << step;
        ++step;
    }

    // Solo left plays the left channel on both outputs.
    b.resume();
    VstTestBundle::Channels in = Sine(2, 2048, 1000.0, kRate, 0.5);
    for (float& x : in[1])
        x *= 0.25f;
    b.setParameter(0, 1.0f);
    const auto out = b.process(in);
    EXPECT_EQ(out[0], out[1]);
    EXPECT_NEAR(Peak(out[0], 512), 0.5, 0.05);
}

// A host restores a saved set by setting parameters 0..89 in index order, so Solo R's off comes
// after Solo L's on. Each solo state, restored over each other one, reads and renders as it
// did live.
TEST(VstSolo, RestoreInIndexOrderKeepsTheSolo)
{
    VstTestBundle::Channels in = Sine(2, 2048, 1000.0, kRate, 0.5);
    for (float& x : in[1])
        x *= 0.25f;
    const char* const states[] = {"no solo", "solo left", "solo right"};
    for (int saved = 0; saved < 3; ++saved) {
        VstTestBundle live(ZK_VST_STEREO_BUNDLE, kRate, kBlock);
        live.resume();
        live.setParameter(7, 0.0f);    // output gains unlinked and apart
        live.setParameter(20, 0.3f);
        if (saved != 0)
            live.setParameter(saved - 1, 1.0f);
        ASSERT_EQ(live.e()->numParams, 90);
        std::vector<float> values;
        for (int32_t i = 0; i < live.e()->numParams; ++i)
            values.push_back(live.getParameter(i));
        const VstTestBundle::Channels played = live.process(in);
        EXPECT_EQ(played[0] == played[1], saved != 0) << states[saved];

        for (int before = 0; before < 3; ++before) {
            SCOPED_TRACE(std::string(states[saved]) + " restored over " + states[before]);
            VstTestBundle restored(ZK_VST_STEREO_BUNDLE, kRate, kBlock);
            restored.resume();
            if (before != 0)
                restored.setParameter(before - 1, 1.0f);
            for (int32_t i = 0; i < restored.e()->numParams; ++i)
                restored.setParameter(i, values[static_cast<size_t>(i)]);
            for (int32_t i = 0; i < restored.e()->numParams; ++i)
                EXPECT_EQ(restored.getParameter(i), values[static_cast<size_t>(i)]) << i;
            EXPECT_TRUE(restored.process(in) == played);
        }
    }
}

// A boosted band reaches the engine on both linked channels.
TEST_F(StereoLinks, SettingsReachTheAudio)
{
    b.resume();
    const float f = static_cast<float>(std::log(1000.0 / 20.0) / std::log(1300.0));   // MF at 1 kHz
    b.setParameter(37, f);
    b.setParameter(38, 1.0f);   // +12 dB
    const auto out = b.process(Sine(2, 8192, 1000.0, kRate, 0.1));
    for (int c = 0; c < 2; ++c)
        EXPECT_NEAR(20.0 * std::log10(Peak(out[c], 4096) / 0.1), 12.0, 0.3) << c;
    EXPECT_LT(MaxDiff(out[0], out[1]), 1e-9);
}

// beginEdit starts auto-listen at once, before the host hears of the edit; a linked section
// listens on both channels, and a change of the listened control's twin retunes the twin's
// listen filter.
TEST_F(StereoLinks, AutoListenFollowsTheListenedFrequencyAndItsTwin)
{
    b.resume();
    b.setParameter(30, 0.9f);   // LF gain, linked
    AudioEffect* editor = b.editorSide();
    EXPECT_TRUE(editor->beginEdit(29));
    ASSERT_FALSE(b.hostLog().empty());
    EXPECT_EQ(b.hostLog().back(), "beginEdit 29");
    const VstTestBundle::Channels in = Sine(2, 4096, 300.0, kRate, 0.2);
    auto out = b.process(in);
    EXPECT_LT(MaxDiff(out[0], out[1]), 1e-9);
    // The twin's change, mirrored to the listened control: both listen filters move.
    b.setParameter(61, 0.6f);
    out = b.process(in);
    EXPECT_GT(Peak(out[0], 2048), 0.01);
    EXPECT_LT(MaxDiff(out[0], out[1]), 1e-9);
    EXPECT_TRUE(editor->endEdit(29));
    EXPECT_EQ(b.hostLog().back(), "endEdit 29");
}

// The listened side goes to both outputs only while its section is unlinked; a link switched
// during the listen is heard from the next block on.
TEST_F(StereoLinks, ListenCopyFollowsTheLinkDuringTheListen)
{
    b.resume();
    Unlink();
    b.setParameter(30, 0.9f);   // left LF gain
    b.setParameter(62, 0.2f);   // right LF gain, another
    AudioEffect* editor = b.editorSide();
    EXPECT_TRUE(editor->beginEdit(30));
    VstTestBundle::Channels in = Sine(2, 2048, 300.0, kRate, 0.2);
    for (float& x : in[1])
        x *= 0.5f;
    const auto copied = b.process(in);
    EXPECT_LT(MaxDiff(copied[0], copied[1]), 1e-9) << "unlinked: the left side on both";
    b.setParameter(9, 1.0f);    // link LF (copies left to right)
    const auto linked = b.process(in);
    EXPECT_GT(MaxDiff(linked[0], linked[1]), 1e-3) << "linked: each side plays its own";
    b.setParameter(9, 0.0f);
    const auto unlinked = b.process(in);
    EXPECT_LT(MaxDiff(unlinked[0], unlinked[1]), 1e-9);
    EXPECT_TRUE(editor->endEdit(30));
}

TEST(VstAutoListen, ChangeOfAnotherFrequencyRetunesNothing)
{
    const VstTestBundle::Channels in = Sine(2, 4096, 300.0, kRate, 0.2);
    VstTestBundle::Channels outputs[2];
    for (int run = 0; run < 2; ++run) {
        VstTestBundle b(ZK_VST_STEREO_BUNDLE, kRate, kBlock);
        b.resume();
        b.setParameter(30, 0.9f);
        b.editorSide()->beginEdit(29);
        if (run == 1)
            b.setParameter(33, 0.9f);   // LMF frequency, while LF frequency is listened
        outputs[run] = b.process(in);
    }
    EXPECT_EQ(outputs[0], outputs[1]);
}

// Listening plays only the band-pass at the listened frequency; switched off, auto-listen
// leaves the chain alone.
TEST(VstAutoListen, ListeningAndItsSwitch)
{
    const VstTestBundle::Channels in = Sine(1, 8192, 5000.0, kRate, 0.2);
    double peaks[2];
    for (int enabled = 0; enabled < 2; ++enabled) {
        VstTestBundle b(ZK_VST_MONO_BUNDLE, kRate, kBlock);
        b.resume();
        b.setParameter(0, enabled ? 1.0f : 0.0f);
        b.setParameter(10, 0.0f);   // LF at 20 Hz, far from the 5 kHz input
        b.editorSide()->beginEdit(10);
        peaks[enabled] = Peak(b.process(in)[0], 4096);
        b.editorSide()->endEdit(10);
    }
    EXPECT_NEAR(peaks[0], 0.2, 0.01);   // no listening: the input passes
    EXPECT_LT(peaks[1], 0.02);          // listening at 20 Hz: 5 kHz is gone
}

// Auto-listen switched off while a control is held ends the listen at once, as its release
// would: touch, off, release sounds as off alone, bit for bit; so does switching it on again
// after the release, or before it. A control of every listening kind, both effects.
TEST(VstAutoListen, SwitchingOffEndsAHeldListen)
{
    const struct {
        const char* path;
        int32_t autoOn;
        int32_t control;
        const char* kind;
    } cases[] = {
        {ZK_VST_MONO_BUNDLE, 0, 6, "HP Q"},        {ZK_VST_MONO_BUNDLE, 0, 7, "HP frequency"},
        {ZK_VST_MONO_BUNDLE, 0, 9, "LF Q"},        {ZK_VST_MONO_BUNDLE, 0, 15, "LMF gain"},
        {ZK_VST_MONO_BUNDLE, 0, 22, "HMF frequency"}, {ZK_VST_MONO_BUNDLE, 0, 30, "LP frequency"},
        {ZK_VST_STEREO_BUNDLE, 2, 48, "LP L Q"},   {ZK_VST_STEREO_BUNDLE, 2, 37, "MF L frequency"},
        {ZK_VST_STEREO_BUNDLE, 2, 68, "MF R Q"},   {ZK_VST_STEREO_BUNDLE, 2, 78, "HF R gain"},
        {ZK_VST_STEREO_BUNDLE, 2, 58, "HP R frequency"},
    };
    for (const auto& c : cases) {
        // When auto-listen is switched on again: never, after the release, before it.
        for (int onAgain : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(onAgain));
            VstTestBundle::Channels out[2];
            for (int touched = 0; touched < 2; ++touched) {
                VstTestBundle b(c.path, kRate, kBlock);
                b.resume();
                const int32_t first = b.channels() == 2 ? 25 : 6;
                // Every band of the left (or only) channel away from neutral, linked to the right.
                for (int32_t i = first; i < first + 26; ++i)
                    b.setParameter(i, 0.3f + 0.02f * static_cast<float>(i - first));
                if (touched)
                    b.editorSide()->beginEdit(c.control);
                b.setParameter(c.autoOn, 0.0f);
                if (onAgain == 2)
                    b.setParameter(c.autoOn, 1.0f);
                if (touched)
                    b.editorSide()->endEdit(c.control);
                if (onAgain == 1)
                    b.setParameter(c.autoOn, 1.0f);
                out[touched] = b.process(Sine(b.channels(), 4096, 700.0, kRate, 0.3));
            }
            EXPECT_EQ(out[1], out[0]);
        }
    }
}

// A listen ends on every section it began on, whatever the links did meanwhile: the LMF Q of
// either channel held with LMF linked, the link taken away while it is held (by the link
// parameter, the editor's right-hand button or Link All), then released. What plays is what a
// fresh effect given the same read-back values plays, bit for bit, through suspend and resume.
TEST(VstAutoListen, AListenEndsWhereItBeganWhateverTheLinksDid)
{
    struct Unlink {
        int32_t index;
        bool editorOnly;   // a right-hand button: the editor's tag, not a host parameter
        const char* name;
    };
    const Unlink unlinks[] = {{10, false, "Link LMF"}, {95, true, "right-hand LMF button"}, {5, false, "Link All"}};
    // Noise on both channels alike.
    VstTestBundle::Channels in(2, std::vector<float>(8192));
    uint32_t seed = 5;
    for (size_t i = 0; i < in[0].size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        in[0][i] = in[1][i] = 0.25f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    for (int32_t held : {32, 64}) {   // LMF L Q, LMF R Q
        for (const Unlink& u : unlinks) {
            SCOPED_TRACE(testing::Message() << "held " << held << ", " << u.name << " off");
            VstTestBundle b(ZK_VST_STEREO_BUNDLE, kRate, kBlock);
            b.resume();
            b.setParameter(34, 0.8f);   // LMF L gain, the right follows
            ASSERT_TRUE(b.editorSide()->beginEdit(held));
            if (u.editorOnly)
                b.editorSide()->setParameter(u.index, 0.0f);
            else
                b.setParameter(u.index, 0.0f);
            b.editorSide()->endEdit(held);

            VstTestBundle fresh(ZK_VST_STEREO_BUNDLE, kRate, kBlock);
            fresh.resume();
            for (int32_t i = 5; i < 89; ++i)
                fresh.setParameter(i, b.getParameter(i));
            for (int32_t i = 0; i < 89; ++i)
                ASSERT_EQ(fresh.getParameter(i), b.getParameter(i)) << i;
            for (int pass = 0; pass < 2; ++pass) {
                const VstTestBundle::Channels out = b.process(in), want = fresh.process(in);
                EXPECT_EQ(out, want) << "max |diff| " << std::max(MaxDiff(out[0], want[0]), MaxDiff(out[1], want[1]));
                b.suspend();
                b.resume();
                fresh.suspend();
                fresh.resume();
            }
        }
    }
}

TEST(VstMonoProcessing, PhaseReverseInvertsTheOutput)
{
    const VstTestBundle::Channels in = Sine(1, 2048, 440.0, kRate, 0.3);
    VstTestBundle::Channels out[2];
    for (int phase = 0; phase < 2; ++phase) {
        VstTestBundle b(ZK_VST_MONO_BUNDLE, kRate, kBlock);
        b.resume();
        b.setParameter(5, static_cast<float>(phase));
        out[phase] = b.processInBlocks(in, kBlock);
    }
    for (size_t i = 0; i < in[0].size(); ++i)
        ASSERT_NEAR(out[1][0][i], -out[0][0][i], 1e-6) << i;
    EXPECT_GT(Peak(out[0][0], 512), 0.25);
}
