// How the open editors follow values and pass the user's input on, in both builds: a value from
// the host side moves exactly the views of its tag and the right curve input; knob drags, switch
// clicks, typed values and menu choices go out with their index and exact value; the parsers by
// tag; the info pages; auto-listen; the meters.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CAnimJoystick.h"
#include "CAnimKnobEX.h"
#include "CFrame.h"
#include "CHeadlessFrame.h"
#include "CInputScript.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CTextButton.h"
#include "CTextLabel.h"
#include "CViewContainer.h"
#include "CVuMeterEX.h"
#include "CZkTextEdit.h"
#include "CZktovrinEqCurve.h"
#include "EditorLinks.h"
#include "UrlOpener.h"
#include "KitKeys.h"
#include "ValueTexts.h"
#include "WindowTestSupport.h"

#if ZK_EDITOR_DAE
#include "ConvertToDigiValue.h"
#include "ConvertToVSTValue.h"
#else
#include "AudioEffectX.h"
#include "CZktovrinSignalProcessing.h"
#endif

using namespace wintest;

namespace {

// Curve inputs by DAE control index, as the descriptions give them (stereo: the left set; the
// right set is the same at index + 45 on the right curve).
const std::map<int, int> kMonoCurves = {
    {8, 0},   {10, 1},  {11, 2},  {12, 3},  {14, 4},  {15, 5},  {16, 6},  {17, 7},  {18, 8},  {19, 9},  {20, 10},
    {21, 11}, {22, 12}, {23, 13}, {24, 14}, {25, 15}, {26, 16}, {27, 17}, {28, 18}, {29, 19}, {31, 20}, {32, 21},
    {33, 22}, {34, 23}, {36, 24}, {37, 25}, {38, 26}, {39, 27}, {40, 28}, {41, 29}, {42, 30}, {43, 31},
};
const std::map<int, int> kLeftCurves = {
    {20, 0},  {22, 1},  {24, 2},  {25, 3},  {27, 4},  {28, 5},  {30, 6},  {31, 7},  {32, 8},  {33, 9},  {35, 10},
    {36, 11}, {37, 12}, {38, 13}, {40, 14}, {41, 15}, {42, 16}, {43, 17}, {45, 18}, {46, 19}, {48, 20}, {49, 21},
    {51, 22}, {52, 23}, {54, 24}, {56, 25}, {57, 26}, {58, 27}, {60, 28}, {61, 29}, {62, 30}, {64, 31},
};
const std::set<int> kMonoSnapped = {8, 34};
const std::set<int> kStereoSnapped = {20, 52, 65, 97};

struct CurveInput {
    int side = -1;
    int index = -1;
};
CurveInput curveOf(Variant variant, int dae)
{
    if (variant == Variant::Mono) {
        const auto it = kMonoCurves.find(dae);
        return it == kMonoCurves.end() ? CurveInput{} : CurveInput{0, it->second};
    }
    const int side = dae >= 65 && dae <= 109 ? 1 : 0;
    const auto it = kLeftCurves.find(dae - 45 * side);
    return it == kLeftCurves.end() ? CurveInput{} : CurveInput{side, it->second};
}

// The DAE index of a build tag.
int daeOf(Variant variant, long tag)
{
    for (int i = 0; i <= 200; ++i)
        if (tagOf(variant, i) == tag)
            return i;
    return -1;
}

// Curves fed with the same inputs as the editor's, to compare with.
class CurveMirror {
public:
    CurveMirror(EditorWindow& w) : window(w)
    {
        const int sides = w.stereo() ? 2 : 1;
        for (int s = 0; s < sides; ++s) {
            CZktovrinEqCurve* editorCurve = w.views().curve(s);
            curves[s] = new CZktovrinEqCurve(editorCurve->getViewSize(), 20.0f, 40000.0f, kRedCColor, kRedCColor);
        }
        // The inputs in curve-index order, as the editor gives them at open.
        for (int s = 0; s < sides; ++s)
            for (int k = 0; k < 32; ++k)
                for (int dae = 0; dae < 110; ++dae) {
                    const CurveInput c = curveOf(w.variant, dae);
                    if (c.side == s && c.index == k)
                        curves[s]->setCurve(k, w.hostValue(tagOf(w.variant, dae)));
                }
    }
    ~CurveMirror()
    {
        for (CZktovrinEqCurve* c : curves)
            if (c != nullptr)
                c->forget();
    }
    void set(int side, int index, float v) { curves[side]->setCurve(index, v); }
    ::testing::AssertionResult same()
    {
        for (int s = 0; s < 2; ++s) {
            if (curves[s] == nullptr)
                continue;
            const CZktovrinEqCurve* e = window.views().curve(s);
            for (long x = 0; x < e->getNumColumns(); ++x) {
                if (!(e->getActivePoints()[x] == curves[s]->getActivePoints()[x]) ||
                    !(e->getAllSectionsPoints()[x] == curves[s]->getAllSectionsPoints()[x]))
                    return ::testing::AssertionFailure() << "curve " << s << " differs at column " << x;
            }
        }
        return ::testing::AssertionSuccess();
    }

private:
    EditorWindow& window;
    CZktovrinEqCurve* curves[2] = {nullptr, nullptr};
};

struct Shown {
    float value;
    float y;
};
std::map<CView*, Shown> snapshot(CFrame* frame)
{
    std::map<CView*, Shown> s;
    for (CView* v : viewsOf(frame))
        if (auto* c = dynamic_cast<CControl*>(v)) {
            auto* j = dynamic_cast<CAnimJoystick*>(v);
            s[v] = {c->getValue(), j != nullptr ? j->getYValue() : 0.0f};
        }
    return s;
}

class Behaviour : public ::testing::TestWithParam<Variant> {
protected:
    void SetUp() override
    {
        window = std::make_unique<EditorWindow>(GetParam());
        window->open();
        window->clearRecords();
    }
    EditorWindow& w() { return *window; }
    long tag(int dae) { return tagOf(GetParam(), dae); }
    bool stereo() const { return GetParam() == Variant::Stereo; }
    // A view of the frame by its tag and kind.
    template <typename T>
    T* find(int dae)
    {
        for (CView* v : viewsOf(w().frame()))
            if (auto* t = dynamic_cast<T*>(v))
                if (t->getTag() == tag(dae))
                    return t;
        return nullptr;
    }
    // The value that reached the host side, as the host side keeps it.
    static float asSent(float v)
    {
#if ZK_EDITOR_DAE
        return ConvertToVSTValue(ConvertToDigiValue(v));
#else
        return v;
#endif
    }

