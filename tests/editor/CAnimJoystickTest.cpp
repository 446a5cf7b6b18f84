// The joystick and its Y proxy: drags on both axes and on one (shift, shift with option), the
// option-click reset, wheel and arrow keys, the frame of the grid it shows.

#include <gtest/gtest.h>

#include "CAnimJoystick.h"
#include "CAnotherControlListener.h"
#include "CBitmap.h"
#include "CButtonState.h"
#include "CFrame.h"
#include "CInputScript.h"
#include "EditorTestSupport.h"
#include "KitKeys.h"

using namespace edtest;

namespace {

// Tags of the X and Y axes; bothEdited and the expected edit strings spell them as 38 and 39, so
// changing a tag means changing those strings too.
constexpr long kTagX = 38;
constexpr long kTagY = 39;
constexpr long L = kLButton;

class JoystickTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The joystick holds its own reference to the grid, so the test drops its reference
        // straight after construction and the view keeps the bitmap alive.
        CBitmap* grid = new CBitmap(kJoystickGrid);
        joystick = editor->NewCAnimJoystick(CRect(100, 50, 164, 114), kTagX, kTagY, grid, false, frame);
        grid->forget();
        // The two defaults differ, 0.3 for X and 0.6 for Y, so the option-click test can tell
        // which axis was reset and in which order.
        joystick->setDefaultValue(0.3f);
        joystick->setDefaultYValue(0.6f);
    }
    // Puts the joystick at (x, y) and lets one idle pass draw it. It then clears the records, so
    // each expectation sees only what the test's own input produces.
    void start(float x, float y)
    {
        joystick->setValue(x);
        joystick->setYValue(y);
        frame->idle();
        clearRecords();
    }
    // Scans the recorded changes newest first, so the final report for the tag wins. -1 means the
    // tag never reported; it lies outside 0..1, so no expected value matches it by accident.
    float lastReported(long tag) const
    {
        for (auto it = editor->changes.rbegin(); it != editor->changes.rend(); ++it)
            if (it->tag == tag)
                return it->value;
        return -1.0f;
    }
    // The edit order a joystick gesture produces: a begin for each tag, X first, then an end for
    // each tag in the same order.
    static std::vector<std::string> bothEdited()
    {
        return {"begin 38", "begin 39", "end 38", "end 39"};
    }

    CAnimJoystick* joystick = nullptr;
};

struct JoystickDrag {
    const char* name;
    long buttons;
    CPoint from, to;
    float x, y;          // values after
    // Whether the tag should appear among the recorded changes at all, whatever the final values
    // are.
    bool reportsX, reportsY;
};

class JoystickDragTest : public JoystickTest, public ::testing::WithParamInterface<JoystickDrag> {};

TEST_P(JoystickDragTest, SetsTheAxesFromThePointer)
{
    const JoystickDrag& c = GetParam();
    // Every case starts at the centre (132, 82), where both axes read 0.5.
    start(0.5f, 0.5f);
    input().drag(c.from.h, c.from.v, c.to.h, c.to.v, c.buttons, 4);
    frame->idle();
    EXPECT_NEAR(joystick->getValue(), c.x, 1e-5f);
    EXPECT_NEAR(joystick->getYValue(), c.y, 1e-5f);
    const std::vector<long> tags = changedTags();
    const bool sawX = std::find(tags.begin(), tags.end(), kTagX) != tags.end();
    const bool sawY = std::find(tags.begin(), tags.end(), kTagY) != tags.end();
    EXPECT_EQ(sawX, c.reportsX);
    EXPECT_EQ(sawY, c.reportsY);
    if (c.reportsX) {
        EXPECT_NEAR(lastReported(kTagX), c.x, 1e-5f);
    }
    if (c.reportsY) {
        EXPECT_NEAR(lastReported(kTagY), c.y, 1e-5f);
    }
    // Even a one-axis drag wraps both tags in begin and end; only the change reports differ from
    // case to case.
    EXPECT_EQ(edits(), bothEdited()) << "a drag touches and releases both tags";
    // The press also gives the joystick the keyboard focus, which ArrowKeysMoveXOnly relies on.
    EXPECT_EQ(frame->getFocusView(), joystick);
}

