// What the views rely on inside the pictures: frame order, clear and covered areas, the meters'
// steps and colour zones, the masks' edges, and backgrounds that fit the views placed over them.

#include "Draw.h"
#include "PictureTestSupport.h"
#include "Pictures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zk::test {
namespace {

// True when every pixel in the half-open box [left, right) × [top, bottom) has alpha 0. An empty
// box is always clear.
bool clearRect(const Image& img, const Box& b)
{
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x)
            if (img.at(x, y).a != 0) return false;
    return true;
}

double degrees(double radians) { return radians * 180.0 / M_PI; }

// Angle (counter-clockwise from 3 o'clock) of the bright pointer in a knob frame.
double pointerAngle(const Image& img, int frameTop, int size)
{
    // Sums the offsets from the frame centre of each pixel with luminance 200 or more, with y
    // flipped so up is positive. atan2 of the sums gives the mean direction in radians, and
    // returns 0 when no pixel qualifies.
    double sx = 0, sy = 0;
    const double c = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (luminance(img.at(x, frameTop + y)) < 200) continue;
            sx += x + 0.5 - c;
            sy += c - (y + 0.5);
        }
    }
    return std::atan2(sy, sx);
}

bool isAmber(const Pixel& p) { return p.a > 200 && p.r > 200 && p.g > 120 && p.g < 190 && p.b < 100; }

TEST(KnobStrips, FramesFollowTheValueClockwiseFromLowerLeft)
{
    for (int id : {20, 21}) {
        const Image& img = installed(id);
        const int n = img.width(), frames = img.height() / n;
        for (int step = 0; step <= 10; ++step) {
            const double value = step / 10.0;
            // Rounds to the nearest frame. With 61 frames, value 0.3 gives 0.3 × 60 + 0.5 = 18.5,
            // which is frame 18.
            const int f = static_cast<int>(value * (frames - 1) + 0.5);
            SCOPED_TRACE("picture " + std::to_string(id) + " value " + std::to_string(value));
            // 0 at lower left, 0.5 straight up, 1 at lower right: 270 degrees, as the knobs map angles
            const double expected = 225.0 - 270.0 * value;
            // Wraps the difference into [-180, 180). Example: value 0 expects 225, and a pointer
            // at lower left measures -135; then -135 - 225 + 540 = 180, fmod gives 180, minus 180
            // gives 0.
            double diff = std::fmod(degrees(pointerAngle(img, f * n, n)) - expected + 540.0, 360.0) - 180.0;
            EXPECT_NEAR(diff, 0.0, 6.0);
            // the corners show the plate; the cap is solid
            EXPECT_TRUE(clearRect(img, {0, f * n, 2, f * n + 2}));
            EXPECT_TRUE(clearRect(img, {n - 2, f * n + n - 2, n, f * n + n}));
            EXPECT_EQ(img.at(n / 2, f * n + n / 2).a, 255);
        }
    }
}

TEST(KnobStrips, LargeKnobArcRunsFromTheCentreToThePointer)
{
    const Image& img = installed(21);
    const int n = img.width(), frames = img.height() / n;
    // Counts amber pixels in the left part (x below n/2 - 1) or the right part (x above n/2) of
    // frame f. Columns n/2 - 1 and n/2 belong to neither part.
    auto amber = [&](int f, bool leftHalf) {
        int count = 0;
        for (int y = 0; y < n; ++y)
            for (int x = leftHalf ? 0 : n / 2 + 1; x < (leftHalf ? n / 2 - 1 : n); ++x) count += isAmber(img.at(x, f * n + y));
        return count;
    };
    // The middle frame, which the message below calls 0 dB.
    const int mid = (frames - 1) / 2;
    EXPECT_EQ(amber(mid, true) + amber(mid, false), 0) << "0 dB shows no arc";
    // The first frame's arc lies only on the left and the last frame's only on the right. Each has
    // over 40 amber pixels, and the two counts are within 8 of each other.
    EXPECT_GT(amber(0, true), 40);
    EXPECT_EQ(amber(0, false), 0);
    EXPECT_GT(amber(frames - 1, false), 40);
    EXPECT_EQ(amber(frames - 1, true), 0);
    EXPECT_NEAR(amber(0, true), amber(frames - 1, false), 8) << "cut and boost mirror each other";
}

struct Puck {
    double x, y;
};