    std::unique_ptr<EditorWindow> window;
};

TEST_P(Behaviour, AHostValueMovesTheViewsOfItsTagAndItsCurveInput)
{
    CurveMirror mirror(w());
    const int last = stereo() ? 110 : 44;
    const long lastTag = tag(last) > tag(last - 1) ? std::max(tag(last), stereo() ? 101L : 38L) : tag(last);
    const long panel = tag(last);
    for (long t = -3; t <= lastTag + 4; ++t) {
        if (t == panel)
            continue;   // below: it resizes the window in the VST build
        SCOPED_TRACE("tag " + std::to_string(t));
        const int dae = daeOf(GetParam(), t);
        const float v = 0.517f + 0.0011f * static_cast<float>(t);
        const bool snapped = (stereo() ? kStereoSnapped : kMonoSnapped).count(dae) != 0;
        // Q snap in single precision: 0.5 and below stay, above go to a slope position.
        const float shown = !snapped ? v : v >= 0.55f ? 0.6f : v > 0.5f ? 0.5f : v;
        ASSERT_LT(v, 0.65f);
        const auto before = snapshot(w().frame());
        w().setParameter(t, v);
        const auto after = snapshot(w().frame());
        const bool inRange = t >= 0 && t <= lastTag;
        for (const auto& [view, was] : before) {
            const Shown now = after.at(view);
            auto* c = dynamic_cast<CControl*>(view);
            auto* joystick = dynamic_cast<CAnimJoystick*>(view);
            // Labels and meters carry no tag of their own (and no listener).
            const bool own = inRange && c->getListener() != nullptr && c->getTag() == t;
            const bool ownY = inRange && joystick != nullptr && joystick->getTag() + 1 == t && dae >= 0 &&
                              daeOf(GetParam(), joystick->getTag()) + 1 == dae;
            if (own) {
                const float expected = dynamic_cast<COptionMenu*>(view) != nullptr ? shown * 6.0f : shown;
                EXPECT_FLOAT_EQ(now.value, expected) << "view at " << view->getViewSize().left << ", " << view->getViewSize().top;
            } else if (ownY) {
                EXPECT_EQ(now.y, shown);
                EXPECT_EQ(now.value, was.value);
            } else {
                EXPECT_EQ(now.value, was.value) << "view at " << view->getViewSize().left << ", " << view->getViewSize().top;
                EXPECT_EQ(now.y, was.y);
            }
        }
        const CurveInput c = curveOf(GetParam(), dae);
        if (inRange && c.index >= 0)
            mirror.set(c.side, c.index, shown);
        EXPECT_TRUE(mirror.same());
    }
}

TEST_P(Behaviour, QSnapOfTheHostValueAndOfTheKnob)
{
    // HP Q: the host's value snaps in single precision, the knob's in double for 0.55, 0.65 and
    // 0.85: 0.65f (0.64999998) is 0.7 from the host and 0.6 from the knob.
    const struct {
        float in, fromHost, fromKnob;
    } cases[] = {
        {0.9f, 0.9f, 0.9f},   {0.52f, 0.5f, 0.5f},   {0.3f, 0.3f, 0.3f},   {0.65f, 0.7f, 0.6f}, {0.85f, 0.9f, 0.9f},
        {0.55f, 0.6f, 0.6f},  {0.96f, 1.0f, 1.0f},   {0.75f, 0.8f, 0.8f},  {0.5f, 0.5f, 0.5f},  {0.0f, 0.0f, 0.0f},
    };
    auto* knob = find<CAnimKnobEX>(stereo() ? 97 : 8);
    ASSERT_NE(knob, nullptr);
    for (const auto& c : cases) {
        w().setParameter(knob->getTag(), c.in);
        EXPECT_EQ(knob->getValue(), c.fromHost) << c.in;
        knob->setValue(c.in);
        w().clearRecords();
        w().valueChanged(knob);
        EXPECT_EQ(knob->getValue(), c.fromKnob) << c.in;
        ASSERT_EQ(w().sent().size(), 1u);
        EXPECT_EQ(w().sent()[0], (Sent{static_cast<int32_t>(knob->getTag()), asSent(c.fromKnob)})) << c.in;
    }
}

// The user's hand on a knob, a switch, a value box, the menu, a section button and a joystick
// (scripted pointer and keys through the frame's idle): each change goes out once, with its index
// and exact value, inside the edit of its tag.
TEST_P(Behaviour, UserChangesGoOutWithTheirIndexAndValue)
{
    CInputScript& in = w().input();
    // Knob: LF gain, dragged 40 pixels up (linear, 200 pixels for the range).
    auto* knob = find<CAnimKnobEX>(stereo() ? 28 : 15);
    const CPoint k = centreOf(knob);
    const float before = knob->getValue();
    in.drag(k.h, k.v, k.h, k.v - 40, 1, 8);
    w().frame()->idle();
    EXPECT_NEAR(knob->getValue(), before + 0.2f, 1e-4f);
    ASSERT_FALSE(w().sent().empty());
    EXPECT_EQ(w().sent().back().index, knob->getTag());
    EXPECT_EQ(w().sent().back().value, asSent(knob->getValue()));
    const std::string t = std::to_string(knob->getTag());
    ASSERT_GE(w().requests().size(), 2u);
    EXPECT_EQ(w().requests().front(), "begin " + t);
    EXPECT_EQ(w().requests().back(), "end " + t);

    // Switch: EQ on/off, on by default: a click sends 0.
    w().clearRecords();
    auto* eq = find<COnOffButton>(stereo() ? 7 : 4);
    const CPoint s = centreOf(eq);
    const float eqWas = eq->getValue();
    in.click(s.h, s.v);
    w().frame()->idle();
    ASSERT_EQ(w().sent().size(), 1u);
    EXPECT_EQ(w().sent()[0], (Sent{static_cast<int32_t>(eq->getTag()), asSent(static_cast<long>(eqWas) != 0 ? 0.0f : 1.0f)}));

    // Value box: input gain, "3.5" typed and Return: string2dB.
    w().clearRecords();
    auto* box = find<CZkTextEdit>(stereo() ? 8 : 5);
    const CPoint b = centreOf(box);
    in.click(b.h, b.v).type("3.5").key(0, kitkey::returnKey);
    w().frame()->idle();
    w().frame()->idle();
    ASSERT_EQ(w().sent().size(), 1u);
    CZkTextEdit typed(CRect(0, 0, 40, 14), nullptr, 0, "3.5", nullptr, 0);
    EXPECT_EQ(w().sent()[0].index, box->getTag());
    EXPECT_EQ(w().sent()[0].value, asSent(string2dB(&typed)));
    EXPECT_GT(w().sent()[0].value, 0.5f);

    // Menu: the auto-listen mode, entry 2 ("- - G") chosen: 2 / 6.
    w().clearRecords();
    auto* menu = find<COptionMenu>(stereo() ? 5 : 3);
    const CPoint m = centreOf(menu);
    in.click(m.h, m.v).chooseMenu(2);
    w().frame()->idle();
    const float mode = static_cast<float>(2.0 / 6.0);
    EXPECT_FLOAT_EQ(w().hostValue(menu->getTag()), mode);
#if !ZK_EDITOR_DAE
    if (!stereo()) {
        // The mono effect takes the auto-listen mode without automation.
        EXPECT_TRUE(w().sent().empty());
    } else
#endif
    {
        ASSERT_FALSE(w().sent().empty());
        EXPECT_EQ(w().sent().back(), (Sent{static_cast<int32_t>(menu->getTag()), asSent(mode)}));
    }

    // Section button: LMF on/off.
    w().clearRecords();
    auto* lmf = find<CTextButton>(stereo() ? 35 : 20);
    const CPoint l = centreOf(lmf);
    in.click(l.h, l.v);
    w().frame()->idle();
    ASSERT_EQ(w().sent().size(), 1u);
    EXPECT_EQ(w().sent()[0].index, lmf->getTag());
    EXPECT_EQ(w().sent()[0].value, asSent(lmf->getValue()));

    // Joystick: BS, pressed at its top-right corner: X = 1 and Y = 1, under both tags.
    w().clearRecords();
    auto* joystick = find<CAnimJoystick>(stereo() ? 57 : 38);
    const CRect j = joystick->getViewSize();
    in.click(j.right - 1, j.top);
    w().frame()->idle();
    std::set<long> tags;
    for (const Sent& sent : w().sent()) {
        tags.insert(sent.index);
    }
    EXPECT_EQ(tags, (std::set<long>{joystick->getTag(), tag(stereo() ? 58 : 39)}));
}

// Every value box with the parser of its tag (the descriptions' lists), limited to 0..1.
TEST_P(Behaviour, ValueBoxesParseByTag)
{
    using Parser = float (*)(CControl*);
    const std::map<int, Parser> mono = {
        {5, string2dB},   {6, string2dB},   {15, string2dBEq}, {19, string2dBEq}, {23, string2dBEq},
        {27, string2dBEq}, {32, string2dBEq}, {39, string2dBEq}, {42, string2dBEq},
        {8, string2qualityHiLoPass}, {34, string2qualityHiLoPass}, {12, string2qualityShelv},
        {29, string2qualityShelv}, {17, string2quality}, {21, string2quality}, {25, string2quality},
        {14, string2frequency20_1000}, {18, string2frequency20_1000}, {10, string2frequency20_26000},
        {22, string2frequency20_26000}, {36, string2frequency20_26000}, {26, string2frequency400_26000},
        {31, string2frequency400_26000}, {38, string2frequency40_200}, {41, string2frequency8000_20000},
    };
    std::map<int, Parser> stereoParsers = {
        {8, string2dB}, {10, string2dB}, {12, string2dB}, {14, string2dB}, {18, string2percentStWi},
        {16, string2frequency20_26000},
    };
    const std::map<int, Parser> left = {
        {28, string2dBEq}, {33, string2dBEq}, {38, string2dBEq}, {43, string2dBEq}, {49, string2dBEq},
        {58, string2dBEq}, {62, string2dBEq}, {20, string2qualityHiLoPass}, {52, string2qualityHiLoPass},
        {25, string2qualityShelv}, {46, string2qualityShelv}, {31, string2quality}, {36, string2quality},
        {41, string2quality}, {27, string2frequency20_1000}, {32, string2frequency20_1000},
        {22, string2frequency20_26000}, {37, string2frequency20_26000}, {54, string2frequency20_26000},
        {42, string2frequency400_26000}, {48, string2frequency400_26000}, {57, string2frequency40_200},
        {61, string2frequency8000_20000},
    };
    for (const auto& [index, parser] : left) {
        stereoParsers[index] = parser;
        stereoParsers[index + 45] = parser;
    }
    const auto& parsers = stereo() ? stereoParsers : mono;
    int boxes = 0;
    for (CView* view : viewsOf(w().frame())) {
        auto* box = dynamic_cast<CZkTextEdit*>(view);
        if (box == nullptr)
            continue;
        ++boxes;
        const int dae = daeOf(GetParam(), box->getTag());
        ASSERT_EQ(parsers.count(dae), 1u) << dae;
        for (const char* typed : {"3", "450", "-40", "1.2k", "30000"}) {
            box->setText(typed);
            float expected = parsers.at(dae)(box);
            expected = expected > 1.0f ? 1.0f : expected < 0.0f ? 0.0f : expected;
            w().clearRecords();
            w().valueChanged(box);
            ASSERT_EQ(w().sent().size(), 1u);
            EXPECT_EQ(w().sent()[0], (Sent{static_cast<int32_t>(box->getTag()), asSent(expected)}))
                << "index " << dae << " typed " << typed;
        }
    }
    EXPECT_EQ(boxes, static_cast<int>(parsers.size()));
}

// The pages: the info button shows page 1, tabs switch, close hides; each shown page is the
// frame's modal view and takes the clicks.
TEST_P(Behaviour, InfoPagesOpenSwitchAndClose)
{
    const CZkInfoPages& pages = w().pages();
    CFrame* frame = w().frame();
    auto shown = [&] {
        CFrame* now = w().frame();
        int n = 0;
        for (int p = 1; p <= 3; ++p)
            if (now->isChild(pages.page(p))) {
                EXPECT_EQ(n, 0) << "two pages shown";
                n = p;
            }
        if (n != 0) {
            EXPECT_EQ(now->getModalView(), pages.page(n));
        } else {
            EXPECT_EQ(now->getModalView(), nullptr);
        }
        return n;
    };
    auto clickOn = [&](CView* view) {
        const CPoint p = centreOf(view);
        w().input().click(p.h, p.v);
        w().frame()->idle();
    };
    EXPECT_EQ(shown(), 0);
    clickOn(w().views().infoButton());
    EXPECT_EQ(shown(), 1);
    clickOn(pages.tabButton(3));
    EXPECT_EQ(shown(), 3);
    clickOn(pages.tabButton(2));
    EXPECT_EQ(shown(), 2);
    // A click on the info button while a page is shown reaches the page, not the button.
    const float infoWas = w().views().infoButton()->getValue();
    clickOn(w().views().infoButton());
    EXPECT_EQ(w().views().infoButton()->getValue(), infoWas);
    clickOn(pages.closeButton());
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(w().sent().empty());

    // Tab 2 while page 2 is shown: nothing. Close while none is shown: the modal view cleared and
    // the frame marked dirty, nothing else.
    w().valueChanged(pages.tabButton(2));
    frame->idle();
    w().valueChanged(pages.tabButton(2));
    EXPECT_FALSE(frame->isDirty());
    EXPECT_EQ(shown(), 2);
    w().valueChanged(pages.closeButton());
    frame->idle();
    w().valueChanged(pages.closeButton());
    EXPECT_TRUE(frame->isDirty());
    EXPECT_EQ(shown(), 0);

    // Closing the editor with a page shown releases it with the rest.
    clickOn(w().views().infoButton());
    EXPECT_EQ(shown(), 1);
    w().close();
    w().open();
    EXPECT_EQ(shown(), 0);
}

TEST_P(Behaviour, KnobModeSwitchAndTheTabThatShowsIt)
{
    const CZkInfoPages& pages = w().pages();
    ASSERT_EQ(VSTGUIEditorInterface::getKnobMode(), kLinearMode);
    w().valueChanged(pages.tabButton(2));
    EXPECT_EQ(pages.knobModeSwitch()->getValue(), 0.0f);
    const CPoint p = centreOf(pages.knobModeSwitch());
    w().frame()->idle();
    w().input().click(p.h, p.v);
    w().frame()->idle();
    EXPECT_EQ(VSTGUIEditorInterface::getKnobMode(), kCircularMode);
    EXPECT_TRUE(w().sent().empty());
    // Elsewhere (a knob's shift-click) the mode goes back to linear; showing page 2 again shows it.
    w().editor()->setKnobMode(kLinearMode);
    w().valueChanged(pages.tabButton(1));
    w().valueChanged(pages.tabButton(2));
    EXPECT_EQ(pages.knobModeSwitch()->getValue(), 0.0f);
    w().editor()->setKnobMode(kCircularMode);
    w().valueChanged(pages.tabButton(3));
    w().valueChanged(pages.tabButton(2));
    EXPECT_EQ(pages.knobModeSwitch()->getValue(), 1.0f);
    w().editor()->setKnobMode(kLinearMode);
}

TEST_P(Behaviour, ManualAndWebButtonsOpenOnEverySecondClick)
{
    std::vector<std::string> opened;
    UrlOpener::setLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.at(1));
        return true;
    });
    const CZkInfoPages& pages = w().pages();
    w().valueChanged(w().views().infoButton());
    auto clickOn = [&](CView* view) {
        const CPoint p = centreOf(view);
        w().input().click(p.h, p.v);
        w().frame()->idle();
    };
    w().frame()->idle();
    clickOn(pages.manualButton());
    clickOn(pages.manualButton());
    clickOn(pages.webButton());
    UrlOpener::setLauncher(nullptr);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], editorlinks::urlOf(editorlinks::Target::Manual));
    EXPECT_EQ(opened[0].rfind("file:///", 0), 0u);
    EXPECT_NE(opened[0].find("zk_tovrin%20Manual.pdf"), std::string::npos);
    EXPECT_EQ(opened[1].rfind("https://", 0), 0u);
    EXPECT_TRUE(w().sent().empty());
}

