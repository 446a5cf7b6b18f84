/*
 * Root container that draws its views into an image of its own and hands that image to a platform
 * frame. Invalid areas are stored in invalidRects, or the whole frame is marked through bDirty.
 * update joins those areas with the views' dirty rects, and drawAreas merges them, clears each
 * area to transparent and draws the container over it. Input from the platform comes through the
 * platform entry points, which raise handlingInput so that idle does not take events again while
 * one is being handled. Presses go to the modal view alone while one is set, and keys go to the
 * focus view first.
 */
#include "CFrame.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "CBitmap.h"
#include "CDrawContext.h"
#include "CTextEdit.h"
#include "IPlatformFrame.h"
#include "VSTGUIEditorInterface.h"

namespace {

// Merges overlapping rectangles; many small ones become their bounding box.
void mergeAreas(std::vector<CRect>& areas, const CRect& bounds)
{
    // Each area is clipped to the bounds and dropped if empty. It is then united with any merged
    // area that touches it, including within one pixel, because inset(-1,-1) grows the stored area
    // by one pixel on each side. The scan starts again after every union, since the grown area may
    // now reach others; for example (0,0,10,10) and (5,5,15,15) end as (0,0,15,15).
    std::vector<CRect> merged;
    for (CRect r : areas) {
        r.bound(bounds);
        if (r.isEmpty())
            continue;
        bool grown = true;
        while (grown) {
            grown = false;
            for (size_t i = 0; i < merged.size(); ++i) {
                CRect touch(merged[i]);
                touch.inset(-1, -1);
                if (touch.rectOverlap(r)) {
                    r.unite(merged[i]);
                    // The erase invalidates the loop index, so the scan breaks and restarts.
                    merged.erase(merged.begin() + static_cast<long>(i));
                    grown = true;
                    break;
                }
            }
        }
        merged.push_back(r);
    }
    // More than 32 separate areas are drawn as one bounding box.
    if (merged.size() > 32) {
        CRect all;
        for (const CRect& r : merged)
            all.unite(r);
        merged.assign(1, all);
    }
    areas.swap(merged);
}

}  // namespace

// The frame's own rect always starts at the origin. pParentFrame points to itself so that every
// child reaches the frame the same way. The back buffer exists before the platform frame is
// created, and hostWindowMissing is passed to create.
CFrame::CFrame(const CRect& size, void* systemWindow, VSTGUIEditorInterface* editor)
    : CViewContainer(CRect(0, 0, size.width(), size.height()), nullptr)
    , pEditor(editor)
    , pSystemWindow(systemWindow)
{
    pParentFrame = this;
    makeBackBuffer(size.width(), size.height());
    platform = IPlatformFrame::create(this, systemWindow, hostWindowMissing);
}

CFrame::~CFrame()
{
    // Closing the window drops an edit in progress: nothing is reported from a closing frame.
    CView* focus = pFocusView;
    // The focus is cleared before cancelling, so anything called while cancelling finds no focus
    // view.
    pFocusView = nullptr;
    if (auto* edit = dynamic_cast<CTextEdit*>(focus))
        edit->cancelEditing();
    // The modal view pointer is dropped before the children go, then the platform frame, and the
    // image last.
    pModalView = nullptr;
    removeAll(true);
    delete platform;
    platform = nullptr;
    if (backBuffer != nullptr)
        cairo_surface_destroy(backBuffer);
}

bool CFrame::open(CPoint*)
{
    // Opening only reports whether a platform frame was created; close does nothing.
    return isOpen();
}

bool CFrame::close()
{
    return true;
}

