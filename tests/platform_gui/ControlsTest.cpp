// Mouse, wheel and key behaviour of the kit's switch and knob, driven through a headless frame
// by a scripted pointer, as tables of cases.

#include <gtest/gtest.h>

#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CButtonState.h"
#include "CFrame.h"
#include "COnOffButton.h"
#include "KitKeys.h"
#include "KitTestSupport.h"
#include "VstOpcodes.h"

using namespace kittest;

namespace {

// Each test gets an opened 200 x 200 editor on a headless frame. writeStrip takes a resource id,
// frame width, frame height, frame count and colours. Resource 20 is eleven 40 x 40 knob frames,
// and resource 25 is two 12 x 12 switch frames.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostCalls.clear();
        effect = new TestEffect;
        editor = new TestEditor(effect, 200, 200);
        editor->open(nullptr);
        frame = editor->getFrame();
        folder.writeStrip(20, 40, 40, 11, frameColours(11));
        folder.writeStrip(25, 12, 12, 2, frameColours(2));
    }
    void TearDown() override
    {
        editor->close();
        delete effect;
    }
    CInputScript& input() { return headless(frame)->input(); }

    ResourceFolder folder;
    TestEffect* effect = nullptr;
    TestEditor* editor = nullptr;
    CFrame* frame = nullptr;
    RecordingListener listener;
};

// The button covers (10, 10)-(22, 22) and has tag 3; every click lands at (15, 15).
TEST_F(ControlsTest, OnOffButtonTogglesAndReportsInsideOneEdit)
{
    auto* bitmap = new CBitmap(25);
    auto* button = new COnOffButton(CRect(10, 10, 22, 22), &listener, 3, bitmap);
    frame->addView(button);
    bitmap->forget();
    const struct {
        float before;
        long buttons;
        long answer;    // of controlModifierClicked
        float after;
        size_t changes;
    } cases[] = {
        {0.0f, kLButton, 0, 1.0f, 1},
        {1.0f, kLButton, 0, 0.0f, 1},
        {0.4f, kLButton, 0, 1.0f, 1},
        {0.0f, kRButton, 0, 0.0f, 0},              // left button only
        {0.0f, kLButton | kShift, 0, 1.0f, 1},     // the listener declined
        {0.0f, kLButton | kAlt, 1, 0.0f, 0},       // the listener took it
    };
    for (const auto& c : cases) {
        listener.changes.clear();
        listener.modifierClicks.clear();
        listener.modifierAnswer = c.answer;
        hostCalls.clear();
        button->setValue(c.before);
        input().click(15, 15, c.buttons);
        frame->idle();
        EXPECT_FLOAT_EQ(button->getValue(), c.after);
        ASSERT_EQ(listener.changes.size(), c.changes);
        // The modifier hook is called once whenever any modifier bit is set, whether or not the
        // listener takes the click.
        EXPECT_EQ(listener.modifierClicks.size(), (c.buttons & kModifiersMask) ? 1u : 0u);
        if (c.changes > 0) {
            EXPECT_EQ(hostOpcodes(), (std::vector<int32_t>{hostop::beginEdit, hostop::endEdit}));
            // The host call's index is the control's tag.
            EXPECT_EQ(hostCalls.front().index, 3);
        }
    }
}

struct DragCase {
    const char* name;
    long mode;          // the frame's knob mode
    float start;
    long buttons;
    CPoint from, to;    // frame coordinates; the knob is (50, 50)-(90, 90)
    float expected;
};

class KnobDragTest : public ControlsTest, public ::testing::WithParamInterface<DragCase> {};

// The drag runs in 5 steps from `from` to `to`. The knob must end at the expected value within
// 1e-4, inside one edit pair, and report that value with tag 7. After a second idle, the knob must
// no longer be dirty.
TEST_P(KnobDragTest, EndsAt)
{
    const DragCase& c = GetParam();
    auto* bitmap = new CBitmap(20);
    auto* knob = new CAnimKnob(CRect(50, 50, 90, 90), &listener, 7, bitmap);
    frame->addView(knob);
    bitmap->forget();
    frame->setKnobMode(c.mode);
    knob->setValue(c.start);
    frame->idle();
    hostCalls.clear();
    input().drag(c.from.h, c.from.v, c.to.h, c.to.v, c.buttons, 5);
    frame->idle();
    EXPECT_NEAR(knob->getValue(), c.expected, 1e-4f);
    EXPECT_EQ(hostOpcodes(), (std::vector<int32_t>{hostop::beginEdit, hostop::endEdit}));
    ASSERT_FALSE(listener.changes.empty());
    EXPECT_NEAR(listener.changes.back().value, c.expected, 1e-4f);
    EXPECT_EQ(listener.changes.back().tag, 7);
    frame->idle();
    EXPECT_FALSE(knob->isDirty()) << "drawn";
}