// The mask (and the mono panel edge) report nothing and mark nothing.
TEST_P(Behaviour, DisplaysSendNothing)
{
    std::vector<CControl*> displays = {w().views().mask()};
    if (!stereo())
        displays.push_back(w().views().panelEdge());
    for (CControl* d : displays) {
        w().frame()->idle();
        w().valueChanged(d);
        EXPECT_TRUE(w().sent().empty());
        EXPECT_FALSE(w().frame()->isDirty());
    }
}

TEST_P(Behaviour, AutoListenFillsTheCurveOfTheListenedControl)
{
    if (!stereo()) {
        w().drawAutoListen(true, 0);
        EXPECT_TRUE(w().views().curve(0)->isAutoListenOn());
        w().drawAutoListen(false, 0);
        EXPECT_FALSE(w().views().curve(0)->isAutoListenOn());
        return;
    }
    // The left band set's controls (DAE 20 to 54, VST 25 to 49) the left curve, the rest the right.
    const struct {
        int control;
        int side;
    } cases[] = {
        {ZK_EDITOR_DAE ? 54 : 49, 0}, {ZK_EDITOR_DAE ? 20 : 25, 0}, {ZK_EDITOR_DAE ? 19 : 24, 1},
        {ZK_EDITOR_DAE ? 55 : 50, 1}, {ZK_EDITOR_DAE ? 65 : 57, 1},
    };
    for (const auto& c : cases) {
        w().drawAutoListen(true, c.control);
        EXPECT_EQ(w().views().curve(c.side)->isAutoListenOn(), true) << c.control;
        EXPECT_EQ(w().views().curve(1 - c.side)->isAutoListenOn(), false) << c.control;
        w().drawAutoListen(false, c.control);
        EXPECT_FALSE(w().views().curve(c.side)->isAutoListenOn());
    }
}

