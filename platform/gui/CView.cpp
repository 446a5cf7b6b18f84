/*
 * Implements the base view's defaults: drawing the background picture, hit testing on the
 * mouseable area, ignoring input, and tracking the parent view and frame. A view's coordinates are
 * relative to its parent, and localToFrame and frameToLocal walk the parent chain to convert them.
 * The background picture is held by reference count, taken in setBackground and given up in
 * setBackground or the destructor.
 */
#include "CView.h"

#include <cstring>

#include "CBitmap.h"
#include "CDrawContext.h"
#include "CFrame.h"

const char* kMsgCheckIfViewContainer = "kMsgCheckIfViewContainer";
const char* kMsgLooseFocus = "LooseFocus";

// The mouseable area starts equal to the view rectangle and does not follow later setViewSize
// calls.
CView::CView(const CRect& size)
    : size(size)
    , mouseableArea(size)
    , pParentFrame(nullptr)
    , pParentView(nullptr)
    , pBackground(nullptr)
    , bDirty(false)
    , bMouseEnabled(true)
    , bTransparencyEnabled(false)
    , bWantsFocus(false)
{
}

CView::~CView()
{
    // Gives up the reference taken in setBackground.
    if (pBackground != nullptr)
        pBackground->forget();
}

void CView::draw(CDrawContext* context)
{
    if (pBackground != nullptr && context != nullptr) {
        if (bTransparencyEnabled)
            pBackground->drawTransparent(context, size);
        else
            pBackground->draw(context, size);
    }
    setDirty(false);
}

void CView::drawRect(CDrawContext* context, const CRect&)
{
    draw(context);
}

void CView::mouse(CDrawContext*, CPoint&, long) {}

bool CView::onWheel(CDrawContext*, const CPoint&, float)
{
    return false;
}

long CView::onKeyDown(VstKeyCode&)
{
    return -1;
}

long CView::onKeyUp(VstKeyCode&)
{
    return -1;
}

long CView::notify(CView*, const char*)
{
    return kMessageUnknown;
}

void CView::setDirty(bool val)
{
    bDirty = val;
}

bool CView::isDirty() const
{
    return bDirty;
}

void CView::redraw()
{
    if (pParentFrame != nullptr)
        pParentFrame->draw(this);
}

void CView::setMouseEnabled(bool enable)
{
    bMouseEnabled = enable;
}

bool CView::getMouseEnabled() const
{
    return bMouseEnabled;
}

void CView::setMouseableArea(const CRect& rect)
{
    mouseableArea = rect;
}

void CView::getMouseableArea(CRect& rect) const
{
    rect = mouseableArea;
}

// Tests the mouseable area, not the view rectangle, and ignores the button state.
bool CView::hitTest(const CPoint& where, long)
{
    return mouseableArea.pointInside(where);
}

void CView::setTransparency(bool val)
{
    bTransparencyEnabled = val;
}

bool CView::getTransparency() const
{
    return bTransparencyEnabled;
}

void CView::setViewSize(const CRect& rect, bool invalid)
{
    // The old rectangle is invalidated before size changes, because getFrameRect reads size;
    // otherwise the area the view leaves would not be drawn again.
    if (invalid && pParentFrame != nullptr && rect != size)
        pParentFrame->invalidate(getFrameRect());
    size = rect;
    if (invalid)
        setDirty();
}

void CView::getViewSize(CRect& rect) const
{
    rect = size;
}

const CRect& CView::getViewSize() const
{
    return size;
}

CCoord CView::getWidth() const
{
    return size.width();
}

CCoord CView::getHeight() const
{
    return size.height();
}

void CView::setBackground(CBitmap* background)
{
    // Setting the same picture again changes nothing and does not mark the view dirty.
    if (background == pBackground)
        return;
    // The new picture is remembered before the old one is forgotten; a null picture clears the
    // background.
    if (background != nullptr)
        background->remember();
    if (pBackground != nullptr)
        pBackground->forget();
    pBackground = background;
    setDirty();
}

CBitmap* CView::getBackground() const
{
    return pBackground;
}

void CView::setWantsFocus(bool val)
{
    bWantsFocus = val;
}

bool CView::wantsFocus() const
{
    return bWantsFocus;
}

void CView::takeFocus(CDrawContext*) {}

void CView::looseFocus(CDrawContext*) {}

bool CView::attached(CView* parent)
{
    pParentView = parent;
    // The frame is taken from the parent, so a parent not yet in a frame gives null.
    pParentFrame = parent != nullptr ? parent->getFrame() : nullptr;
    setDirty();
    return true;
}

bool CView::removed(CView*)
{
    // The frame is told while pParentFrame is still set.
    if (pParentFrame != nullptr)
        pParentFrame->viewRemoved(this);
    pParentView = nullptr;
    pParentFrame = nullptr;
    return true;
}

VSTGUIEditorInterface* CView::getEditor() const
{
    return pParentFrame != nullptr ? pParentFrame->getEditor() : nullptr;
}

// The walk stops at the top ancestor, which has no parent, and does not add that ancestor's
// offset. Example: for a view inside a container at (10, 20) in the frame, the point (5, 5)
// becomes (15, 25).
CPoint& CView::localToFrame(CPoint& point) const
{
    // The parent's coordinates start at its own top-left corner (the frame's at 0, 0).
    for (const CView* p = pParentView; p != nullptr && p->pParentView != nullptr; p = p->pParentView)
        point.offset(p->size.left, p->size.top);
    return point;
}

CPoint& CView::frameToLocal(CPoint& point) const
{
    for (const CView* p = pParentView; p != nullptr && p->pParentView != nullptr; p = p->pParentView)
        point.offset(-p->size.left, -p->size.top);
    return point;
}

CRect CView::getFrameRect() const
{
    CPoint origin(0, 0);
    localToFrame(origin);
    CRect r(size);
    // The view's own rectangle is already in its parent's coordinates, so only the ancestors'
    // offsets are added.
    r.offset(origin.h, origin.v);
    return r;
}

bool CView::isTypeOf(const char* name) const
{
    // Matches only "CView" here; subclasses add their own names.
    return name != nullptr && std::strcmp(name, "CView") == 0;
}