// Positions map as X = (h - 100) / 64 and Y = 1 - (v - 50) / 64, so (116, 66) gives 0.25 and 0.75.
// Points past the edges clamp to 0 or 1. In the shift case the pointer's h of 164 would read 1.0,
// yet X stays at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Joystick, JoystickDragTest,
    ::testing::Values(
        // The view is (100, 50)-(164, 114): 64 pixels, top = Y 1.
        JoystickDrag{"to_the_top_right_corner", L, {132, 82}, {170, 40}, 1.0f, 1.0f, true, true},
        JoystickDrag{"to_the_bottom_left_corner", L, {132, 82}, {90, 130}, 0.0f, 0.0f, true, true},
        JoystickDrag{"inside", L, {132, 82}, {116, 66}, 0.25f, 0.75f, true, true},
        JoystickDrag{"shift_moves_only_y", L | kShift, {132, 82}, {164, 66}, 0.5f, 0.75f, false, true},
        JoystickDrag{"shift_option_moves_only_x", L | kShift | kAlt, {132, 82}, {148, 50}, 0.75f, 0.5f, true,
                     false},
        JoystickDrag{"option_with_a_drag_moves_both", L | kAlt | kControl, {132, 82}, {116, 98}, 0.25f, 0.25f,
                     true, true}),
    [](const ::testing::TestParamInfo<JoystickDrag>& info) { return std::string(info.param.name); });

// The press at (116, 98) sets both axes to 0.25. The move to (150, 60) would read about 0.78 and
// 0.84 but leaves them alone, so each tag is reported exactly once.
TEST_F(JoystickTest, ARightClickSetsBothAxesOnce)
{
    start(0.5f, 0.5f);
    input().press(116, 98, kRButton).move(150, 60, kRButton).release(150, 60);
    frame->idle();
    EXPECT_NEAR(joystick->getValue(), 0.25f, 1e-5f);
    EXPECT_NEAR(joystick->getYValue(), 0.25f, 1e-5f);
    EXPECT_EQ(changedTags(), (std::vector<long>{kTagX, kTagY}));
}

TEST_F(JoystickTest, OptionClickPutsBothDefaultsBackYFirst)
{
    // Starting far from the defaults makes both resets visible as changes.
    start(0.9f, 0.1f);
    input().click(132, 82, L | kAlt);
    frame->idle();
    EXPECT_FLOAT_EQ(joystick->getYValue(), 0.6f);
    EXPECT_FLOAT_EQ(joystick->getValue(), 0.3f);
    // The reset reports Y before X, the reverse of the drag order in bothEdited.
    ASSERT_EQ(changedTags(), (std::vector<long>{kTagY, kTagX}));
    EXPECT_FLOAT_EQ(editor->changes[0].value, 0.6f);
    EXPECT_FLOAT_EQ(editor->changes[1].value, 0.3f);
#if ZK_EDITOR_DAE
    // Y inside its touch; X reset by the listener, without one.
    EXPECT_EQ(edits(), bothEdited());
#else
    // Outside the DAE build, the click's own begin/end pair is followed by a second pair around
    // the reset.
    EXPECT_EQ(edits(), (std::vector<std::string>{"begin 38", "begin 39", "end 38", "end 39", "begin 38",
                                                 "begin 39", "end 38", "end 39"}));
#endif
}

// One wheel step moves Y by 0.1, or by 0.01 with control, and shift moves X instead. From 0.95 a
// step clamps to 1, and -3 steps from 0.05 clamp to 0.
TEST_F(JoystickTest, WheelMovesYAndWithShiftX)
{
    const struct {
        float x, y;
        float distance;
        long modifiers;
        float xAfter, yAfter;
        long reported;   // the tag reported, 0 for none
    } cases[] = {
        {0.5f, 0.5f, 1.0f, 0, 0.5f, 0.6f, kTagY},
        {0.5f, 0.5f, -1.0f, kControl, 0.5f, 0.49f, kTagY},
        {0.5f, 0.5f, 1.0f, kShift, 0.6f, 0.5f, kTagX},
        {0.5f, 0.5f, -1.0f, kShift | kControl, 0.49f, 0.5f, kTagX},
        {0.5f, 0.95f, 1.0f, 0, 0.5f, 1.0f, kTagY},
        {0.5f, 0.05f, -3.0f, 0, 0.5f, 0.0f, kTagY},
        {1.0f, 0.5f, 1.0f, kShift, 1.0f, 0.5f, 0},
    };
    for (const auto& c : cases) {
        start(c.x, c.y);
        input().wheel(132, 82, c.distance, c.modifiers);
        frame->idle();
        EXPECT_NEAR(joystick->getValue(), c.xAfter, 1e-6f);
        EXPECT_NEAR(joystick->getYValue(), c.yAfter, 1e-6f);
        // At X 1.0 a further shift step changes nothing, and then no change is reported at all.
        if (c.reported == 0) {
            EXPECT_TRUE(editor->changes.empty());
            continue;
        }
        EXPECT_EQ(changedTags(), std::vector<long>{c.reported});
        // A wheel step wraps both tags like a drag does, though only one tag reports a change.
        EXPECT_EQ(edits(), bothEdited());
    }
}

