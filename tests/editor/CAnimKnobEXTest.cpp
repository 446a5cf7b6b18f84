// The knob: drags (linear, circular, fine, the shift toggle of the shared mode, the gap at the
// bottom, right clicks) run for real through the scripted pointer, the option-click reset, the
// finer wheel and the frame it shows.

#include <gtest/gtest.h>

#include "CAnimKnobEX.h"
#include "CBitmap.h"
#include "CButtonState.h"
#include "CFrame.h"
#include "CInputScript.h"
#include "EditorTestSupport.h"

using namespace edtest;

namespace {

// The knob's tag; knobEdit builds the expected begin and end strings from it.
constexpr long kTag = 14;

class KnobTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        CBitmap* strip = new CBitmap(kKnobStrip);
        knob = editor->NewCAnimKnobEX(CRect(50, 50, 80, 80), kTag, strip, false, 0.3f, frame);
        // The knob holds its own reference to the strip, so the test releases its reference
        // straight away.
        strip->forget();
        // A default of 0.3 differs from the start values the reset tests use, so a reset always
        // shows as a change.
        knob->setDefaultValue(0.3f);
    }
    // The knob at a value, drawn, with nothing recorded yet.
    void start(float value, long mode)
    {
        // The knob mode is shared by all editors, so each case sets it before the value.
        frame->setKnobMode(mode);
        knob->setValue(value);
        frame->idle();
        clearRecords();
    }
    std::vector<std::string> knobEdit() const
    {
        // One begin and one end of the knob's tag, the wrapping each single gesture is expected to
        // produce.
        return {"begin " + std::to_string(kTag), "end " + std::to_string(kTag)};
    }

    CAnimKnobEX* knob = nullptr;
};

struct DragCase {
    const char* name;
    long mode;          // the shared knob mode before
    float start;
    long buttons;
    CPoint from, to;    // frame coordinates; the knob is (50, 50)-(80, 80)
    float expected;
    // The shared mode after the drag, which a shift drag leaves toggled.
    long modeAfter;
};

class KnobDragTest : public KnobTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(KnobDragTest, EndsAt)
{
    const DragCase& c = GetParam();
    start(c.start, c.mode);
    input().drag(c.from.h, c.from.v, c.to.h, c.to.v, c.buttons, 5);
    frame->idle();
    EXPECT_NEAR(knob->getValue(), c.expected, 1e-4f);
    ASSERT_FALSE(editor->changes.empty());
    EXPECT_EQ(editor->changes.back().tag, kTag);
    EXPECT_NEAR(editor->changes.back().value, c.expected, 1e-4f);
    EXPECT_EQ(edits(), knobEdit()) << "one edit around the drag";
    // Read through AEffGUIEditor, since the mode is shared and not held by the knob.
    EXPECT_EQ(AEffGUIEditor::getKnobMode(), c.modeAfter);
    EXPECT_FALSE(knob->isDragging());
    EXPECT_FALSE(knob->isDirty()) << "drawn at idle";
}

