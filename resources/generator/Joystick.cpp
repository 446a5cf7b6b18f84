// Joystick (22): a grid of frames, the column following X (frequency, left to right) and the row
// Y (gain, top row = 1). Each frame is a recessed square well with a faint crosshair through the
// centre (middle frequency, 0 dB) and a bright puck; an amber bar joins the puck to the 0 dB line,
// so boost and cut read like the large knobs' arcs.

#include "Draw.h"
#include "Palette.h"
#include "Pictures.h"

#include <cmath>

namespace zk::art {

using namespace palette;

namespace {

// The well fills the frame but for its lowest rows, which stay clear: the value boxes under the
// joystick overlap them.
constexpr int kWellBottom = 59;
constexpr double kTravelLeft = 9.0, kTravelRight = 55.0; // puck centre at X = 0 and 1
constexpr double kTravelTop = 8.0, kTravelBottom = 50.0; // puck centre at Y = 1 and 0

void drawWellFrame(cairo_t* cr, double ox, double oy)
{
    const int x = static_cast<int>(ox), y = static_cast<int>(oy);
    const int n = kJoystickFrame, b = kWellBottom;
    fillRounded(cr, {x + 1, y + 1, x + n - 1, y + b}, 6.0, kWellLight);
    fillRounded(cr, {x + 1, y + 1, x + n - 1, y + b - 1}, 6.0, kWellShadow);
    fillVerticalGradient(cr, {x + 2, y + 2, x + n - 2, y + b - 1}, rgb(0x121417), rgb(0x1b1e21), 5.0);
    // crosshair through the centre of the travel, soft over two pixels
    const Colour line = withAlpha(kGridMajor, 0.6);
    const int cx = static_cast<int>((kTravelLeft + kTravelRight) / 2);
    const int cy = static_cast<int>((kTravelTop + kTravelBottom) / 2);
    fillBox(cr, {x + 4, y + cy - 1, x + n - 4, y + cy + 1}, line);
    fillBox(cr, {x + cx - 1, y + 4, x + cx + 1, y + b - 4}, line);
    // quarter marks on the edges
    for (int q = 1; q <= 3; q += 2) {
        const int px = static_cast<int>(std::lround(kTravelLeft + (kTravelRight - kTravelLeft) * q / 4.0));
        const int py = static_cast<int>(std::lround(kTravelTop + (kTravelBottom - kTravelTop) * q / 4.0));
        fillBox(cr, {x + px, y + 3, x + px + 1, y + 6}, kGridMajor);
        fillBox(cr, {x + px, y + b - 6, x + px + 1, y + b - 3}, kGridMajor);
        fillBox(cr, {x + 3, y + py, x + 6, y + py + 1}, kGridMajor);
        fillBox(cr, {x + n - 6, y + py, x + n - 3, y + py + 1}, kGridMajor);
    }
}

void drawPuck(cairo_t* cr, double px, double py, double centreY)
{
    // gain bar from the 0 dB line to the puck
    if (std::fabs(py - centreY) > 0.5) {
        setColour(cr, withAlpha(kAmber, 0.85));
        cairo_rectangle(cr, px - 1.0, std::min(py, centreY), 2.0, std::fabs(py - centreY));
        cairo_fill(cr);
    }
    fillHalo(cr, px, py + 0.8, 3.0, 7.5, withAlpha(kShadow, 0.7));
    setColour(cr, rgb(0x2a2e33));
    cairo_arc(cr, px, py, 5.0, 0, 2 * M_PI);
    cairo_fill(cr);
    fillBall(cr, px, py, 4.2, px - 1.3, py - 1.6, 0.4, rgb(0xffffff), mix(rgb(0x000000), kPointer, 0.82));
}

} // namespace

Image drawJoystick()
{
    const int n = kJoystickFrame;
    Image img(n * kJoystickColumns, n * kJoystickRows);
    cairo_t* cr = img.cr();
    for (int row = 0; row < kJoystickRows; ++row) {
        for (int col = 0; col < kJoystickColumns; ++col) {
            const double ox = col * n, oy = row * n;
            cairo_save(cr);
            cairo_rectangle(cr, ox, oy, n, n);
            cairo_clip(cr);
            drawWellFrame(cr, ox, oy);
            const double x = col / double(kJoystickColumns - 1);
            const double yDown = row / double(kJoystickRows - 1); // 0 at the top (Y = 1)
            const double px = ox + kTravelLeft + (kTravelRight - kTravelLeft) * x;
            const double py = oy + kTravelTop + (kTravelBottom - kTravelTop) * yDown;
            drawPuck(cr, px, py, oy + (kTravelTop + kTravelBottom) / 2.0);
            cairo_restore(cr);
        }
    }
    return img;
}

} // namespace zk::art