// Arrow keys only touch X: up and right add 0.1, down and left subtract it, and shift makes the
// step 0.01. Page-up or a plain character returns -1 and changes nothing.
TEST_F(JoystickTest, ArrowKeysMoveXOnly)
{
    const struct {
        unsigned char key;
        unsigned char modifier;
        float xAfter;
        long answer;
    } cases[] = {
        {kitkey::up, 0, 0.6f, 1},
        {kitkey::right, 0, 0.6f, 1},
        {kitkey::down, 0, 0.4f, 1},
        {kitkey::left, 0, 0.4f, 1},
        {kitkey::up, kitkey::modShift, 0.51f, 1},
        {kitkey::left, kitkey::modShift, 0.49f, 1},
        {kitkey::pageUp, 0, 0.5f, -1},
        {0, 0, 0.5f, -1},
    };
    for (const auto& c : cases) {
        start(0.5f, 0.5f);
        // A case with key 0 sends the character 'q' with no virtual key, so the joystick sees an
        // ordinary character key.
        VstKeyCode key{c.key == 0 ? 'q' : 0, c.key, c.modifier};
        EXPECT_EQ(joystick->onKeyDown(key), c.answer);
        EXPECT_NEAR(joystick->getValue(), c.xAfter, 1e-6f);
        EXPECT_FLOAT_EQ(joystick->getYValue(), 0.5f);
        // A handled key reports X alone; a refused key reports nothing.
        EXPECT_EQ(changedTags(), c.answer == 1 ? std::vector<long>{kTagX} : std::vector<long>{});
    }
    // A click gives the joystick the focus, so the keys reach it through the frame.
    start(0.5f, 0.5f);
    // The key goes to the frame, not to the joystick, so it only arrives because the click moved
    // the focus there.
    input().click(132, 82).key(0, kitkey::up);
    frame->idle();
    EXPECT_NEAR(joystick->getValue(), 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(joystick->getYValue(), 0.5f);
}

// The column grows with X over 0..4 and the row grows as Y falls over 0..2, with the offset 64
// times each. 0.24 still shows column 0 while 0.26 shows column 1, and values outside 0..1 land on
// cell (0, 0). Inverse mirrors both axes.
TEST_F(JoystickTest, ShowsTheCellOfBothValues)
{
    // 5 columns and 3 rows of 64 x 64.
    const struct {
        float x, y;
        bool inverse;
        CPoint offset;
    } cases[] = {
        {0.5f, 0.0f, false, {128, 128}},
        {0.0f, 1.0f, false, {0, 0}},
        {1.0f, 1.0f, false, {256, 0}},
        {1.0f, 0.0f, false, {256, 128}},
        {0.24f, 0.5f, false, {0, 64}},
        {0.26f, 0.49f, false, {64, 64}},
        {-1.0f, -1.0f, false, {0, 0}},
        {0.5f, 0.0f, true, {128, 0}},
        {0.0f, 1.0f, true, {256, 128}},
    };
    for (const auto& c : cases) {
        joystick->setInverse(c.inverse);
        joystick->setValue(c.x);
        joystick->setYValue(c.y);
        frame->idle();
        EXPECT_EQ(joystick->getDrawnOffset(), c.offset) << c.x << ", " << c.y;
        // Cells count row by row: offset (128, 128) is row 2, column 2, so the cell is 2 × 5 + 2 =
        // 12.
        const int cell = static_cast<int>(c.offset.v / 64 * 5 + c.offset.h / 64);
        // Checks the picture actually drawn at the view's centre, not just the stored offset.
        EXPECT_EQ(shownFrame(132, 82, 15), cell);
        // Idle drew it, so nothing is left pending.
        EXPECT_FALSE(joystick->isDirty());
    }
}

TEST_F(JoystickTest, TheProxyCarriesY)
{
    // The proxy stands in for the Y axis as a separate control: tag 39, default 0.6 from
    // setDefaultYValue, and no frame of its own.
    CAnotherControlListener* proxy = joystick->getProxy();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->getTag(), kTagY);
    EXPECT_EQ(proxy->getFrame(), nullptr) << "never placed";
    EXPECT_FLOAT_EQ(proxy->getDefaultValue(), 0.6f);
    // Every setValue with a context reports, changed or not.
    proxy->setValue(nullptr, 0.7f);
    // Repeating the same value still reports, so two Y changes are recorded.
    proxy->setValue(nullptr, 0.7f);
    EXPECT_EQ(changedTags(), (std::vector<long>{kTagY, kTagY}));
    EXPECT_FLOAT_EQ(proxy->getValue(), 0.7f);
    proxy->setDirty(true);
    // Drawing with a null context still clears the dirty flag.
    proxy->draw(nullptr);
    EXPECT_FALSE(proxy->isDirty());
    for (const char* name : {"CAnotherControlListener", "CControl", "CView"})
        EXPECT_TRUE(proxy->isTypeOf(name)) << name;
    EXPECT_FALSE(proxy->isTypeOf("CAnimJoystick"));
    for (const char* name : {"CAnimJoystick", "CControl", "CView"})
        EXPECT_TRUE(joystick->isTypeOf(name)) << name;
    EXPECT_FALSE(joystick->isTypeOf("CKnob"));
    EXPECT_TRUE(joystick->wantsFocus());
}