// Below 44.1 kHz the curves draw the sections as the engine plays them at the host's rate (a
// wide HF band near the top of its range, which low rates hold and warp): the rate the editor
// opens with, and in the VST build the rate its idle finds. Back at 44.1 kHz they are as before.
TEST_P(Behaviour, CurvesFollowTheHostRate)
{
    const int hf = stereo() ? 46 : 29;   // HF Q; frequency and gain follow at +2 and +3
    auto shape = [&](EditorWindow& x) {
        x.hostSets(tag(hf), 0.05f);
        x.hostSets(tag(hf + 2), 0.9f);
        x.hostSets(tag(hf + 3), 0.75f);
        const CZktovrinEqCurve* c = x.views().curve(0);
        return std::vector<CPoint>(c->getActivePoints(), c->getActivePoints() + c->getNumColumns());
    };
    EditorWindow low(GetParam(), 8000.0f);
    low.open();
    const std::vector<CPoint> at8000 = shape(low);
    const std::vector<CPoint> at44100 = shape(w());
    EXPECT_NE(at8000, at44100);

    auto reopenAt = [&](float rate) {
        w().setSampleRate(rate);
#if ZK_EDITOR_DAE
        w().close();
        w().open();
#else
        w().idle();
#endif
        const CZktovrinEqCurve* c = w().views().curve(0);
        return std::vector<CPoint>(c->getActivePoints(), c->getActivePoints() + c->getNumColumns());
    };
    EXPECT_EQ(reopenAt(8000.0f), at8000);
    EXPECT_EQ(reopenAt(44100.0f), at44100);
}

