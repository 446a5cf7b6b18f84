/*
 * Implements the cairo drawing context. Each constructor leaves one cairo_save on the stack, so
 * applyClip can return to the unclipped state and clip again, and the destructor pops it. Shapes
 * and text are drawn inside their own save/restore pairs in target pixels (view coordinates plus
 * offset). Each call adds its bounds, cut to the clip, to the damage rectangle that a frame-backed
 * context presents when destroyed. Faces come from fontconfig once per weight and slant, and
 * pointer queries go through the frame's platform frame.
 */
#include "CDrawContext.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>

#include "CFrame.h"
#include "IPlatformFrame.h"

int kitFontSize(CFont font)
{
    static const int sizes[kNumStandardFonts] = {12, 18, 14, 12, 10, 9, 8, 12};
    // Font numbers outside 0..kNumStandardFonts-1 take the first entry's size.
    return font >= 0 && font < kNumStandardFonts ? sizes[font] : sizes[0];
}

namespace {

// The face behind every font number: metric-compatible with Helvetica, found through fontconfig.
const char* const kFaceName = "Liberation Sans";

CRect clipOf(cairo_surface_t* surface)
{
    // A target that is not an image surface has no readable size here, so it gets a 1<<20 square
    // as bounds and clipping to it cuts nothing in practice.
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return CRect(0, 0, 1 << 20, 1 << 20);
    return CRect(0, 0, cairo_image_surface_get_width(surface),
                 cairo_image_surface_get_height(surface));
}

}  // namespace

CDrawContext::CDrawContext(CFrame* frame, void* systemContext, void* window)
    : pFrame(frame), pWindow(window)
{
    if (systemContext != nullptr) {
        // The caller's cairo_t gets its own reference, which the cairo_destroy in the destructor
        // balances.
        cr = cairo_reference(static_cast<cairo_t*>(systemContext));
        ownsCairo = true;
        targetRect = clipOf(cairo_get_target(cr));
        clipRect = targetRect;
        cairo_save(cr);
        applyClip();
    } else if (frame != nullptr) {
        init(frame->getBackBuffer());
        // Only this path presents on destruction: drawing lands in the back buffer and is shown
        // afterwards.
        presentOnClose = true;
    } else {
        init(nullptr);
    }
}

CDrawContext::CDrawContext(CFrame* frame, cairo_surface_t* surface)
    : pFrame(frame), pWindow(nullptr)
{
    init(surface);
}

void CDrawContext::init(cairo_surface_t* surface)
{
    if (surface == nullptr) {
        // Nothing to draw on: draw into a one-pixel scratch image, so calls stay harmless.
        cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        // cairo_create holds its own reference to the surface, so releasing scratch at once keeps
        // it alive as long as cr.
        cr = cairo_create(scratch);
        cairo_surface_destroy(scratch);
        targetRect = CRect(0, 0, 0, 0);
    } else {
        cr = cairo_create(surface);
        targetRect = clipOf(surface);
    }
    ownsCairo = true;
    clipRect = targetRect;
    // This save is the base that applyClip restores to and the destructor pops; it must come
    // before the first applyClip.
    cairo_save(cr);
    applyClip();
}

CDrawContext::~CDrawContext()
{
    if (cr != nullptr) {
        cairo_restore(cr);
        cairo_destroy(cr);
    }
    // Presents after cr is gone, and only when something was drawn.
    if (presentOnClose && pFrame != nullptr && !damage.isEmpty())
        pFrame->presentArea(damage);
}

bool CDrawContext::hasFailed() const
{
    // cairo's error status is sticky, so one failed operation keeps this true for the rest of the
    // context's life.
    return failed || cr == nullptr || cairo_status(cr) != CAIRO_STATUS_SUCCESS;
}

void CDrawContext::applyClip()
{
    // A cairo clip can only shrink, so the state goes back to the unclipped base and is saved
    // again before the new rectangle is clipped; any other state set since the base is dropped
    // too.
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, clipRect.left, clipRect.top, clipRect.width(), clipRect.height());
    cairo_clip(cr);
}

void CDrawContext::setClipRect(const CRect& clip)
{
    // With offset (10,20), view clip (0,0,50,30) becomes target (10,20,60,50), then is cut to the
    // target's bounds.
    clipRect = clip;
    clipRect.offset(offset.h, offset.v);
    clipRect.normalize();
    clipRect.bound(targetRect);
    applyClip();
}

