// Window backgrounds (10 mono, 11 stereo) and the mono panel edge (14).
//
// A graphite panel, a little lighter at the top, carries raised plates for the groups; the band
// sections share one bed divided by engraved grooves. Drawn against the editors' layout tables:
// a recessed well behind every value box and the mode menu (their own backgrounds are not drawn),
// a raised key behind every section button (its text colour shows the state), a bezel and the
// unlit LED ladder behind every meter with scale marks on the rows of the scale labels, bezels
// behind the balance and correlation strips, and the response display's field and grid. The mono
// window's info and panel keys are drawn here too; the button picture over them only adds the
// pressed shade.
//
// The panel edge's first frame is clear (full width); its second is the right-hand end of the
// narrow (585-pixel) mono window: the end of the meter plate and the two keys moved there.

#include "Draw.h"
#include "MonoEditorLayout.h"
#include "Palette.h"
#include "StereoEditorLayout.h"

#include <cmath>
#include <cstddef>

namespace zk::art {

using namespace palette;
using layout::Groove;
using layout::Kind;
using layout::Legend;
using layout::Plate;
using layout::View;

namespace {

template <class T>
struct Span {
    const T* first;
    std::size_t count;
    const T* begin() const { return first; }
    const T* end() const { return first + count; }
};
template <class T, std::size_t N>
Span<T> all(const T (&a)[N])
{
    return {a, N};
}

struct Panel {
    int width, height;
    Span<View> views;
    Span<Plate> plates;
    Span<Groove> grooves;
    Span<Legend> legends;
    int clipRight; // views and plates starting at or right of this are left out (narrow window)
};

bool isControl(Kind k)
{
    return k != Kind::Label && k != Kind::ValueBox && k != Kind::Curve && k != Kind::SampleRateMask
        && k != Kind::PanelEdge;
}

// The well behind a value box, kept clear of the controls its box runs into (a section button
// overlapping its last row, a joystick above it, a link switch beside a right-aligned frequency
// box): it gives way on the side where the overlap is thinner.
Box wellFor(const View& box, Span<View> views)
{
    Box w = box.box;
    for (const View& v : views) {
        // the joystick leaves its lowest rows clear for the boxes under it
        if (!isControl(v.kind) || v.kind == Kind::Joystick || !v.box.overlaps(w)) continue;
        const int across = std::min(w.right, v.box.right) - std::max(w.left, v.box.left);
        const int down = std::min(w.bottom, v.box.bottom) - std::max(w.top, v.box.top);
        const bool before = v.box.left + v.box.right < w.left + w.right; // control on the left
        const bool above = v.box.top + v.box.bottom < w.top + w.bottom;
        if (across < down) {
            if (before) w.left = v.box.right + 1;
            else w.right = v.box.left - 1;
        } else {
            if (above) w.top = v.box.bottom;
            else w.bottom = v.box.top;
        }
    }
    return w;
}

void drawSectionKey(cairo_t* cr, const Box& b)
{
    fillRounded(cr, {b.left, b.top, b.right, b.bottom}, 3.0, kPlateBottom);
    fillRounded(cr, {b.left, b.top, b.right, b.bottom - 1}, 3.0, rgb(0x585e66));
    fillVerticalGradient(cr, {b.left, b.top + 1, b.right, b.bottom - 1}, rgb(0x464b52), rgb(0x3a3e44), 2.5);
}

void drawLegend(cairo_t* cr, const Legend& l)
{
    const Colour ink = l.points >= 14.0 ? rgb(0xaab0b7) : kLegend;
    // engraved: a dark line above the letters, then the letters
    drawText(cr, l.box.moved(0, -1), l.text, l.points, withAlpha(kShadow, 0.6), l.align, l.bold);
    drawText(cr, l.box, l.text, l.points, ink, l.align, l.bold);
}

// Scale marks for a pair of meters whose scale labels stand between them: 0, -15 ... -60 dB.
void drawMeterMarks(cairo_t* cr, const Box& left, const Box& right, int markWidth)
{
    for (int db : {0, -15, -30, -45, -60}) {
        const int y = left.top + static_cast<int>(meterRowForDb(db, left.height()));
        // against the bezels (one pixel outside each meter)
        fillBox(cr, {left.right + 1, y, left.right + 1 + markWidth, y + 1}, kLegend);
        fillBox(cr, {right.left - 1 - markWidth, y, right.left - 1, y + 1}, kLegend);
    }
}

void drawViewFurniture(cairo_t* cr, const Panel& p, const View& v)
{
    const Box& b = v.box;
    switch (v.kind) {
    case Kind::Curve: drawCurveArea(cr, b); break;
    case Kind::ValueBox: drawWell(cr, wellFor(v, p.views), 2.0); break;
    case Kind::Menu: drawWell(cr, b, 2.0); break;
    case Kind::SectionButton: drawSectionKey(cr, b); break;
    case Kind::MeterShort:
    case Kind::MeterLong:
        drawWell(cr, {b.left - 1, b.top - 1, b.right + 1, b.bottom + 1}, 1.0);
        drawLedLadder(cr, b, v.kind == Kind::MeterLong ? 76 : 52, false);
        break;
    case Kind::Balance:
    case Kind::Correlation: drawWell(cr, {b.left - 1, b.top - 1, b.right + 1, b.bottom + 1}, 2.0); break;
    case Kind::Switch:
        fillRounded(cr, {b.left - 1, b.top - 1, b.right + 1, b.bottom + 1}, 3.5, withAlpha(kShadow, 0.45));
        break;
    default: break;
    }
}

void paintPanel(cairo_t* cr, const Panel& p)
{
    fillVerticalGradient(cr, {0, 0, p.width, p.height}, kPanelTop, kPanelBottom);
    for (const Plate& plate : p.plates)
        if (plate.box.left < p.clipRight) drawPlate(cr, plate.box);
    for (const Groove& g : p.grooves) drawGroove(cr, g.x, g.top, g.bottom);
    for (const Legend& l : p.legends) drawLegend(cr, l);
    for (const View& v : p.views)
        if (v.box.left < p.clipRight) drawViewFurniture(cr, p, v);
}

void paintMonoPanel(cairo_t* cr, bool narrow)
{
    namespace mono = layout::mono;
    const int width = narrow ? mono::kNarrowWidth : mono::kWidth;
    const Panel p{width, mono::kHeight, all(mono::kViews), all(mono::kPlates), all(mono::kGrooves),
                  all(mono::kLegends), width - 25};
    paintPanel(cr, p);
    drawMeterMarks(cr, mono::kMeterIn, mono::kMeterOut, 2);
    // the keys at the window's right edge
    drawKey(cr, mono::kInfoButton.moved(width - mono::kWidth, 0), KeyGlyph::Info, false);
    drawKey(cr, mono::kPanelSwitch.moved(width - mono::kWidth, 0), narrow ? KeyGlyph::ArrowRight : KeyGlyph::ArrowLeft,
            narrow);
}

// Which curve is which: short strokes in the two curves' colours above the stereo display.
void drawCurveKey(cairo_t* cr, int x, int baseline)
{
    const Colour left = rgb(0x6876fd), right = rgb(0xff0000);
    fillBox(cr, {x, baseline - 4, x + 14, baseline - 2}, left);
    x += 18;
    x += static_cast<int>(drawTextAt(cr, x, baseline, "left", 9.0, kLegend)) + 10;
    fillBox(cr, {x, baseline - 4, x + 14, baseline - 2}, right);
    x += 18;
    drawTextAt(cr, x, baseline, "right", 9.0, kLegend);
}

} // namespace

Image drawMonoBackground()
{
    Image img(layout::mono::kWidth, layout::mono::kHeight);
    paintMonoPanel(img.cr(), false);
    return img;
}

Image drawPanelEdge()
{
    namespace mono = layout::mono;
    const Box edge = mono::kPanelEdge;
    Image img(edge.width(), 2 * edge.height());
    cairo_t* cr = img.cr();
    cairo_save(cr);
    cairo_rectangle(cr, 0, edge.height(), edge.width(), edge.height());
    cairo_clip(cr);
    cairo_translate(cr, -edge.left, edge.height() - edge.top);
    paintMonoPanel(cr, true);
    cairo_restore(cr);
    return img;
}

Image drawStereoBackground()
{
    namespace st = layout::stereo;
    Image img(st::kWidth, st::kHeight);
    cairo_t* cr = img.cr();
    const Panel p{st::kWidth, st::kHeight, all(st::kViews), all(st::kPlates), all(st::kGrooves),
                  all(st::kLegends), st::kWidth};
    paintPanel(cr, p);
    // scale marks: beside the upper output meters, and between each pair of lower meters
    const View* meters[8];
    int n = 0;
    for (const View& v : st::kViews)
        if ((v.kind == Kind::MeterShort || v.kind == Kind::MeterLong) && n < 8) meters[n++] = &v;
    drawMeterMarks(cr, meters[0]->box, meters[1]->box, 2);
    for (int i = 2; i + 1 < n; i += 2) drawMeterMarks(cr, meters[i]->box, meters[i + 1]->box, 2);
    drawKey(cr, st::kInfoButton, KeyGlyph::Info, false);
    drawCurveKey(cr, st::kCurve.left + 4, st::kCurve.top - 7);
    return img;
}

} // namespace zk::art