TEST_P(Behaviour, MetersThroughTheMeterScale)
{
    std::vector<CVuMeterEX*> meters;
    std::vector<CMovieBitmap*> displays;
    for (CView* v : viewsOf(w().frame())) {
        if (auto* m = dynamic_cast<CVuMeterEX*>(v))
            meters.push_back(m);
        if (auto* d = dynamic_cast<CMovieBitmap*>(v); d != nullptr && d->getTag() == 200)
            displays.push_back(d);
    }
    CZktovrinEditor* e = w().editor();
    if (!stereo()) {
        ASSERT_EQ(meters.size(), 2u);
        float linear[2] = {1.0f, 0.000999f};
        w().setMeters(linear, false);
        EXPECT_FLOAT_EQ(meters[0]->getValue(), 0.993590f);
        EXPECT_EQ(meters[1]->getValue(), 0.0f);
        float db[2] = {-6.0f, 3.0f};
        w().setMeters(db, true);
        EXPECT_FLOAT_EQ(meters[0]->getValue(), 0.897436f);
        EXPECT_EQ(meters[1]->getValue(), 1.0f);
        return;
    }
    // Upper output L and R, input L and R, output mid and side, output L and R; then balance and
    // correlation as they are.
    ASSERT_EQ(meters.size(), 8u);
    ASSERT_EQ(displays.size(), 2u);
    float values[8] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.25f};
    w().setMeters(values, false);
    const int source[8] = {4, 5, 0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(meters[i]->getValue(), e->CalcMeters(values[source[i]], false)) << i;
    EXPECT_EQ(displays[0]->getValue(), 0.7f);
    EXPECT_EQ(displays[1]->getValue(), 0.25f);
}

