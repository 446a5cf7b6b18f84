#pragma once
#include "CButtonState.h"
#include "CColor.h"
#include "CFont.h"
#include "CRect.h"
#include "CReferenceCounter.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

class CFrame;

enum CLineStyle { kLineSolid = 0, kLineOnOffDash };
// kCopyMode draws shapes without anti-aliasing, kAntialias with it; text is always smoothed.
enum CDrawMode { kCopyMode = 0, kOrMode, kXorMode, kAntialias };
enum CDrawStyle { kDrawStroked = 0, kDrawFilled, kDrawFilledAndStroked };

// Draws lines, shapes, text and bitmaps with cairo. Coordinates are those of the view being
// drawn: `offset` (set by the containers on the way down) moves them into the target.
//
// A context made for a frame with no system context draws into the frame's image; when it is
// destroyed, the part it drew is shown in the frame's window. A system context, when given, is
// a cairo_t* that the caller owns. The same context answers the live state of the pointer
// (getMouseButtons, getMouseLocation) for the drag loops of the controls.
class CDrawContext : public CReferenceCounter {
public:
    CDrawContext(CFrame* frame, void* systemContext, void* window = nullptr);
    ~CDrawContext() override;

    // Lines: the pen position moves with them.
    void moveTo(const CPoint& point);
    void lineTo(const CPoint& point);
    void getLoc(CPoint& where) const { where = penLoc; }
    void drawLines(const CPoint* points, long numberOfLines);   // pairs of points
    void polyLine(const CPoint* points, long numberOfPoints);
    // Stroked: the open line through the points; filled: the closed shape.
    void drawPolygon(const CPoint* points, long numberOfPoints, CDrawStyle drawStyle = kDrawStroked);
    void fillPolygon(const CPoint* points, long numberOfPoints);

    void drawRect(const CRect& rect, CDrawStyle drawStyle = kDrawStroked);
    void frameRect(const CRect& rect) { drawRect(rect, kDrawStroked); }
    void fillRect(const CRect& rect);
    void drawEllipse(const CRect& rect, CDrawStyle drawStyle = kDrawStroked);
    void fillEllipse(const CRect& rect) { drawEllipse(rect, kDrawFilled); }
    void drawPoint(const CPoint& point, CColor color);

    void setLineStyle(CLineStyle style) { lineStyle = style; }
    CLineStyle getLineStyle() const { return lineStyle; }
    void setLineWidth(CCoord width) { lineWidth = width < 1 ? 1 : width; }
    CCoord getLineWidth() const { return lineWidth; }
    void setDrawMode(CDrawMode mode) { drawMode = mode; }
    CDrawMode getDrawMode() const { return drawMode; }

    // Drawing outside the clip rectangle (view coordinates) is dropped.
    void setClipRect(const CRect& clip);
    void getClipRect(CRect& clip) const;
    void resetClipRect();

    void setFillColor(CColor color) { fillColor = color; }
    CColor getFillColor() const { return fillColor; }
    void setFrameColor(CColor color) { frameColor = color; }
    CColor getFrameColor() const { return frameColor; }
    void setFontColor(CColor color) { fontColor = color; }
    CColor getFontColor() const { return fontColor; }

    // size 0 takes the font number's own size.
    void setFont(CFont fontID, long size = 0, long style = 0);
    CFont getFont() const { return font; }
    long getFontSize() const { return fontSize; }
    long getStringWidth(const char* string);
    // The text in the rectangle, centred vertically, cut at the rectangle's edges. Opaque fills
    // the rectangle with the fill colour first.
    void drawString(const char* string, const CRect& rect, short opaque = false,
                    CHoriTxtAlign hAlign = kCenterText);
    // The baseline-free extents of the current font: ascent and descent in pixels.
    void getFontExtents(double& ascent, double& descent);

    // Live pointer state, relative to the current offset.
    long getMouseButtons();
    void getMouseLocation(CPoint& point);
    bool waitDoubleClick();
    bool waitDrag();

    CFrame* getFrame() const { return pFrame; }
    void* getWindow() const { return pWindow; }
    cairo_t* getCairo() const { return cr; }
    // The part of the target drawn since the context was made (target pixels).
    const CRect& getDamage() const { return damage; }
    // Whether something was not drawn as asked since the context was made: memory ran out in
    // cairo, for a picture or for a font. Such a drawing is left incomplete, never a crash.
    bool hasFailed() const;

    // Where view coordinates start in the target.
    CPoint offset;
    CPoint offsetScreen;

protected:
    friend class CBitmap;
    friend class COffscreenContext;
    friend class CFrame;

    // A context drawing on a surface that another object owns (offscreens).
    CDrawContext(CFrame* frame, cairo_surface_t* surface);

    void init(cairo_surface_t* surface);
    void applyClip();
    void setSourceColor(CColor color);
    void prepareStroke();
    void addDamage(CRect r);
    void markFailed() { failed = true; }
    // The kit's face for the current font on cr; false (the context failed) when there is none.
    bool selectFont();
    CRect pointsBounds(const CPoint* points, long n) const;

    CFrame* pFrame;
    void* pWindow;
    cairo_t* cr = nullptr;
    bool ownsCairo = false;
    bool presentOnClose = false;
    CRect clipRect;    // target pixels
    CRect targetRect;  // the whole target
    CRect damage;
    bool failed = false;
    CPoint penLoc;
    CLineStyle lineStyle = kLineSolid;
    CCoord lineWidth = 1;
    CDrawMode drawMode = kCopyMode;
    CColor fillColor = kWhiteCColor;
    CColor frameColor = kBlackCColor;
    CColor fontColor = kWhiteCColor;
    CFont font = kSystemFont;
    long fontSize = 12;
    long fontStyle = 0;
};
