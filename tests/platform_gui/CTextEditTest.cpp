// In-place editing of value boxes: focus, typing, commit by Enter, Tab and focus loss, cancel by
// Escape; the typed text reaches a value-text parser. Also the pop-up menu's choice.

#include <gtest/gtest.h>

#include <cairo.h>

#include "CButtonState.h"
#include "CFrame.h"
#include "COptionMenu.h"
#include "CTextEdit.h"
#include "KitKeys.h"
#include "KitTestSupport.h"
#include "ValueTexts.h"
#include "VstOpcodes.h"

using namespace kittest;

namespace {

// Each test gets a fresh effect and a 200 x 100 editor opened with no parent window, so its frame
// is headless. A value box at (10, 10)-(60, 24) with tag 4 shows the value 0.5 through dB2string.
class TextEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The record of host calls is shared by all tests, so it is emptied here before this
        // test's own beginEdit and endEdit checks.
        hostCalls.clear();
        effect = new TestEffect;
        editor = new TestEditor(effect, 200, 100);
        editor->open(nullptr);
        frame = editor->getFrame();
        box = new CTextEdit(CRect(10, 10, 60, 24), &listener, 4);
        box->setStringConvert(dB2string);
        box->setValue(0.5f);
        frame->addView(box);
        // One idle runs before any scripted input, so every test starts from a frame that has
        // already processed the added box.
        frame->idle();
    }
    void TearDown() override
    {
        // The editor was built around `effect`, so it is closed before the effect is deleted.
        editor->close();
        delete effect;
    }
    // Returns the headless frame's scripted pointer and keyboard; its calls chain, as in
    // click(...).type(...).key(...).
    CInputScript& input() { return headless(frame)->input(); }
    std::string text()
    {
        // getText fills a buffer of kTextSize characters, and it is then copied into a
        // std::string.
        char t[CTextEdit::kTextSize];
        box->getText(t);
        return t;
    }

    ResourceFolder folder;
    TestEffect* effect = nullptr;
    TestEditor* editor = nullptr;
    CFrame* frame = nullptr;
    CTextEdit* box = nullptr;
    RecordingListener listener;
};

struct EditCase {
    const char* name;
    // A key is either a character with virtual key 0 or character 0 with a kitkey code.
    std::vector<std::pair<int, unsigned char>> keys;   // character, virtual key
    bool clickAway;                                    // end by a press elsewhere
    const char* committed;                             // nullptr: no valueChanged
};

class TextEditCases : public TextEditTest, public ::testing::WithParamInterface<EditCase> {};

// The click at (30, 15) lies inside the box, so it starts editing and takes the keyboard. After
// the keys, and after an optional press elsewhere, the edit must be over and the focus released.
// When `committed` is null, no change is reported and the text is unchanged; otherwise exactly one
// change with tag 4 carries the typed text.
TEST_P(TextEditCases, Outcome)
{
    const EditCase& c = GetParam();
    // The shown text is captured before the click so the cancel cases can check it comes back
    // unchanged.
    const std::string before = text();
    input().click(30, 15);
    frame->idle();
    ASSERT_TRUE(box->isEditing());
    EXPECT_EQ(frame->getFocusView(), box);
    EXPECT_TRUE(headless(frame)->hasKeyboardFocus());
    for (const auto& k : c.keys)
        input().key(k.first, k.second);
    // (150, 80) lies outside the box's rectangle, so the press ends the edit by loss of focus.
    if (c.clickAway)
        input().click(150, 80);
    frame->idle();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_FALSE(headless(frame)->hasKeyboardFocus());
    if (c.committed == nullptr) {
        EXPECT_TRUE(listener.changes.empty());
        EXPECT_EQ(text(), before);
    } else {
        ASSERT_EQ(listener.changes.size(), 1u);
        EXPECT_EQ(listener.changes[0].text, c.committed);
        EXPECT_EQ(listener.changes[0].tag, 4);
    }
    // Every case, including the cancelled edit and the edit left unchanged, is bracketed by
    // exactly one beginEdit and endEdit pair.
    EXPECT_EQ(hostOpcodes(), (std::vector<int32_t>{hostop::beginEdit, hostop::endEdit}));
}

