// The editor base: meter scale, value and default lookup, the factories with their setup
// order, the edit/idle hand-over (DAE build), idle after a panel change (VST builds), drawing
// and the rectangle exchange with the DAE host, and the listener part.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CAnimJoystick.h"
#include "CAnimKnobEX.h"
#include "CBitmap.h"
#include "CButtonState.h"
#include "CFrame.h"
#include "CHeadlessFrame.h"
#include "COnOffButton.h"
#include "CTextButton.h"
#include "CTextLabel.h"
#include "CVuMeterEX.h"
#include "CZkTextEdit.h"
#include "EditorTestSupport.h"
#include "VstOpcodes.h"

#if ZK_EDITOR_DAE
#include "ConvertToDigiValue.h"
#include "DAETypes.h"
#endif

using namespace edtest;

namespace {

// Linear levels read like their dB equivalents: 1.0 reads like 0 dB, and 0.5, about -6.02 dB,
// reads just under the -6 dB case. Anything above full scale reads exactly 1. Anything under the
// -60 dB floor, as well as zero, negative or NaN input, reads 0.
TEST(CalcMeters, MapsLevelsToTheMeterScale)
{
    ParamEffect effect;
#if ZK_EDITOR_DAE
    // The DAE editor takes the process first; null is enough for the meter scale.
    auto* editor = new TestEditor(nullptr, &effect, 10, 10);
#else
    auto* editor = new TestEditor(&effect, 10, 10);
#endif
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float value;
        bool isDb;
        float expected;
    } cases[] = {
        {1.0f, false, 0.993590f},      // full scale
        {1.0001f, false, 1.0f},        // any clip is exactly 1
        {0.5f, false, 0.897106f},
        {0.001f, false, 0.0320513f},   // -60 dB, the lowest reading
        {0.000999f, false, 0.0f},
        {0.0f, false, 0.0f},
        {-0.5f, false, 0.0f},
        {nan, false, 0.0f},
        {-6.0f, true, 0.897436f},
        {0.0f, true, 0.993590f},
        {-60.0f, true, 0.0320513f},
        {-61.0f, true, 0.0f},
        {3.0f, true, 1.0f},
    };
    for (const auto& c : cases) {
        const float m = editor->CalcMeters(c.value, c.isDb);
        // The boundary readings are compared exactly, the others with a tolerance.
        if (c.expected == 0.0f || c.expected == 1.0f)
            EXPECT_EQ(m, c.expected) << c.value << (c.isDb ? " dB" : "");
        else
            EXPECT_NEAR(m, c.expected, 1e-6f) << c.value << (c.isDb ? " dB" : "");
    }
}

TEST(EditorConstruction, EveryNewEditorPutsTheKnobModeBackToLinear)
{
    ParamEffect first, second;
#if ZK_EDITOR_DAE
    auto* a = new TestEditor(nullptr, &first, 10, 10);
#else
    auto* a = new TestEditor(&first, 10, 10);
#endif
    // Opening gives the first editor a frame through which the shared mode is read back.
    a->open(nullptr);
    EXPECT_EQ(AEffGUIEditor::getKnobMode(), kLinearMode);
    a->setKnobMode(kCircularMode);
    EXPECT_EQ(a->getFrame()->getKnobMode(), kCircularMode);
#if ZK_EDITOR_DAE
    // Constructing a second editor is enough to reset the mode; it is never opened.
    new TestEditor(nullptr, &second, 10, 10);
#else
    new TestEditor(&second, 10, 10);
#endif
    EXPECT_EQ(a->getFrame()->getKnobMode(), kLinearMode) << "shared by the open editor too";
    EXPECT_EQ(a->sampleRate(), 0);
    a->close();
}

using EditorBaseTest = EditorTest;

