#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "DaeTestSupport.h"
#include "MuShTestSupport.h"
#include "ParameterLaws.h"
#include "StereoLinks.h"

namespace {

using Engine = CZktovrin20SignalProcessing;

// Every control of a section but the link switches, left and right.
std::vector<std::pair<int32_t, int32_t>> SectionPairs()
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const LinkSection& s : GetStereoLinks().sections)
        for (std::size_t i = 0; i < s.left.size(); ++i)
            pairs.emplace_back(s.left[i], s.right[i]);
    return pairs;
}

// Sets every section control (left and right) to a value of its own kind.
void Scatter(CZktovrin20ProcessRTAS& p, unsigned seed)
{
    std::mt19937 random(seed);
    for (const auto& pair : SectionPairs()) {
        for (int32_t index : {pair.first, pair.second}) {
            const ControlRow& row = *ControlRowAt(StereoControlList(), index);
            const int32_t value = IsContinuousClass(row.kind)
                                      ? static_cast<int32_t>(random())
                                      : (random() & 1 ? kOn : kOff);
            p.UpdateControlValue(index, value);
        }
    }
}

std::vector<int32_t> Values(CProcess& p)
{
    std::vector<int32_t> values;
    for (int32_t i = 1; i <= p.GetNumControls(); ++i)
        values.push_back(ValueOf(p, i));
    return values;
}

void ExpectAllLinkSwitches(CProcess& p, int32_t value)
{
    for (int32_t s : GetStereoLinks().linkSwitches)
        EXPECT_EQ(ValueOf(p, s), value) << s;
}

// A process whose start-up applies every stored control in index order, as the processes on
// the DSP cards do.
struct StartingProcess : CZktovrin20ProcessRTAS {
    using CZktovrin20Process::ApplyEveryControl;
};

// Turning a side on replaces the other side's solo; turning a side off clears only its own,
// and applying a stored switch again (a touch, a start-up) never clears the other side's solo.
TEST(StereoProcess, SoloSwitchesExcludeEachOther)
{
    auto p = NewStereo();
    const struct {
        int32_t index;
        int32_t value;
        int32_t mode;
    } steps[] = {
        {3, kOn, 2},  {2, kOn, 1},  {3, kOff, 1}, {3, kOn, 2},
        {2, kOff, 2}, {3, kOff, 0}, {2, kOff, 0},
    };
    int step = 0;
    for (const auto& s : steps) {
        p->UpdateControlValue(s.index, s.value);
        EXPECT_EQ(p->SoloMode(), s.mode) << step;
        EXPECT_EQ(ValueOf(*p, 2), s.mode == 1 ? kOn : kOff) << step;
        EXPECT_EQ(ValueOf(*p, 3), s.mode == 2 ? kOn : kOff) << step;
        ++step;
    }

    p->UpdateControlValue(2, kOn);
    p->ControlTouched(3, 1);
    p->ControlTouched(3, 0);
    EXPECT_EQ(p->SoloMode(), 1);

    for (int32_t side : {2, 3}) {
        CProcess::SetHostSampleRate(44100);
        StartingProcess q;
        q.Initialize();
        q.UpdateControlValue(side, kOn);
        q.SetSoloSwitch(side - 1, false);
        q.ApplyEveryControl();
        EXPECT_EQ(q.SoloMode(), side - 1);
    }
}

TEST(StereoProcess, LinkAllCopiesLeftToRightAndSetsEverySwitch)
{
    auto p = NewStereo();
    p->UpdateControlValue(6, kOff);
    ExpectAllLinkSwitches(*p, kOff);
    Scatter(*p, 1);
    const std::vector<int32_t> scattered = Values(*p);

    p->UpdateControlValue(6, kOn);
    for (const auto& pair : SectionPairs()) {
        EXPECT_EQ(ValueOf(*p, pair.first), scattered[static_cast<std::size_t>(pair.first - 1)]);
        EXPECT_EQ(ValueOf(*p, pair.second), ValueOf(*p, pair.first)) << pair.second;
    }
    ExpectAllLinkSwitches(*p, kOn);
    EXPECT_EQ(p->Bands(1).mf.frequency, p->Bands(0).mf.frequency);
    EXPECT_EQ(p->OutputGain(1), p->OutputGain(0));

    const std::vector<int32_t> linked = Values(*p);
    p->UpdateControlValue(6, kOff);
    ExpectAllLinkSwitches(*p, kOff);
    for (const auto& pair : SectionPairs())
        EXPECT_EQ(ValueOf(*p, pair.second), linked[static_cast<std::size_t>(pair.second - 1)]);
}

