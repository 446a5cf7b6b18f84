/*
 * Holds child views in the order they were added and passes drawing, mouse, wheel and key events
 * to them. Later children are drawn over earlier ones and receive events first, from the last
 * child back. Children's rectangles are in the container's coordinates: enterContext shifts the
 * draw context's offset by the container's top-left corner, leaveContext restores it, and points
 * and update rectangles are shifted the same way. The container takes over the reference each
 * added view comes with and forgets every child when it is destroyed.
 */
#include "CViewContainer.h"

#include <algorithm>
#include <cstring>

#include "CBitmap.h"
#include "CDrawContext.h"
#include "CFrame.h"

CViewContainer::CViewContainer(const CRect& size, CFrame* frame, CBitmap* background)
    : CView(size)
{
    // The frame can be given here for a top container, which has no parent to take it from.
    pParentFrame = frame;
    if (background != nullptr)
        setBackground(background);
    // Cleared after setBackground, which marks the view dirty.
    bDirty = false;
}

CViewContainer::~CViewContainer()
{
    removeAll(true);
}

void CViewContainer::addView(CView* view)
{
    // A view already in the container is not added twice. No reference is taken; the caller's
    // reference passes to the container.
    if (view == nullptr || isChild(view))
        return;
    views.push_back(view);
    view->attached(this);
}

void CViewContainer::addView(CView* view, CRect& area, bool mouseEnabled)
{
    if (view == nullptr)
        return;
    // The area and mouse flag are set even when the view is already a child and the addView below
    // ignores it.
    view->setMouseableArea(area);
    view->setMouseEnabled(mouseEnabled);
    addView(view);
}

void CViewContainer::removeView(CView* view, const bool& withForget)
{
    auto it = std::find(views.begin(), views.end(), view);
    if (it == views.end())
        return;
    // The child is taken out of the list before removed runs, so it is no longer found while it is
    // notified.
    views.erase(it);
    view->removed(this);
    // Without withForget, the caller keeps the reference.
    if (withForget)
        view->forget();
}

void CViewContainer::removeAll(const bool& withForget)
{
    while (!views.empty()) {
        CView* view = views.back();
        // Children are removed from the last added to the first.
        views.pop_back();
        view->removed(this);
        if (withForget)
            view->forget();
    }
}

bool CViewContainer::isChild(CView* view) const
{
    return std::find(views.begin(), views.end(), view) != views.end();
}

long CViewContainer::getNbViews() const
{
    return static_cast<long>(views.size());
}

CView* CViewContainer::getView(long index) const
{
    // An out-of-range index gives null.
    return index >= 0 && index < getNbViews() ? views[static_cast<size_t>(index)] : nullptr;
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep) const
{
    // Searches from the topmost child using the view rectangle, not the mouseable area;
    // mouse-disabled views count too.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        CView* view = *it;
        if (!view->getViewSize().pointInside(where))
            continue;
        if (deep) {
            if (auto* container = dynamic_cast<CViewContainer*>(view)) {
                CPoint local(where);
                local.offset(-container->getViewSize().left, -container->getViewSize().top);
                // If no child of a nested container contains the point, the container itself is
                // returned.
                if (CView* inner = container->getViewAt(local, true))
                    return inner;
            }
        }
        return view;
    }
    return nullptr;
}

void CViewContainer::setBackgroundColor(const CColor color)
{
    backgroundColor = color;
    hasBackgroundColor = true;
    setDirty();
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& rect)
{
    if (pBackground != nullptr) {
        CPoint offset(rect.left + backgroundOffset.h, rect.top + backgroundOffset.v);
        if (bTransparencyEnabled)
            pBackground->drawTransparent(context, rect, offset);
        else
            pBackground->draw(context, rect, offset);
    } else if (hasBackgroundColor && !bTransparencyEnabled) {
        // A colour is filled only when there is no picture and transparency is off; otherwise
        // nothing is drawn under the children.
        context->setFillColor(backgroundColor);
        context->fillRect(rect);
    }
}

void CViewContainer::enterContext(CDrawContext* context, CPoint& saved) const
{
    saved = context->offset;
    // Children draw relative to the context offset, so adding this container's corner places them;
    // nested containers add their corners in turn.
    context->offset.offset(size.left, size.top);
}

void CViewContainer::leaveContext(CDrawContext* context, const CPoint& saved) const
{
    context->offset = saved;
}

void CViewContainer::drawChildren(CDrawContext* context, const CRect& updateRect)
{
    // updateRect is in this container's coordinates.
    CRect oldClip;
    context->getClipRect(oldClip);
    // The drawn area is the container's own bounds, limited to the update rectangle and the
    // current clip; nothing is drawn when that area is empty.
    CRect area(0, 0, size.width(), size.height());
    area.bound(updateRect);
    area.bound(oldClip);
    if (area.isEmpty())
        return;
    context->setClipRect(area);
    drawBackgroundRect(context, area);
    // A copy: a view's drawing must not change what is drawn in this pass.
    const std::vector<CView*> list(views);
    for (CView* view : list) {
        CRect viewArea(view->getViewSize());
        // Each child is clipped to where its rectangle meets that area and is drawn only there.
        viewArea.bound(area);
        if (viewArea.isEmpty())
            continue;
        context->setClipRect(viewArea);
        view->drawRect(context, viewArea);
    }
    // Restores the clip the caller had.
    context->setClipRect(oldClip);
}

