// Which part of its picture each kit control shows for a value: strips of solid frames whose
// colours tell the frame drawn.

#include <gtest/gtest.h>

#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CFrame.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CVuMeter.h"
#include "KitTestSupport.h"

using namespace kittest;

namespace {

class FrameChoiceTest : public ::testing::Test {
protected:
    // The frame has no window and no editor; framePixel reads back its headless drawing.
    void SetUp() override { frame = new CFrame(CRect(0, 0, 200, 200), nullptr, nullptr); }
    void TearDown() override { delete frame; }

    // The frame index whose colour is at (x, y), -1 for none.
    int shownFrame(int x, int y, int frames)
    {
        // Compares the pixel with each frame's colour in turn; the first match wins.
        const CColor c = framePixel(frame, x, y);
        for (int i = 0; i < frames; ++i)
            if (c == frameColour(i))
                return i;
        return -1;
    }

    ResourceFolder folder;
    CFrame* frame = nullptr;
};

TEST_F(FrameChoiceTest, OnOffButtonShowsTheUpperOrLowerHalf)
{
    // A 10 x 40 picture: off half (frames 0, 1), on half (frames 2, 3); a 10 x 10 view shows the
    // top-left corner of its half.
    folder.writeStrip(23, 10, 10, 4, frameColours(4));
    auto* bitmap = new CBitmap(23);
    auto* button = new COnOffButton(CRect(0, 0, 10, 10), nullptr, 1, bitmap);
    frame->addView(button);
    const struct {
        float value;
        int frameShown;
    } cases[] = {{0.0f, 0}, {1.0f, 2}, {0.4f, 2}, {-1.0f, 2}};
    for (const auto& c : cases) {
        button->setValue(c.value);
        frame->idle();
        EXPECT_EQ(shownFrame(5, 5, 4), c.frameShown) << c.value;
    }
    bitmap->forget();
}

TEST_F(FrameChoiceTest, MovieBitmapRoundsToTheNearestFrame)
{
    folder.writeStrip(12, 10, 10, 3, frameColours(3));
    auto* bitmap = new CBitmap(12);
    auto* movie = new CMovieBitmap(CRect(0, 0, 10, 10), nullptr, 1, bitmap);
    frame->addView(movie);
    const struct {
        float value;
        int frameShown;
    } cases[] = {{0.0f, 0}, {0.24f, 0}, {0.25f, 1}, {0.5f, 1}, {0.74f, 1}, {0.75f, 2},
                 {1.0f, 2}, {7.0f, 2}, {-3.0f, 0}};
    for (const auto& c : cases) {
        movie->setValue(c.value);
        frame->idle();
        EXPECT_EQ(shownFrame(5, 5, 3), c.frameShown) << c.value;
    }
    bitmap->forget();
}

TEST_F(FrameChoiceTest, AnimKnobShowsTheLastFrameOnlyAtTheTop)
{
    folder.writeStrip(20, 10, 10, 5, frameColours(5));
    auto* bitmap = new CBitmap(20);
    auto* knob = new CAnimKnob(CRect(0, 0, 10, 10), nullptr, 1, bitmap);
    frame->addView(knob);
    EXPECT_EQ(knob->getNumSubPixmaps(), 5);
    const struct {
        float value;
        bool inverse;
        int frameShown;
    } cases[] = {{0.0f, false, 0},  {0.24f, false, 0}, {0.25f, false, 1}, {0.5f, false, 2},
                 {0.99f, false, 3}, {1.0f, false, 4},  {0.0f, true, 4},   {1.0f, true, 0},
                 {0.3f, true, 2}};
    for (const auto& c : cases) {
        knob->setInverseBitmap(c.inverse);
        knob->setValue(c.value);
        frame->idle();
        EXPECT_EQ(shownFrame(5, 5, 5), c.frameShown) << c.value << (c.inverse ? " inverse" : "");
    }
    bitmap->forget();
}

TEST_F(FrameChoiceTest, VuMeterLightsWholeStepsAndFallsByATenthPerRedraw)
{
    // 10 LEDs in a 4 x 100 lit picture: row y belongs to LED (9 - y / 10) from the bottom.
    folder.writeStrip(31, 4, 10, 10, frameColours(10));
    auto* on = new CBitmap(31);
    auto* meter = new CVuMeter(CRect(0, 0, 4, 100), on, nullptr, 10, kVertical);
    frame->addView(meter);
    auto litFrom = [&]() {
        // Scans from the bottom up and keeps the highest lit row; 100 means nothing is lit.
        int top = 100;
        for (int y = 99; y >= 0; --y)
            if (framePixel(frame, 2, y).alpha != 0)
                top = y;
        return top;
    };
    meter->setValue(0.5f);
    frame->idle();
    EXPECT_EQ(litFrom(), 50);
    EXPECT_EQ(shownFrame(2, 55, 10), 5) << "the lit part is the picture's own lower part";
    meter->setValue(1.0f);
    frame->idle();
    EXPECT_EQ(litFrom(), 0) << "rises show at once";
    meter->setValue(0.0f);
    for (int top : {10, 20, 30, 40}) {
        // While it is falling, the meter stays dirty after each redraw, so the next idle draws it
        // again. Each redraw drops one LED, or 10 rows.
        EXPECT_TRUE(meter->isDirty());
        frame->idle();
        EXPECT_EQ(litFrom(), top);
    }
    meter->setValue(0.06f);   // 10 x 0.94 + 0.5 = 9.9: one LED
    for (int i = 0; i < 10; ++i)
        frame->idle();
    // Row 90 means the bottom LED alone is lit.
    EXPECT_EQ(litFrom(), 90);
    EXPECT_FALSE(meter->isDirty()) << "settled";
    on->forget();
}

}  // namespace