TEST(StereoProcess, LinkSwitchCopiesItsSideAndMirrors)
{
    for (bool fromRight : {false, true}) {
        SCOPED_TRACE(fromRight ? "right switch" : "left switch");
        auto p = NewStereo();
        p->UpdateControlValue(6, kOff);
        Scatter(*p, 2);
        const std::vector<int32_t> scattered = Values(*p);
        const int32_t linkSwitch = fromRight ? 68 : 23;  // HP
        p->UpdateControlValue(linkSwitch, kOn);
        EXPECT_EQ(ValueOf(*p, 23), kOn);
        EXPECT_EQ(ValueOf(*p, 68), kOn);
        EXPECT_EQ(ValueOf(*p, 6), kOn);  // one link on shows Link All on
        for (const int32_t left : {20, 21, 22, 24}) {
            const int32_t source = fromRight ? left + 45 : left;
            EXPECT_EQ(ValueOf(*p, left), scattered[static_cast<std::size_t>(source - 1)]);
            EXPECT_EQ(ValueOf(*p, left + 45), scattered[static_cast<std::size_t>(source - 1)]);
        }
        // Other sections stay as they were.
        EXPECT_EQ(ValueOf(*p, 72), scattered[71]);
        EXPECT_NE(ValueOf(*p, 72), ValueOf(*p, 27));
    }
}

TEST(StereoProcess, LinkAllFollowsTheLastLinkSwitch)
{
    auto p = NewStereo();
    p->UpdateControlValue(6, kOff);
    p->UpdateControlValue(34, kOn);   // LMF
    p->UpdateControlValue(104, kOn);  // BS, from the right
    EXPECT_EQ(ValueOf(*p, 6), kOn);
    p->UpdateControlValue(79, kOff);  // LMF off from the right; BS still on
    EXPECT_EQ(ValueOf(*p, 34), kOff);
    EXPECT_EQ(ValueOf(*p, 6), kOn);
    p->UpdateControlValue(59, kOff);  // BS off: none left
    EXPECT_EQ(ValueOf(*p, 104), kOff);
    EXPECT_EQ(ValueOf(*p, 6), kOff);
}

TEST(StereoProcess, LinkedControlsMoveTogetherBothWays)
{
    auto p = NewStereo();  // every link starts on
    p->UpdateControlValue(32, Host(0.2));
    EXPECT_EQ(ValueOf(*p, 77), Host(0.2));
    EXPECT_EQ(p->Bands(1).lmf.frequency, p->Bands(0).lmf.frequency);
    p->UpdateControlValue(77, Host(0.6));
    EXPECT_EQ(ValueOf(*p, 32), Host(0.6));
    p->UpdateControlValue(12, Host(0.3));  // right input gain
    EXPECT_EQ(p->InputGain(0), InOutGain(LongControlToDouble(Host(0.3))));

    p->UpdateControlValue(34, kOff);  // LMF unlinked
    p->UpdateControlValue(32, Host(0.1));
    EXPECT_EQ(ValueOf(*p, 77), Host(0.6));
}

// A linked Q is forwarded to its twin as a plain value: the twin's type switch does not follow,
// and a type switch has no twin.
TEST(StereoProcess, LinkedHighPassQAndTypeSwitches)
{
    auto p = NewStereo();
    p->UpdateControlValue(20, 100);  // notch range
    EXPECT_EQ(ValueOf(*p, 65), 100);
    EXPECT_EQ(ValueOf(*p, 21), kOff);
    EXPECT_EQ(ValueOf(*p, 66), kOn);
    p->UpdateControlValue(20, Host(0.9));
    p->UpdateControlValue(21, kOff);
    EXPECT_EQ(ValueOf(*p, 20), 0);
    EXPECT_EQ(ValueOf(*p, 65), Host(0.9));
    EXPECT_EQ(p->lastHpQR, 858993459);  // the right coupling never ran
    EXPECT_EQ(p->lastHpQL, Host(0.9));
}

