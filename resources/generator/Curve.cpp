// The response display's background and the sample-rate masks over it.
//
// The display itself draws only its curves, so the background gives it a dark recessed field with
// a grid on the display's own axes: a logarithmic frequency axis from 20 Hz to 40 kHz, one column
// per pixel as the display computes it (decade lines brighter, the labelled 40, 200, 2k and 20k
// medium, the rest faint), and the 0, +-3, +-6 and +-9 dB rows (0 dB brightest).
//
// Masks (12 mono, 13 stereo): three frames chosen by the host rate (value 0, 0.5, 1.0 = above
// 48 kHz, 48 kHz, 44.1 kHz and below). The first is clear; the others shade and hatch the display
// from the first column above half the sample rate to its right edge, with a dotted line where the
// audible band ends. Everything outside the display stays clear.

#include "Draw.h"
#include "Palette.h"

#include <cmath>

namespace zk::art {

using namespace palette;
using layout::kCurveDecades;
using layout::kCurveHighHz;
using layout::kCurveLowHz;

double curveColumnHz(int column, int width)
{
    // As the display computes it: decades and exponent in single precision, the power in double.
    const float low = std::log10(static_cast<float>(kCurveLowHz));
    const float high = std::log10(static_cast<float>(kCurveHighHz));
    const float exponent = low + static_cast<float>(column) * (high - low) / static_cast<float>(width);
    return static_cast<float>(std::pow(10.0, static_cast<double>(exponent)));
}

int firstColumnAbove(double hz, int width)
{
    for (int x = 0; x < width; ++x)
        if (curveColumnHz(x, width) > hz) return x;
    return width;
}

double curveRowForDb(double db, int height) { return height * 0.5 - height * db / (20.0 * kCurveDecades); }

namespace {

int columnFor(double hz, int width)
{
    return static_cast<int>(std::lround(width * std::log10(hz / kCurveLowHz) / std::log10(kCurveHighHz / kCurveLowHz)));
}

} // namespace

void drawCurveArea(cairo_t* cr, const Box& curve)
{
    drawWell(cr, {curve.left - 2, curve.top - 2, curve.right + 2, curve.bottom + 2}, 3.0);
    fillBox(cr, curve, kCurveArea);
    const int w = curve.width(), h = curve.height();

    // frequency grid
    for (double decade : {10.0, 100.0, 1000.0, 10000.0}) {
        for (int m = 1; m <= 9; ++m) {
            const double hz = decade * m;
            if (hz < kCurveLowHz || hz > kCurveHighHz) continue;
            const int x = columnFor(hz, w);
            if (x <= 0 || x >= w) continue;
            Colour c = kGridFaint;
            if (m == 1) c = kGridMajor;
            else if (m == 2 || m == 4) c = kGrid;
            fillBox(cr, {curve.left + x, curve.top, curve.left + x + 1, curve.bottom}, c);
        }
    }
    // level grid; the display draws 0 dB on the integer part of its centre row
    for (int db : {-9, -6, -3, 3, 6, 9}) {
        const int y = curve.top + static_cast<int>(curveRowForDb(db, h));
        fillBox(cr, {curve.left, y, curve.right, y + 1}, (db % 6 == 0) ? kGrid : kGridFaint);
    }
    const int zero = static_cast<int>(curve.top + h * 0.5f);
    fillBox(cr, {curve.left, zero, curve.right, zero + 1}, kGridZero);
}

Image drawSampleRateMask(const Box& mask, const Box& curve)
{
    const int fw = mask.width(), fh = mask.height();
    Image img(fw, 3 * fh);
    cairo_t* cr = img.cr();
    const double nyquist[3] = {0.0, 24000.0, 22050.0}; // frames for values 0, 0.5, 1.0
    for (int f = 1; f < 3; ++f) {
        const int first = firstColumnAbove(nyquist[f], curve.width());
        const Box shade{curve.left + first - mask.left, curve.top - mask.top + f * fh,
                        curve.right - mask.left, curve.bottom - mask.top + f * fh};
        cairo_save(cr);
        cairo_rectangle(cr, shade.left, shade.top, shade.width(), shade.height());
        cairo_clip(cr);
        fillBox(cr, shade, withAlpha(rgb(0x101214), 0.78));
        // diagonal hatch, lines 1 pixel wide every 5 pixels
        setColour(cr, withAlpha(kGridMajor, 0.55));
        cairo_set_line_width(cr, 1.0);
        for (int d = -shade.height(); d < shade.width() + shade.height(); d += 5) {
            cairo_move_to(cr, shade.left + d, shade.bottom);
            cairo_line_to(cr, shade.left + d + shade.height(), shade.top);
        }
        cairo_stroke(cr);
        // where the audible band ends: a dotted line on the first shaded column
        for (int y = shade.top; y < shade.bottom; y += 3)
            fillBox(cr, {shade.left, y, shade.left + 1, std::min(y + 2, shade.bottom)}, withAlpha(kLegend, 0.8));
        cairo_restore(cr);
    }
    return img;
}

} // namespace zk::art
