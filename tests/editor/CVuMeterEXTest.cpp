// The LED meter: whole LED steps, the fall-off of at most 0.1 per redraw, rises at once, a
// new meter dark, offscreen drawing showing the same.

#include <gtest/gtest.h>

#include "CBitmap.h"
#include "CFrame.h"
#include "CVuMeterEX.h"
#include "EditorTestSupport.h"

using namespace edtest;

namespace {

class MeterTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        leds = new CBitmap(kLeds);
        meter = editor->NewCVuMeterEX(CRect(100, 20, 107, 171), leds, 76, true, false, frame);
    }
    void TearDown() override
    {
        leds->forget();
        EditorTest::TearDown();
    }
    // The first lit row of the meter in the frame's image (151: none).
    int firstLitRow(CCoord x) const
    {
        for (int row = 0; row < 151; ++row)
            if (kittest::framePixel(frame, static_cast<int>(x), 20 + row).alpha != 0)
                return row;
        return 151;
    }

    CBitmap* leds = nullptr;
    CVuMeterEX* meter = nullptr;
};

TEST_F(MeterTest, ANewMeterStartsDark)
{
    frame->idle();
    EXPECT_FLOAT_EQ(meter->getShownValue(), 0.0f);
    EXPECT_EQ(firstLitRow(103), 151);
    EXPECT_FALSE(meter->isDirty());
    EXPECT_EQ(meter->getListener(), nullptr);
}

TEST_F(MeterTest, ShowsWholeLedSteps)
{
    // 76 steps over 151 pixels: the lit part starts at int(int(76 x (1 - v) + 0.5) / 76 x 151).
    const struct {
        float value;
        int top;
    } cases[] = {
        {0.5f, 75},      // the lower 38 steps
        {0.5001f, 75},
        {0.007f, 149},   // one step: 0.007 x 76 + 0.5 rounds to 1
        {0.006f, 151},   // none
        {1.0f, 0},
        {1.5f, 0},       // brought back to 1
        {0.0f, 151},
        {0.25f, 113},
    };
    for (const auto& c : cases) {
        meter->setValue(c.value);
        meter->setOldValue(0.0f);   // no fall-off from before
        meter->setDirty(true);
        frame->idle();
        EXPECT_EQ(meter->getLitRect().top, 20 + c.top) << c.value;
        EXPECT_EQ(firstLitRow(103), c.top) << c.value;
    }
}

TEST_F(MeterTest, FallsByATenthPerRedrawAndRisesAtOnce)
{
    meter->setValue(1.0f);
    frame->idle();
    EXPECT_FLOAT_EQ(meter->getShownValue(), 1.0f);
    meter->setValue(0.0f);
    std::vector<float> shown;
    for (int redraw = 0; redraw < 12 && meter->isDirty(); ++redraw) {
        frame->idle();
        shown.push_back(meter->getShownValue());
    }
    ASSERT_EQ(shown.size(), 10u);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_NEAR(shown[i], 0.9f - 0.1f * static_cast<float>(i), 1e-5f) << i;
    EXPECT_EQ(shown.back(), 0.0f);
    EXPECT_FALSE(meter->isDirty());
    // A fall shorter than a tenth is shown at once; a rise always.
    meter->setValue(0.5f);
    frame->idle();
    meter->setValue(0.45f);
    frame->idle();
    EXPECT_FLOAT_EQ(meter->getShownValue(), 0.45f);
    meter->setValue(0.95f);
    frame->idle();
    EXPECT_FLOAT_EQ(meter->getShownValue(), 0.95f);
    EXPECT_FALSE(meter->isDirty());
}

// The offscreen is made black and keeps its own image (taking what lies under the meter
// changes nothing for it), so its unlit steps are black.
TEST_F(MeterTest, OffscreenDrawingShowsTheSameSteps)
{
    auto* offscreen = editor->NewCVuMeterEX(CRect(120, 20, 127, 171), leds, 76, true, true, frame);
    auto* opaque = editor->NewCVuMeterEX(CRect(140, 20, 147, 171), leds, 76, false, true, frame);
    for (float v : {0.3f, 0.8f}) {
        for (CVuMeterEX* m : {meter, offscreen, opaque})
            m->setValue(v);
        frame->idle();
        for (int y = 20; y < 171; ++y) {
            const CColor direct = kittest::framePixel(frame, 103, y);
            const CColor expected = direct.alpha != 0 ? direct : kBlackCColor;
            EXPECT_EQ(kittest::framePixel(frame, 123, y), expected) << v << " row " << y;
            EXPECT_EQ(kittest::framePixel(frame, 143, y), expected) << v << " row " << y;
        }
    }
}

#if !ZK_EDITOR_DAE
TEST_F(MeterTest, AnOffPictureShowsOverTheUnlitSteps)
{
    folder.writeStrip(32, 7, 151, 1, {CColor(40, 40, 40)});
    CBitmap* unlit = new CBitmap(32);
    auto* both = new CVuMeterEX(CRect(200, 20, 207, 171), leds, unlit, 76, kVertical);
    unlit->forget();
    frame->addView(both);
    both->setValue(0.5f);
    frame->idle();
    EXPECT_EQ(kittest::framePixel(frame, 203, 20 + 74), CColor(40, 40, 40));
    EXPECT_EQ(kittest::framePixel(frame, 203, 20 + 75), CColor(53, 200, 90));
}
#endif

}  // namespace