// Each channel's Q and type switch are coupled on that channel, with its own remembered Q.
TEST(StereoProcess, CouplingsPerChannel)
{
    auto p = NewStereo();
    p->UpdateControlValue(6, kOff);
    p->UpdateControlValue(70, -2073049851);  // right LF Q: lowest peak Q
    EXPECT_EQ(ValueOf(*p, 71), kOn);
    EXPECT_EQ(p->lastLfQR, -2073049851);
    EXPECT_EQ(ValueOf(*p, 26), kOff);
    p->UpdateControlValue(71, kOff);
    EXPECT_EQ(ValueOf(*p, 70), kOff);
    EXPECT_EQ(p->BandParameters(1, Band::LF).type, 1);
    p->UpdateControlValue(71, kOn);
    EXPECT_EQ(ValueOf(*p, 70), -2073049851);
    p->UpdateControlValue(98, kOff);  // right LP: notch
    EXPECT_EQ(ValueOf(*p, 97), 0);
    EXPECT_EQ(p->Bands(1).lp.q, 15.0);
    EXPECT_EQ(p->Bands(0).lp.q, 112.0);
    p->UpdateControlValue(52, 200000000);  // left LP Q just in the kept range
    EXPECT_EQ(ValueOf(*p, 53), kOn);
    EXPECT_EQ(p->lastLpQL, 200000000);
    EXPECT_EQ(p->lastLpQR, 858993459);
}

TEST(StereoProcess, LinkStatusAndTwins)
{
    auto p = NewStereo();
    p->UpdateControlValue(6, kOff);
    for (int32_t s : GetStereoLinks().linkSwitches)
        EXPECT_EQ(p->GetLinkStatus(s), 1);
    for (int32_t i : {71, 72, 26, 12, 8})
        EXPECT_EQ(p->GetLinkStatus(i), 0) << i;
    p->UpdateControlValue(74, kOn);  // LF, from the right
    for (int32_t i : {25, 26, 27, 28, 30, 70, 71, 72, 73, 75})
        EXPECT_EQ(p->GetLinkStatus(i), 1) << i;
    for (int32_t i : {0, 1, 2, 6, 16, 18, 31, 110, 111, -1, 100000})
        EXPECT_EQ(p->GetLinkStatus(i), 0) << i;
    EXPECT_EQ(p->GetLinkedControl(72), 27);
    EXPECT_EQ(p->GetLinkedControl(71), 0);
    EXPECT_EQ(p->GetLinkedControl(13), 9);
    EXPECT_EQ(p->GetLinkedControl(100000), 0);
}

// A grabbed control of a linked section is listened on both channels.
TEST(StereoProcess, AutoListenCoversTheLinkedTwin)
{
    for (bool linked : {true, false}) {
        auto p = NewStereo();
        p->UpdateControlValue(29, linked ? kOn : kOff);  // LF link
        p->ControlTouched(25, 1);                       // LF left Q
        EXPECT_EQ(p->BandParameters(0, Band::LF).gain, 4.0);
        EXPECT_EQ(p->BandParameters(1, Band::LF).gain, linked ? 4.0 : 1.0);
        // Turning the held Q (forwarded to the twin when linked) keeps both raised.
        p->UpdateControlValue(25, Host(0.6));
        EXPECT_EQ(p->BandParameters(0, Band::LF).gain, 4.0);
        EXPECT_EQ(p->BandParameters(1, Band::LF).gain, linked ? 4.0 : 1.0);
        p->ControlTouched(25, 0);
        EXPECT_EQ(p->BandParameters(0, Band::LF).gain, 1.0);
        EXPECT_EQ(p->BandParameters(1, Band::LF).gain, 1.0);
    }
}