void CViewContainer::draw(CDrawContext* context)
{
    if (context == nullptr)
        return;
    CPoint saved;
    CRect oldClip;
    context->getClipRect(oldClip);
    // The clip is converted to local coordinates below. Example: a container at (100, 50) with a
    // clip of (120, 60, 200, 90) gives a local update rectangle of (20, 10, 100, 40).
    oldClip.bound(size);
    enterContext(context, saved);
    CRect local(oldClip);
    local.offset(-size.left, -size.top);
    drawChildren(context, local);
    leaveContext(context, saved);
    context->setClipRect(oldClip);
    bDirty = false;
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect)
{
    if (context == nullptr)
        return;
    CPoint saved;
    CRect oldClip;
    context->getClipRect(oldClip);
    enterContext(context, saved);
    CRect local(updateRect);
    local.offset(-size.left, -size.top);
    drawChildren(context, local);
    leaveContext(context, saved);
    context->setClipRect(oldClip);
    bDirty = false;
}

void CViewContainer::mouse(CDrawContext* context, CPoint& where, long buttons)
{
    if (!bMouseEnabled || context == nullptr)
        return;
    // A value of -1 means the buttons are read from the context, once, for all children.
    if (buttons == -1)
        buttons = context->getMouseButtons();
    CPoint local(where);
    local.offset(-size.left, -size.top);
    const std::vector<CView*> list(views);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CView* view = *it;
        // Only the topmost enabled child whose hitTest accepts the local point gets the press; the
        // return after it ends the search.
        if (!view->getMouseEnabled() || !view->hitTest(local, buttons))
            continue;
        CPoint saved;
        enterContext(context, saved);
        // The view lives while it handles the press, whatever it does to its parent.
        view->remember();
        view->mouse(context, local, buttons);
        view->forget();
        leaveContext(context, saved);
        return;
    }
}

bool CViewContainer::onWheel(CDrawContext* context, const CPoint& where, float distance)
{
    if (!bMouseEnabled)
        return false;
    CPoint local(where);
    local.offset(-size.left, -size.top);
    const std::vector<CView*> list(views);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CView* view = *it;
        if (!view->getMouseEnabled() || !view->hitTest(local, -1))
            continue;
        CPoint saved;
        // Without a context, the wheel still reaches the child, with no offset change.
        if (context != nullptr)
            enterContext(context, saved);
        view->remember();
        const bool taken = view->onWheel(context, local, distance);
        view->forget();
        if (context != nullptr)
            leaveContext(context, saved);
        return taken;
    }
    return false;
}

long CViewContainer::onKeyDown(VstKeyCode& keyCode)
{
    const std::vector<CView*> list(views);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // A key goes to each child from the last until one returns something other than -1; no hit
        // test or focus check applies.
        const long result = (*it)->onKeyDown(keyCode);
        if (result != -1)
            return result;
    }
    return -1;
}

long CViewContainer::onKeyUp(VstKeyCode& keyCode)
{
    const std::vector<CView*> list(views);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const long result = (*it)->onKeyUp(keyCode);
        if (result != -1)
            return result;
    }
    return -1;
}

long CViewContainer::notify(CView* sender, const char* message)
{
    // Answers kMsgCheckIfViewContainer so that a sender can tell a container apart from a plain
    // view; other messages get kMessageUnknown.
    if (message != nullptr && std::strcmp(message, kMsgCheckIfViewContainer) == 0)
        return kMessageNotified;
    return CView::notify(sender, message);
}

bool CViewContainer::isDirty() const
{
    if (bDirty)
        return true;
    // A child container's isDirty looks into its own children, so any dirty view below makes this
    // true.
    for (CView* view : views)
        if (view->isDirty())
            return true;
    return false;
}

void CViewContainer::setDirty(bool val)
{
    // Only this container's flag changes; the children keep theirs.
    bDirty = val;
}

void CViewContainer::collectDirtyRects(std::vector<CRect>& rects) const
{
    // A dirty container gives one rectangle covering all of it. Otherwise, each dirty plain view
    // gives its own rectangle, found through nested containers.
    if (bDirty) {
        rects.push_back(getFrameRect());
        return;
    }
    for (CView* view : views) {
        if (auto* container = dynamic_cast<const CViewContainer*>(view))
            container->collectDirtyRects(rects);
        else if (view->isDirty())
            rects.push_back(view->getFrameRect());
    }
}

bool CViewContainer::attached(CView* parent)
{
    CView::attached(parent);
    for (CView* view : views) {
        // Each child gets the new frame, and attached on a child container carries it further
        // down.
        view->pParentFrame = pParentFrame;
        view->attached(this);
    }
    return true;
}

bool CViewContainer::removed(CView* parent)
{
    // Children are removed first, while they still know the frame, so the frame is told of each
    // one.
    for (CView* view : views)
        view->removed(this);
    // The children stay in the container, without a frame until it is added again.
    for (CView* view : views)
        view->pParentView = this;
    return CView::removed(parent);
}

void CViewContainer::setViewSize(const CRect& rect, bool invalid)
{
    CView::setViewSize(rect, invalid);
}

bool CViewContainer::isTypeOf(const char* name) const
{
    // Also matches "CView" through the base class.
    return (name != nullptr && std::strcmp(name, "CViewContainer") == 0) || CView::isTypeOf(name);
}