// In linear mode, 100 pixels up adds 0.5 (200 pixels for the full range), so 0.25 becomes 0.75. 50
// pixels right adds 0.25, and 0.9 + 1.0 clamps to 1. Shift stretches the range to 300 pixels. In
// circular mode, the angle about the centre (70, 70) sets the value: straight up gives 0.5 and
// straight right 0.8333. The straight path from (52, 88) to (100, 70) passes under the centre, and
// the value stays at 0. Alt swaps the two modes.
const float kTop = 0.5f;   // straight up
INSTANTIATE_TEST_SUITE_P(
    Knob, KnobDragTest,
    ::testing::Values(
        DragCase{"linear_up", kLinearMode, 0.25f, kLButton, {70, 70}, {70, -30}, 0.75f},
        DragCase{"linear_right", kLinearMode, 0.25f, kLButton, {70, 70}, {120, 70}, 0.5f},
        DragCase{"linear_clamped", kLinearMode, 0.9f, kLButton, {70, 70}, {70, -130}, 1.0f},
        DragCase{"linear_shift_finer", kLinearMode, 0.25f, kLButton | kShift, {70, 70}, {70, -30},
                 0.25f + 100.0f / 300.0f},
        DragCase{"circular_to_top", kCircularMode, 0.1f, kLButton, {52, 88}, {70, 40}, kTop},
        DragCase{"circular_to_right", kCircularMode, 0.1f, kLButton, {70, 52}, {100, 70}, 0.8333333f},
        DragCase{"circular_stays_at_the_end_in_the_gap", kCircularMode, 0.1f, kLButton, {52, 88},
                 {100, 70}, 0.0f},
        DragCase{"option_makes_linear", kCircularMode, 0.25f, kLButton | kAlt, {70, 70}, {70, -30},
                 0.75f},
        DragCase{"option_makes_circular", kLinearMode, 0.1f, kLButton | kAlt, {52, 88}, {70, 40},
                 kTop}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, KnobCommandClickPutsTheDefaultBack)
{
    // No bitmap is needed, since only the value is checked.
    auto* knob = new CAnimKnob(CRect(50, 50, 90, 90), &listener, 7, nullptr);
    frame->addView(knob);
    knob->setDefaultValue(0.3f);
    knob->setValue(0.9f);
    frame->idle();
    // Control with the left button sets the default 0.3 back, as one reported change inside one
    // edit.
    input().click(70, 70, kLButton | kControl);
    frame->idle();
    EXPECT_FLOAT_EQ(knob->getValue(), 0.3f);
    ASSERT_EQ(listener.changes.size(), 1u);
    EXPECT_EQ(hostOpcodes(), (std::vector<int32_t>{hostop::beginEdit, hostop::endEdit}));
}

TEST_F(ControlsTest, KnobWheelAndArrows)
{
    auto* knob = new CAnimKnob(CRect(50, 50, 90, 90), &listener, 7, nullptr);
    frame->addView(knob);
    knob->setValue(0.5f);
    // A wheel notch moves the value by 0.1, so 0.5 becomes 0.6. With Shift the step is 0.01, so
    // 0.6 becomes 0.59. Ten notches from there clamp at 1.0.
    input().wheel(70, 70, 1.0f).wheel(70, 70, -1.0f, kShift).wheel(70, 70, 10.0f);
    frame->idle();
    EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
    ASSERT_EQ(listener.changes.size(), 3u);
    EXPECT_NEAR(listener.changes[0].value, 0.6f, 1e-6f);
    EXPECT_NEAR(listener.changes[1].value, 0.59f, 1e-6f);
    VstKeyCode down{0, kitkey::down, 0};
    // The arrow key moves by the same 0.1 as a wheel notch and is taken (1), while a letter is not
    // taken (-1).
    EXPECT_EQ(knob->onKeyDown(down), 1);
    EXPECT_NEAR(knob->getValue(), 0.9f, 1e-6f);
    VstKeyCode letter{'q', 0, 0};
    EXPECT_EQ(knob->onKeyDown(letter), -1);
}

// The knob mode is held in one place. A change through this editor, the frame or a second editor
// is read back the same through any of them and through the static getter.
TEST_F(ControlsTest, KnobModeIsSharedByEveryEditor)
{
    TestEditor other(nullptr, 10, 10);
    editor->setKnobMode(kLinearMode);
    EXPECT_EQ(frame->getKnobMode(), kLinearMode);
    EXPECT_EQ(AEffGUIEditor::getKnobMode(), kLinearMode);
    frame->setKnobMode(kCircularMode);
    EXPECT_EQ(TestEditor::getKnobMode(), kCircularMode);
    other.setKnobMode(kLinearMode);
    EXPECT_EQ(frame->getKnobMode(), kLinearMode);
}

}  // namespace