// Mean position, inside one frame, of pixels with luminance 215 or more. Returns (-1, -1) when
// none is found, which fails the ordering and placement checks below.
Puck findPuck(const Image& img, int col, int row)
{
    const int n = art::kJoystickFrame;
    double sx = 0, sy = 0, count = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (luminance(img.at(col * n + x, row * n + y)) < 215) continue;
            sx += x;
            sy += y;
            ++count;
        }
    }
    return {count ? sx / count : -1, count ? sy / count : -1};
}

TEST(Joystick, ColumnsFollowXAndRowsFollowYWithTheTopRowAtOne)
{
    const Image& img = installed(22);
    const int n = art::kJoystickFrame, cols = img.width() / n, rows = img.height() / n;
    // cols / 2 and rows / 2 name the exact middle frame, because the sizes test requires odd
    // counts.
    const Puck centre = findPuck(img, cols / 2, rows / 2);
    EXPECT_NEAR(centre.x, n / 2.0, 2.0);
    // lastX starts at -1 so the first column passes. Each puck must then lie strictly right of the
    // previous one and within 0.5 pixels of the centre's height.
    double lastX = -1;
    for (int c = 0; c < cols; ++c) {
        const Puck p = findPuck(img, c, rows / 2);
        EXPECT_GT(p.x, lastX) << "column " << c;
        EXPECT_NEAR(p.y, centre.y, 0.5);
        lastX = p.x;
    }
    double lastY = -1;
    for (int r = 0; r < rows; ++r) {
        const Puck p = findPuck(img, cols / 2, r);
        // Pucks move down as the row index grows.
        EXPECT_GT(p.y, lastY) << "row " << r << ": lower rows are lower gains";
        lastY = p.y;
    }
    // Top-left frame: puck in the first quarter on both axes. Bottom-right frame: puck in the last
    // quarter horizontally.
    EXPECT_LT(findPuck(img, 0, 0).x, n / 4.0);
    EXPECT_LT(findPuck(img, 0, 0).y, n / 4.0) << "Y = 1 is the top row, puck at the top";
    EXPECT_GT(findPuck(img, cols - 1, rows - 1).x, 3 * n / 4.0);
}

TEST(Joystick, LowestRowsStayClearForTheValueBoxesUnderIt)
{
    // the boxes under each joystick start 4 rows above its bottom (both editors place the
    // joysticks and their boxes alike)
    for (const Box& joy : viewsOf(Kind::Joystick)) {
        // Any value box overlapping a joystick must start no higher than 4 rows above its bottom.
        // That is why each frame's last 4 rows must be transparent.
        for (const Box& box : viewsOf(Kind::ValueBox)) {
            if (box.overlaps(joy)) {
                EXPECT_GE(box.top, joy.bottom - 4);
            }
        }
    }
    const Image& img = installed(22);
    const int n = art::kJoystickFrame;
    // Checks the bottom 4 rows of every frame in the grid.
    for (int r = 0; r < img.height() / n; ++r)
        for (int c = 0; c < img.width() / n; ++c)
            EXPECT_TRUE(clearRect(img, {c * n, r * n + n - 4, c * n + n, r * n + n})) << c << ", " << r;
}

TEST(TwoStateButton, OffIsClearAndOnCoversEveryViewSize)
{
    const Image& img = installed(23);
    // The top half is the off state and must be fully transparent; the bottom half is the on
    // state.
    const int half = img.height() / 2;
    EXPECT_TRUE(clearRect(img, {0, 0, img.width(), half}));
    for (const Box& v : buttonViews()) {
        // Each view size is checked from the on half's top-left corner. The six pixels with x + y
        // < 3 are skipped, and every other pixel must have some alpha.
        for (int y = 0; y < v.height(); ++y) {
            for (int x = 0; x < v.width(); ++x) {
                if (x + y < 3) continue; // the rounded corner
                ASSERT_GT(img.at(x, half + y).a, 0) << v.width() << " x " << v.height() << " at " << x << ", " << y;
            }
        }
    }
}

// Brightest luminance among pixels with alpha above 128, or 0 when none qualifies.
double maxLuminance(const Image& img, const Box& b)
{
    double m = 0;
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x)
            if (img.at(x, y).a > 128) m = std::max(m, luminance(img.at(x, y)));
    return m;
}