using K = std::pair<int, unsigned char>;
// Trace of editing_keys: typing "123" leaves the caret at 3. Left moves it to 2, and Back removes
// '2', giving "13" with the caret at 1. Home moves the caret to 0, and Delete removes '1', giving
// "3". End moves the caret to 1, and typing 'x' gives "3x".
INSTANTIATE_TEST_SUITE_P(
    Box, TextEditCases,
    ::testing::Values(
        EditCase{"enter_commits", {{'-', 0}, {'6', 0}, {0, kitkey::returnKey}}, false, "-6"},
        EditCase{"keypad_enter_commits", {{'3', 0}, {0, kitkey::enter}}, false, "3"},
        EditCase{"tab_commits", {{'1', 0}, {0, kitkey::tab}}, false, "1"},
        EditCase{"focus_loss_commits", {{'2', 0}, {',', 0}, {'5', 0}}, true, "2,5"},
        EditCase{"escape_cancels", {{'9', 0}, {0, kitkey::escape}}, false, nullptr},
        EditCase{"unchanged_text_is_not_reported", {{0, kitkey::returnKey}}, false, nullptr},
        EditCase{"editing_keys",
                 {{'1', 0}, {'2', 0}, {'3', 0}, {0, kitkey::left}, {0, kitkey::back}, {0, kitkey::home},
                  {0, kitkey::deleteKey}, {0, kitkey::end}, {'x', 0}, {0, kitkey::returnKey}},
                 false, "3x"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(TextEditTest, TypedTextReachesTheParser)
{
    // The -1 start value makes a missing valueChanged call show up as a failure.
    float parsed = -1.0f;
    struct Parse : CControlListener {
        float* out;
        void valueChanged(CDrawContext*, CControl* control) override { *out = string2dB(control); }
    } parse;
    parse.out = &parsed;
    // The recording listener is swapped for one that only runs string2dB on the control, so the
    // check is on the parser's reading of "0".
    box->setListener(&parse);
    input().click(30, 15).type("0").key(0, kitkey::returnKey);
    frame->idle();
    EXPECT_FLOAT_EQ(parsed, 0.5f) << "0 dB is the middle of the gain law";
}

TEST_F(TextEditTest, ClickInTheEditingBoxKeepsEditing)
{
    // The second click at (12, 15) is still inside the box, near its left edge. It moves the caret
    // to the start instead of ending the edit.
    input().click(30, 15).type("12").click(12, 15);
    frame->idle();
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(box->getCaret(), 0) << "the caret goes where the click was";
    // cancelEditing ends the edit directly and gives the keyboard back.
    box->cancelEditing();
    EXPECT_FALSE(headless(frame)->hasKeyboardFocus());
}

TEST_F(TextEditTest, KeysAreTakenOnlyWhileEditing)
{
    // The VstKeyCode is character '5', virtual key 0, no modifier. The frame answers -1 while
    // nothing edits and 1 once the box holds the keyboard.
    VstKeyCode k{'5', 0, 0};
    EXPECT_EQ(frame->onKeyDown(k), -1);
    input().click(30, 15);
    frame->idle();
    EXPECT_EQ(frame->onKeyDown(k), 1);
    EXPECT_EQ(box->getEditText(), "5");
}

TEST_F(TextEditTest, ClosingTheFrameDropsTheEdit)
{
    // An edit is still open when the editor closes, and no change may be reported for it.
    input().click(30, 15).type("7");
    frame->idle();
    editor->close();
    EXPECT_TRUE(listener.changes.empty());
    // Reopened so that TearDown's close has an open editor to close.
    editor->open(nullptr);
}

TEST_F(TextEditTest, MenuChoiceIsReported)
{
    // Tag 3 and five entries, the fourth being the separator "-"; the value starts at 1.
    auto* menu = new COptionMenu(CRect(100, 10, 140, 22), &listener, 3, nullptr, nullptr, kCheckStyle);
    for (const char* e : {"Q - -", "- f -", "- - G", "-", "Q f G"})
        menu->addEntry(e);
    menu->setFont(kNormalFontSmaller);
    menu->setValue(1.0f);
    frame->addView(menu);
    const struct {
        long buttons;
        long choice;
        float value;
        size_t changes;
    } cases[] = {
        {kLButton, 4, 4.0f, 1},
        {kRButton, 0, 0.0f, 1},
        {kLButton, -1, 0.0f, 0},   // closed without a choice
        {kLButton, 3, 0.0f, 0},    // the separator is no choice
        {kMButton, 2, 0.0f, 0},    // not a menu button; the choice waits for the next pop-up
    };
    for (const auto& c : cases) {
        listener.changes.clear();
        hostCalls.clear();
        // (120, 15) lies inside the menu's rectangle (100, 10)-(140, 22). chooseMenu queues the
        // answer the next pop-up gives.
        input().click(120, 15, c.buttons).chooseMenu(c.choice);
        frame->idle();
        EXPECT_FLOAT_EQ(menu->getValue(), c.value);
        ASSERT_EQ(listener.changes.size(), c.changes);
        if (c.changes > 0) {
            EXPECT_EQ(listener.changes[0].tag, 3);
            EXPECT_EQ(menu->getLastResult(), c.choice);
            EXPECT_EQ(hostOpcodes(), (std::vector<int32_t>{hostop::beginEdit, hostop::endEdit}));
        }
    }
    char entry[256];
    // The last case left the value at 0, so the current entry is index 0.
    EXPECT_EQ(menu->getCurrent(entry), 0);
    EXPECT_STREQ(entry, "Q - -");
    EXPECT_EQ(headless(frame)->lastPopupAnchor(), CRect(100, 10, 140, 22));
    cairo_surface_t* popup = headless(frame)->lastPopupImage();
    ASSERT_NE(popup, nullptr);
    // 5 x 17 + 2 = 87: five rows of 17 pixels plus two pixels of border.
    EXPECT_EQ(cairo_image_surface_get_height(popup), 5 * (9 + 8) + 2) << "five rows of the menu's font";
}

}  // namespace