TEST_P(Behaviour, ClosedEditorDoesNothing)
{
    w().close();
    float meters[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    w().setParameter(tag(stereo() ? 28 : 15), 0.9f);
    w().drawAutoListen(true, tag(stereo() ? 28 : 15));
    w().setMeters(meters, false);
    w().idle();
    EXPECT_EQ(w().frame(), nullptr);
    EXPECT_TRUE(w().sent().empty());
    // Opened again, it shows the host side's values.
    w().open();
    EXPECT_EQ(find<CAnimKnobEX>(stereo() ? 28 : 15)->getValue(), w().hostValue(tag(stereo() ? 28 : 15)));
}

// A value box about to take the keyboard tells the engine (through the process or the effect's
// engine part) to skip the next auto-listen start: typing into the MF frequency does not play
// the band alone, while touching the knob does.
TEST_P(Behaviour, ValueBoxFocusTellsTheEngine)
{
    auto* box = find<CZkTextEdit>(stereo() ? 37 : 22);
    const CPoint b = centreOf(box);
    w().input().click(b.h, b.v);
    w().frame()->idle();
#if ZK_EDITOR_DAE
    EXPECT_EQ(w().process.textBoxHooks, 1);
    EXPECT_EQ(w().requests(), std::vector<std::string>{"begin " + std::to_string(box->getTag())});
#else
    EXPECT_FALSE(w().views().curve(0)->isAutoListenOn());
    w().input().key(0, kitkey::escape);
    w().frame()->idle();
    w().editor()->beginEdit(static_cast<int32_t>(box->getTag()));
    EXPECT_TRUE(w().views().curve(0)->isAutoListenOn());
    w().editor()->endEdit(static_cast<int32_t>(box->getTag()));
    EXPECT_FALSE(w().views().curve(0)->isAutoListenOn());
#endif
}

// The same value reads the same in the left and the right value box of a pair (the gains and
// every band control with a box), at each of 1001 values set by the host: as the open editor
// shows it, and as it reads the value back when opened (VST: the effect's getParameter).
class StereoBehaviour : public Behaviour {};

TEST_P(StereoBehaviour, LeftAndRightValueBoxesReadAlikeAtEveryValue)
{
    std::vector<std::pair<long, long>> pairs;
    for (int dae : {8, 10})
        pairs.emplace_back(tag(dae), tag(dae + 4));
    for (int dae = 20; dae <= 64; ++dae)
        pairs.emplace_back(tag(dae), tag(dae + 45));
    w().hostSets(tag(6), 0.0f);   // Link All off: each side is set on its own
    int boxes = 0, differing = 0;
    for (const auto& [left, right] : pairs) {
        CZkTextEdit* l = w().views().valueBox(left);
        CZkTextEdit* r = w().views().valueBox(right);
        if (l == nullptr && r == nullptr)
            continue;
        ASSERT_TRUE(l != nullptr && r != nullptr) << left << "/" << right;
        ++boxes;
        for (int k = 0; k <= 1000; ++k) {
            const float v = static_cast<float>(k) / 1000.0f;
            w().hostSets(left, v);
            w().hostSets(right, v);
            char shown[2][CParamDisplay::kStringSize], read[2][CParamDisplay::kStringSize];
            l->valueToText(l->getValue(), shown[0]);
            r->valueToText(r->getValue(), shown[1]);
            l->valueToText(w().hostValue(left), read[0]);
            r->valueToText(w().hostValue(right), read[1]);
            if (std::string(shown[0]) != shown[1] || std::string(read[0]) != read[1]) {
                if (++differing <= 5)
                    ADD_FAILURE() << left << "/" << right << " at " << v << ": " << shown[0] << " / " << shown[1]
                                  << ", read back " << read[0] << " / " << read[1];
            }
        }
    }
    EXPECT_EQ(boxes, 25);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Stereo, StereoBehaviour, ::testing::Values(Variant::Stereo));
INSTANTIATE_TEST_SUITE_P(Both, Behaviour, ::testing::Values(Variant::Mono, Variant::Stereo),
                         [](const auto& info) { return info.param == Variant::Mono ? "Mono" : "Stereo"; });

}  // namespace