// The host's touch and release of a control, as the library delivers them at its token idle.
void Touch(CProcess& p, int32_t index, bool touched)
{
    if (touched)
        p.TouchControl(index);
    else
        p.ReleaseControl(index);
    p.DoTokenIdle();
}

// Noise through an RTAS process, the same on both channels, in blocks of 32.
std::vector<float> RenderNoise(CZktovrin20ProcessRTAS& p)
{
    std::vector<float> all;
    std::vector<float> in(32), l(32), r(32);
    uint32_t seed = 3;
    for (int block = 0; block < 256; ++block) {
        for (float& x : in) {
            seed = seed * 1664525u + 1013904223u;
            x = 0.25f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
        }
        float* ins[] = {in.data(), in.data()};
        float* outs[] = {l.data(), r.data()};
        p.RenderAudio(ins, outs, 32);
        all.insert(all.end(), l.begin(), l.end());
        all.insert(all.end(), r.begin(), r.end());
    }
    return all;
}

// A listen ends on every section it began on, whatever the links did meanwhile: the LMF Q of
// either channel touched with LMF linked, the link taken away while it is held (the left or the
// right link switch, or Link All), then released. The process then sounds (host computer) and
// writes its DSP words (DSP side) as one that was never touched.
TEST(StereoProcess, AListenEndsWhereItBeganWhateverTheLinksDid)
{
    for (int32_t held : {31, 76}) {         // LMF left Q, LMF right Q
        for (int32_t unlink : {34, 79, 6}) {  // LMF left link, LMF right link, Link All
            SCOPED_TRACE(testing::Message() << "held " << held << ", " << unlink << " off");
            auto run = [&](CZktovrin20Process& p, bool touched) {
                p.UpdateControlValue(34, kOn);
                p.UpdateControlValue(33, Host(0.8));   // LMF left gain, the right follows
                if (touched)
                    Touch(p, held, true);
                p.UpdateControlValue(unlink, kOff);
                if (touched)
                    Touch(p, held, false);
                EXPECT_FALSE(p.Listening());
                for (int ch = 0; ch < 2; ++ch)
                    EXPECT_EQ(p.BandParameters(ch, Band::LMF).gain, p.Bands(ch).lmf.gain) << ch;
            };
            auto heldRtas = NewStereo(), never = NewStereo();
            run(*heldRtas, true);
            run(*never, false);
            const std::vector<float> heard = RenderNoise(*heldRtas), want = RenderNoise(*never);
            float largest = 0.0f;
            for (std::size_t i = 0; i < heard.size(); ++i)
                largest = std::max(largest, std::fabs(heard[i] - want[i]));
            EXPECT_EQ(heard, want) << "max |diff| " << largest;

            MuShRig<CZktovrin20ProcessMuSh> heldDsp("tTDM", 48000), neverDsp("tTDM", 48000);
            run(*heldDsp.p, true);
            run(*neverDsp.p, false);
            EXPECT_EQ(heldDsp.Block0(), neverDsp.Block0());
        }
    }
}

// The listened side goes to both outputs only while its section is unlinked; a link switched
// during the listen is heard from the next block on.
TEST(StereoProcess, ListenCopyFollowsTheLinkDuringTheListen)
{
    auto p = NewStereo();
    p->UpdateControlValue(6, kOff);
    p->UpdateControlValue(28, Host(0.9));  // left LF gain
    p->ControlTouched(28, 1);
    ASSERT_TRUE(p->Listening());
    const auto equalSides = [&p] {
        std::vector<float> l(32), r(32), ol(32), orr(32);
        for (int i = 0; i < 32; ++i) {
            l[static_cast<std::size_t>(i)] = std::sin(0.3 * i) * 0.5f;
            r[static_cast<std::size_t>(i)] = std::cos(0.2 * i) * 0.25f;
        }
        float* ins[] = {l.data(), r.data()};
        float* outs[] = {ol.data(), orr.data()};
        p->RenderAudio(ins, outs, 32);
        return ol == orr;
    };
    EXPECT_TRUE(equalSides()) << "unlinked: the left side on both";
    p->UpdateControlValue(29, kOn);  // LF link
    EXPECT_FALSE(equalSides()) << "linked: each side plays its own";
    p->UpdateControlValue(29, kOff);
    EXPECT_TRUE(equalSides());
}

