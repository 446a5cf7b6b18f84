#pragma once

// The drawing functions behind drawPicture, one per kind of picture, and the pieces the
// backgrounds share with the pictures drawn over them.

#include "Art.h"

namespace zk::art {

Image drawSmallKnobStrip();
Image drawLargeKnobStrip();
Image drawJoystick();
Image drawButtonOverlay();
Image drawStereoPanelSwitch();
Image drawSmallSwitch();
Image drawKnobModeSwitch();
Image drawMeterStrip(int leds, int height);
Image drawBalanceStrip();
Image drawCorrelationStrip();
Image drawSampleRateMask(const Box& mask, const Box& curve);
Image drawPanelEdge();
Image drawMonoBackground();
Image drawStereoBackground();

enum class PageVariant { Mono, StereoDae, StereoVst };
Image drawInfoPage(int page, PageVariant variant);

// Knob pointer angle in radians (counter-clockwise from 3 o'clock) for a value 0..1: 270 degrees
// from lower left (0) through the top (0.5) to lower right (1), as the kit's knobs map angles.
double knobAngle(double value);

// Meter geometry: LED k (1 = bottom) of `leds` in a picture `height` pixels tall occupies the rows
// [top, bottom) that the meter's whole-step drawing uncovers for it; its light is the lowest row.
struct LedRows {
    int top, bottom;
};
LedRows ledRows(int k, int leds, int height);
// Level in dB at which LED k lights: the meter scale maps a level to (log10 x + 3.1) / 3.12 and
// lights LED k from (k - 0.5) / leds on.
double ledThresholdDb(int k, int leds);
Colour ledColour(double thresholdDb);
// The LED ladder of a meter: lit (the meter's picture) or unlit (drawn into the background).
void drawLedLadder(cairo_t* cr, const Box& meter, int leds, bool lit);
// Position of a level in dB in a meter of `height` pixels, as a row from the top (fractional).
double meterRowForDb(double db, int height);

// Response display axes: frequency of column x of a display `width` pixels wide, and the first
// column above a frequency.
double curveColumnHz(int column, int width);
int firstColumnAbove(double hz, int width);
// Row (fractional, from the display's top) of a level in dB in a display `height` pixels tall.
double curveRowForDb(double db, int height);
void drawCurveArea(cairo_t* cr, const Box& curve);

} // namespace zk::art
