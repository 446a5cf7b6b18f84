// The frame: drawing order, dirty marks and redraw at idle, routing of presses, keys and wheel
// with modifiers and the modal view, focus, reference counts of views and bitmaps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CBitmap.h"
#include "CButtonState.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "CViewContainer.h"
#include "KitKeys.h"
#include "KitTestSupport.h"
#include "VstOpcodes.h"

#include <cairo.h>

using namespace kittest;

namespace {

// A view that fills itself with one colour and writes down what reaches it.
class Probe : public CView {
public:
    Probe(const CRect& r, CColor c, std::vector<std::string>* log, const char* name)
        : CView(r), colour(c), log(log), name(name)
    {
    }
    void draw(CDrawContext* context) override
    {
        ++draws;
        context->setFillColor(colour);
        context->fillRect(size);
        CView::draw(context);
    }
    void mouse(CDrawContext* context, CPoint& where, long buttons) override
    {
        // A value of -1 means the caller did not pass buttons, so they are read from the context.
        if (buttons == -1)
            buttons = context->getMouseButtons();
        pressAt = where;
        pressButtons = buttons;
        if (log != nullptr)
            log->push_back(std::string(name) + ".mouse");
    }
    bool onWheel(CDrawContext*, const CPoint&, float distance) override
    {
        wheel += distance;
        return true;
    }
    long onKeyDown(VstKeyCode& key) override
    {
        if (log != nullptr)
            log->push_back(std::string(name) + ".key");
        // Returns 1 (taken) only for 'x'. Any other key gives -1, which lets the frame pass it on.
        return key.character == 'x' ? 1 : -1;
    }
    void looseFocus(CDrawContext*) override
    {
        if (log != nullptr)
            log->push_back(std::string(name) + ".looseFocus");
    }
    CColor colour;
    std::vector<std::string>* log;
    const char* name;
    int draws = 0;
    // Starts at (-1,-1) so that a press that never arrives is visible.
    CPoint pressAt{-1, -1};
    long pressButtons = 0;
    float wheel = 0.0f;
};

const CColor kRed(200, 30, 30);
const CColor kBlue(30, 30, 200);
const CColor kGreen(30, 200, 30);

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The frame is 100x60. a is 10,10-50,40 and b is 30,20-70,50; b is added later so it lies
        // on top where they overlap. The idle at the end of SetUp draws both once.
        frame = new CFrame(CRect(0, 0, 100, 60), nullptr, nullptr);
        a = new Probe(CRect(10, 10, 50, 40), kRed, &log, "a");
        b = new Probe(CRect(30, 20, 70, 50), kBlue, &log, "b");
        frame->addView(a);
        frame->addView(b);
        frame->idle();
    }
    // Views added to the frame go with it.
    void TearDown() override { delete frame; }

    ResourceFolder folder;
    std::vector<std::string> log;
    CFrame* frame = nullptr;
    Probe* a = nullptr;
    Probe* b = nullptr;
};

TEST_F(FrameTest, LaterViewsLieOverEarlierOnes)
{
    EXPECT_EQ(framePixel(frame, 15, 15), kRed);
    EXPECT_EQ(framePixel(frame, 40, 30), kBlue);   // both cover it
    EXPECT_EQ(framePixel(frame, 65, 45), kBlue);
    // Redrawing the lower view alone keeps the upper one on top.
    a->setDirty();
    frame->idle();
    EXPECT_EQ(framePixel(frame, 40, 30), kBlue);
}

TEST_F(FrameTest, DirtyViewsAreDrawnAtIdleOnly)
{
    CHeadlessFrame* platform = headless(frame);
    const int aDraws = a->draws;
    const int bDraws = b->draws;
    a->colour = kGreen;
    a->setDirty();
    EXPECT_EQ(framePixel(frame, 15, 15), kRed) << "nothing is drawn before idle";
    platform->resetPresented();
    frame->idle();
    EXPECT_EQ(framePixel(frame, 15, 15), kGreen);
    EXPECT_EQ(a->draws, aDraws + 1);
    // b overlaps a's dirty rect, so it is drawn again to stay on top.
    EXPECT_EQ(b->draws, bDraws + 1) << "the view over it is drawn again where they meet";
    EXPECT_FALSE(a->isDirty());
    EXPECT_EQ(platform->presentedArea(), CRect(10, 10, 50, 40)) << "only the dirty part is shown";
    // Nothing dirty: nothing drawn, nothing shown.
    platform->resetPresented();
    frame->idle();
    EXPECT_EQ(a->draws, aDraws + 1);
    EXPECT_EQ(platform->presentCount(), 0);
}

