// The editor base: rectangle, open and close, idle redrawing dirty views, draw of a rectangle
// through a context on the window, the host's press through mouse(x, y), keys and wheel from
// the host, and the idle during drags.

#include <gtest/gtest.h>

#include "CAnimKnob.h"
#include "CButtonState.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "KitKeys.h"
#include "KitTestSupport.h"
#include "VstOpcodes.h"

using namespace kittest;

namespace {

// Fills its rectangle with a colour; counts draws.
class Patch : public CView {
public:
    // Patch counts each draw, so tests can tell which idles and draws actually reached it.
    Patch(const CRect& r, CColor c) : CView(r), colour(c) {}
    void draw(CDrawContext* context) override
    {
        ++draws;
        context->setFillColor(colour);
        context->fillRect(size);
        CView::draw(context);
    }
    CColor colour;
    int draws = 0;
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostCalls.clear();
        effect = new TestEffect;
        // The editor is 64 wide and 32 tall, which getRect reports as right 64 and bottom 32.
        editor = new TestEditor(effect, 64, 32);
    }
    void TearDown() override { delete effect; }

    ResourceFolder folder;
    TestEffect* effect = nullptr;
    TestEditor* editor = nullptr;
    RecordingListener listener;
};

TEST_F(EditorTest, RegistersWithTheEffectAndReportsItsRectangle)
{
    // Building the editor registers it with the effect passed in.
    EXPECT_EQ(effect->currentEditor(), editor);
    ERect* r = nullptr;
    ASSERT_TRUE(editor->getRect(&r));
    EXPECT_EQ(r->right, 64);
    EXPECT_EQ(r->bottom, 32);
    EXPECT_EQ(editor->getFrame(), nullptr);
    editor->idle();   // closed: nothing to do
    editor->draw(nullptr);
    EXPECT_EQ(editor->mouse(1, 1), 0);
}

TEST_F(EditorTest, IdleDrawsWhatIsDirtyAndDrawShowsARectangleNow)
{
    editor->open(nullptr);
    CFrame* frame = editor->getFrame();
    auto* patch = new Patch(CRect(4, 4, 20, 20), kRedCColor);
    frame->addView(patch);
    // The first idle draws the newly added view. The second finds nothing dirty and draws nothing.
    editor->idle();
    EXPECT_EQ(patch->draws, 1);
    EXPECT_EQ(framePixel(frame, 10, 10), kRedCColor);
    editor->idle();
    EXPECT_EQ(patch->draws, 1);
    patch->colour = kBlueCColor;
    ERect area{0, 0, 8, 8};   // top, left, bottom, right
    headless(frame)->resetPresented();
    // Only 0..8 is redrawn, so (6,6) turns blue while (10,10) keeps the red from before, and
    // exactly that area is presented.
    editor->draw(&area);
    EXPECT_EQ(patch->draws, 2);
    EXPECT_EQ(framePixel(frame, 6, 6), kBlueCColor);
    EXPECT_EQ(framePixel(frame, 10, 10), kRedCColor) << "only the rectangle is drawn";
    EXPECT_EQ(headless(frame)->presentedArea(), CRect(0, 0, 8, 8));
    // A null rectangle redraws the whole frame, so (10,10) becomes blue too.
    editor->draw(nullptr);
    EXPECT_EQ(framePixel(frame, 10, 10), kBlueCColor);
    editor->close();
}

TEST_F(EditorTest, HostPressKeysAndWheelReachTheFrame)
{
    editor->open(nullptr);
    CFrame* frame = editor->getFrame();
    auto* knob = new CAnimKnob(CRect(0, 0, 30, 30), &listener, 2, nullptr);
    knob->setValue(0.5f);
    frame->addView(knob);
    editor->setKnobMode(kLinearMode);
    // The host says "press at (15, 15)"; the buttons come from the pointer.
    headless(frame)->input().press(15, 15).move(15, 5).move(15, -5).release(15, -5);
    editor->mouse(15, 15);
    EXPECT_NEAR(knob->getValue(), 0.6f, 1e-6f);
    frame->setFocusView(knob);
    VstKeyCode up{0, kitkey::up, 0};
    // The up key with the knob focused adds 0.1. A plain letter is not taken.
    EXPECT_TRUE(editor->onKeyDown(up));
    EXPECT_NEAR(knob->getValue(), 0.7f, 1e-6f);
    VstKeyCode letter{'a', 0, 0};
    EXPECT_FALSE(editor->onKeyDown(letter)) << "left to the host";
    // The pointer is moved back over the knob, and idle lets the frame see it before the wheel
    // event is routed there.
    headless(frame)->input().move(15, 15, 0);
    frame->idle();
    EXPECT_TRUE(editor->onWheel(-1.0f));
    EXPECT_NEAR(knob->getValue(), 0.6f, 1e-6f);
    editor->close();
}

TEST_F(EditorTest, DragTimeIdleRedrawsAndRunsTheEditorsIdleEvery100Milliseconds)
{
    editor->open(nullptr);
    CFrame* frame = editor->getFrame();
    auto* patch = new Patch(CRect(4, 4, 20, 20), kRedCColor);
    frame->addView(patch);
    editor->idle();
    const int idlesBefore = editor->idles;
    hostCalls.clear();
    // 50 passes at 4 ms each make 200 ms of the frame's clock.
    for (int pass = 0; pass < 50; ++pass) {   // 4 ms of the frame's clock each
        patch->setDirty();
        editor->doIdleStuff();
    }
    // 51 draws: one from the idle before the loop and one per pass.
    EXPECT_EQ(patch->draws, 51) << "every pass shows the dirty views";
    // Over those 200 ms the editor's idle runs twice, and each run sends one host idle.
    EXPECT_EQ(editor->idles - idlesBefore, 2);
    EXPECT_EQ(hostOpcodes(true), (std::vector<int32_t>{hostop::idle, hostop::idle}));
    editor->close();
}

TEST_F(EditorTest, OpenCloseOpenLeavesNothingBehind)
{
    // Three rounds in a row check that close always drops the frame and a new open works.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(editor->open(nullptr));
        editor->getFrame()->addView(new Patch(CRect(0, 0, 5, 5), kRedCColor));
        editor->idle();
        editor->close();
        EXPECT_EQ(editor->getFrame(), nullptr);
    }
}

}  // namespace
