// The section button (colours, toggle, when it reports) and the value box (the focus hook
// before editing starts, clicks while it edits, double-click style, modifier clicks).

#include <gtest/gtest.h>

#include <limits>

#include "CButtonState.h"
#include "CFrame.h"
#include "CHeadlessFrame.h"
#include "CInputScript.h"
#include "CTextButton.h"
#include "CZkTextEdit.h"
#include "EditorTestSupport.h"
#include "KitKeys.h"

using namespace edtest;

namespace {

// Drives the section button and the value box in a headless frame through scripted clicks, keys
// and waits, then checks their values, colours, editing state and what the editor recorded. Each
// fixture builds one control through the editor's factory, redraws once and clears the records, so
// tests start with no changes, edits or hooks. Most steps follow one order: set a state, idle so
// the control redraws, clear records, act, idle again, then read changes, edits() and, with
// ZK_EDITOR_DAE, the process's calls.
constexpr long kButtonTag = 11;
constexpr long kBoxTag = 15;
constexpr long L = kLButton;

class TextButtonTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        button = editor->NewCTextButton(CRect(20, 20, 55, 36), kButtonTag, "LMF", frame, CColor(255, 200, 100),
                                        kNormalFont);
        frame->idle();
        // Clearing after the first redraw keeps the records made while building the control out of
        // every test's expectations.
        clearRecords();
    }
    CTextButton* button = nullptr;
};

TEST_F(TextButtonTest, ShowsItsStateByItsFontColour)
{
    // The off colour is each channel of the on colour halved and truncated: 255/2 = 127, 200/2 =
    // 100, 100/2 = 50.
    const CColor on(255, 200, 100), off(127, 100, 50);
    EXPECT_EQ(button->getOnColor(), on);
    EXPECT_EQ(button->getOffColor(), off);
    button->setValue(0.0f);
    frame->idle();
    EXPECT_EQ(button->getFontColor(), off);
    button->setValue(1.0f);
    frame->idle();
    EXPECT_EQ(button->getFontColor(), on);
    button->setValue(std::numeric_limits<float>::quiet_NaN());
    frame->idle();
    EXPECT_EQ(button->getFontColor(), on) << "NaN is not 0";
    // A colour set from outside lasts until the next redraw.
    button->setValue(1.0f);
    // The redraw repaints with the colour for the value, so this blue does not survive
    // frame->idle().
    button->setFontColor(kBlueCColor);
    frame->idle();
    EXPECT_EQ(button->getFontColor(), on);

    // The off colour follows the on colour at half brightness, until it is set itself.
    button->setOnColor(CColor(100, 50, 201, 128));
    // Setting a new on colour marks the button dirty and recomputes the off colour: 100/2 = 50,
    // 50/2 = 25, 201/2 = 100, with alpha 128 kept.
    EXPECT_TRUE(button->isDirty());
    EXPECT_EQ(button->getOffColor(), CColor(50, 25, 100, 128));
    frame->idle();
    button->setOnColor(CColor(100, 50, 201, 128));
    EXPECT_FALSE(button->isDirty()) << "the same colour";
    button->setOffColor(CColor(9, 9, 9));
    EXPECT_TRUE(button->usesCustomOffColor());
    button->setOnColor(CColor(200, 200, 200));
    EXPECT_EQ(button->getOffColor(), CColor(9, 9, 9));
    // Clearing the flag alone leaves the off colour; the next setOnColor recomputes it, (20, 40,
    // 60) giving (10, 20, 30).
    button->UseCustomOffColor(false);
    EXPECT_EQ(button->getOffColor(), CColor(9, 9, 9)) << "the flag alone";
    button->setOnColor(CColor(20, 40, 60));
    EXPECT_EQ(button->getOffColor(), CColor(10, 20, 30));
}