int amberCount(const Image& img, const Box& b)
{
    int count = 0;
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) count += isAmber(img.at(x, y));
    return count;
}

TEST(Switches, OnAndOffDifferAtAGlanceAlsoInGrey)
{
    const Image& small = installed(25);
    // Picture 25 is read as two 12 × 12 frames. The lower frame's peak luminance must beat the
    // upper's by more than 100, a difference that survives without colour.
    EXPECT_GT(maxLuminance(small, {0, 12, 12, 24}), maxLuminance(small, {0, 0, 12, 12}) + 100);
    const Image& panel = installed(24);
    // Picture 24 is read as two 25 × 24 frames: none amber in the top one, more than 10 amber
    // pixels in the bottom one.
    EXPECT_EQ(amberCount(panel, {0, 0, 25, 24}), 0);
    EXPECT_GT(amberCount(panel, {0, 24, 25, 48}), 10);
    // knob-mode lever: up for linear (off), down for circular (on)
    const Image& mode = installed(48);
    // Mean row of pixels brighter than 80 within a 12 × 45 frame starting at top. With no such
    // pixel the division gives NaN, and both comparisons below fail.
    auto leverRow = [&](int top) {
        double sum = 0, count = 0;
        for (int y = 0; y < 45; ++y)
            for (int x = 0; x < 12; ++x)
                if (luminance(mode.at(x, top + y)) > 80) {
                    sum += y;
                    ++count;
                }
        return sum / count;
    };
    // In the first frame the lever's mass must sit above row 18 of 45; in the second, below row
    // 27.
    EXPECT_LT(leverRow(0), 18.0);
    EXPECT_GT(leverRow(45), 27.0);
}

// Column frequency of the response display, as the display computes it.
double columnHz(int x, int width)
{
    // Log-spaced from 20 Hz to 40 kHz in float. Example: the middle column gives 10^((log10 20 +
    // log10 40000) / 2) = √800000 ≈ 894 Hz.
    const float low = std::log10(20.0f), high = std::log10(40000.0f);
    return static_cast<float>(std::pow(10.0, static_cast<double>(low + static_cast<float>(x) * (high - low) / static_cast<float>(width))));
}

TEST(SampleRateMasks, ShadeTheDisplayAboveHalfTheSampleRate)
{
    struct Case {
        int id;
        Box mask, curve;
    };
    for (const Case& c : {Case{12, layout::mono::kMask, layout::mono::kCurve}, Case{13, layout::stereo::kMask, layout::stereo::kCurve}}) {
        const Image& img = installed(c.id);
        // Frames are stacked vertically, each as tall as the mask view.
        const int fh = c.mask.height();
        EXPECT_TRUE(clearRect(img, {0, 0, img.width(), fh})) << "value 0: rates above 48 kHz";
        // Frame 1 must shade above 24 kHz and frame 2 above 22050 Hz. Index 0 is unused because
        // frame 0 must be entirely clear.
        const double nyquist[3] = {0, 24000.0, 22050.0};
        for (int f = 1; f < 3; ++f) {
            SCOPED_TRACE("picture " + std::to_string(c.id) + " frame " + std::to_string(f));
            // The display's middle row in picture coordinates: the frame's offset plus the curve's
            // middle measured from the mask's top.
            const int midRow = f * fh + (c.curve.top + c.curve.bottom) / 2 - c.mask.top;
            for (int x = 0; x < c.mask.width(); ++x) {
                // Maps the picture column to a display column. Columns outside the display must
                // never be shaded.
                const int column = c.mask.left + x - c.curve.left;
                const bool inside = column >= 0 && column < c.curve.width();
                const bool shaded = inside && columnHz(column, c.curve.width()) > nyquist[f];
                // Coverage must match the rule exactly in every column, with no extra shading and
                // no gaps.
                EXPECT_EQ(img.at(x, midRow).a > 0, shaded) << "x " << c.mask.left + x;
            }
            // nothing above or below the display (labels, the info key)
            EXPECT_TRUE(clearRect(img, {0, f * fh, img.width(), f * fh + c.curve.top - c.mask.top}));
            EXPECT_TRUE(clearRect(img, {0, f * fh + c.curve.bottom - c.mask.top, img.width(), (f + 1) * fh}));
        }
    }
}

