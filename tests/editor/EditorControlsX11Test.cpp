// The editor's own controls in a real X server: a host's window, an editor opened in it, and
// the real pointer and keyboard (modifiers held as a user holds them) through XTest, while the
// UI thread runs the editor's idle and the controls' drag loops. Starts its own Xvfb.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <memory>

#include "CAnimJoystick.h"
#include "CAnimKnobEX.h"
#include "CBitmap.h"
#include "CFrame.h"
#include "CTextButton.h"
#include "CZkTextEdit.h"
#include "EditorTestSupport.h"
#include "IPlatformFrame.h"
#include "X11TestSupport.h"

using namespace edtest;
using kittest::button;
using kittest::holdKey;
using kittest::key;
using kittest::pause;

namespace {

const ::testing::Environment* const xvfb = ::testing::AddGlobalTestEnvironment(new kittest::XvfbEnvironment);

class EditorX11Test : public EditorTest {
protected:
    void SetUp() override
    {
        // The fixture's editor stays headless; this one opens in the host's window.
        EditorTest::SetUp();
        window = std::make_unique<kittest::HostWindow>(320, 220);
        ASSERT_NE(window->display(), nullptr);
        editor->close();
        ASSERT_TRUE(editor->open(window->handle()));
        frame = editor->getFrame();
        ASSERT_TRUE(frame->getPlatformFrame()->isWindowed());
        CBitmap* strip = new CBitmap(kKnobStrip);
        CBitmap* grid = new CBitmap(kJoystickGrid);
        setParameter(14, 0.25f);
        knob = editor->NewCAnimKnobEX(CRect(20, 20, 50, 50), 14, strip, true, 0.5f, frame);
        joystick = editor->NewCAnimJoystick(CRect(100, 20, 164, 84), 38, 39, grid, true, frame);
        box = editor->NewCZkTextEdit(CRect(20, 100, 64, 114), 15, frame, kNormalFont, kWhiteCColor);
        section = editor->NewCTextButton(CRect(20, 130, 55, 146), 11, "LMF", frame, kWhiteCColor, kNormalFont);
        strip->forget();
        grid->forget();
        editor->setKnobMode(kLinearMode);
        pump(100);
        clearRecords();
    }
    void TearDown() override
    {
        EditorTest::TearDown();
        window.reset();
    }
    void act(const std::function<void(Display*)>& user)
    {
        kittest::actWhileIdling([this]() { editor->idle(); }, user);
    }
    void pump(int milliseconds)
    {
        kittest::idleFor([this]() { editor->idle(); }, milliseconds);
    }
    void moveTo(Display* d, int x, int y) { kittest::moveTo(d, *window, x, y); }
    // Presses at (x, y), moves to (x + dx, y + dy) in ten steps and lets go.
    void drag(Display* d, int x, int y, int dx, int dy)
    {
        moveTo(d, x, y);
        button(d, 1, true);
        for (int i = 1; i <= 10; ++i)
            moveTo(d, x + dx * i / 10, y + dy * i / 10);
        pause(150);
        button(d, 1, false);
    }

    std::unique_ptr<kittest::HostWindow> window;
    CAnimKnobEX* knob = nullptr;
    CAnimJoystick* joystick = nullptr;
    CZkTextEdit* box = nullptr;
    CTextButton* section = nullptr;
};

TEST_F(EditorX11Test, KnobDragsFinerWithCommandAndShiftTogglesTheMode)
{
    act([&](Display* d) {
        holdKey(d, XK_Control_L, true);
        drag(d, 35, 35, 0, -60);   // 60 pixels at 600 for the range
        holdKey(d, XK_Control_L, false);
    });
    EXPECT_NEAR(knob->getValue(), 0.35f, 0.011f);
    ASSERT_FALSE(editor->changes.empty());
    EXPECT_EQ(editor->changes.back().tag, 14);
    EXPECT_EQ(edits(), (std::vector<std::string>{"begin 14", "end 14"}));
    EXPECT_EQ(AEffGUIEditor::getKnobMode(), kLinearMode);

    // Shift: this press drags by the angle (to the top: 0.5) and the mode stays circular.
    clearRecords();
    act([&](Display* d) {
        holdKey(d, XK_Shift_L, true);
        moveTo(d, 22, 47);
        button(d, 1, true);
        moveTo(d, 28, 30);
        moveTo(d, 35, 10);
        pause(150);
        button(d, 1, false);
        holdKey(d, XK_Shift_L, false);
    });
    EXPECT_NEAR(knob->getValue(), 0.5f, 0.02f);
    EXPECT_EQ(AEffGUIEditor::getKnobMode(), kCircularMode);
    EXPECT_FALSE(knob->isDirty()) << "drawn";
}

TEST_F(EditorX11Test, JoystickDragsBothAxesOrYAloneWithShift)
{
    act([&](Display* d) { drag(d, 132, 52, 60, -60); });   // past the top-right corner
    EXPECT_FLOAT_EQ(joystick->getValue(), 1.0f);
    EXPECT_FLOAT_EQ(joystick->getYValue(), 1.0f);
    const std::vector<long> tags = changedTags();
    EXPECT_NE(std::find(tags.begin(), tags.end(), 38), tags.end());
    EXPECT_NE(std::find(tags.begin(), tags.end(), 39), tags.end());
    EXPECT_EQ(edits(), (std::vector<std::string>{"begin 38", "begin 39", "end 38", "end 39"}));
#if ZK_EDITOR_DAE
    EXPECT_NE(std::find(process.calls.begin(), process.calls.end(), "idle"), process.calls.end())
        << "the process idles during the drag";
#endif

    clearRecords();
    act([&](Display* d) {
        holdKey(d, XK_Shift_L, true);
        drag(d, 132, 52, -32, 16);   // to (100, 68): X would be 0, Y is 0.25
        holdKey(d, XK_Shift_L, false);
    });
    EXPECT_FLOAT_EQ(joystick->getValue(), 1.0f);
    EXPECT_NEAR(joystick->getYValue(), 0.25f, 1e-5f);
    for (long tag : changedTags())
        EXPECT_EQ(tag, 39);
}

TEST_F(EditorX11Test, ValueBoxTellsTheEditorAndTypingReachesTheListener)
{
    act([&](Display* d) {
        moveTo(d, 40, 107);
        button(d, 1, true);
        button(d, 1, false);
        pause(100);
        key(d, XK_3);
        key(d, XK_period);
        key(d, XK_5);
        key(d, XK_Return);
    });
    EXPECT_EQ(editor->textBoxHooks, 1);
    ASSERT_EQ(editor->changes.size(), 1u);
    EXPECT_EQ(editor->changes[0].tag, 15);
    EXPECT_EQ(editor->changes[0].text, "3.5");
    EXPECT_EQ(edits(), (std::vector<std::string>{"begin 15", "end 15"}));
    EXPECT_FALSE(box->isEditing());
}

TEST_F(EditorX11Test, SectionButtonToggles)
{
    act([&](Display* d) {
        moveTo(d, 37, 138);
        button(d, 1, true);
        button(d, 1, false);
    });
    EXPECT_FLOAT_EQ(section->getValue(), 1.0f);
    EXPECT_EQ(changedTags(), std::vector<long>{11});
    EXPECT_EQ(section->getFontColor(), kWhiteCColor) << "drawn on";
}

}  // namespace