TEST_F(FrameTest, MovedViewLeavesNoTrace)
{
    // a moves to 0,0-5,5. Its old place at (15,15) must be repainted at idle.
    a->setViewSize(CRect(0, 0, 5, 5));
    frame->idle();
    EXPECT_EQ(framePixel(frame, 15, 15).alpha, 0) << "the old place shows the (empty) background";
    EXPECT_EQ(framePixel(frame, 2, 2), kRed);
}

TEST_F(FrameTest, PressesGoToTheTopmostViewUnderThePointer)
{
    struct Case {
        CCoord x, y;
        long buttons;
        const char* expect;   // view hit, "" for none
        long reported;
    };
    const Case cases[] = {
        {15, 15, kLButton, "a", kLButton},
        {40, 30, kLButton, "b", kLButton},
        {40, 30, kLButton | kShift | kAlt, "b", kLButton | kShift | kAlt},
        {15, 15, kLButton | kApple, "a", kRButton},   // control-click is a right click
        {15, 15, kRButton | kControl, "a", kRButton | kControl},
        {90, 55, kLButton, "", 0},
    };
    for (const Case& c : cases) {
        log.clear();
        a->pressButtons = b->pressButtons = 0;
        headless(frame)->input().click(c.x, c.y, c.buttons);
        frame->idle();
        // The view hit is the first letter of the first log entry, or "" if nothing was pressed.
        const std::string hit = log.empty() ? "" : log[0].substr(0, 1);
        EXPECT_EQ(hit, c.expect) << c.x << "," << c.y;
        Probe* p = hit == "a" ? a : hit == "b" ? b : nullptr;
        if (p != nullptr) {
            EXPECT_EQ(p->pressButtons, c.reported);
            // a and b are direct children of the frame, so they receive frame coordinates.
            EXPECT_EQ(p->pressAt, CPoint(c.x, c.y));
        }
    }
}

TEST_F(FrameTest, MouseDisabledAndMouseableArea)
{
    // With b mouse-disabled, the press at (40,30) reaches a beneath it.
    b->setMouseEnabled(false);
    headless(frame)->input().click(40, 30);
    frame->idle();
    ASSERT_EQ(log, std::vector<std::string>{"a.mouse"});
    b->setMouseEnabled(true);
    // Now b takes presses only in 60,40-70,50. (40,30) goes to a, and (65,45) goes to b.
    b->setMouseableArea(CRect(60, 40, 70, 50));
    log.clear();
    headless(frame)->input().click(40, 30).click(65, 45);
    frame->idle();
    EXPECT_EQ(log, (std::vector<std::string>{"a.mouse", "b.mouse"}));
}

TEST_F(FrameTest, ModalViewTakesEveryPressAndNoOtherViewDoes)
{
    // The page covers 40,5-95,55, and inner lies at 5,5-20,20 within it, which is 45,10-60,25 in
    // frame coordinates.
    auto* page = new CViewContainer(CRect(40, 5, 95, 55), frame);
    auto* inner = new Probe(CRect(5, 5, 20, 20), kGreen, &log, "p");
    page->addView(inner);
    frame->addView(page);
    EXPECT_TRUE(frame->setModalView(page));
    EXPECT_FALSE(frame->setModalView(a)) << "one modal view at a time";
    // (15,15) is on a, outside the modal page, and is dropped. (50,15) hits inner. (80,50) is
    // inside the page but on no view, so it logs nothing.
    headless(frame)->input().click(15, 15).click(50, 15).click(80, 50);
    frame->idle();
    EXPECT_EQ(log, std::vector<std::string>{"p.mouse"});
    EXPECT_EQ(inner->pressAt, CPoint(10, 10)) << "page coordinates";
    // A page taken off the frame is no longer modal.
    frame->removeView(page, false);
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(page->getNbReference(), 1);
    page->forget();
}

