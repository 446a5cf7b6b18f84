// Knob strips: one frame per value step, stacked vertically, value 0 at the top.
//
// Small knob (20): serves gains, Q, frequencies, Mono-Maker and width alike, so it shows no value
// arc, only a tick ring (centre and ends marked brighter) around a machined cap with a cool-white
// pointer. Large knob (21): band gains only; an amber arc runs from the centre (0 dB) to the
// pointer in a dark track.

#include "Draw.h"
#include "Palette.h"
#include "Pictures.h"

#include <cmath>

namespace zk::art {

using namespace palette;

double knobAngle(double value) { return (225.0 - 270.0 * value) * M_PI / 180.0; }

namespace {

// Point at radius r along the angle, in screen coordinates (y down).
void polar(double cx, double cy, double r, double angle, double& x, double& y)
{
    x = cx + r * std::cos(angle);
    y = cy - r * std::sin(angle);
}

void radialLine(cairo_t* cr, double cx, double cy, double r0, double r1, double angle)
{
    double x0, y0, x1, y1;
    polar(cx, cy, r0, angle, x0, y0);
    polar(cx, cy, r1, angle, x1, y1);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// Screen-space arc between two knob values (the angle decreases as the value grows).
void valueArc(cairo_t* cr, double cx, double cy, double r, double from, double to)
{
    // cairo's angles run clockwise on screen: the negated math angle.
    double a0 = -knobAngle(from), a1 = -knobAngle(to);
    if (a0 > a1) std::swap(a0, a1);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
}

// Body and cap of a knob: a skirt lit from above, a darker rim, and a cap with a soft highlight.
void drawBody(cairo_t* cr, double cx, double cy, double skirt, double cap)
{
    // rim
    setColour(cr, rgb(0x15171a));
    cairo_arc(cr, cx, cy, skirt + 0.6, 0, 2 * M_PI);
    cairo_fill(cr);
    // skirt: linear light from the top
    cairo_pattern_t* s = cairo_pattern_create_linear(0, cy - skirt, 0, cy + skirt);
    cairo_pattern_add_color_stop_rgb(s, 0, 0x62 / 255.0, 0x68 / 255.0, 0x71 / 255.0);
    cairo_pattern_add_color_stop_rgb(s, 1, 0x24 / 255.0, 0x27 / 255.0, 0x2b / 255.0);
    cairo_set_source(cr, s);
    cairo_arc(cr, cx, cy, skirt, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(s);
    // cap edge, then the cap face with an off-centre highlight
    setColour(cr, rgb(0x202327));
    cairo_arc(cr, cx, cy, cap + 0.7, 0, 2 * M_PI);
    cairo_fill(cr);
    fillBall(cr, cx, cy, cap, cx - cap * 0.3, cy - cap * 0.45, cap * 0.1, rgb(0x5c626a), rgb(0x33373c));
}

void drawPointer(cairo_t* cr, double cx, double cy, double r0, double r1, double angle, double width)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // a dark seat under the pointer keeps it legible on the highlight
    setColour(cr, withAlpha(kShadow, 0.55));
    cairo_set_line_width(cr, width + 1.4);
    radialLine(cr, cx, cy, r0, r1, angle);
    cairo_stroke(cr);
    setColour(cr, kPointer);
    cairo_set_line_width(cr, width);
    radialLine(cr, cx, cy, r0, r1, angle);
    cairo_stroke(cr);
}

// One frame per value step, each drawn clipped to its square.
template <class DrawFrame>
Image drawStrip(int size, DrawFrame drawFrame)
{
    Image img(size, size * kKnobFrames);
    cairo_t* cr = img.cr();
    for (int f = 0; f < kKnobFrames; ++f) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, f * size, size, size);
        cairo_clip(cr);
        drawFrame(cr, f / double(kKnobFrames - 1), size / 2.0, f * size + size / 2.0);
        cairo_restore(cr);
    }
    return img;
}

} // namespace

Image drawSmallKnobStrip()
{
    return drawStrip(kSmallKnob, [](cairo_t* cr, double value, double cx, double cy) {
        // tick ring: eleven steps, centre and ends brighter
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        for (int t = 0; t <= 10; ++t) {
            const bool major = t == 0 || t == 5 || t == 10;
            setColour(cr, withAlpha(kLegend, major ? 0.95 : 0.5));
            cairo_set_line_width(cr, major ? 1.3 : 1.0);
            radialLine(cr, cx, cy, 12.4, major ? 14.9 : 14.2, knobAngle(t / 10.0));
            cairo_stroke(cr);
        }
        fillHalo(cr, cx, cy + 1.0, 8.5, 12.0, withAlpha(kShadow, 0.6));
        drawBody(cr, cx, cy, 10.4, 8.2);
        drawPointer(cr, cx, cy, 2.6, 9.6, knobAngle(value), 2.0);
    });
}

Image drawLargeKnobStrip()
{
    return drawStrip(kLargeKnob, [](cairo_t* cr, double value, double cx, double cy) {
        // track: a dark groove over the whole travel, with marks at the ends and the centre
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        setColour(cr, rgb(0x121416));
        cairo_set_line_width(cr, 4.2);
        valueArc(cr, cx, cy, 21.9, 0.0, 1.0);
        cairo_stroke(cr);
        setColour(cr, withAlpha(kLegend, 0.9));
        cairo_set_line_width(cr, 1.2);
        for (double t : {0.0, 0.5, 1.0}) {
            radialLine(cr, cx, cy, 19.6, 24.4, knobAngle(t));
            cairo_stroke(cr);
        }
        // amber arc from 0 dB to the pointer
        if (std::fabs(value - 0.5) > 1e-9) {
            setColour(cr, kAmber);
            cairo_set_line_width(cr, 3.0);
            valueArc(cr, cx, cy, 21.9, 0.5, value);
            cairo_stroke(cr);
        }
        fillHalo(cr, cx, cy + 1.4, 14.0, 19.5, withAlpha(kShadow, 0.65));
        drawBody(cr, cx, cy, 17.0, 13.6);
        drawPointer(cr, cx, cy, 4.5, 15.8, knobAngle(value), 2.6);
    });
}

} // namespace zk::art
