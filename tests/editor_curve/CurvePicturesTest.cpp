// Headless pictures of the response curve, compared with stored references.
//
// Tolerance: a pixel differs when one of its channels (alpha included) is more than 24 away from
// the reference; a picture matches when it has the reference's size and at most 0.2 % of its
// pixels differ (room for anti-aliasing differences between rasteriser builds, not for a curve
// moved by a pixel, which changes several times as many). The pictures are written to the build
// folder (pictures/) to be looked at; ZK_GUI_UPDATE_REFERENCES=1 writes them over the references.
// The kit's VST flavour only: the curve is the same code in both.

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "AnalogBandSet.h"
#include "CFrame.h"
#include "CViewSnapshot.h"
#include "CZktovrinEqCurve.h"
#include "KitTestSupport.h"
#include "ParameterLaws.h"

using namespace curvetest;

namespace {

using Curve = CZktovrinEqCurve;

// The plain dark area the editors' backgrounds leave behind the curve.
const CColor kCurveArea(0x1b, 0x1d, 0x20);
const CColor kRightLine(255, 0, 0, 255), kRightFill(255, 191, 0, 255);
const CColor kLeftLine(104, 118, 253, 255), kLeftFill(104, 158, 253, 255);

CColor Pixel(cairo_surface_t* image, int x, int y)
{
    return kittest::pixel(image, x, y);
}

void ExpectLikeReference(cairo_surface_t* image, const std::string& name)
{
    EXPECT_TRUE(kittest::LikeReference(image, name, ZK_CURVE_REFERENCE_DIR, ZK_CURVE_OUTPUT_DIR, 0.002));
}

// Pixels of exactly one colour inside a rectangle.
long CountColour(cairo_surface_t* image, const CRect& r, const CColor& c)
{
    long n = 0;
    for (CCoord y = r.top; y < r.bottom; ++y)
        for (CCoord x = r.left; x < r.right; ++x)
            n += Pixel(image, static_cast<int>(x), static_cast<int>(y)) == c ? 1 : 0;
    return n;
}

void Apply(Curve* curve, const BandSet& set)
{
    for (int i = 0; i < 32; ++i)
        curve->setCurve(i, set.v[i]);
}

float HpLp(double hz) { return static_cast<float>(EqFrequency20_26000Inverse(hz)); }
float Low(double hz) { return static_cast<float>(EqFrequency20_1000Inverse(hz)); }
float High(double hz) { return static_cast<float>(EqFrequency400_26000Inverse(hz)); }
float Gain(double dB) { return static_cast<float>(EqGainInverseDb(dB)); }

BandSet Busy()
{
    return BandSet::Flat()
        .set(0, 0.7f).set(1, HpLp(30))
        .set(3, 0.0f).set(4, Low(90)).set(5, Gain(4))
        .set(7, 0.45f).set(8, Low(350)).set(9, Gain(-5))
        .set(11, 0.75f).set(12, HpLp(2200)).set(13, Gain(6))
        .set(15, 0.5f).set(16, High(5000)).set(17, Gain(-4)).set(18, 0.0f)
        .set(19, 0.0f).set(20, High(11000)).set(21, Gain(3))
        .set(23, 0.9f).set(24, HpLp(19000))
        .set(26, 0.4f).set(27, 0.7f)
        .set(29, 0.5f).set(30, 0.35f);
}

// A frame with a margin of 6 pixels around the curve rectangle, over the dark curve area.
class CurvePictures : public ::testing::Test {
protected:
    CFrame* MakeFrame(const CRect& curveRect)
    {
        frame = new CFrame(CRect(0, 0, curveRect.right + 6, curveRect.bottom + 6), nullptr, nullptr);
        frame->setBackgroundColor(kCurveArea);
        return frame;
    }
    Curve* AddCurve(const CRect& r, const CColor& line, const CColor& fill)
    {
        auto* curve = new Curve(r, 20.0f, 40000.0f, line, fill);
        frame->addView(curve);
        return curve;
    }
    cairo_surface_t* Shot()
    {
        frame->idle();
        return CViewSnapshot::render(frame);
    }
    void TearDown() override { delete frame; }