TEST(StereoProcess, ListenFilterFollowsTheListenedFrequencyAndItsTwin)
{
    auto p = NewStereo();
    p->UpdateControlValue(6, kOff);
    p->ControlTouched(93, 1);  // right HF frequency
    ASSERT_TRUE(p->Listening());
    p->UpdateControlValue(48, Host(0.3));  // its twin, left HF frequency
    EXPECT_EQ(p->ListenParameters(0).frequency, p->Bands(0).hf.frequency);
    p->UpdateControlValue(93, Host(0.4));
    EXPECT_EQ(p->ListenParameters(1).frequency, p->Bands(1).hf.frequency);
    const double left = p->ListenParameters(0).frequency;
    p->UpdateControlValue(37, Host(0.9));  // left MF frequency
    EXPECT_EQ(p->ListenParameters(0).frequency, left);
}

TEST(StereoProcess, GlobalControlsDriveTheEngine)
{
    auto p = NewStereo();
    const struct {
        double v;
        double width;
    } widths[] = {{0.5, 1.0}, {0.75, 2.0}, {1.0, 4.0}, {0.0, 0.0}, {0.25, 0.5}};
    for (const auto& w : widths) {
        p->UpdateControlValue(18, Host(w.v));
        EXPECT_NEAR(p->StereoWidth(), w.width, 1e-9) << w.v;
    }
    // Exact at the snap and at both ends.
    p->UpdateControlValue(18, 0);
    EXPECT_EQ(p->StereoWidth(), 1.0);
    p->UpdateControlValue(18, kOn);
    EXPECT_EQ(p->StereoWidth(), 4.0);
    p->UpdateControlValue(18, kOff);
    EXPECT_EQ(p->StereoWidth(), 0.0);
    p->UpdateControlValue(16, kOff);
    EXPECT_EQ(p->MonoMakerFrequency(), 20.0);
    p->UpdateControlValue(16, kOn);
    EXPECT_EQ(p->MonoMakerFrequency(), EqFrequency20_26000(1.0));
    EXPECT_EQ(p->MonoMakerParameters(true).frequency, 400.0);
    EXPECT_EQ(p->MonoMakerParameters(false).frequency, p->MonoMakerFrequency());

    struct SwitchCase {
        int32_t index;
        std::function<bool(const Engine&)> field;
    };
    const SwitchCase switches[] = {
        {4, [](const Engine& e) { return e.AutoListenEnabled(); }},
        {7, [](const Engine& e) { return e.EqOn(); }},
        {17, [](const Engine& e) { return e.MonoMakerOn(); }},
        {19, [](const Engine& e) { return e.StereoWidthOn(); }},
        {24, [](const Engine& e) { return e.Bands(0).hp.on; }},
        {105, [](const Engine& e) { return e.Bands(1).bs.on; }},
        {85, [](const Engine& e) { return e.Bands(1).mf.on; }},
    };
    p->UpdateControlValue(6, kOff);
    for (const SwitchCase& s : switches) {
        p->UpdateControlValue(s.index, kOff);
        EXPECT_FALSE(s.field(*p)) << s.index;
        p->UpdateControlValue(s.index, kOn);
        EXPECT_TRUE(s.field(*p)) << s.index;
    }
    p->UpdateControlValue(5, Host(2 / 6.0));
    EXPECT_EQ(p->AutoListenMode(), 2);
}