void CDrawContext::getClipRect(CRect& clip) const
{
    clip = clipRect;
    clip.offset(-offset.h, -offset.v);
}

void CDrawContext::resetClipRect()
{
    clipRect = targetRect;
    applyClip();
}

void CDrawContext::addDamage(CRect r)
{
    // Drawing outside the clip never reaches the target, so that part stays out of the damage.
    r.bound(clipRect);
    damage.unite(r);
}

CRect CDrawContext::pointsBounds(const CPoint* points, long n) const
{
    if (n <= 0)
        return CRect();
    // Grows from the first point to take in the rest, then pads by lineWidth+1: points (2,3) and
    // (8,5) at width 1 give (2,3,8,5), offset, then widened by 2 on each side.
    CRect r(points[0].h, points[0].v, points[0].h, points[0].v);
    for (long i = 1; i < n; ++i) {
        r.left = std::min(r.left, points[i].h);
        r.right = std::max(r.right, points[i].h);
        r.top = std::min(r.top, points[i].v);
        r.bottom = std::max(r.bottom, points[i].v);
    }
    r.offset(offset.h, offset.v);
    r.inset(-(lineWidth + 1), -(lineWidth + 1));
    return r;
}

void CDrawContext::setSourceColor(CColor c)
{
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

void CDrawContext::prepareStroke()
{
    // Only kAntialias smooths shapes; kOrMode and kXorMode draw like kCopyMode here.
    cairo_set_antialias(cr, drawMode == kAntialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, static_cast<double>(lineWidth));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    if (lineStyle == kLineOnOffDash) {
        // Dash and gap are each three line widths long: width 2 gives 6 on, 6 off.
        const double dash[2] = {3.0 * lineWidth, 3.0 * lineWidth};
        cairo_set_dash(cr, dash, 2, 0.0);
    } else {
        cairo_set_dash(cr, nullptr, 0, 0.0);
    }
    setSourceColor(frameColor);
}

// Odd line widths sit on pixel centres, so that a 1-pixel line covers exactly one row.
static double penShift(CCoord width)
{
    // Width 1 shifts by 0.5, so a line along y=4 covers pixel row 4 alone; width 2 shifts by 0 and
    // covers rows 3 and 4.
    return (width % 2) != 0 ? 0.5 : 0.0;
}

void CDrawContext::moveTo(const CPoint& point)
{
    penLoc = point;
}

void CDrawContext::lineTo(const CPoint& point)
{
    CPoint line[2] = {penLoc, point};
    polyLine(line, 2);
    penLoc = point;
}

void CDrawContext::drawLines(const CPoint* points, long numberOfLines)
{
    // numberOfLines counts pairs, so points must hold 2*numberOfLines entries.
    for (long i = 0; i < numberOfLines; ++i)
        polyLine(points + 2 * i, 2);
}

void CDrawContext::polyLine(const CPoint* points, long numberOfPoints)
{
    drawPolygon(points, numberOfPoints, kDrawStroked);
}

void CDrawContext::fillPolygon(const CPoint* points, long numberOfPoints)
{
    drawPolygon(points, numberOfPoints, kDrawFilled);
}

void CDrawContext::drawPolygon(const CPoint* points, long numberOfPoints, CDrawStyle drawStyle)
{
    // A single point makes no line or shape, so nothing is drawn and no damage is added.
    if (points == nullptr || numberOfPoints < 2)
        return;
    cairo_save(cr);
    prepareStroke();
    cairo_new_path(cr);
    // The fill uses the points as given; only the stroke below is moved by penShift.
    if (drawStyle != kDrawStroked) {
        for (long i = 0; i < numberOfPoints; ++i)
            cairo_line_to(cr, points[i].h + offset.h, points[i].v + offset.v);
        cairo_close_path(cr);
        setSourceColor(fillColor);
        cairo_fill(cr);
    }
    if (drawStyle != kDrawFilled) {
        const double s = penShift(lineWidth);
        cairo_new_path(cr);
        for (long i = 0; i < numberOfPoints; ++i)
            cairo_line_to(cr, points[i].h + offset.h + s, points[i].v + offset.v + s);
        setSourceColor(frameColor);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    addDamage(pointsBounds(points, numberOfPoints));
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle drawStyle)
{
    CRect r(rect);
    r.normalize();
    r.offset(offset.h, offset.v);
    cairo_save(cr);
    prepareStroke();
    if (drawStyle != kDrawStroked) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
        setSourceColor(fillColor);
        cairo_fill(cr);
    }
    if (drawStyle != kDrawFilled) {
        // The frame lies inside the rectangle.
        const double w = static_cast<double>(lineWidth);
        // Inset by half the width so the stroke stays inside: width 2 on (0,0,10,10) strokes the
        // path (1,1,8,8), covering pixels 0 to 9.
        cairo_rectangle(cr, r.left + w / 2, r.top + w / 2, r.width() - w, r.height() - w);
        setSourceColor(frameColor);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    addDamage(r);
}

void CDrawContext::fillRect(const CRect& rect)
{
    drawRect(rect, kDrawFilled);
}

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle drawStyle)
{
    CRect r(rect);
    r.normalize();
    r.offset(offset.h, offset.v);
    if (r.isEmpty())
        return;
    cairo_save(cr);
    prepareStroke();
    // The path is built in a scaled unit-circle space. Restoring before fill and stroke drops the
    // scale but keeps the path, since a cairo path is not part of the saved state, so the line
    // width is not stretched with the ellipse.
    cairo_translate(cr, r.left + r.width() / 2.0, r.top + r.height() / 2.0);
    cairo_scale(cr, r.width() / 2.0, r.height() / 2.0);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1.0, 0, 2 * 3.14159265358979323846);
    cairo_restore(cr);
    cairo_save(cr);
    prepareStroke();
    if (drawStyle != kDrawStroked) {
        setSourceColor(fillColor);
        cairo_fill_preserve(cr);
    }
    if (drawStyle != kDrawFilled) {
        setSourceColor(frameColor);
        cairo_stroke_preserve(cr);
    }
    // The preserve calls leave the path in place, so it is cleared before returning.
    cairo_new_path(cr);
    cairo_restore(cr);
    addDamage(r);
}

