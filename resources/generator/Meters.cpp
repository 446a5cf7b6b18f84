// Level meters, balance and correlation strips.
//
// A level meter shows its picture from the row where the lit steps begin down to the bottom, in
// whole steps: the picture is a ladder of one-pixel LEDs, each at the lowest row of the rows its
// step uncovers, so every step lights exactly one LED. Colours follow the level each LED stands
// for on the meter scale: green below -6 dB, amber up to -1 dB, red above. The background draws
// the same ladder unlit (the same hues, dark) behind every meter.

#include "Draw.h"
#include "Palette.h"
#include "Pictures.h"

#include <cmath>

namespace zk::art {

using namespace palette;

LedRows ledRows(int k, int leds, int height)
{
    // The meter draws its picture from row int(unlit / leds * height), unlit = leds - lit.
    auto edge = [&](int unlit) { return static_cast<int>(static_cast<double>(unlit) / leds * height); };
    return {edge(leds - k), edge(leds - k + 1)};
}

double ledThresholdDb(int k, int leds)
{
    const double value = (k - 0.5) / leds;
    return 20.0 * (value * 3.12 - 3.1);
}

double meterRowForDb(double db, int height)
{
    const double value = (db / 20.0 + 3.1) / 3.12;
    return height * (1.0 - value);
}

Colour ledColour(double thresholdDb)
{
    if (thresholdDb >= -1.0) return kLedRed;
    if (thresholdDb >= -6.0) return kLedAmber;
    return kLedGreen;
}

void drawLedLadder(cairo_t* cr, const Box& meter, int leds, bool lit)
{
    const int h = meter.height();
    const int w = meter.width();
    for (int k = 1; k <= leds; ++k) {
        const LedRows rows = ledRows(k, leds, h);
        const Colour hue = ledColour(ledThresholdDb(k, leds));
        // the light: the lowest row of the step, brighter in the middle columns
        const int y = meter.top + rows.bottom - 1;
        for (int x = 0; x < w; ++x) {
            const bool edge = x == 0 || x == w - 1;
            Colour c = lit ? (edge ? mix(hue, kNearBlack, 0.3) : hue) : mix(kWell, hue, edge ? 0.14 : 0.2);
            fillBox(cr, {meter.left + x, y, meter.left + x + 1, y + 1}, c);
        }
        // the gap above it (none for a one-row step): dark, so the LEDs read apart
        if (rows.bottom - 1 > rows.top) {
            const Colour gap = lit ? mix(kNearBlack, hue, 0.22) : rgb(0x0d0e10);
            fillBox(cr, {meter.left, meter.top + rows.top, meter.right, y}, gap);
        }
    }
}

Image drawMeterStrip(int leds, int height)
{
    Image img(kMeterWidth, height);
    drawLedLadder(img.cr(), {0, 0, kMeterWidth, height}, leds, true);
    return img;
}

namespace {

// Marker centre column of frame f: one pixel per frame, centre frame on the strip's centre.
int markerX(int f) { return (kStripWidth - kStripFrames) / 2 + f; }

void drawTrack(cairo_t* cr, int top)
{
    fillRounded(cr, {0, top, kStripWidth, top + kStripHeight}, 1.5, rgb(0x0e1012));
    fillBox(cr, {1, top + 1, kStripWidth - 1, top + kStripHeight - 1}, rgb(0x15171a));
}

void tick(cairo_t* cr, int x, int top, const Colour& c)
{
    fillBox(cr, {x, top + 1, x + 1, top + 2}, c);
    fillBox(cr, {x, top + kStripHeight - 2, x + 1, top + kStripHeight - 1}, c);
}

void drawMarker(cairo_t* cr, int x, int top, const Colour& c)
{
    fillBox(cr, {x - 1, top, x + 2, top + kStripHeight}, mix(c, kNearBlack, 0.45));
    fillBox(cr, {x, top, x + 1, top + kStripHeight}, c);
}

} // namespace

// Balance: neutral track with marks at the centre and at 3 and 6 dB either side; an amber bar grows
// from the centre to a cool-white marker.
Image drawBalanceStrip()
{
    Image img(kStripWidth, kStripHeight * kStripFrames);
    cairo_t* cr = img.cr();
    const int centre = markerX((kStripFrames - 1) / 2);
    // value of a level difference of d dB: 0.5 + (1 - 10^(-d/20)) * 4 / 3 / 2
    auto xForDb = [&](double d) {
        const double v = 0.5 + (1.0 - std::pow(10.0, -std::fabs(d) / 20.0)) * (4.0 / 3.0) / 2.0 * (d < 0 ? -1 : 1);
        return markerX(static_cast<int>(std::lround(v * (kStripFrames - 1))));
    };
    for (int f = 0; f < kStripFrames; ++f) {
        const int top = f * kStripHeight;
        drawTrack(cr, top);
        for (double d : {-6.0, -3.0, 3.0, 6.0}) tick(cr, xForDb(d), top, kLegendDim);
        tick(cr, centre, top, kLegend);
        const int x = markerX(f);
        if (x != centre) {
            const int a = std::min(x, centre), b = std::max(x, centre) + 1;
            fillBox(cr, {a, top + 2, b, top + kStripHeight - 2}, mix(kAmber, kNearBlack, 0.25));
        }
        drawMarker(cr, x, top, kPointer);
    }
    return img;
}

// Correlation: the track is tinted red on the negative half and green on the positive half; a bar
// in the half's colour grows from 0 to the marker.
Image drawCorrelationStrip()
{
    Image img(kStripWidth, kStripHeight * kStripFrames);
    cairo_t* cr = img.cr();
    const int centre = markerX((kStripFrames - 1) / 2);
    const int quarter = (kStripFrames - 1) / 4;
    for (int f = 0; f < kStripFrames; ++f) {
        const int top = f * kStripHeight;
        drawTrack(cr, top);
        fillBox(cr, {1, top + 1, centre, top + kStripHeight - 1}, mix(rgb(0x15171a), kLedRed, 0.16));
        fillBox(cr, {centre + 1, top + 1, kStripWidth - 1, top + kStripHeight - 1}, mix(rgb(0x15171a), kLedGreen, 0.14));
        tick(cr, markerX(quarter), top, kLegendDim);
        tick(cr, markerX(3 * quarter), top, kLegendDim);
        tick(cr, centre, top, kLegend);
        const int x = markerX(f);
        if (x != centre) {
            const int a = std::min(x, centre), b = std::max(x, centre) + 1;
            fillBox(cr, {a, top + 2, b, top + kStripHeight - 2}, x < centre ? kLedRed : kLedGreen);
        }
        drawMarker(cr, x, top, kPointer);
    }
    return img;
}

} // namespace zk::art
