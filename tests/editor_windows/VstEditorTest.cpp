// What the VST builds of the editors do besides the common behaviour: the panel switch resizes
// the window and asks the host; idle follows the host's sample rate and pulls the effect's
// meters; the right-hand link buttons and solo go through the effect; touching a control fills
// the curve while the engine plays the band alone; values set on other threads wait for the UI
// thread's idle.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <complex>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "AudioEffectX.h"
#include "CFrame.h"
#include "CHeadlessFrame.h"
#include "CInputScript.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CTextLabel.h"
#include "CViewContainer.h"
#include "CViewSnapshot.h"
#include "CVuMeterEX.h"
#include "CAnimKnobEX.h"
#include "CZktovrinEqCurve.h"
#include "PictureCompare.h"
#include "WindowTestSupport.h"

#if !ZK_EDITOR_DAE

using namespace wintest;

namespace {

class VstEditor : public ::testing::TestWithParam<Variant> {
protected:
    void SetUp() override
    {
        window = std::make_unique<EditorWindow>(GetParam());
        window->open();
        window->clearRecords();
    }
    EditorWindow& w() { return *window; }
    bool stereo() const { return GetParam() == Variant::Stereo; }
    long tag(int dae) const { return tagOf(GetParam(), dae); }
    long panelTag() const { return tag(stereo() ? 110 : 44); }
    std::unique_ptr<EditorWindow> window;
};

// The open editor as its frame draws it after an idle (a new image); written to the pictures
// folder as name.png for looking at.
cairo_surface_t* Snapshot(EditorWindow& w, const std::string& name)
{
    w.idle();
    w.frame()->idle();
    cairo_surface_t* image = CViewSnapshot::render(w.frame());
    std::filesystem::create_directories(ZK_EDITOR_OUTPUT_DIR);
    CViewSnapshot::writePng(image, (std::string(ZK_EDITOR_OUTPUT_DIR) + "/" + name + ".png").c_str());
    return image;
}

// The pixels in which the open editor differs from the same editor closed and opened again.
long DifferenceFromReopened(EditorWindow& w, const std::string& name)
{
    cairo_surface_t* live = Snapshot(w, name + "-live");
    w.close();
    w.open();
    cairo_surface_t* reopened = Snapshot(w, name + "-reopened");
    const long differing = cairo_image_surface_get_width(live) == cairo_image_surface_get_width(reopened) &&
                                   cairo_image_surface_get_height(live) == cairo_image_surface_get_height(reopened)
                               ? kittest::differingPixels(live, reopened)
                               : -1;
    cairo_surface_destroy(live);
    cairo_surface_destroy(reopened);
    return differing;
}

TEST_P(VstEditor, PanelSwitchResizesTheWindowAndAsksTheHost)
{
    CFrame* frame = w().frame();
    const int fullW = 1024, fullH = stereo() ? 530 : 283;
    const int hiddenW = stereo() ? 1024 : 585, hiddenH = 283;
    // From the host side; any value but 0 hides.
    for (float v : {1.0f, 0.0f, 0.3f, 0.0f}) {
        w().clearRecords();
        w().hostSets(panelTag(), v);
        const bool hidden = v != 0.0f;
        const int width = hidden ? hiddenW : fullW, height = hidden ? hiddenH : fullH;
        EXPECT_EQ(frame->getWidth(), width) << v;
        EXPECT_EQ(frame->getHeight(), height) << v;
        EXPECT_EQ(w().width(), width);
        EXPECT_EQ(w().height(), height);
        EXPECT_EQ(w().requests(), std::vector<std::string>{"size " + std::to_string(width) + "x" + std::to_string(height)});
        // The switch shows what the effect made of the value: any value but 0 is on.
        EXPECT_EQ(w().views().panelSwitch()->getValue(), hidden ? 1.0f : 0.0f);
        if (!stereo()) {
            EXPECT_EQ(w().views().panelEdge()->getValue(), hidden ? 1.0f : 0.0f);
            // The keys take clicks at the window's new right edge; the pages move with it.
            const int edge = hidden ? 585 : 1024;
            EXPECT_EQ(w().views().panelSwitch()->getMouseableArea(), CRect(edge - 25, 259, edge, 283));
            EXPECT_EQ(w().views().infoButton()->getMouseableArea(), CRect(edge - 25, 0, edge, 25));
            const int left = hidden ? 106 : 325;
            EXPECT_EQ(w().pages().page(2)->getViewSize(), CRect(left, 12, left + 374, 270));
        }
        // The next idle draws the whole frame.
        w().platform()->resetPresented();
        w().idle();
        EXPECT_EQ(w().platform()->presentedArea(), CRect(0, 0, width, height));
    }
    // A click on the switch hides at once; the mono effect takes it without automation, the
    // stereo one as automation of its parameter 89.
    w().clearRecords();
    const CRect area = w().views().panelSwitch()->getMouseableArea();
    w().input().click((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    frame->idle();
    EXPECT_EQ(frame->getHeight(), hiddenH);
    EXPECT_EQ(frame->getWidth(), hiddenW);
    EXPECT_EQ(w().hostValue(panelTag()), 1.0f);
    if (stereo()) {
        EXPECT_EQ(w().sent(), (std::vector<Sent>{{89, 1.0f}}));
    } else {
        EXPECT_TRUE(w().sent().empty());
    }
    // Reopened, the window starts in the state the switch says.
    w().close();
    EXPECT_EQ(w().width(), hiddenW);
    w().hostSets(panelTag(), 0.0f);
    w().open();
    EXPECT_EQ(w().frame()->getWidth(), fullW);
    EXPECT_EQ(w().frame()->getHeight(), fullH);
    EXPECT_EQ(w().height(), fullH);
}

TEST_P(VstEditor, IdleFollowsTheHostRate)
{
    static const int monoColumns[] = {944, 951, 972}, stereoColumns[] = {545, 551, 588};
    const int* columns = stereo() ? stereoColumns : monoColumns;
    const struct {
        float rate;
        int column;
        float mask;
    } cases[] = {{96000.0f, 2, 0.0f}, {48000.0f, 1, 0.5f}, {44100.0f, 0, 1.0f}, {22050.0f, 0, 1.0f}, {88200.0f, 2, 0.0f}};
    for (const auto& c : cases) {
        w().setSampleRate(c.rate);
        // Nothing moves before the idle.
        w().idle();
        EXPECT_EQ(w().views().mask()->getValue(), c.mask) << c.rate;
        const int x = columns[c.column];
        EXPECT_EQ(w().views().rightDbLabel(0)->getViewSize(), CRect(x, stereo() ? 310 : 17, x + 22, stereo() ? 322 : 29));
        EXPECT_EQ(w().views().rightDbLabel(1)->getViewSize(), CRect(x, stereo() ? 402 : 129, x + 8, stereo() ? 414 : 141));
        EXPECT_EQ(w().views().rightDbLabel(2)->getViewSize(), CRect(x, stereo() ? 494 : 241, x + 22, stereo() ? 506 : 253));
    }
}

TEST_P(VstEditor, IdlePullsTheEffectsMeters)
{
    AudioEffectX* e = w().effect;
    e->setBlockSize(512);
    e->resume();
    std::vector<std::vector<float>> in(2, std::vector<float>(512)), out(2, std::vector<float>(512));
    for (int i = 0; i < 512; ++i)
        in[0][i] = in[1][i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 1000.0 * i / 44100.0));
    float* ins[2] = {in[0].data(), in[1].data()};
    float* outs[2] = {out[0].data(), out[1].data()};
    for (int block = 0; block < 40; ++block)
        e->processReplacing(ins, outs, 512);
    w().idle();
    std::vector<CVuMeterEX*> meters;
    for (CView* v : viewsOf(w().frame()))
        if (auto* m = dynamic_cast<CVuMeterEX*>(v))
            meters.push_back(m);
    // The input meter shows the sine's level on the meter scale, a little over -6 dB.
    const CVuMeterEX* input = meters[stereo() ? 2 : 0];
    EXPECT_GT(input->getValue(), w().editor()->CalcMeters(0.3f, false));
    EXPECT_LT(input->getValue(), w().editor()->CalcMeters(0.8f, false));
    e->suspend();
    w().idle();
    EXPECT_EQ(input->getValue(), 0.0f);
}

// Touching a control starts the engine's auto-listen, which fills the curve; the value that
// follows shapes the fill; the release clears it. Linked stereo twins fill both curves.
TEST_P(VstEditor, TouchAndReleaseFillTheCurve)
{
    const long held = tag(stereo() ? 37 : 22);   // MF frequency (left in stereo)
    CZktovrinEqCurve* curve = w().views().curve(0);
    auto filled = [](const CZktovrinEqCurve* c) {
        for (long x = 1; x < c->getNumColumns(); ++x)
            if (!(c->getFillPoints()[x] == c->getFillPoints()[0]))
                return true;
        return false;
    };
    // What the knob does when pressed and released.
    w().editor()->beginEdit(static_cast<int32_t>(held));
    EXPECT_TRUE(curve->isAutoListenOn());
    w().hostSets(held, 0.4f);
    EXPECT_TRUE(filled(curve));
    if (stereo()) {
        EXPECT_TRUE(w().views().curve(1)->isAutoListenOn());
        EXPECT_TRUE(filled(w().views().curve(1)));
    }
    w().editor()->endEdit(static_cast<int32_t>(held));
    EXPECT_FALSE(curve->isAutoListenOn());
    if (stereo()) {
        EXPECT_FALSE(w().views().curve(1)->isAutoListenOn());
    }
    // The user's drag: one edit around it, and the fill gone afterwards.
    w().clearRecords();
    const CPoint p = centreOf(w().views().control(held));
    w().input().drag(p.h, p.v, p.h, p.v - 20);
    w().frame()->idle();
    EXPECT_FALSE(curve->isAutoListenOn());
    EXPECT_EQ(w().requests(), (std::vector<std::string>{"begin " + std::to_string(held), "end " + std::to_string(held)}));
}

// The response curve shows what the effect plays, at low host rates as closely as at 44.1 kHz:
// the left curve's rows against the effect's measured response (the DFT of its impulse
// response, left channel), column by column from 30 Hz to 0.45 times the rate, both held to the
// curve's +-12 dB. The settings: seeded values of every EQ section (the HP and LP as slopes: the
// column nearest a notch shows its exact centre, which a measurement between columns never
// reaches), and the upper bands wide and +6 dB near the top of their ranges, where low rates
// hold or warp them. Compared are the mean, the 95th percentile and the largest of the columns'
// differences.
TEST_P(VstEditor, CurveShowsWhatIsHeardAtEveryRate)
{
    // EQ section parameters (left in stereo); gains unity, Mono-Maker and Stereo-Width off.
    const int32_t first = stereo() ? 25 : 6;
    const std::vector<std::pair<int32_t, float>> fixed =
        stereo() ? std::vector<std::pair<int32_t, float>>{{17, 0.5f}, {18, 0.5f}, {19, 0.5f}, {20, 0.5f}, {22, 0.0f}, {24, 0.0f}}
                 : std::vector<std::pair<int32_t, float>>{{3, 0.5f}, {4, 0.5f}, {5, 0.0f}};
    const int channels = stereo() ? 2 : 1;
    struct Agreement {
        double mean, p95, largest;
    };
    auto agreementAt = [&](float rate) {
        std::vector<double> differences;
        EditorWindow x(GetParam(), rate);
        x.open();
        for (const auto& f : fixed)
            x.effect->setParameter(f.first, f.second);
        x.effect->resume();
        size_t n = 8192;
        while (n < 0.5 * rate && n < 32768)
            n *= 2;
        for (uint32_t seed = 0; seed <= 8; ++seed) {
            uint32_t s = seed * 2654435761u;
            for (int32_t i = first; i < first + 32; ++i) {
                s = s * 1664525u + 1013904223u;
                const float u = static_cast<float>(s >> 8) / 16777216.0f;
                // By position in the section: 0 HP Q, 1 HP frequency, 3 + 4b band b's Q, then its
                // frequency, gain and switch, 23 LP Q, 24 LP frequency.
                const int32_t k = i - first;
                float v = k == 0 || k == 23 ? 0.55f + 0.45f * u : u;
                if (seed == 0) {
                    const bool band = k >= 3 && k < 23;
                    const int kind = (k - 3) % 4;   // 0 Q, 1 frequency, 2 gain, 3 switch
                    v = k == 1 ? 0.0f : k == 24 ? 1.0f : !band ? v : kind == 0 ? 0.05f : kind == 1 ? 0.9f
                        : kind == 2 ? (k < 11 ? 0.5f : 0.75f) : 1.0f;
                }
                x.effect->setParameter(i, v);
            }
            x.idle();
            // Silence first, so that nothing of the settings before rings on.
            std::vector<std::vector<float>> in(static_cast<size_t>(channels), std::vector<float>(2 * n)), out = in;
            for (auto& c : in)
                c[n] = 0.5f;
            for (size_t done = 0; done < 2 * n; done += 1024) {
                std::vector<float*> ip, op;
                for (int c = 0; c < channels; ++c) {
                    ip.push_back(in[static_cast<size_t>(c)].data() + done);
                    op.push_back(out[static_cast<size_t>(c)].data() + done);
                }
                x.effect->processReplacing(ip.data(), op.data(), 1024);
            }
            const CZktovrinEqCurve* curve = x.views().curve(0);
            const CRect r = curve->getViewSize();
            const double centre = r.top + r.getHeight() * 0.5;
            const double pixelsPerDb = r.getHeight() / (20.0 * CZktovrinEqCurve::kDecadesPerHeight);
            const double limit = 20.0 * CZktovrinEqCurve::kDecadesPerHeight / 2.0;
            const long columns = curve->getNumColumns();
            for (long col = 0; col < columns; ++col) {
                const double f =
                    std::pow(10.0, std::log10(20.0) + col * (std::log10(40000.0) - std::log10(20.0)) / columns);
                if (f < 30.0 || f > 0.45 * rate)
                    continue;
                std::complex<double> sum = 0.0, turn = 1.0;
                const std::complex<double> step = std::polar(1.0, -2.0 * 3.141592653589793 * f / rate);
                for (size_t k = n; k < 2 * n; ++k) {
                    sum += static_cast<double>(out[0][k]) * turn;
                    turn *= step;
                }
                const double heard = std::clamp(20.0 * std::log10(std::abs(sum) / 0.5), -limit, limit);
                const double shown = std::clamp((centre - curve->getActivePoints()[col].v) / pixelsPerDb, -limit, limit);
                differences.push_back(std::fabs(heard - shown));
            }
        }
        std::sort(differences.begin(), differences.end());
        double sum = 0.0;
        for (double d : differences)
            sum += d;
        return Agreement{sum / static_cast<double>(differences.size()),
                         differences[static_cast<size_t>(0.95 * static_cast<double>(differences.size()))],
                         differences.back()};
    };
    const Agreement at44100 = agreementAt(44100.0f);
    for (float rate : {32000.0f, 24000.0f, 22050.0f, 16000.0f, 11025.0f, 8000.0f}) {
        const Agreement a = agreementAt(rate);
        EXPECT_LE(a.mean, at44100.mean + 0.1) << rate << " Hz, against " << at44100.mean << " dB at 44.1 kHz";
        EXPECT_LE(a.p95, at44100.p95 + 0.25) << rate << " Hz, against " << at44100.p95 << " dB at 44.1 kHz";
        EXPECT_LE(a.largest, at44100.largest + 0.25) << rate << " Hz, against " << at44100.largest << " dB at 44.1 kHz";
    }
}

// The right-hand link buttons (tags 91 to 101) go through the effect and show the link state
// with their left partners; Link All follows.
class StereoVstEditor : public VstEditor {};

TEST_P(StereoVstEditor, RightHandLinkButtons)
{
    for (int section = 0; section < 11; ++section) {
        const long right = 91 + section, left = 6 + section;
        auto* button = dynamic_cast<COnOffButton*>(w().views().control(right));
        ASSERT_NE(button, nullptr) << right;
        ASSERT_EQ(button->getValue(), 1.0f);
        w().clearRecords();
        const CPoint p = centreOf(button);
        w().input().click(p.h, p.v);
        w().frame()->idle();
        EXPECT_EQ(button->getValue(), 0.0f);
        EXPECT_EQ(w().views().control(left)->getValue(), 0.0f) << right;
        EXPECT_EQ(w().hostValue(left), 0.0f) << right;
        // Not a host parameter: no automation.
        EXPECT_TRUE(w().sent().empty());
    }
    // Every section unlinked: Link All goes off.
    EXPECT_EQ(w().views().control(5)->getValue(), 0.0f);
    w().setParameter(93, 1.0f);
    EXPECT_EQ(w().views().control(93)->getValue(), 1.0f);
    // 90 and above 101 show nothing.
    const auto before = w().views().control(93)->getValue();
    w().setParameter(90, 0.0f);
    w().setParameter(102, 0.0f);
    EXPECT_EQ(w().views().control(93)->getValue(), before);
    // The mode menu's default is 0.5 x 6 in this build.
    EXPECT_EQ(w().views().control(3)->getDefaultValue(), 3.0f);
}

// Solo: the editor only sends; what the switches then show is the engine's rule.
TEST_P(StereoVstEditor, SoloShowsWhatTheEngineDoes)
{
    auto click = [&](long t) {
        const CPoint p = centreOf(w().views().control(t));
        w().input().click(p.h, p.v);
        w().frame()->idle();
    };
    for (long t : {0L, 1L, 1L, 0L, 0L}) {
        click(t);
        EXPECT_EQ(w().views().control(0)->getValue(), w().hostValue(0));
        EXPECT_EQ(w().views().control(1)->getValue(), w().hostValue(1));
    }
}

// Values from another thread: nothing of the window changes on that thread; the UI thread's
// next idle shows the latest value of each tag, in tag order; a value the UI thread shows itself
// afterwards is not overwritten by an older one.
TEST_P(VstEditor, OtherThreadsWaitForTheIdle)
{
    const long gain = tag(stereo() ? 28 : 15);
    const long panel = panelTag();
    auto* knob = w().views().control(gain);
    const float was = knob->getValue();
    std::thread automation([&] {
        w().hostSets(gain, 0.1f);
        w().hostSets(gain, 0.9f);
        w().hostSets(panel, 1.0f);
        w().editor()->beginEdit(static_cast<int32_t>(gain));   // as a host would never, but may
    });
    automation.join();
    EXPECT_EQ(knob->getValue(), was);
    EXPECT_EQ(w().frame()->getHeight(), stereo() ? 530 : 283);
    EXPECT_EQ(w().frame()->getWidth(), 1024);
    EXPECT_FALSE(w().views().curve(0)->isAutoListenOn());
    w().idle();
    EXPECT_EQ(knob->getValue(), 0.9f);
    EXPECT_TRUE(w().views().curve(0)->isAutoListenOn());
    EXPECT_EQ(w().frame()->getWidth(), stereo() ? 1024 : 585);
    EXPECT_EQ(w().frame()->getHeight(), 283);
    w().editor()->endEdit(static_cast<int32_t>(gain));

    std::thread late([&] { w().hostSets(gain, 0.2f); });
    late.join();
    w().hostSets(gain, 0.7f);   // the UI thread's own, newer
    w().idle();
    EXPECT_EQ(knob->getValue(), 0.7f);
}

// A listen ends on every curve it began on: the LMF Q of either channel held with LMF linked
// fills both curves; the link taken away meanwhile (Link LMF, the right-hand button, Link All)
// and the control released, no fill is left, also once the twin's curve is drawn anew, and
// the editor looks as it does reopened.
TEST_P(StereoVstEditor, AListenEndsOnBothCurvesWhateverTheLinksDid)
{
    const struct {
        long unlink;
        const char* name;
    } unlinks[] = {{10, "link"}, {95, "button"}, {5, "all"}};
    for (long held : {32L, 64L}) {
        for (const auto& u : unlinks) {
            SCOPED_TRACE(testing::Message() << "held " << held << ", " << u.name << " off");
            EditorWindow x(Variant::Stereo);
            x.open();
            x.hostSets(34, 0.8f);   // LMF L gain, the right follows
            x.editor()->beginEdit(static_cast<int32_t>(held));
            ASSERT_TRUE(x.views().curve(0)->isAutoListenOn());
            ASSERT_TRUE(x.views().curve(1)->isAutoListenOn());
            x.hostSets(u.unlink, 0.0f);
            x.editor()->endEdit(static_cast<int32_t>(held));
            EXPECT_FALSE(x.views().curve(0)->isAutoListenOn());
            EXPECT_FALSE(x.views().curve(1)->isAutoListenOn());
            // The twin's gain moves afterwards: its curve is drawn anew.
            x.hostSets(held == 32 ? 66 : 34, 0.7f);
            EXPECT_EQ(DifferenceFromReopened(x, "stereo-listen-end-" + std::to_string(held) + "-" + u.name), 0);
        }
    }
}

// A switch set by a host to a value between 0 and 1 shows what the effect does with it, as the
// editor reopened shows it: the effect's threshold (auto-listen on above 0.95, off below 0.05
// and unchanged between; a link only at exactly 1; the other switches on at anything but 0).
// So does the panel switch. From the UI thread or another, whose value waits for the idle.
TEST_P(VstEditor, SwitchValuesBetweenZeroAndOneShowWhatTheEffectDoes)
{
    struct Case {
        int dae;      // the control, by DAE index
        float value;
        float shown;  // what the effect makes of it
    };
    const std::vector<Case> cases =
        stereo() ? std::vector<Case>{{4, 0.02f, 0.0f},  {4, 0.5f, 1.0f},  {4, 0.97f, 1.0f}, {34, 0.5f, 0.0f},
                                     {79, 0.5f, 0.0f},  {6, 0.5f, 0.0f},  {2, 0.3f, 1.0f},  {7, 0.3f, 1.0f},
                                     {40, 0.4f, 1.0f},  {17, 0.3f, 1.0f}, {110, 0.3f, 1.0f}}
                 : std::vector<Case>{{2, 0.02f, 0.0f}, {2, 0.5f, 1.0f}, {4, 0.3f, 1.0f}, {11, 0.3f, 1.0f},
                                     {44, 0.3f, 1.0f}};
    for (const Case& c : cases) {
        for (bool otherThread : {false, true}) {
            const long t = tag(c.dae);
            SCOPED_TRACE(testing::Message() << "tag " << t << " at " << c.value << (otherThread ? ", other thread" : ""));
            EditorWindow x(GetParam());
            x.open();
            if (otherThread) {
                std::thread host([&] { x.hostSets(t, c.value); });
                host.join();
                x.idle();
            } else {
                x.hostSets(t, c.value);
            }
            EXPECT_EQ(x.hostValue(t), c.shown);
            const CControl* view = t == panelTag() ? x.views().panelSwitch() : x.views().control(t);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->getValue(), c.shown);
            const std::string name = std::string(stereo() ? "stereo" : "mono") + "-switch-" + std::to_string(t) + "-" + std::to_string(c.value).substr(0, 4) +
                                     (otherThread ? "-thread" : "");
            if (!stereo() && t == panelTag()) {
                // The mono panel hidden while open keeps its switch's drawing rectangle (only where
                // it takes clicks moves), reopened it draws it at the new edge: the open editor
                // given exactly 1 is the comparison here.
                EditorWindow y(GetParam());
                y.open();
                y.hostSets(t, c.shown);
                cairo_surface_t* live = Snapshot(x, name + "-live");
                cairo_surface_t* exact = Snapshot(y, name + "-exact");
                EXPECT_EQ(kittest::differingPixels(live, exact), 0);
                cairo_surface_destroy(live);
                cairo_surface_destroy(exact);
            } else {
                EXPECT_EQ(DifferenceFromReopened(x, name), 0);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stereo, StereoVstEditor, ::testing::Values(Variant::Stereo));
INSTANTIATE_TEST_SUITE_P(Both, VstEditor, ::testing::Values(Variant::Mono, Variant::Stereo),
                         [](const auto& info) { return info.param == Variant::Mono ? "Mono" : "Stereo"; });

}  // namespace

#endif