TEST_F(FrameTest, KeysGoToTheFocusViewThenTheModalView)
{
    VstKeyCode x{'x', 0, 0};
    VstKeyCode y{'y', 0, 0};
    EXPECT_EQ(frame->onKeyDown(x), -1) << "no focus, no modal view";
    frame->setFocusView(a);
    frame->setModalView(b);
    log.clear();
    // 'x' is taken by the focus view a, so it stops there. 'y' gets -1 from a and goes on to the
    // modal view b, which also returns -1.
    EXPECT_EQ(frame->onKeyDown(x), 1);
    EXPECT_EQ(frame->onKeyDown(y), -1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.key", "a.key", "b.key"}));
    // Cleared before TearDown deletes the frame.
    frame->setModalView(nullptr);
}

TEST_F(FrameTest, PressOutsideTheFocusViewTakesTheFocus)
{
    frame->setFocusView(a);
    headless(frame)->input().click(15, 15);
    frame->idle();
    EXPECT_EQ(frame->getFocusView(), a) << "a press inside keeps it";
    // (65,45) lies in b only. a is told it lost focus before b gets the press, and no view holds
    // focus afterwards.
    headless(frame)->input().click(65, 45);
    frame->idle();
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a.mouse", "a.looseFocus", "b.mouse"}));
}

TEST_F(FrameTest, WheelGoesToTheViewUnderThePointer)
{
    // Each wheel event reaches only the view under its point: (15,15) is a alone and (65,45) is b
    // alone.
    headless(frame)->input().wheel(15, 15, 1.0f).wheel(65, 45, -2.0f);
    frame->idle();
    EXPECT_FLOAT_EQ(a->wheel, 1.0f);
    EXPECT_FLOAT_EQ(b->wheel, -2.0f);
}

TEST_F(FrameTest, ReferenceCountsOfViewsAndBitmaps)
{
    folder.writeStrip(30, 4, 4, 1, {kGreen});
    auto* bitmap = new CBitmap(30);
    ASSERT_TRUE(bitmap->isLoaded());
    auto* view = new CView(CRect(0, 0, 4, 4));
    view->setBackground(bitmap);
    frame->setBackground(bitmap);
    // Three references: the creator's, the view's background and the frame's background.
    EXPECT_EQ(bitmap->getNbReference(), 3);
    frame->addView(view);
    EXPECT_EQ(view->getNbReference(), 1) << "the frame takes the creator's reference";
    // The extra reference makes the count 2. Removing with true drops one, back to 1.
    view->remember();
    frame->removeView(view, true);
    EXPECT_EQ(view->getNbReference(), 1);
    auto* page = new CViewContainer(CRect(0, 0, 10, 10), frame);
    page->addView(view);
    frame->addView(page);
    EXPECT_EQ(view->getFrame(), frame);
    // Passed false, the view stays in the page but leaves the frame with it.
    frame->removeView(page, false);
    EXPECT_EQ(view->getFrame(), nullptr) << "out of the frame with its container";
    page->removeAll(false);
    EXPECT_EQ(view->getNbReference(), 1);
    EXPECT_EQ(view->getParentView(), nullptr);
    page->forget();
    view->forget();
    // Forgetting the view dropped its background reference, 3 to 2. Deleting the frame drops the
    // frame's, leaving the creator's one.
    EXPECT_EQ(bitmap->getNbReference(), 2);
    delete frame;
    frame = nullptr;
    EXPECT_EQ(bitmap->getNbReference(), 1);
    bitmap->forget();
}

TEST(FrameEditor, BeginEndEditAndSizeReachTheHost)
{
    hostCalls.clear();
    auto* effect = new TestEffect;
    auto* editor = new TestEditor(effect, 120, 80);
    ASSERT_TRUE(editor->open(nullptr));
    CFrame* frame = editor->getFrame();
    frame->beginEdit(5);
    frame->endEdit(5);
    // setSize asks the host with sizeWindow, index 100 and value 50, and resizes the back buffer.
    // The same size again returns false and sends no host call.
    EXPECT_TRUE(frame->setSize(100, 50));
    EXPECT_FALSE(frame->setSize(100, 50)) << "the same size asks nothing";
    ASSERT_EQ(hostCalls.size(), 3u);
    EXPECT_EQ(hostCalls[0].opcode, hostop::beginEdit);
    EXPECT_EQ(hostCalls[0].index, 5);
    EXPECT_EQ(hostCalls[1].opcode, hostop::endEdit);
    EXPECT_EQ(hostCalls[2].opcode, hostop::sizeWindow);
    EXPECT_EQ(hostCalls[2].index, 100);
    EXPECT_EQ(hostCalls[2].value, 50);
    CRect size;
    frame->getSize(size);
    EXPECT_EQ(size, CRect(0, 0, 100, 50));
    EXPECT_EQ(cairo_image_surface_get_width(frame->getBackBuffer()), 100);
    editor->close();
    EXPECT_EQ(editor->getFrame(), nullptr);
    delete effect;   // deletes the editor
}

}  // namespace