TEST(PanelEdge, FullWidthShowsNothingAndNarrowClosesTheWindow)
{
    const Image& img = installed(14);
    // Two frames: the top one fully transparent, the bottom one fully opaque.
    const int fh = img.height() / 2;
    EXPECT_TRUE(clearRect(img, {0, 0, img.width(), fh}));
    for (int y = fh; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ASSERT_EQ(img.at(x, y).a, 255) << x << ", " << y;
    // the keys moved to the narrow window's edge carry their glyphs
    const Box infoKey = layout::mono::kInfoButton.moved(layout::mono::kNarrowWidth - layout::mono::kWidth - layout::mono::kPanelEdge.left, fh);
    // The key's glyph must reach luminance above 150 inside the shifted box within the second
    // frame.
    EXPECT_GT(maxLuminance(img, infoKey), 150);
}

// Meter scale: a level maps to (log10 x + 3.1) / 3.12, and LED k lights from (k - 0.5) / leds.
double ledDb(int k, int leds) { return 20.0 * (3.12 * (k - 0.5) / leds - 3.1); }

TEST(Meters, EveryStepLightsOneMoreLedInItsZoneColour)
{
    struct Case {
        int id, leds;
    };
    for (const Case& c : {Case{30, 52}, Case{31, 76}}) {
        SCOPED_TRACE("picture " + std::to_string(c.id));
        const Image& img = installed(c.id);
        const int h = img.height();
        // Samples column 3 of the given row.
        auto lit = [&](int y) { return luminance(img.at(3, y)) > 80; };
        for (int n = 0; n <= c.leds; ++n) {
            // the meter shows its picture from row int(unlit / leds * height) down
            const int top = static_cast<int>(static_cast<float>(c.leds - n) / c.leds * h);
            int count = 0;
            for (int y = top; y < h; ++y) count += lit(y);
            ASSERT_EQ(count, n) << n << " steps";
        }
        for (int k = 1; k <= c.leds; ++k) {
            // The row just past LED k's band, from the same formula. The pixel one row above it is
            // the LED's lowest row.
            const int rowEnd = static_cast<int>(static_cast<float>(c.leds - k + 1) / c.leds * h);
            const Pixel p = img.at(3, rowEnd - 1);
            // Example: with 52 LEDs, LED 1 is 20 × (3.12 × 0.5 / 52 - 3.1) = -61.4 dB and LED 52
            // is -0.2 dB.
            const double db = ledDb(k, c.leds);
            // Below -6 dB must be green, from -6 to -1 dB amber, and -1 dB or above red.
            if (db < -6.0) {
                EXPECT_TRUE(p.g > p.r + 60) << "LED " << k << " green";
            } else if (db < -1.0) {
                EXPECT_TRUE(p.r > 180 && p.g > 130 && p.b < 100) << "LED " << k << " amber";
            } else {
                EXPECT_TRUE(p.r > 180 && p.g < 110) << "LED " << k << " red";
            }
        }
    }
}

int markerColumn(const Image& img, int frame)
{
    // Brightest column in the frame's middle row. The strict comparison keeps the first of equal
    // maxima, and -1 means the row is all black.
    const int h = art::kStripHeight;
    int best = -1;
    double brightest = 0;
    for (int x = 0; x < img.width(); ++x) {
        const double l = luminance(img.at(x, frame * h + h / 2));
        if (l > brightest) {
            brightest = l;
            best = x;
        }
    }
    return best;
}

TEST(BalanceAndCorrelation, MarkerTravelsFromLeftToRightThroughTheCentre)
{
    for (int id : {32, 33}) {
        SCOPED_TRACE("picture " + std::to_string(id));
        const Image& img = installed(id);
        const int frames = img.height() / art::kStripHeight;
        // An odd frame count gives the centre value its own frame. That frame's marker must sit in
        // column width / 2, and each later frame's marker must lie strictly right of the one
        // before.
        ASSERT_EQ(frames % 2, 1) << "value 0.5 has a frame of its own";
        EXPECT_EQ(markerColumn(img, (frames - 1) / 2), img.width() / 2);
        EXPECT_LE(markerColumn(img, 0), 3);
        EXPECT_GE(markerColumn(img, frames - 1), img.width() - 4);
        for (int f = 1; f < frames; ++f) EXPECT_GT(markerColumn(img, f), markerColumn(img, f - 1));
    }
    // correlation: the bar is red below 0 and green above
    const Image& corr = installed(33);
    const int frames = corr.height() / art::kStripHeight;
    // The first frame is sampled 10 pixels left of centre and the last frame 10 pixels right,
    // where the bar is drawn.
    const Pixel low = corr.at(corr.width() / 2 - 10, art::kStripHeight / 2);
    const Pixel high = corr.at(corr.width() / 2 + 10, (frames - 1) * art::kStripHeight + art::kStripHeight / 2);
    EXPECT_GT(low.r, low.g + 80);
    EXPECT_GT(high.g, high.r + 80);
}

TEST(Backgrounds, WellsSitBehindEveryValueBoxAndMenu)
{
    for (const EditorBackground& c : editorBackgrounds()) {
        const Image& bg = installed(c.id);
        for (std::size_t i = 0; i < c.count; ++i) {
            const layout::View& v = c.views[i];
            if (v.kind != Kind::ValueBox && v.kind != Kind::Menu) continue;
            // the text side of the box: right-aligned boxes keep their well on the right
            const int x = v.align == layout::Align::Left ? v.box.left + 4
                        : v.align == layout::Align::Right ? v.box.right - 4
                                                          : (v.box.left + v.box.right) / 2;
            // The background there, at the box's middle row, must be darker than luminance 30.
            EXPECT_LT(luminance(bg.at(x, (v.box.top + v.box.bottom) / 2)), 30.0)
                << "picture " << c.id << " box at " << v.box.left << ", " << v.box.top;
        }
    }
}

TEST(Backgrounds, UnlitLedsSitBehindEveryMeter)
{
    for (const EditorBackground& c : editorBackgrounds()) {
        const Image& bg = installed(c.id);
        for (std::size_t i = 0; i < c.count; ++i) {
            const Box m = c.views[i].box;
            if (c.views[i].kind != Kind::MeterShort && c.views[i].kind != Kind::MeterLong) continue;
            // Column 3 of the meter's box, at its bottom row and its top row.
            const Pixel bottom = bg.at(m.left + 3, m.bottom - 1), top = bg.at(m.left + 3, m.top);
            EXPECT_GT(bottom.g, bottom.r + 10) << "dim green at the bottom";
            EXPECT_GT(top.r, top.g + 10) << "dim red at the top";
            EXPECT_LT(luminance(bottom), 80.0) << "unlit";
        }
    }
}

// The brightest grid column under each frequency label sits at the label's centre (the labels'
// boxes are an odd number of pixels wide and placed to the pixel, so within 2.5 pixels), and the
// 0 dB row is where the display draws a flat response.
TEST(Backgrounds, ResponseGridMatchesTheFrequencyLabels)
{
    for (const EditorBackground& c : editorBackgrounds()) {
        const Image& bg = installed(c.id);
        const int row = c.curve.top + c.curve.height() / 2 + 7; // between grid rows
        for (std::size_t i = 0; i < c.count; ++i) {
            const layout::View& v = c.views[i];
            // Only labels lying wholly below the display and within its horizontal span are
            // checked.
            if (v.kind != Kind::Label || v.box.top < c.curve.bottom || v.box.left < c.curve.left
                || v.box.right > c.curve.right)
                continue;
            int best = -1;
            double brightest = 0;
            for (int x = v.box.left; x < v.box.right; ++x) {
                const double l = luminance(bg.at(x, row));
                if (l > brightest) {
                    brightest = l;
                    best = x;
                }
            }
            // best + 0.5 is the brightest pixel's centre. Example: a label from 100 to 131 has
            // centre 115.5, so any column from 113 to 117 passes.
            EXPECT_NEAR(best + 0.5, (v.box.left + v.box.right) / 2.0, 2.5) << "label " << v.text;
        }
        // The 0 dB row, computed with float as the display draws it.
        const int zero = static_cast<int>(c.curve.top + c.curve.height() * 0.5f);
        const int x = c.curve.left + 5;
        // Five pixels into the display, the 0 dB row must be more than 10 brighter than the rows
        // above and below it.
        EXPECT_GT(luminance(bg.at(x, zero)), luminance(bg.at(x, zero - 1)) + 10);
        EXPECT_GT(luminance(bg.at(x, zero)), luminance(bg.at(x, zero + 1)) + 10);
    }
}

} // namespace
} // namespace zk::test