void CDrawContext::drawPoint(const CPoint& point, CColor color)
{
    CRect r(point.h, point.v, point.h + 1, point.v + 1);
    r.offset(offset.h, offset.v);
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, r.left, r.top, 1, 1);
    setSourceColor(color);
    cairo_fill(cr);
    cairo_restore(cr);
    addDamage(r);
}

void CDrawContext::setFont(CFont fontID, long size, long style)
{
    font = fontID;
    // A size of 0 or below takes kitFontSize(fontID).
    fontSize = size > 0 ? size : kitFontSize(fontID);
    fontStyle = style;
}

// fontconfig's set-up reads every configuration file of the system, and its parser crashes when
// an allocation fails on the way (2.14), so it is set up only with this much address space to
// spare, many times what it takes.
constexpr size_t kFontSetupRoom = size_t{8} << 20;

static bool fontconfigReady()
{
    static bool ready = false;
    // ready is set only after FcInit succeeds, so a refused probe or failed init is tried again on
    // the next call.
    if (ready)
        return true;
    // The probe reserves address space with no access and no backing and returns it at once; if
    // even that fails, fontconfig is not set up this time.
    void* room = mmap(nullptr, kFontSetupRoom, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    munmap(room, kFontSetupRoom);
    ready = FcInit() == FcTrue;
    return ready;
}

// One face per weight and slant, matched once through fontconfig and kept for the process; null
// when memory ran out (then the next text tries again).
static cairo_font_face_t* kitFace(bool bold, bool italic)
{
    static cairo_font_face_t* faces[4] = {};
    // The slot is bold*2 + italic: regular 0, italic 1, bold 2, bold italic 3.
    cairo_font_face_t*& face = faces[(bold ? 2 : 0) + (italic ? 1 : 0)];
    if (face != nullptr)
        return face;
    if (!fontconfigReady())
        return nullptr;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return nullptr;
    FcResult result = FcResultNoMatch;
    FcPattern* match = nullptr;
    if (FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFaceName)) &&
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR) &&
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN) &&
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern)) {
        FcDefaultSubstitute(pattern);
        match = FcFontMatch(nullptr, pattern, &result);
    } else {
        result = FcResultOutOfMemory;
    }
    FcPatternDestroy(pattern);
    cairo_font_face_t* made = nullptr;
    if (match != nullptr) {
        made = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
    } else if (result != FcResultOutOfMemory) {
        made = cairo_toy_font_face_create(kFaceName, italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                          bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    if (made != nullptr && cairo_font_face_status(made) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(made);
        made = nullptr;
    }
    face = made;
    return face;
}

bool CDrawContext::selectFont()
{
    // kSystemFont is always bold, whatever fontStyle says.
    const bool bold = font == kSystemFont || (fontStyle & kBoldFace) != 0;
    const bool italic = (fontStyle & kItalicFace) != 0;
    cairo_font_face_t* face = kitFace(bold, italic);
    if (face == nullptr) {
        failed = true;
        return false;
    }
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, static_cast<double>(fontSize));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    return true;
}