constexpr long L = kLButton;
// Linear drags count vertical and horizontal pixels together at 200 per full range: 100 up adds
// 0.5, 50 right adds 0.25, and 50 down plus 50 left take away 0.5. Command uses 600, so 100 pixels
// add 1/6. The circular cases put the top at 0.5 and the right at 0.8333, so a quarter turn is a
// third of the range.
INSTANTIATE_TEST_SUITE_P(
    Knob, KnobDragTest,
    ::testing::Values(
        DragCase{"linear_up", kLinearMode, 0.25f, L, {65, 65}, {65, -35}, 0.75f, kLinearMode},
        DragCase{"linear_right", kLinearMode, 0.25f, L, {65, 65}, {115, 65}, 0.5f, kLinearMode},
        DragCase{"linear_down_left", kLinearMode, 0.75f, L, {65, 65}, {15, 115}, 0.25f, kLinearMode},
        DragCase{"linear_clamped", kLinearMode, 0.9f, L, {65, 65}, {65, -135}, 1.0f, kLinearMode},
        DragCase{"command_three_times_finer", kLinearMode, 0.25f, L | kControl, {65, 65}, {65, -35},
                 0.25f + 100.0f / 600.0f, kLinearMode},
        DragCase{"command_drags_linearly_in_circular_mode", kCircularMode, 0.25f, L | kControl, {65, 65},
                 {65, -35}, 0.25f + 100.0f / 600.0f, kCircularMode},
        DragCase{"circular_to_top", kCircularMode, 0.1f, L, {52, 78}, {65, 40}, 0.5f, kCircularMode},
        DragCase{"circular_to_right", kCircularMode, 0.1f, L, {65, 52}, {95, 65}, 0.8333333f, kCircularMode},
        DragCase{"shift_in_linear_mode_drags_circularly_and_keeps_it", kLinearMode, 0.1f, L | kShift,
                 {52, 78}, {65, 40}, 0.5f, kCircularMode},
        DragCase{"shift_in_circular_mode_drags_linearly_and_keeps_it", kCircularMode, 0.25f, L | kShift,
                 {65, 65}, {65, -35}, 0.75f, kLinearMode},
        DragCase{"shift_and_command_fine_linear", kCircularMode, 0.25f, L | kShift | kControl, {65, 65},
                 {65, -35}, 0.25f + 100.0f / 600.0f, kLinearMode}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(KnobTest, CommandDuringADragChangesTheRateWithoutAJump)
{
    start(0.25f, kLinearMode);
    // The first 50 pixels at 200 reach 0.5. With command pressed, one more pixel adds 1/600 and
    // the next 60 add 60/600, with no jump to where 111 pixels at 600 would land.
    input().press(65, 65).move(65, 15).move(65, 14, L | kControl).move(65, -46, L | kControl).release(65, -46);
    frame->idle();
    // 50 pixels at 200, then 61 at 600.
    ASSERT_EQ(editor->changes.size(), 3u);
    EXPECT_NEAR(editor->changes[0].value, 0.5f, 1e-5f);
    EXPECT_NEAR(editor->changes[1].value, 0.5f + 1.0f / 600.0f, 1e-5f);
    EXPECT_NEAR(editor->changes[2].value, 0.5f + 61.0f / 600.0f, 1e-5f);
    // And back: letting command go keeps the value where it is.
    start(0.5f, kLinearMode);
    // The other way round: 60 pixels at 600 give 0.6, then plain pixels count at 200 from there.
    input().press(65, 65, L | kControl).move(65, 5, L | kControl).move(65, 4).move(65, -16).release(65, -16);
    frame->idle();
    ASSERT_EQ(editor->changes.size(), 3u);
    EXPECT_NEAR(editor->changes[0].value, 0.6f, 1e-5f);
    EXPECT_NEAR(editor->changes[1].value, 0.6f + 1.0f / 200.0f, 1e-5f);
    EXPECT_NEAR(editor->changes[2].value, 0.6f + 21.0f / 200.0f, 1e-5f);
}

TEST_F(KnobTest, EveryCommandDragIsFineAndAPlainOneIsNot)
{
    start(0.1f, kLinearMode);
    // Two command drags of 60 pixels add 0.1 each, and a plain drag of 20 pixels adds 0.1 again,
    // so fineness is decided per press. Each drag brings its own begin/end pair, hence six edits.
    input().drag(65, 65, 65, 5, L | kControl).drag(65, 65, 65, 5, L | kControl).drag(65, 65, 65, 45);
    frame->idle();
    EXPECT_NEAR(knob->getValue(), 0.1f + 0.1f + 0.1f + 0.1f, 1e-5f);
    EXPECT_EQ(edits().size(), 6u);
}

TEST_F(KnobTest, ThroughTheGapAtTheBottomTheKnobStaysAtItsEnd)
{
    start(1.0f, kCircularMode);
    // From the lower right (the maximum) past the bottom to the lower left and up.
    input().press(78, 78).move(66, 79).move(60, 78).move(52, 70).release(52, 70);
    frame->idle();
    EXPECT_FLOAT_EQ(knob->getValue(), 1.0f);
    // Every intermediate report stays at the maximum, not only the last one.
    for (const auto& c : editor->changes)
        EXPECT_FLOAT_EQ(c.value, 1.0f);
    // And from the minimum end the other way.
    start(0.0f, kCircularMode);
    input().press(52, 78).move(64, 79).move(70, 78).move(78, 70).release(78, 70);
    frame->idle();
    EXPECT_FLOAT_EQ(knob->getValue(), 0.0f);
}

TEST_F(KnobTest, ARightClickFollowsTheAngleForOnePass)
{
    for (long buttons : {long(kRButton), kApple | kLButton}) {   // control-click is a right click
        start(0.1f, kLinearMode);
        // Pressing at the top sets 0.5 from the angle. The move to the right would read 0.8333 but
        // is ignored, so there is one change and the shared mode does not switch.
        input().press(65, 52, buttons).move(95, 65, buttons).release(95, 65);
        frame->idle();
        EXPECT_NEAR(knob->getValue(), 0.5f, 1e-4f) << buttons;
        EXPECT_EQ(editor->changes.size(), 1u);
        EXPECT_EQ(edits(), knobEdit());
        EXPECT_FALSE(knob->isLinearDrag());
        EXPECT_EQ(AEffGUIEditor::getKnobMode(), kLinearMode);
    }
}

TEST_F(KnobTest, OptionClickPutsTheDefaultBack)
{
    start(0.9f, kLinearMode);
    input().click(65, 65, L | kAlt);
    frame->idle();
    EXPECT_FLOAT_EQ(knob->getValue(), 0.3f);
    ASSERT_EQ(editor->changes.size(), 1u);
    EXPECT_FLOAT_EQ(editor->changes[0].value, 0.3f);
#if ZK_EDITOR_DAE
    EXPECT_TRUE(edits().empty()) << "reset by the listener, without a touch";
#else
    EXPECT_EQ(edits(), knobEdit()) << "reset by the knob inside one edit";
#endif
    // Command-click is no reset (command is the fine drag).
    start(0.9f, kLinearMode);
    input().click(65, 65, L | kControl);
    frame->idle();
    EXPECT_FLOAT_EQ(knob->getValue(), 0.9f);
    EXPECT_TRUE(editor->changes.empty());
}

#if !ZK_EDITOR_DAE
TEST_F(KnobTest, AlwaysLinearWithItsOwnRange)
{
    // A knob forced linear with a range of 100 pixels: 40 pixels up from 0.2 add 0.4. Shift
    // neither makes the drag circular nor toggles the shared mode.
    knob->setLinear(true);
    knob->setRange(100.0f);
    start(0.2f, kCircularMode);
    input().drag(65, 65, 65, 25, L | kShift);
    frame->idle();
    EXPECT_NEAR(knob->getValue(), 0.6f, 1e-5f);
    EXPECT_TRUE(knob->isLinearDrag());
    EXPECT_FALSE(knob->mouseDown());
    EXPECT_EQ(AEffGUIEditor::getKnobMode(), kCircularMode) << "shift toggles nothing";
}

TEST_F(KnobTest, FramesGivenExplicitly)
{
    // The strip read as 5 frames of 60 pixels: frame 2 at the middle.
    CBitmap* strip = new CBitmap(kKnobStrip);
    CPoint offset(0, 0);
    // Frame count and frame height are given directly; 0.5 picks frame 2 of 5, which starts at
    // pixel 2 × 60 = 120.
    auto* explicitKnob = new CAnimKnobEX(CRect(150, 50, 180, 80), nullptr, 1, 5, 60, strip, offset);
    strip->forget();
    frame->addView(explicitKnob);
    explicitKnob->setValue(0.5f);
    frame->idle();
    EXPECT_EQ(explicitKnob->getNumSubPixmaps(), 5);
    // Pixel 120 of the strip, read as 11 frames of 30, is frame 4.
    EXPECT_EQ(shownFrame(165, 65, kKnobFrames), 4) << "from pixel 120 of the strip";
    // The wheel step is the same 0.01667 as for the factory-made knob.
    EXPECT_FLOAT_EQ(explicitKnob->getWheelInc(), 0.01667f);
}
#endif

// One wheel step moves 0.01667 and shift leaves that unchanged. Control scales the step by 0.025,
// and the value clamps to 0..1.
TEST_F(KnobTest, TheWheelIsFiner)
{
    const struct {
        float start;
        float distance;
        long modifiers;
        float expected;
    } cases[] = {
        {0.5f, 1.0f, 0, 0.5f + 0.01667f},
        {0.5f, -1.0f, 0, 0.5f - 0.01667f},
        {0.5f, 3.0f, kShift, 0.5f + 3 * 0.01667f},
        // Finer than a pixel of the knob's pointer: still reported.
        {0.5f, 1.0f, kControl, 0.5f + 0.025f * 0.01667f},
        {0.99f, 1.0f, 0, 1.0f},
        {0.0f, -1.0f, 0, 0.0f},
    };
    for (const auto& c : cases) {
        start(c.start, kLinearMode);
        input().wheel(65, 65, c.distance, c.modifiers);
        frame->idle();
        EXPECT_NEAR(knob->getValue(), c.expected, 1e-6f) << c.start << " " << c.distance;
        // A wheel at an end leaves the value alone, and then nothing is reported and no edit is
        // made.
        const bool moved = c.expected != c.start;
        EXPECT_EQ(editor->changes.size(), moved ? 1u : 0u) << c.start << " " << c.distance;
        EXPECT_EQ(edits(), moved ? knobEdit() : std::vector<std::string>{});
    }
}

TEST_F(KnobTest, ShowsTheFrameOnePixelEarly)
{
    // 11 frames of 30 pixels: the strip position is int(v x 300) + 1, capped at 300.
    const struct {
        float value;
        bool inverse;
        int frame;
    } cases[] = {
        {0.0f, false, 0},   {1.0f, false, 10},  {0.5f, false, 5},
        {0.0966f, false, 0},                        // 28 + 1
        {0.098f, false, 1},                         // 29 + 1: the next frame already
        {0.999f, false, 10},                        // 299 + 1: the last frame
        {-0.2f, false, 0},  {0.0f, true, 10},   {1.0f, true, 0},
    };
    // -0.2 shows frame 0, and inverse counts frames from the other end.
    for (const auto& c : cases) {
        knob->setInverseBitmap(c.inverse);
        knob->setValue(c.value);
        frame->idle();
        EXPECT_EQ(shownFrame(65, 65, kKnobFrames), c.frame) << c.value << (c.inverse ? " inverse" : "");
    }
}

}  // namespace
