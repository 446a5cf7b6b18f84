#pragma once

// Drawing helpers shared by every picture: an image with its cairo context, colours, the panel's
// recurring shapes (plates, wells, keys) and text in Liberation Sans.
//
// Pixel (x, y) covers [x, x + 1) x [y, y + 1) in cairo's user space; crisp 1-pixel lines are filled
// rectangles, never stroked paths on integer coordinates.

#include "EditorLayout.h"

#include <cairo.h>

#include <cstdint>
#include <string>

namespace zk::art {

using layout::Align;
using layout::Box;

struct Colour {
    double r, g, b, a = 1.0;
};

constexpr Colour rgb(std::uint32_t hex, double alpha = 1.0)
{
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}
Colour mix(const Colour& a, const Colour& b, double t);
Colour withAlpha(const Colour& c, double alpha);

// Straight (not premultiplied) 8-bit pixel, as stored in the PNG file.
struct Pixel {
    std::uint8_t r, g, b, a;
};

class Image {
public:
    Image(int width, int height);
    // Reads a PNG file; an unreadable file gives an empty (0 x 0) image.
    static Image load(const std::string& path);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    int width() const { return w; }
    int height() const { return h; }
    cairo_t* cr() const { return context; }
    cairo_surface_t* surface() const { return surf; }

    Pixel at(int x, int y) const;
    bool writePng(const std::string& path) const;

private:
    explicit Image(cairo_surface_t* adopted);

    int w = 0, h = 0;
    cairo_surface_t* surf = nullptr;
    cairo_t* context = nullptr;
};

// Fonts: Liberation Sans regular and bold, found through fontconfig. fontsReady() is false (with a
// reason) when the face is not installed; the pictures are then not drawn at all rather than
// drawn with a stand-in face.
bool fontsReady(std::string* why = nullptr);
void setFont(cairo_t* cr, double points, bool bold = false);

void setColour(cairo_t* cr, const Colour& c);
void fillBox(cairo_t* cr, const Box& b, const Colour& c);
void roundedPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void fillRounded(cairo_t* cr, const Box& b, double radius, const Colour& c);
void fillVerticalGradient(cairo_t* cr, const Box& b, const Colour& top, const Colour& bottom, double radius = 0.0);

// A disc fading from `c` (its alpha at r0) to clear at r1: shadows and glows.
void fillHalo(cairo_t* cr, double cx, double cy, double r0, double r1, const Colour& c);
// A disc of radius r shaded from `inner` around the highlight centre (hx, hy), radius hr, to `outer`.
void fillBall(cairo_t* cr, double cx, double cy, double r, double hx, double hy, double hr, const Colour& inner,
              const Colour& outer);

// Text in a box: vertically centred on the capital height, aligned as asked; returns the advance.
double drawText(cairo_t* cr, const Box& b, const char* text, double points, const Colour& c,
                Align align = Align::Centre, bool bold = false);
// Text from a baseline point.
double drawTextAt(cairo_t* cr, double x, double baseline, const char* text, double points, const Colour& c,
                  bool bold = false);
double textWidth(cairo_t* cr, const char* text, double points, bool bold = false);

// Recurring panel shapes.
void drawPlate(cairo_t* cr, const Box& b);           // raised section plate with a bevel
void drawWell(cairo_t* cr, const Box& b, double radius = 2.0); // recessed field
void drawGroove(cairo_t* cr, int x, int top, int bottom);      // engraved vertical divider
enum class KeyGlyph { None, Info, ArrowLeft, ArrowRight, ArrowUp, ArrowDown };
void drawKey(cairo_t* cr, const Box& b, KeyGlyph glyph, bool lit); // square key with an LED
void drawSocket(cairo_t* cr, const Box& b); // recess a key sits in

} // namespace zk::art