#if !ZK_EDITOR_DAE
TEST_F(JoystickTest, GridGivenExplicitly)
{
    // The picture read as 2 x 2 cells of 128 x 64: X 1 and Y 0 show the cell at (128, 64).
    CBitmap* grid = new CBitmap(kJoystickGrid);
    CPoint cells(2, 2), cellSize(128, 64), offset(0, 0);
    // Columns, rows and cell size are given directly instead of being read from the grid, with
    // tags 1 and 2 and no listener.
    auto* explicitGrid = new CAnimJoystick(CRect(10, 120, 74, 184), nullptr, 1, 2, cells, cellSize, grid, offset);
    grid->forget();
    frame->addView(explicitGrid);
    explicitGrid->setValue(1.0f);
    explicitGrid->setYValue(0.0f);
    frame->idle();
    EXPECT_EQ(explicitGrid->getColumns(), 2);
    EXPECT_EQ(explicitGrid->getRows(), 2);
    EXPECT_EQ(explicitGrid->getDrawnOffset(), CPoint(128, 64));
    // Offset (128, 64) in the 64-pixel, 5-column grid is row 1, column 2, so the cell is 1 × 5 + 2
    // = 7.
    EXPECT_EQ(shownFrame(20, 130, 15), 7) << "cell (2, 1) of the 64-pixel grid";
}
#endif

TEST_F(JoystickTest, MapsBetweenValuesAndPoints)
{
    start(0.5f, 0.25f);
    CPoint p;
    // X 0.5 gives h = 100 + 0.5 × 64 = 132, and Y 0.25 gives v = 50 + (1 - 0.25) × 64 = 98.
    joystick->valuesToPoint(p);
    EXPECT_EQ(p, CPoint(132, 98));
    float x = -1, y = -1;
    CPoint inside(116, 66);
    joystick->valueFromPoint(inside, x);
    joystick->yValueFromPoint(inside, y);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.75f);
    CPoint outside(40, 300);
    // A point left of and below the view clamps both axes to 0.
    joystick->valueFromPoint(outside, x);
    joystick->yValueFromPoint(outside, y);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    // A Y change alone marks it dirty; so does X moving the point.
    EXPECT_FALSE(joystick->isDirty());
    joystick->setYValue(0.3f);
    EXPECT_TRUE(joystick->isDirty());
}

}  // namespace