long CDrawContext::getStringWidth(const char* string)
{
    if (string == nullptr || string[0] == 0)
        return 0;
    // The font is set inside save/restore so it does not stay on cr for later drawing.
    cairo_save(cr);
    cairo_text_extents_t ext{};
    if (selectFont())
        cairo_text_extents(cr, string, &ext);
    cairo_restore(cr);
    // Rounds the advance to whole pixels; without a face ext stays zero and the width is 0.
    return static_cast<long>(ext.x_advance + 0.5);
}

void CDrawContext::getFontExtents(double& ascent, double& descent)
{
    cairo_save(cr);
    cairo_font_extents_t fe{};
    if (selectFont())
        cairo_font_extents(cr, &fe);
    cairo_restore(cr);
    ascent = fe.ascent;
    descent = fe.descent;
}

void CDrawContext::drawString(const char* string, const CRect& rect, short opaque,
                              CHoriTxtAlign hAlign)
{
    CRect r(rect);
    r.normalize();
    r.offset(offset.h, offset.v);
    // The background fill happens even when the string is null or empty.
    if (opaque) {
        cairo_save(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
        setSourceColor(fillColor);
        cairo_fill(cr);
        cairo_restore(cr);
        addDamage(r);
    }
    if (string == nullptr || string[0] == 0)
        return;
    cairo_save(cr);
    // Clips to the rectangle so longer text is cut at its edges; the restore below drops this
    // clip.
    cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
    cairo_clip(cr);
    if (!selectFont()) {
        cairo_restore(cr);
        return;
    }
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr, string, &te);
    double x = r.left;
    // A rectangle 100 wide with a text advance of 40 gives x = left + 30 when centred and right -
    // 40 when right-aligned.
    if (hAlign == kCenterText)
        x = r.left + (r.width() - te.x_advance) / 2.0;
    else if (hAlign == kRightText)
        x = r.right - te.x_advance;
    // Centred on the rectangle by ascent and descent, on whole pixels for crisp glyphs.
    const double baseline = static_cast<double>(
        static_cast<long>(r.top + (r.height() + fe.ascent - fe.descent) / 2.0 + 0.5));
    // Rounds half away from zero: 12.5 becomes 13 and -2.5 becomes -3.
    x = static_cast<double>(static_cast<long>(x + (x >= 0 ? 0.5 : -0.5)));
    // With top 0, height 20, ascent 10 and descent 3, (20+10-3)/2 = 13.5 rounds to baseline 14.
    cairo_move_to(cr, x, baseline);
    setSourceColor(fontColor);
    cairo_show_text(cr, string);
    if (fontStyle & kUnderlineFace) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // The underline is one pixel high, one pixel below the baseline, as long as the advance,
        // in the font colour still set as source.
        cairo_rectangle(cr, x, baseline + 1, te.x_advance, 1);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Damage is the whole rectangle, not the bounds of the glyphs.
    addDamage(r);
}

long CDrawContext::getMouseButtons()
{
    IPlatformFrame* platform = pFrame != nullptr ? pFrame->getPlatformFrame() : nullptr;
    // Without a frame or platform frame, no buttons are reported.
    return platform != nullptr ? platform->getMouseButtons() : 0;
}

void CDrawContext::getMouseLocation(CPoint& point)
{
    IPlatformFrame* platform = pFrame != nullptr ? pFrame->getPlatformFrame() : nullptr;
    // Without a platform frame, point keeps its value.
    if (platform == nullptr)
        return;
    point = platform->getMouseLocation();
    // Platform coordinates become view coordinates: the view's offset is taken off and
    // offsetScreen is added.
    point.offset(-offset.h + offsetScreen.h, -offset.v + offsetScreen.v);
}

bool CDrawContext::waitDoubleClick()
{
    IPlatformFrame* platform = pFrame != nullptr ? pFrame->getPlatformFrame() : nullptr;
    return platform != nullptr && platform->waitDoubleClick();
}

bool CDrawContext::waitDrag()
{
    // Reports only whether the left button is down now; it does not wait.
    return (getMouseButtons() & kLButton) != 0;
}