TEST_F(EditorBaseTest, LooksValuesAndDefaultsUp)
{
    setParameter(5, 1.0f);
    setParameter(6, 0.0f);
#if ZK_EDITOR_DAE
    // Host control values, converted; a control the process does not set reads 0 (= 0.5).
    process.values[7] = 0;
    setDefault(5, 0.25f);
    EXPECT_FLOAT_EQ(editor->GetValue(5), 1.0f);
    EXPECT_FLOAT_EQ(editor->GetValue(6), 0.0f);
    EXPECT_FLOAT_EQ(editor->GetValue(7), 0.5f);
    EXPECT_NEAR(editor->GetDefaultValue(5), 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(editor->GetDefaultValue(6), 0.5f);
    // Every lookup goes to the process in call order, the defaults included.
    EXPECT_EQ(process.calls, (std::vector<std::string>{"get 5", "get 6", "get 7", "default 5", "default 6"}));
#else
    EXPECT_FLOAT_EQ(editor->GetValue(5), 1.0f);
    EXPECT_FLOAT_EQ(editor->GetValue(6), 0.0f);
    // Only GetValue reads the effect; in VST builds the default is 0.5 for any tag, with no read.
    EXPECT_EQ(effect->reads, (std::vector<int32_t>{5, 6}));
    for (long tag : {0L, 5L, 38L, 101L, 200L})
        EXPECT_FLOAT_EQ(editor->GetDefaultValue(tag), 0.5f) << tag;
#endif
}

TEST_F(EditorBaseTest, FactoriesSetTheirControlsUpInOrder)
{
    // The bitmaps are kept until the end to check that the views hold references to them.
    CBitmap* knobStrip = new CBitmap(kKnobStrip);
    CBitmap* grid = new CBitmap(kJoystickGrid);
    CBitmap* toggle = new CBitmap(kSwitch);
    CBitmap* leds = new CBitmap(kLeds);
    setParameter(14, 0.25f);
    setParameter(15, 0.75f);
    setParameter(38, 0.2f);
    setParameter(39, 0.8f);
    setParameter(4, 1.0f);
    setParameter(11, 1.0f);
#if ZK_EDITOR_DAE
    setDefault(14, 0.411408f);
    setDefault(38, 0.3f);
    setDefault(39, 0.6f);
    setDefault(4, 1.0f);
    setDefault(11, 1.0f);
    setDefault(15, 0.0f);
#endif
    // The listener part the controls must be bound to, reached by casting the editor.
    CControlListener* listener = static_cast<CZktovrinControlListener*>(editor);

    // The knob's default argument 0.7, like the switch's 0.0, only counts outside the DAE build.
    auto* knob = editor->NewCAnimKnobEX(CRect(10, 10, 40, 40), 14, knobStrip, true, 0.7f, frame);
    auto* joystick = editor->NewCAnimJoystick(CRect(50, 10, 114, 74), 38, 39, grid, true, frame);
    // The font passed here is overridden; the box checks below expect kNormalFontSmaller.
    auto* box = editor->NewCZkTextEdit(CRect(10, 44, 50, 58), 15, frame, kNormalFont, CColor(1, 2, 3));
    auto* toggleButton = editor->NewCOnOffButton(CRect(120, 10, 132, 22), 4, toggle, false, 0.0f, frame);
    auto* label = editor->NewCTextLabel(CRect(120, 30, 160, 42), "EQ", frame, kNormalFontSmall, kRedCColor);
    auto* section = editor->NewCTextButton(CRect(170, 10, 205, 26), 11, "HP", frame, CColor(255, 200, 100),
                                           kNormalFont);
    auto* meter = editor->NewCVuMeterEX(CRect(220, 10, 227, 161), leds, 76, true, false, frame);
    auto* offscreenMeter = editor->NewCVuMeterEX(CRect(230, 10, 237, 161), leds, 52, false, true, frame);

#if ZK_EDITOR_DAE
    // Defaults from the process (the default arguments unused), then values; the joystick's
    // X default, Y default, X value, Y value.
    EXPECT_EQ(process.calls, (std::vector<std::string>{
                                 "default 14", "get 14",                            // knob
                                 "default 38", "default 39", "get 38", "get 39",   // joystick
                                 "default 15", "get 15",                            // value box
                                 "default 4", "get 4",                              // switch
                                 "default 11", "get 11"}));                         // section button
    EXPECT_NEAR(knob->getDefaultValue(), 0.411408f, 1e-6f);
    EXPECT_NEAR(toggleButton->getDefaultValue(), 1.0f, 1e-6f);
    EXPECT_NEAR(joystick->getDefaultValue(), 0.3f, 1e-6f);
    EXPECT_NEAR(joystick->getDefaultYValue(), 0.6f, 1e-6f);
    EXPECT_NEAR(box->getDefaultValue(), 0.0f, 1e-6f);
#else
    // Values from the effect; the knob's and switch's defaults are the arguments, the others'
    // 0.5.
    EXPECT_EQ(effect->reads, (std::vector<int32_t>{14, 38, 39, 15, 4, 11}));
    EXPECT_FLOAT_EQ(knob->getDefaultValue(), 0.7f);
    EXPECT_FLOAT_EQ(toggleButton->getDefaultValue(), 0.0f);
    EXPECT_FLOAT_EQ(joystick->getDefaultValue(), 0.5f);
    EXPECT_FLOAT_EQ(joystick->getDefaultYValue(), 0.5f);
    EXPECT_FLOAT_EQ(box->getDefaultValue(), 0.5f);
    EXPECT_FLOAT_EQ(section->getDefaultValue(), 0.5f);
#endif
    // Both builds read the values set through setParameter.
    EXPECT_NEAR(knob->getValue(), 0.25f, 1e-6f);
    EXPECT_NEAR(joystick->getValue(), 0.2f, 1e-6f);
    EXPECT_NEAR(joystick->getYValue(), 0.8f, 1e-6f);
    EXPECT_NEAR(box->getValue(), 0.75f, 1e-6f);
    EXPECT_FLOAT_EQ(toggleButton->getValue(), 1.0f);
    EXPECT_FLOAT_EQ(section->getValue(), 1.0f);

    // Bound to the editor's listener part, tagged, transparent as asked, in the frame.
    const struct {
        CControl* control;
        CControlListener* listener;
        long tag;
        bool transparent;
    } made[] = {
        {knob, listener, 14, true},
        {joystick, listener, 38, true},
        {box, listener, 15, true},
        {toggleButton, listener, 4, false},
        {label, nullptr, 0, true},
        {section, listener, 11, true},
        {meter, nullptr, 0, true},
        {offscreenMeter, nullptr, 0, false},
    };
    for (const auto& m : made) {
        EXPECT_EQ(m.control->getListener(), m.listener) << m.tag;
        EXPECT_EQ(m.control->getTag(), m.tag);
        EXPECT_EQ(m.control->getTransparency(), m.transparent) << m.tag;
        EXPECT_TRUE(frame->isChild(m.control));
        EXPECT_EQ(m.control->getNbReference(), 1) << "the frame's reference only";
    }
    EXPECT_EQ(joystick->getTagY(), 39);
    // The grid picture splits into 5 columns and 3 rows without being told.
    EXPECT_EQ(joystick->getColumns(), 5);
    EXPECT_EQ(joystick->getRows(), 3);

    // Value box: always the 9-point font, the given colour, grey back, transparent frame.
    EXPECT_EQ(box->getFont(), kNormalFontSmaller);
    EXPECT_EQ(box->getFontColor(), CColor(1, 2, 3));
    EXPECT_EQ(box->getBackColor(), kGreyCColor);
    EXPECT_EQ(box->getFrameColor(), kTransparentCColor);
    EXPECT_EQ(label->getFont(), kNormalFontSmall);
    EXPECT_EQ(label->getFontColor(), kRedCColor);
    EXPECT_EQ(label->getBackColor(), kGreyCColor);
    EXPECT_EQ(label->getFrameColor(), kTransparentCColor);
    EXPECT_STREQ(label->getText(), "EQ");
    EXPECT_EQ(section->getFont(), kNormalFont);
    EXPECT_EQ(section->getFrameColor(), kTransparentCColor);
    EXPECT_EQ(section->getBackColor(), kBlackCColor) << "no back colour set";
    EXPECT_EQ(section->getStyle(), 0);
    EXPECT_STREQ(section->getText(), "HP");
    EXPECT_EQ(toggleButton->getStyle(), COnOffButton::kPreListenerUpdate);
    EXPECT_EQ(meter->getStyle(), kVertical);
    EXPECT_EQ(meter->getNbLed(), 76);
    EXPECT_FALSE(meter->getUseOffscreen());
    EXPECT_TRUE(offscreenMeter->getUseOffscreen());
    EXPECT_EQ(offscreenMeter->getNbLed(), 52);

    // Idle draws everything, so each bitmap is held by the test and by at least one view; the
    // test's reference is then dropped.
    frame->idle();
    for (CBitmap* b : {knobStrip, grid, toggle, leds}) {
        EXPECT_GE(b->getNbReference(), 2) << "held by its views";
        b->forget();
    }
}

#if ZK_EDITOR_DAE

// beginEdit touches a tag at the process, and endEdit releases only a tag that is touched. A
// second touch is passed on, but one release clears it, and an unreleased touch leaves
// isTouchPending true.
TEST_F(EditorBaseTest, TouchesAndReleasesGoToTheProcessOncePerTag)
{
    const struct {
        const char* name;
        std::vector<std::pair<char, int>> steps;   // 'b' beginEdit, 'e' endEdit
        std::vector<std::string> calls;
        bool pendingAfter;
    } cases[] = {
        {"pair", {{'b', 5}, {'e', 5}}, {"touch 5", "release 5"}, false},
        {"release_without_touch", {{'e', 5}}, {}, false},
        {"second_touch_one_release", {{'b', 5}, {'b', 5}, {'e', 5}, {'e', 5}},
         {"touch 5", "touch 5", "release 5"}, false},
        {"untouched_tag_not_released", {{'b', 5}, {'e', 6}}, {"touch 5"}, true},
        // A joystick touches both of its tags and releases both.
        {"two_tags", {{'b', 38}, {'b', 39}, {'e', 38}, {'e', 39}},
         {"touch 38", "touch 39", "release 38", "release 39"}, false},
    };
    for (const auto& c : cases) {
        // A fresh editor and process for each case, so no touch carries over.
        ParamEffect dummy;
        TestProcess p;
        auto* e = new TestEditor(&p, &dummy, 10, 10);
        for (const auto& s : c.steps) {
            if (s.first == 'b')
                e->beginEdit(s.second);
            else
                e->endEdit(s.second);
        }
        EXPECT_EQ(p.calls, c.calls) << c.name;
        EXPECT_EQ(e->isTouchPending(), c.pendingAfter) << c.name;
    }
}

TEST_F(EditorBaseTest, DragTimeIdleIsTheProcessIdleAlone)
{
    editor->doIdleStuff();
    editor->doIdleStuff();
    EXPECT_EQ(process.calls, (std::vector<std::string>{"idle", "idle"}));
    EXPECT_TRUE(kittest::hostOpcodes(true).empty()) << "neither the effect's idle nor the host's";
    // Editing never reaches the dummy effect.
    editor->beginEdit(3);
    editor->endEdit(3);
    EXPECT_TRUE(kittest::hostOpcodes(true).empty());
}

TEST(EditorWithoutProcess, ReadsHalfAndDropsTouchesAndIdle)
{
    ParamEffect dummy;
    auto* editor = new TestEditor(nullptr, &dummy, 10, 10);
    // With a null process, every lookup falls back to 0.5.
    EXPECT_FLOAT_EQ(editor->GetValue(5), 0.5f);
    EXPECT_FLOAT_EQ(editor->GetDefaultValue(5), 0.5f);
    editor->beginEdit(5);
    editor->endEdit(5);
    editor->doIdleStuff();
    EXPECT_TRUE(kittest::hostOpcodes(true).empty());
}

TEST_F(EditorBaseTest, DrawsWhatTheHostAsksFor)
{
    CHeadlessFrame* platform = kittest::headless(frame);
    frame->idle();
    platform->resetPresented();
    ERect r{20, 10, 60, 110};   // top, left, bottom, right
    editor->draw(&r);
    // The host's top, left, bottom and right become the frame's left 10, top 20, right 110 and
    // bottom 60.
    EXPECT_EQ(platform->presentedArea(), CRect(10, 20, 110, 60));
    platform->resetPresented();
    editor->draw(nullptr);
    // A null rectangle presents the whole 300 × 200 frame.
    EXPECT_EQ(platform->presentedArea(), CRect(0, 0, 300, 200));
    editor->close();
    editor->draw(nullptr);   // no frame: nothing
    editor->draw(&r);
    // Reopening gives the editor a frame again, and the test's frame pointer is refreshed from it
    // so later steps use the live frame.
    editor->open(nullptr);
    frame = editor->getFrame();
}

TEST_F(EditorBaseTest, ExchangesTheBackgroundRectangleWithTheHost)
{
    // Rect fields run top, left, bottom, right, so 283 is the height and 585 the width the host is
    // told.
    Rect in{0, 0, 283, 585};
    editor->SetBackgroundRect(&in);
    Rect out{};
    editor->GetBackgroundRect(&out);
    EXPECT_EQ(out.top, 0);
    EXPECT_EQ(out.left, 0);
    EXPECT_EQ(out.bottom, 283);
    EXPECT_EQ(out.right, 585);
    ERect* rect = nullptr;
    // getRect reports the stored rectangle while the frame itself stays 300 wide.
    ASSERT_TRUE(editor->getRect(&rect));
    EXPECT_EQ(rect->right, 585);
    CRect size;
    frame->getSize(size);
    EXPECT_EQ(size.width(), 300) << "the frame keeps its size";
    // An inverted rectangle is stored and handed back unchanged.
    Rect odd{-3, 7, 9, 1};
    editor->SetBackgroundRect(&odd);
    editor->GetBackgroundRect(&out);
    EXPECT_EQ(out.top, -3);
    EXPECT_EQ(out.left, 7);
    EXPECT_EQ(out.bottom, 9);
    EXPECT_EQ(out.right, 1);
    // Null pointers are passed in both directions; the test only requires the calls to return.
    editor->SetBackgroundRect(nullptr);
    editor->GetBackgroundRect(nullptr);
}

// Option alone decides. With kAlt the listener resets to the process default 0.0 and answers 1,
// even with no mouse button pressed; control or shift without option answers 0 and leaves 1.0.
TEST_F(EditorBaseTest, OptionClickPutsAnyControlBackToItsDefault)
{
    CBitmap* toggle = new CBitmap(kSwitch);
    setParameter(4, 1.0f);
    setDefault(4, 0.0f);
    // The factory's default argument 1.0 is ignored in this build; the default comes from
    // setDefault.
    auto* button = editor->NewCOnOffButton(CRect(10, 10, 22, 22), 4, toggle, true, 1.0f, frame);
    toggle->forget();
    CZktovrinControlListener* listener = editor;
    const struct {
        long buttons;
        long answer;
        float after;
    } cases[] = {
        {kLButton | kAlt, 1, 0.0f},
        {kRButton | kAlt, 1, 0.0f},
        {kAlt | kShift | kControl | kApple | kLButton, 1, 0.0f},
        {kAlt, 1, 0.0f},
        {kLButton | kControl, 0, 1.0f},
        {kLButton | kShift, 0, 1.0f},
    };
    for (const auto& c : cases) {
        button->setValue(1.0f);
        clearRecords();
        EXPECT_EQ(listener->controlModifierClicked(nullptr, button, c.buttons), c.answer) << c.buttons;
        EXPECT_FLOAT_EQ(button->getValue(), c.after) << c.buttons;
        EXPECT_EQ(editor->changes.size(), c.answer == 1 ? 1u : 0u) << c.buttons;
        EXPECT_TRUE(edits().empty()) << "no touch around the reset";
    }
    // Through the mouse: the switch asks the listener first and stops there.
    button->setValue(1.0f);
    clearRecords();
    input().click(15, 15, kLButton | kAlt);
    frame->idle();
    EXPECT_FLOAT_EQ(button->getValue(), 0.0f);
    ASSERT_EQ(editor->changes.size(), 1u);
    EXPECT_EQ(editor->changes[0].tag, 4);
    EXPECT_TRUE(edits().empty());
    // A control outside any frame reports to the listener itself.
    COnOffButton loose(CRect(0, 0, 1, 1), listener, 9, nullptr);
    loose.setDefaultValue(0.25f);
    clearRecords();
    EXPECT_EQ(listener->controlModifierClicked(nullptr, &loose, kAlt), 1);
    EXPECT_FLOAT_EQ(loose.getValue(), 0.25f);
    EXPECT_EQ(changedTags(), (std::vector<long>{9}));
    // With no control nothing can be reset, so the answer is 0.
    EXPECT_EQ(listener->controlModifierClicked(nullptr, nullptr, kAlt), 0);
}

#else  // VST builds

// In VST builds begin and end reach the effect, and the listener refuses every modifier click,
// leaving the value and reporting nothing.
TEST_F(EditorBaseTest, EditsReachTheEffectAndModifierClicksTheControls)
{
    editor->beginEdit(7);
    editor->endEdit(7);
    EXPECT_EQ(edits(), (std::vector<std::string>{"begin 7", "end 7"}));
    CZktovrinControlListener* listener = editor;
    COnOffButton button(CRect(0, 0, 1, 1), listener, 9, nullptr);
    button.setValue(1.0f);
    for (long b : {kLButton | kAlt, kRButton | kAlt, kLButton | kControl, kAlt | kShift})
        EXPECT_EQ(listener->controlModifierClicked(nullptr, &button, b), 0) << b;
    EXPECT_FLOAT_EQ(button.getValue(), 1.0f);
    EXPECT_TRUE(editor->changes.empty());
}

TEST_F(EditorBaseTest, DragTimeIdleIsTheKits)
{
    // At most every 100 ms the editor's idle and the host's run (each pass of the headless
    // frame stands for 4 ms); in between, the dirty views are shown.
    for (int pass = 0; pass < 30; ++pass)
        editor->doIdleStuff();
    // 30 passes at 4 ms span 120 ms, which has room for a single 100 ms interval, so the host sees
    // exactly one idle opcode.
    EXPECT_EQ(kittest::hostOpcodes(true), (std::vector<int32_t>{hostop::idle}));
}

TEST_F(EditorBaseTest, IdleAfterAPanelChangeRedrawsTheWholeFrame)
{
    CHeadlessFrame* platform = kittest::headless(frame);
    frame->idle();
    platform->resetPresented();
    editor->idle();
    // Nothing is dirty after the earlier idle, so nothing is presented.
    EXPECT_TRUE(platform->presentedArea().isEmpty()) << "nothing dirty";
    // After a panel change, idle presents the whole 300 × 200 frame once and clears the mark.
    editor->markPanelResized();
    editor->idle();
    EXPECT_FALSE(editor->isPanelResized());
    EXPECT_EQ(platform->presentedArea(), CRect(0, 0, 300, 200));
    platform->resetPresented();
    editor->idle();
    EXPECT_TRUE(platform->presentedArea().isEmpty()) << "consumed";
    // Without a frame the mark is only cleared.
    editor->close();
    editor->markPanelResized();
    editor->idle();
    EXPECT_FALSE(editor->isPanelResized());
    // Reopening gives the editor a frame again, and the test's frame pointer is refreshed so later
    // steps use the live frame.
    editor->open(nullptr);
    frame = editor->getFrame();
}

#endif

// SetTextBoxAsCurrentControl reaches the editor's hook only for a control inside the editor's
// frame.
TEST_F(EditorBaseTest, ValueBoxFocusReachesTheEditorHook)
{
    setParameter(15, 0.5f);
    auto* box = editor->NewCZkTextEdit(CRect(10, 44, 50, 58), 15, frame, kNormalFont, kWhiteCColor);
    CZktovrinControlListener* listener = editor;
    listener->SetTextBoxAsCurrentControl(box);
    EXPECT_EQ(editor->textBoxHooks, 1);
    // A control outside a frame has no editor: nothing happens.
    CZkTextEdit loose(CRect(0, 0, 1, 1), listener, 1, nullptr, nullptr, 0);
    listener->SetTextBoxAsCurrentControl(&loose);
    listener->SetTextBoxAsCurrentControl(nullptr);
    EXPECT_EQ(editor->textBoxHooks, 1);
    // The base editor's hook does nothing (the variant editors tell the engine).
    editor->countTextBoxHooks = false;
    // clearRecords zeroes the hook count, and with counting off the call leaves it at 0.
    clearRecords();
    listener->SetTextBoxAsCurrentControl(box);
    EXPECT_EQ(editor->textBoxHooks, 0);
#if ZK_EDITOR_DAE
    // The hook tells the DAE process nothing either.
    EXPECT_TRUE(process.calls.empty());
#endif
}

}  // namespace