TEST_F(TextButtonTest, AClickToggles)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case sets a start value, clicks with the given buttons and expects the value after, one
    // reported change or none, and a matching begin/end pair of edits.
    const struct {
        float before;
        long buttons;
        float after;
        bool reported;
    } cases[] = {
        {0.0f, L, 1.0f, true},   {0.4f, L, 1.0f, true},    {1.0f, L, 0.0f, true},
        {1.7f, L, 0.0f, true},   {-0.5f, L, 1.0f, true},   {nan, L, 0.0f, true},
        {0.0f, kRButton, 0.0f, false},                     // the left button only
        {0.0f, L | kShift, 1.0f, true},                    // the listener declines
    };
    for (const auto& c : cases) {
        button->setValue(c.before);
        // Redrawing and clearing before the click keeps setValue's records out of the case's
        // counts.
        frame->idle();
        clearRecords();
        // (30, 28) lies inside the button's rectangle (20, 20, 55, 36).
        input().click(30, 28, c.buttons);
        frame->idle();
        EXPECT_FLOAT_EQ(button->getValue(), c.after) << c.before;
        EXPECT_EQ(editor->changes.size(), c.reported ? 1u : 0u) << c.before;
        const std::vector<std::string> expected =
            c.reported ? std::vector<std::string>{"begin 11", "end 11"} : std::vector<std::string>{};
        EXPECT_EQ(edits(), expected);
    }
}

TEST_F(TextButtonTest, OptionClick)
{
    // With the default 0 and the value 1, a reset and a toggle both end at 0; the builds differ in
    // who sets it and whether begin/end edits are recorded.
    button->setDefaultValue(0.0f);
    button->setValue(1.0f);
    frame->idle();
    clearRecords();
    input().click(30, 28, L | kAlt);
    frame->idle();
#if ZK_EDITOR_DAE
    EXPECT_FLOAT_EQ(button->getValue(), 0.0f) << "the default, from the listener";
    EXPECT_TRUE(edits().empty());
#else
    EXPECT_FLOAT_EQ(button->getValue(), 0.0f) << "toggled by the button itself";
    EXPECT_EQ(edits(), (std::vector<std::string>{"begin 11", "end 11"}));
#endif
    // In both builds the listener hears exactly one change.
    EXPECT_EQ(editor->changes.size(), 1u);
}

TEST_F(TextButtonTest, ItsStyleSaysWhenTheListenerHears)
{
    // Styles 0 and 1 report the click and style 2 does not; with ZK_EDITOR_DAE they also differ in
    // whether the process idles before or after the touch and release.
    const struct {
        long style;
        bool reported;
#if ZK_EDITOR_DAE
        std::vector<std::string> calls;   // with the process's idle among them
#endif
    } cases[] = {
#if ZK_EDITOR_DAE
        {0, true, {"idle", "touch 11", "release 11"}},
        {1, true, {"touch 11", "release 11", "idle"}},
        {2, false, {"idle"}},
#else
        {0, true},
        {1, true},
        {2, false},
#endif
    };
    for (const auto& c : cases) {
        button->setStyle(c.style);
        EXPECT_EQ(button->getStyle(), c.style);
        EXPECT_EQ(button->CParamDisplay::getStyle(), 0) << "the display style stays";
        button->setValue(0.0f);
        frame->idle();
        clearRecords();
        // A plain left click, so the value becomes 1 whatever the style.
        input().click(30, 28);
        frame->idle();
        EXPECT_FLOAT_EQ(button->getValue(), 1.0f);
        EXPECT_EQ(editor->changes.size(), c.reported ? 1u : 0u) << c.style;
#if ZK_EDITOR_DAE
        EXPECT_EQ(process.calls, c.calls) << c.style;
#endif
    }
}

TEST_F(TextButtonTest, IsALabel)
{
    for (const char* name : {"CTextButton", "CTextLabel", "CParamDisplay", "CControl", "CView"})
        EXPECT_TRUE(button->isTypeOf(name)) << name;
    EXPECT_FALSE(button->isTypeOf("COnOffButton"));
    EXPECT_STREQ(button->getText(), "LMF");
}

class ValueBoxTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        setParameter(kBoxTag, 0.5f);
        box = editor->NewCZkTextEdit(CRect(20, 60, 64, 74), kBoxTag, frame, kNormalFont, kWhiteCColor);
        // "1.00 kHz" has 8 characters, which is why the caret is expected at 8 once the text is
        // selected.
        box->setText("1.00 kHz");
        frame->idle();
        clearRecords();
    }
    // The edits one full edit of the box records: begin on focus, end on commit or cancel.
    std::vector<std::string> boxEdit() const { return {"begin 15", "end 15"}; }

    CZkTextEdit* box = nullptr;
};

TEST_F(ValueBoxTest, TellsTheEditorBeforeItTakesTheFocus)
{
    // (40, 67) lies inside the box's rectangle (20, 60, 64, 74).
    input().click(40, 67);
    frame->idle();
    EXPECT_EQ(editor->textBoxHooks, 1);
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(frame->getFocusView(), box);
    EXPECT_TRUE(kittest::headless(frame)->hasKeyboardFocus());
    // Only the begin is recorded here; the end comes when Enter commits.
    EXPECT_EQ(edits(), std::vector<std::string>{"begin 15"});
    // Typing reaches the value box; Enter commits and the listener reads the text.
    input().type("2.5").key(0, kitkey::enter);
    frame->idle();
    ASSERT_EQ(editor->changes.size(), 1u);
    EXPECT_EQ(editor->changes[0].tag, kBoxTag);
    EXPECT_EQ(editor->changes[0].text, "2.5");
    EXPECT_EQ(edits(), boxEdit());
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(editor->textBoxHooks, 1);
}

TEST_F(ValueBoxTest, AClickWhileItHasTheFocusOnlyPlacesTheCaret)
{
    input().click(40, 67);
    frame->idle();
    ASSERT_TRUE(box->isEditing());
    EXPECT_EQ(box->getCaret(), 8) << "the whole text selected, caret at the end";
    clearRecords();
    // x = 21 is just inside the box's left edge, so the caret lands at 0 without a new hook or
    // edit.
    input().click(21, 67);
    frame->idle();
    EXPECT_EQ(editor->textBoxHooks, 0);
    EXPECT_TRUE(edits().empty());
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(box->getCaret(), 0);
    // Escape cancels: nothing reported, the edit ends.
    input().key(0, kitkey::escape);
    frame->idle();
    EXPECT_TRUE(editor->changes.empty());
    EXPECT_EQ(edits(), std::vector<std::string>{"end 15"});
}

TEST_F(ValueBoxTest, OtherButtonsAndModifiers)
{
    // A right click neither calls the hook nor starts editing.
    input().click(40, 67, kRButton);
    frame->idle();
    EXPECT_EQ(editor->textBoxHooks, 0);
    EXPECT_FALSE(box->isEditing());

    box->setDefaultValue(0.25f);
    input().click(40, 67, L | kAlt);
    frame->idle();
#if ZK_EDITOR_DAE
    // The listener's reset: the default value, reported, and no editing.
    EXPECT_FALSE(box->isEditing());
    EXPECT_FLOAT_EQ(box->getValue(), 0.25f);
    EXPECT_EQ(changedTags(), std::vector<long>{kBoxTag});
    EXPECT_EQ(editor->textBoxHooks, 0);
#else
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(editor->textBoxHooks, 1);
#endif
}

TEST_F(ValueBoxTest, WithTheDoubleClickStyleOnlyADoubleClickEdits)
{
    box->setStyle(kDoubleClickStyle);
    // A second click 600 ms after the first does not start editing, while one 100 ms after it
    // does.
    input().click(40, 67).wait(600).click(40, 67);
    frame->idle();
    EXPECT_FALSE(box->isEditing()) << "too slow";
    EXPECT_EQ(editor->textBoxHooks, 0);
    input().click(40, 67).wait(100).click(40, 67);
    frame->idle();
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(editor->textBoxHooks, 1);
}

}  // namespace