void CFrame::makeBackBuffer(CCoord width, CCoord height)
{
    // Each side is at least one pixel.
    const int w = static_cast<int>(std::max<CCoord>(width, 1));
    const int h = static_cast<int>(std::max<CCoord>(height, 1));
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // The old image is copied with SOURCE, so its pixels, transparency included, replace the new
    // ones rather than blend. Any part outside the old size keeps the new surface's cleared
    // content, and a smaller new image simply cuts the copy.
    if (backBuffer != nullptr) {
        cairo_t* cr = cairo_create(image);
        cairo_set_source_surface(cr, backBuffer, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(backBuffer);
    }
    backBuffer = image;
}

void CFrame::presentArea(const CRect& area)
{
    if (platform != nullptr) {
        CRect r(area);
        // The area is clipped to the frame's size; nothing is shown when it is empty or there is
        // no platform frame.
        r.bound(CRect(0, 0, size.width(), size.height()));
        if (!r.isEmpty())
            platform->present(r);
    }
}

void CFrame::drawAreas(std::vector<CRect>& areas, CDrawContext* context)
{
    // The areas are merged in place, so the caller's vector changes.
    mergeAreas(areas, CRect(0, 0, size.width(), size.height()));
    if (areas.empty())
        return;
    CDrawContext* ctx = context;
    // Without a context, a temporary one is made over the frame and released after the loop.
    if (ctx == nullptr)
        ctx = new CDrawContext(this, nullptr, pSystemWindow);
    for (const CRect& r : areas) {
        ctx->setClipRect(r);
        // What lies under the background is nothing (transparent), never old pixels.
        cairo_t* cr = ctx->getCairo();
        // save and restore keep the CLEAR operator local to this fill. The rectangle is moved by
        // the context's offset because cairo works in the context's own coordinates.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, r.left + ctx->offset.h, r.top + ctx->offset.v, r.width(), r.height());
        cairo_fill(cr);
        cairo_restore(cr);
        CRect cleared(r);
        cleared.offset(ctx->offset.h, ctx->offset.v);
        // The cleared area is reported as damage even where no view draws over it.
        ctx->addDamage(cleared);
        CViewContainer::drawRect(ctx, r);
    }
    ctx->resetClipRect();
    if (ctx != context)
        ctx->forget();   // shows what it drew
    // This is reached only when at least one area is left after merging.
    firstDrawDone = true;
}

void CFrame::draw(CDrawContext* context)
{
    std::vector<CRect> all{CRect(0, 0, size.width(), size.height())};
    // The whole frame is drawn, so waiting areas and the dirty mark are dropped.
    invalidRects.clear();
    bDirty = false;
    drawAreas(all, context);
}

void CFrame::draw(CView* view)
{
    if (view == nullptr || view == this) {
        draw(static_cast<CDrawContext*>(nullptr));
        return;
    }
    // A view in another frame is ignored. Otherwise only its frame rect is redrawn, with
    // everything under and over it, and waiting areas stay for the next update.
    if (view->getFrame() != this)
        return;
    std::vector<CRect> area{view->getFrameRect()};
    drawAreas(area, nullptr);
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect)
{
    std::vector<CRect> area{updateRect};
    drawAreas(area, context);
}

void CFrame::update(CDrawContext* context)
{
    std::vector<CRect> areas;
    // Until the first draw, or after setDirty or setSize, the whole frame is drawn. Otherwise only
    // the views' dirty rects are drawn.
    if (bDirty || !firstDrawDone)
        areas.push_back(CRect(0, 0, size.width(), size.height()));
    else
        collectDirtyRects(areas);
    areas.insert(areas.end(), invalidRects.begin(), invalidRects.end());
    // Both are cleared before drawing, so any invalidation made while drawing waits for the next
    // update.
    invalidRects.clear();
    bDirty = false;
    drawAreas(areas, context);
}

void CFrame::idle()
{
    // When idle is reached while input is being handled, for example from inside a press, no
    // events are taken, but drawing still happens. The counter is also raised around
    // processEvents, so a nested idle skips it.
    if (platform != nullptr && handlingInput == 0) {
        ++handlingInput;
        platform->processEvents();
        --handlingInput;
    }
    update(nullptr);
}

void CFrame::invalidate(const CRect& rect)
{
    if (rect.isEmpty())
        return;
    // Views are removed from destructors, which must not throw: without room for one more
    // area, the whole frame is drawn again instead.
    try {
        invalidRects.push_back(rect);
    } catch (const std::bad_alloc&) {
        bDirty = true;
    }
}

CDrawContext* CFrame::createDrawContext()
{
    return new CDrawContext(this, nullptr, pSystemWindow);
}

bool CFrame::isDirty() const
{
    // Dirty when areas are waiting or the container reports a dirty child.
    return !invalidRects.empty() || CViewContainer::isDirty();
}

void CFrame::setDirty(bool val)
{
    // This only sets the whole-frame mark; children are not touched.
    bDirty = val;
}

void CFrame::mouse(CDrawContext* context, CPoint& where, long buttons)
{
    if (context == nullptr)
        return;
    // A value of -1 means the buttons are read from the context.
    if (buttons == -1)
        buttons = context->getMouseButtons();
    // The click point is compared in frame coordinates with the focus view's frame rect.
    if (pFocusView != nullptr && !pFocusView->getFrameRect().pointInside(where))
        setFocusView(nullptr);
    if (pModalView != nullptr) {
        CPoint local(where);
        pModalView->frameToLocal(local);
        // The press goes to the modal view only when it is enabled and hit; otherwise it is
        // dropped. Views outside the modal view never get it.
        if (pModalView->getMouseEnabled() && pModalView->hitTest(local, buttons)) {
            CView* modal = pModalView;
            // The modal view is held for the call, so it outlives a removal made while it handles
            // the press.
            modal->remember();
            modal->mouse(context, local, buttons);
            modal->forget();
        }
        return;
    }
    CViewContainer::mouse(context, where, buttons);
}

bool CFrame::onWheel(CDrawContext* context, const CPoint& where, float distance)
{
    if (pModalView != nullptr) {
        CPoint local(where);
        pModalView->frameToLocal(local);
        // While a modal view is set, a wheel turn that misses it reports as not handled.
        if (pModalView->hitTest(local, -1))
            return pModalView->onWheel(context, local, distance);
        return false;
    }
    return CViewContainer::onWheel(context, where, distance);
}

long CFrame::onKeyDown(VstKeyCode& keyCode)
{
    long result = -1;
    if (pFocusView != nullptr)
        result = pFocusView->onKeyDown(keyCode);
    // A result of -1 means not handled; the key then goes to the modal view, and -1 returns when
    // neither takes it.
    if (result == -1 && pModalView != nullptr)
        result = pModalView->onKeyDown(keyCode);
    return result;
}

long CFrame::onKeyUp(VstKeyCode& keyCode)
{
    long result = -1;
    if (pFocusView != nullptr)
        result = pFocusView->onKeyUp(keyCode);
    if (result == -1 && pModalView != nullptr)
        result = pModalView->onKeyUp(keyCode);
    return result;
}

bool CFrame::setModalView(CView* view)
{
    // Null always clears the modal view, and setting the same view again succeeds.
    if (view != nullptr && pModalView != nullptr && view != pModalView)
        return false;
    pModalView = view;
    return true;
}

void CFrame::setFocusView(CView* view)
{
    if (view == pFocusView)
        return;
    CView* old = pFocusView;
    pFocusView = view;
    // The new focus is marked for redraw before the old view loses focus. When the old view's
    // looseFocus runs, getFocusView already returns the new view.
    if (pFocusView != nullptr && pFocusView->wantsFocus())
        pFocusView->setDirty();
    if (old != nullptr) {
        if (old->wantsFocus())
            old->setDirty();
        old->looseFocus();
    }
}

void CFrame::viewRemoved(CView* view)
{
    // The pointers are cleared before looseFocus, so the leaving view is no longer the focus when
    // it is told. Its area is drawn again at the next update.
    if (view == pModalView)
        pModalView = nullptr;
    if (view == pFocusView) {
        pFocusView = nullptr;
        view->looseFocus();
    }
    invalidate(view->getFrameRect());
}

void CFrame::beginEdit(long index)
{
    // The index is narrowed to int32_t, and nothing happens without an editor.
    if (pEditor != nullptr)
        pEditor->beginEdit(static_cast<int32_t>(index));
}

void CFrame::endEdit(long index)
{
    if (pEditor != nullptr)
        pEditor->endEdit(static_cast<int32_t>(index));
}

void CFrame::doIdleStuff()
{
    if (pEditor != nullptr)
        pEditor->doIdleStuff();
}

long CFrame::getKnobMode() const
{
    // The mode is read through the interface's static getter, with or without an editor.
    return VSTGUIEditorInterface::getKnobMode();
}

void CFrame::setKnobMode(long mode)
{
    if (pEditor != nullptr)
        pEditor->setKnobMode(static_cast<int32_t>(mode));
    else
        VSTGUIEditorInterface().setKnobMode(static_cast<int32_t>(mode));
}

bool CFrame::setSize(CCoord width, CCoord height)
{
    // A non-positive or unchanged size is refused with nothing changed.
    if (width <= 0 || height <= 0 || (width == size.width() && height == size.height()))
        return false;
    if (pEditor != nullptr)
        pEditor->sizeWindow(static_cast<int32_t>(width), static_cast<int32_t>(height));
    // left and top are kept, and only the far edges move.
    size.right = size.left + width;
    size.bottom = size.top + height;
    mouseableArea = size;
    // The image is remade with its old contents kept, and the whole frame is redrawn at the next
    // update.
    makeBackBuffer(width, height);
    if (platform != nullptr)
        platform->resize(width, height);
    bDirty = true;
    return true;
}

void CFrame::repaintHostWindow()
{
    if (platform != nullptr)
        platform->repaintHost();
}

bool CFrame::getSize(CRect* rect) const
{
    if (rect == nullptr)
        return false;
    *rect = size;
    return true;
}

bool CFrame::getSize(CRect& rect) const
{
    rect = size;
    return true;
}

unsigned long CFrame::getTicks() const
{
    // Without a platform frame, ticks and buttons read 0 and the location is left as it was.
    return platform != nullptr ? platform->getTicks() : 0;
}

long CFrame::getCurrentMouseButtons() const
{
    return platform != nullptr ? platform->getMouseButtons() : 0;
}

void CFrame::getCurrentMouseLocation(CPoint& where) const
{
    if (platform != nullptr)
        where = platform->getMouseLocation();
}

void CFrame::platformMouseDown(const CPoint& where, long buttons)
{
    // The frame is held for the press, so a removal during the press cannot free it.
    ++handlingInput;
    remember();
    CDrawContext* context = createDrawContext();
    CPoint p(where);
    // The drag bracket lets the platform play pointer steps while the press is handled, through
    // getMouseButtons.
    if (platform != nullptr)
        platform->beginPointerDrag();
    mouse(context, p, buttons);
    if (platform != nullptr)
        platform->endPointerDrag();
    context->forget();
    --handlingInput;
    forget();
}

void CFrame::platformWheel(const CPoint& where, float distance)
{
    ++handlingInput;
    CDrawContext* context = createDrawContext();
    onWheel(context, where, distance);
    context->forget();
    --handlingInput;
}

long CFrame::platformKeyDown(VstKeyCode& keyCode)
{
    ++handlingInput;
    const long result = onKeyDown(keyCode);
    --handlingInput;
    return result;
}

long CFrame::platformKeyUp(VstKeyCode& keyCode)
{
    ++handlingInput;
    const long result = onKeyUp(keyCode);
    --handlingInput;
    return result;
}

bool CFrame::isTypeOf(const char* name) const
{
    // The frame matches "CFrame" and every name its container matches.
    return (name != nullptr && std::strcmp(name, "CFrame") == 0) || CViewContainer::isTypeOf(name);
}
