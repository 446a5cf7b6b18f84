/*
 * Drawing helpers built on cairo: colour blending, an image that owns an ARGB32 surface and a
 * context drawing into it, a font lookup done once and shared by every context, and the fills that
 * the panel's parts are made of. Each fill sets a source on the caller's context, builds a path
 * and fills it, so the source is left changed after the call; the text helpers also leave their
 * font and size set. Plates, wells and keys are stacks of fills, each a pixel smaller than the
 * last, so the earlier colours show only as one-pixel bevel lines.
 */
#include "Art.h"

#include "Palette.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace zk::art {

// Blends each channel, alpha included, without clamping t: t = 0.25 from a red of 0.2 to one of
// 0.6 gives 0.3.
Colour mix(const Colour& a, const Colour& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour withAlpha(const Colour& c, double alpha) { return {c.r, c.g, c.b, alpha}; }

// ---------------------------------------------------------------------------------------------
// Image

Image::Image(int width, int height)
    : w(width), h(height), surf(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context(cairo_create(surf))
{
    // A fresh image surface is all zero: fully transparent black.
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey antialiasing with slight hinting; hinted metrics round glyph advances to whole pixels,
    // so text lines up with the pixel grid.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

Image::Image(cairo_surface_t* adopted)
    : w(cairo_image_surface_get_width(adopted)), h(cairo_image_surface_get_height(adopted)), surf(adopted),
      context(cairo_create(adopted))
{
}

Image Image::load(const std::string& path)
{
    // A failed read gives an error surface, not null, so the status decides, and that surface is
    // still destroyed.
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return Image(0, 0);
    }
    // Other formats are repainted onto a fresh ARGB32 image, so at() can read four-byte pixels
    // with alpha from any loaded image.
    if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32) return Image(s);
    // Opaque pictures are stored without alpha; give them an alpha channel like the rest.
    Image img(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    cairo_set_source_surface(img.cr(), s, 0, 0);
    cairo_paint(img.cr());
    cairo_surface_destroy(s);
    return img;
}

Image::~Image()
{
    if (context) cairo_destroy(context);
    if (surf) cairo_surface_destroy(surf);
}

Image::Image(Image&& other) noexcept
    : w(other.w), h(other.h), surf(std::exchange(other.surf, nullptr)),
      context(std::exchange(other.context, nullptr))
{
}

Image& Image::operator=(Image&& other) noexcept
{
    // Without this check, self-assignment would destroy the surface it is about to take over.
    if (this != &other) {
        if (context) cairo_destroy(context);
        if (surf) cairo_surface_destroy(surf);
        w = other.w;
        h = other.h;
        surf = std::exchange(other.surf, nullptr);
        context = std::exchange(other.context, nullptr);
    }
    return *this;
}

Pixel Image::at(int x, int y) const
{
    // Flushes pending drawing into pixel memory before reading it; x and y must lie inside the
    // image, and nothing here checks them.
    cairo_surface_flush(surf);
    const unsigned char* data = cairo_image_surface_get_data(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    std::uint32_t v;
    // ARGB32 pixels are native-endian words with alpha in the top byte and colour premultiplied by
    // alpha, so reading the whole word keeps the channel order independent of byte order.
    std::memcpy(&v, data + y * stride + x * 4, 4);
    const unsigned a = v >> 24;
    if (a == 0) return {0, 0, 0, 0};
    // The same rounding as the PNG writer's.
    auto un = [a](unsigned c) { return static_cast<std::uint8_t>((c * 255 + a / 2) / a); };
    return {un((v >> 16) & 0xff), un((v >> 8) & 0xff), un(v & 0xff), static_cast<std::uint8_t>(a)};
}

bool Image::writePng(const std::string& path) const
{
    // Any cairo error, such as an unwritable path, answers false.
    cairo_surface_flush(surf);
    return cairo_surface_write_to_png(surf, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// ---------------------------------------------------------------------------------------------
// Fonts

namespace {

struct Faces {
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;
    std::string problem;
};

cairo_font_face_t* findFace(const char* style, std::string& problem)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Liberation Sans"));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Matching yields the closest installed font, which can be another family, so the matched
    // family is compared with the wanted one; the style is left to the match.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* family = nullptr;
    if (!match || FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch
        || std::strcmp(reinterpret_cast<const char*>(family), "Liberation Sans") != 0) {
        problem = "the font Liberation Sans (Debian package fonts-liberation2) is not installed";
        if (match) FcPatternDestroy(match);
        return nullptr;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return face;
}

Faces& faces()
{
    // Built on the first call and kept for the life of the process; a missing style leaves its
    // face null and problem set.
    static Faces f = [] {
        Faces made;
        made.regular = findFace("Regular", made.problem);
        made.bold = findFace("Bold", made.problem);
        return made;
    }();
    return f;
}

} // namespace

bool fontsReady(std::string* why)
{
    Faces& f = faces();
    if (f.regular && f.bold) return true;
    if (why) *why = f.problem;
    return false;
}

void setFont(cairo_t* cr, double points, bool bold)
{
    Faces& f = faces();
    // Called by each text helper, so the face and size match that call whatever the context held
    // before.
    cairo_set_font_face(cr, bold ? f.bold : f.regular);
    cairo_set_font_size(cr, points); // one point is one pixel
}

// ---------------------------------------------------------------------------------------------
// Shapes

void setColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void fillBox(cairo_t* cr, const Box& b, const Colour& c)
{
    setColour(cr, c);
    cairo_rectangle(cr, b.left, b.top, b.width(), b.height());
    cairo_fill(cr);
}

void roundedPath(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // The radius is capped at half the shorter side so corners never overlap: a 20 x 6 box with
    // radius 4 gets r = 3, which makes its ends half circles; r <= 0 falls back to a rectangle.
    const double r = std::min(radius, std::min(w, h) / 2.0);
    if (r <= 0.0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // A new sub-path keeps any earlier current point from joining the shape; each arc then links
    // to the last by a straight edge.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillRounded(cairo_t* cr, const Box& b, double radius, const Colour& c)
{
    setColour(cr, c);
    roundedPath(cr, b.left, b.top, b.width(), b.height(), radius);
    cairo_fill(cr);
}

void fillVerticalGradient(cairo_t* cr, const Box& b, const Colour& top, const Colour& bottom, double radius)
{
    // The gradient is fixed to the box's top and bottom in user space, so its colours follow the
    // box's position.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, b.top, 0, b.bottom);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    roundedPath(cr, b.left, b.top, b.width(), b.height(), radius);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void fillHalo(cairo_t* cr, double cx, double cy, double r0, double r1, const Colour& c)
{
    // Solid c up to r0, fading to clear at r1; the fill stops at r1.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void fillBall(cairo_t* cr, double cx, double cy, double r, double hx, double hy, double hr, const Colour& inner,
              const Colour& outer)
{
    // The start circle is the highlight and the end circle is the ball's outline, so the lightest
    // spot sits off centre.
    cairo_pattern_t* p = cairo_pattern_create_radial(hx, hy, hr, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

double textWidth(cairo_t* cr, const char* text, double points, bool bold)
{
    setFont(cr, points, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // The advance is the pen's movement, spacing included, not the width of the ink.
    return e.x_advance;
}

double drawTextAt(cairo_t* cr, double x, double baseline, const char* text, double points, const Colour& c, bool bold)
{
    setFont(cr, points, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    setColour(cr, c);
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, text);
    // Showing text leaves a current point behind; clearing the path keeps the next shape from
    // starting there.
    cairo_new_path(cr);
    return e.x_advance;
}

double drawText(cairo_t* cr, const Box& b, const char* text, double points, const Colour& c, Align align, bool bold)
{
    setFont(cr, points, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_text_extents_t cap;
    cairo_text_extents(cr, "H", &cap);
    double x = b.left;
    if (align == Align::Centre) x = b.left + (b.width() - e.x_advance) / 2.0;
    else if (align == Align::Right) x = b.right - e.x_advance;
    x = std::round(x);
    // The y bearing of H is negative, so this centres the capital height: top 10, height 20 and a
    // bearing of -9 give round(24.5) = 25, with the capitals spanning rows 16 to 25. Both x and
    // the baseline are rounded to whole pixels.
    const double baseline = std::round(b.top + (b.height() - cap.y_bearing) / 2.0);
    return drawTextAt(cr, x, baseline, text, points, c, bold);
}

void drawPlate(cairo_t* cr, const Box& b)
{
    using namespace palette;
    const double r = 3.0;
    // Dark rim and lower bevel, light upper bevel, then the face.
    fillRounded(cr, b, r, kPlateBottom);
    fillRounded(cr, {b.left, b.top, b.right, b.bottom - 1}, r, kPlateTop);
    // Each layer is a row shorter at the bottom and the face starts a row lower, so only one row
    // of each earlier colour shows; the face runs from 25 percent toward the top colour to 12
    // percent toward the bottom one.
    fillVerticalGradient(cr, {b.left, b.top + 1, b.right, b.bottom - 1}, mix(kPlate, kPlateTop, 0.25),
                         mix(kPlate, kPlateBottom, 0.12), r - 0.5);
}

void drawWell(cairo_t* cr, const Box& b, double radius)
{
    using namespace palette;
    // The light colour shows only as the bottom row; the shadow shows as the top row and both side
    // columns, because the face is inset one pixel on three sides, so the field looks sunk in.
    fillRounded(cr, b, radius, kWellLight);
    fillRounded(cr, {b.left, b.top, b.right, b.bottom - 1}, radius, kWellShadow);
    fillRounded(cr, {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, std::max(0.0, radius - 1.0), kWell);
}

void drawGroove(cairo_t* cr, int x, int top, int bottom)
{
    // A dark column at x and a light one at x + 1: the groove is two pixels wide.
    fillBox(cr, {x, top, x + 1, bottom}, palette::kPlateBottom);
    fillBox(cr, {x + 1, top, x + 2, bottom}, palette::kPlateTop);
}

void drawSocket(cairo_t* cr, const Box& b) { drawWell(cr, b, 4.0); }

namespace {

// Each arrow's tip lies 0.55 s from the centre and its base 0.35 s behind it, 1.2 s across: with s
// = 8 a left arrow spans cx - 4.4 to cx + 2.8. Any other glyph returns without a path.
void glyphPath(cairo_t* cr, KeyGlyph glyph, double cx, double cy, double s)
{
    switch (glyph) {
    case KeyGlyph::ArrowLeft:
        cairo_move_to(cr, cx - s * 0.55, cy);
        cairo_line_to(cr, cx + s * 0.35, cy - s * 0.6);
        cairo_line_to(cr, cx + s * 0.35, cy + s * 0.6);
        break;
    case KeyGlyph::ArrowRight:
        cairo_move_to(cr, cx + s * 0.55, cy);
        cairo_line_to(cr, cx - s * 0.35, cy - s * 0.6);
        cairo_line_to(cr, cx - s * 0.35, cy + s * 0.6);
        break;
    case KeyGlyph::ArrowUp:
        cairo_move_to(cr, cx, cy - s * 0.55);
        cairo_line_to(cr, cx + s * 0.6, cy + s * 0.35);
        cairo_line_to(cr, cx - s * 0.6, cy + s * 0.35);
        break;
    case KeyGlyph::ArrowDown:
        cairo_move_to(cr, cx, cy + s * 0.55);
        cairo_line_to(cr, cx + s * 0.6, cy - s * 0.35);
        cairo_line_to(cr, cx - s * 0.6, cy - s * 0.35);
        break;
    default: return;
    }
    cairo_close_path(cr);
}

} // namespace

void drawKey(cairo_t* cr, const Box& b, KeyGlyph glyph, bool lit)
{
    using namespace palette;
    drawSocket(cr, b);
    // The cap sits 2 pixels inside the socket; a lit (pressed) cap sits 1 pixel lower.
    const int down = lit ? 1 : 0;
    // A socket {0, 0, 24, 24} gives the cap {2, 2, 22, 21} unlit and {2, 3, 22, 22} lit.
    const Box cap{b.left + 2, b.top + 2 + down, b.right - 2, b.bottom - 3 + down};
    fillRounded(cr, cap, 3.0, rgb(0x1a1c1f));
    fillRounded(cr, {cap.left, cap.top, cap.right, cap.bottom - 1}, 3.0, lit ? rgb(0x4a4f57) : rgb(0x5a6069));
    fillVerticalGradient(cr, {cap.left, cap.top + 1, cap.right, cap.bottom - 1},
                         lit ? rgb(0x3a3e44) : rgb(0x494e55), lit ? rgb(0x33373c) : rgb(0x3a3e44), 2.5);
    const Colour ink = lit ? kAmber : rgb(0xb4bac2);
    const double cx = (cap.left + cap.right) / 2.0;
    const double cy = (cap.top + cap.bottom - 1) / 2.0;
    if (glyph == KeyGlyph::Info) {
        // a lower-case i drawn as shapes: round dot, stem with a small foot
        setColour(cr, ink);
        cairo_arc(cr, cx, cy - 4.6, 1.6, 0, 2 * M_PI);
        cairo_fill(cr);
        // The stem, the foot and a short spur left of the stem's top are filled together, and
        // their overlaps join into one shape.
        cairo_rectangle(cr, cx - 1.25, cy - 2.0, 2.5, 7.0);
        cairo_rectangle(cr, cx - 2.5, cy + 3.8, 5.0, 1.2);
        cairo_rectangle(cr, cx - 2.5, cy - 2.0, 2.0, 1.2);
        cairo_fill(cr);
    } else if (glyph != KeyGlyph::None) {
        setColour(cr, ink);
        glyphPath(cr, glyph, cx, cy, 8.0);
        cairo_fill(cr);
    }
}

} // namespace zk::art
