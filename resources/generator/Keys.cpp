// Two-state pictures: the kit shows the upper half while off and the lower half while on.
//
// 23 serves views of many sizes (keys on the window, tabs and links on the info pages), showing
// the top-left corner of each half: its off half is clear, so the key or tab the background draws
// shows through, and its on half lays a pressed shade over it (a shadow along the top and left
// edges and an amber tint).
// 24 is the stereo panel key: up arrow while the lower panel shows, lit down arrow while hidden.
// 25 is the small switch: a dark key with an LED, dim while off, amber while on.
// 48 is the knob-mode slide switch on info page 2: lever up for linear, down for circular.

#include "Draw.h"
#include "Palette.h"
#include "Pictures.h"

#include <cmath>

namespace zk::art {

using namespace palette;

extern const Colour kPageBody; // InfoPages.cpp

Image drawButtonOverlay()
{
    const int w = kButtonWidth, h = kButtonHalf;
    Image img(w, 2 * h);
    cairo_t* cr = img.cr();
    cairo_save(cr);
    roundedPath(cr, 0, h, w + 8, h + 8, 3.0); // only the top-left corner is ever seen rounded
    cairo_clip(cr);
    fillBox(cr, {0, h, w, 2 * h}, withAlpha(kAmber, 0.20));
    fillBox(cr, {0, h, w, h + 1}, withAlpha(kShadow, 0.55));
    fillBox(cr, {0, h + 1, 1, 2 * h}, withAlpha(kShadow, 0.55));
    fillBox(cr, {1, h + 1, w, h + 2}, withAlpha(kShadow, 0.25));
    fillBox(cr, {1, h + 2, 2, 2 * h}, withAlpha(kShadow, 0.25));
    cairo_restore(cr);
    return img;
}

Image drawStereoPanelSwitch()
{
    Image img(25, 48);
    drawKey(img.cr(), {0, 0, 25, 24}, KeyGlyph::ArrowUp, false);
    drawKey(img.cr(), {0, 24, 25, 48}, KeyGlyph::ArrowDown, true);
    return img;
}

namespace {

void smallSwitch(cairo_t* cr, int top, bool on)
{
    const Box key{0, top, 12, top + 12};
    fillRounded(cr, key, 3.0, rgb(0x0e1012));
    fillRounded(cr, {1, top + 1, 11, top + 11}, 2.5, rgb(0x575d65));
    fillVerticalGradient(cr, {1, top + 2, 11, top + 11}, rgb(0x464b52), rgb(0x2c2f34), 2.5);
    const double cx = 6.0, cy = top + 6.0;
    if (on) fillHalo(cr, cx, cy, 1.0, 5.5, withAlpha(kAmber, 0.55));
    setColour(cr, rgb(0x121416));
    cairo_arc(cr, cx, cy, 3.3, 0, 2 * M_PI);
    cairo_fill(cr);
    if (on) fillBall(cr, cx, cy, 2.6, cx - 0.8, cy - 0.8, 0.3, rgb(0xffeebf), kAmber);
    else fillBall(cr, cx, cy, 2.6, cx - 0.8, cy - 0.8, 0.3, rgb(0x4a3c28), rgb(0x2a2218));
}

void slideSwitch(cairo_t* cr, int top, bool down)
{
    fillBox(cr, {0, top, 12, top + 45}, kPageBody);
    drawWell(cr, {3, top + 1, 9, top + 44}, 2.0);
    const int capTop = down ? top + 27 : top + 3;
    const Box cap{1, capTop, 11, capTop + 15};
    fillRounded(cr, {cap.left, cap.top, cap.right, cap.bottom + 1}, 2.5, withAlpha(kShadow, 0.6));
    fillRounded(cr, cap, 2.5, rgb(0x171a1d));
    fillRounded(cr, {cap.left, cap.top, cap.right, cap.bottom - 1}, 2.5, rgb(0x6a7079));
    fillVerticalGradient(cr, {cap.left, cap.top + 1, cap.right, cap.bottom - 1}, rgb(0x565c64), rgb(0x3b3f45), 2.0);
    // grip lines
    for (int i = 0; i < 3; ++i) {
        const int y = cap.top + 4 + 3 * i;
        fillBox(cr, {cap.left + 2, y, cap.right - 2, y + 1}, rgb(0x2a2d31));
        fillBox(cr, {cap.left + 2, y + 1, cap.right - 2, y + 2}, rgb(0x676d75));
    }
}

} // namespace

Image drawSmallSwitch()
{
    Image img(12, 24);
    smallSwitch(img.cr(), 0, false);
    smallSwitch(img.cr(), 12, true);
    return img;
}

Image drawKnobModeSwitch()
{
    Image img(12, 90);
    slideSwitch(img.cr(), 0, false);
    slideSwitch(img.cr(), 45, true);
    return img;
}

} // namespace zk::art