    CFrame* frame = nullptr;
};

const CRect kMonoRect(6, 6, 379, 231);   // the mono editor's 373 x 225
const CRect kStereoRect(6, 6, 544, 191); // the stereo editor's 538 x 185

TEST_F(CurvePictures, Flat)
{
    MakeFrame(kMonoRect);
    Curve* curve = AddCurve(kMonoRect, kRightLine, kRightFill);
    Apply(curve, BandSet::Flat());
    cairo_surface_t* image = Shot();
    ExpectLikeReference(image, "curve-flat");
    // One solid line on the centre row, from the first column to the last.
    const CCoord centre = (kMonoRect.top + kMonoRect.bottom) / 2;
    EXPECT_GT(CountColour(image, CRect(kMonoRect.left + 1, centre, kMonoRect.right - 1, centre + 1), kRightLine),
              kMonoRect.width() - 4);
    cairo_surface_destroy(image);
}

TEST_F(CurvePictures, BusyWithOneBandOff)
{
    MakeFrame(kMonoRect);
    Curve* curve = AddCurve(kMonoRect, kRightLine, kRightFill);
    Apply(curve, Busy());
    cairo_surface_t* image = Shot();
    ExpectLikeReference(image, "curve-busy");
    // Nothing is drawn outside the curve rectangle, however far the curves reach.
    long outside = 0;
    for (CCoord y = 0; y < frame->getHeight(); ++y)
        for (CCoord x = 0; x < frame->getWidth(); ++x)
            if (!CPoint(x, y).isInside(kMonoRect))
                outside += Pixel(image, static_cast<int>(x), static_cast<int>(y)) != kCurveArea ? 1 : 0;
    EXPECT_EQ(outside, 0);
    cairo_surface_destroy(image);
}

TEST_F(CurvePictures, AutoListenFill)
{
    MakeFrame(kMonoRect);
    Curve* curve = AddCurve(kMonoRect, kRightLine, kRightFill);
    Apply(curve, Busy());
    curve->setCurve(Curve::kAutoListen, 1.0f);
    curve->setCurve(Curve::kMfGain, Gain(6));
    cairo_surface_t* image = Shot();
    ExpectLikeReference(image, "curve-fill-gain");
    EXPECT_GT(CountColour(image, kMonoRect, kRightFill), 500);
    cairo_surface_destroy(image);

    // A frequency control: the band-pass rising from the centre line.
    curve->setCurve(Curve::kAutoListen, 0.0f);
    curve->setCurve(Curve::kAutoListen, 1.0f);
    curve->setCurve(Curve::kLmfFrequency, Low(500));
    image = Shot();
    ExpectLikeReference(image, "curve-fill-frequency");
    cairo_surface_destroy(image);

    // Switched off: no fill drawn.
    curve->setCurve(Curve::kAutoListen, 0.0f);
    image = Shot();
    EXPECT_EQ(CountColour(image, kMonoRect, kRightFill), 0);
    cairo_surface_destroy(image);
}

// Both curves of the stereo editor on one rectangle: the right one (added last) over the left.
TEST_F(CurvePictures, StereoPairRightOverLeft)
{
    MakeFrame(kStereoRect);
    Curve* left = AddCurve(kStereoRect, kLeftLine, kLeftFill);
    Curve* right = AddCurve(kStereoRect, kRightLine, kRightFill);
    Apply(left, Busy());
    BandSet rightSet = Busy().set(13, Gain(-6)).set(12, HpLp(1500)).set(1, HpLp(60)).set(18, 1.0f);
    Apply(right, rightSet);
    left->setCurve(Curve::kAutoListen, 1.0f);
    left->setCurve(Curve::kLfGain, Gain(7));
    right->setCurve(Curve::kAutoListen, 1.0f);
    right->setCurve(Curve::kMfFrequency, HpLp(1500));
    cairo_surface_t* image = Shot();
    ExpectLikeReference(image, "curve-stereo");
    // Where the shapes overlap near the centre line at the low end, the right fill covers the left.
    EXPECT_GT(CountColour(image, kStereoRect, kRightFill), 200);
    EXPECT_GT(CountColour(image, kStereoRect, kLeftFill), 200);
    cairo_surface_destroy(image);

    // A change of the left curve alone: the frame draws the rectangle again with both curves,
    // the right one still on top.
    left->setCurve(Curve::kLfGain, Gain(-6));
    frame->idle();
    cairo_surface_t* whole = CViewSnapshot::render(frame);
    cairo_surface_t* shown = frame->getBackBuffer();
    cairo_surface_flush(shown);
    long differing = 0;
    for (int y = 0; y < cairo_image_surface_get_height(whole); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(whole); ++x)
            differing += Pixel(whole, x, y) != Pixel(shown, x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    cairo_surface_destroy(whole);
}

}  // namespace