// The right band set drives the right channel, by the same laws as the left.
TEST(StereoProcess, RightChannelMapping)
{
    auto p = NewStereo();
    p->UpdateControlValue(6, kOff);
    const int32_t h = Host(0.37);
    const double v = LongControlToDouble(h);
    const struct {
        int32_t index;
        double (*law)(double);
        std::function<double(const Engine&)> field;
    } cases[] = {
        {65, EqNotchPassQ, [](const Engine& e) { return e.Bands(1).hp.q; }},
        {67, HpFrequencyDae, [](const Engine& e) { return e.Bands(1).hp.frequency; }},
        {70, EqLoShelvPeakQ, [](const Engine& e) { return e.Bands(1).lf.q; }},
        {73, EqGainDae, [](const Engine& e) { return e.Bands(1).lf.gain; }},
        {82, EqFrequency20_26000, [](const Engine& e) { return e.Bands(1).mf.frequency; }},
        {86, EqPeakQ, [](const Engine& e) { return e.Bands(1).hmf.q; }},
        {93, EqFrequency400_26000, [](const Engine& e) { return e.Bands(1).hf.frequency; }},
        {99, LpFrequencyDae, [](const Engine& e) { return e.Bands(1).lp.frequency; }},
        {102, BSFrequency, [](const Engine& e) { return e.Bands(1).bs.frequency; }},
        {107, ISGainDae, [](const Engine& e) { return e.Bands(1).ps.gain; }},
        {14, InOutGain, [](const Engine& e) { return e.OutputGain(1); }},
    };
    const channelSettings left = p->Bands(0);
    for (const auto& c : cases) {
        p->UpdateControlValue(c.index, h);
        EXPECT_EQ(c.field(*p), c.law(v)) << c.index;
    }
    EXPECT_EQ(std::memcmp(&left, &p->Bands(0), sizeof left), 0);
    p->UpdateControlValue(99, kOn);
    EXPECT_EQ(p->Bands(1).lp.frequency, 26000.0);
}

TEST(StereoProcess, PanelSwitchAsksForTheWindow)
{
    auto p = NewStereo();
    p->UpdateControlValue(110, kOn);
    EXPECT_EQ(p->GetRequestedWindow().right, 1024);
    EXPECT_EQ(p->GetRequestedWindow().bottom, 283);
    p->UpdateControlValue(110, kOff);
    EXPECT_EQ(p->GetRequestedWindow().bottom, 530);
}

TEST(StereoProcess, IndicesOutOfRangeChangeNothing)
{
    auto p = NewStereo();
    const std::vector<int32_t> before = Values(*p);
    for (int32_t index : {0, -5, 111, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(p->UpdateControlValue(index, kOn), kDAEBadIndex);
        p->ControlTouched(index, 1);
        p->ControlTouched(index, 0);
    }
    EXPECT_EQ(Values(*p), before);
}

// The same host value reads the same on both channels: every section control and its twin,
// each of 1001 values, at the host's usual rooms.
TEST(StereoProcess, LeftAndRightTextsAlikeAtEveryValue)
{
    auto p = NewStereo();
    int differing = 0;
    for (const auto& [left, right] : SectionPairs()) {
        for (int k = 0; k <= 1000; ++k) {
            const int32_t value = Host(k / 1000.0);
            for (int32_t room : {4, 8, 31}) {
                char l[32], r[32];
                p->MapControlValToString(left, value, l, room);
                p->MapControlValToString(right, value, r, room);
                if (std::string(l) != r && ++differing <= 5)
                    ADD_FAILURE() << left << "/" << right << " at " << k / 1000.0 << ": " << l << " / " << r;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(StereoProcess, HostValuesAtBothExtremes)
{
    for (int32_t extreme : {kOff, kOn}) {
        auto p = NewStereo();
        for (int32_t index = 2; index <= 110; ++index)
            p->UpdateControlValue(index, extreme);
        std::vector<float> l(32), r(32), ol(32), orr(32);
        for (int i = 0; i < 32; ++i) {
            l[static_cast<std::size_t>(i)] = std::sin(0.3 * i) * 0.5f;
            r[static_cast<std::size_t>(i)] = std::cos(0.2 * i) * 0.5f;
        }
        for (int block = 0; block < 50; ++block) {
            float* ins[] = {l.data(), r.data()};
            float* outs[] = {ol.data(), orr.data()};
            p->RenderAudio(ins, outs, 32);
            for (int i = 0; i < 32; ++i)
                ASSERT_TRUE(std::isfinite(ol[static_cast<std::size_t>(i)]) &&
                            std::isfinite(orr[static_cast<std::size_t>(i)]));
        }
    }
}

} // namespace
