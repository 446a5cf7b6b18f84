/*
 * Implements the view tree on QuickDraw rectangles. Draw clips the asked area to the view's own
 * bounds, draws its contents, then recurses into each subview it meets, translated into that
 * subview's coordinates. Click tries the subviews from the topmost down before this view takes the
 * press. WritePicture searches depth-first. Subclasses supply their behaviour through the three
 * hooks, which do nothing here.
 */
#include "CPlugInView.h"

#include <algorithm>

namespace {

int16_t Width(const Rect& r)
{
    return static_cast<int16_t>(r.right - r.left);
}

int16_t Height(const Rect& r)
{
    return static_cast<int16_t>(r.bottom - r.top);
}

// A rect is empty when its width or height is zero or negative. This also covers the inverted
// result Intersection gives for rects that don't meet.
bool IsEmpty(const Rect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

Rect Intersection(const Rect& a, const Rect& b)
{
    return Rect{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                std::min(a.right, b.right)};
}

Rect Offset(const Rect& r, int16_t dh, int16_t dv)
{
    return Rect{static_cast<int16_t>(r.top + dv), static_cast<int16_t>(r.left + dh),
                static_cast<int16_t>(r.bottom + dv), static_cast<int16_t>(r.right + dh)};
}

bool Holds(const Rect& r, const Point& p)
{
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

} // namespace

CPlugInView::CPlugInView() = default;

CPlugInView::~CPlugInView() = default;

void CPlugInView::SetRect(const Rect& rect)
{
    fRect = rect;
}

void CPlugInView::SetEnable(bool enable)
{
    fEnabled = enable;
}

CPlugInView* CPlugInView::AddSubView(CPlugInView* view)
{
    if (view != nullptr)
        fSubViews.emplace_back(view);
    return view;
}

CPlugInView* CPlugInView::GetSubView(int32_t position) const
{
    if (position < 0 || position >= GetNumSubViews())
        return nullptr;
    return fSubViews[static_cast<std::size_t>(position)].get();
}

void CPlugInView::Draw(const Rect* area)
{
    if (!fEnabled)
        return;
    // The bounds are in the view's own coordinates. A view at top 10, left 20, bottom 110, right
    // 220 has bounds (0, 0, 100, 200).
    const Rect bounds{0, 0, Height(fRect), Width(fRect)};
    Rect part = area != nullptr ? Intersection(*area, bounds) : bounds;
    if (IsEmpty(part))
        return;
    DrawContents(&part);
    for (const auto& sub : fSubViews) {
        // Subview rects are in this view's coordinates. Part (0,0,100,200) and a subview at
        // (10,20,60,120) meet at (10,20,60,120), which becomes (0,0,50,100) in the subview's own
        // coordinates.
        const Rect meets = Intersection(part, sub->GetRect());
        if (IsEmpty(meets))
            continue;
        const Rect local = Offset(meets, static_cast<int16_t>(-sub->GetRect().left),
                                  static_cast<int16_t>(-sub->GetRect().top));
        sub->Draw(&local);
    }
}

bool CPlugInView::Click(const EventRecord& event)
{
    const Rect bounds{0, 0, Height(fRect), Width(fRect)};
    if (!fEnabled || !Holds(bounds, event.where))
        return false;
    // Reverse order gives the last added subview, drawn on top, the press first. Since the point
    // was already checked, a subview declines only when disabled, and the next one below then gets
    // its turn.
    for (auto it = fSubViews.rbegin(); it != fSubViews.rend(); ++it) {
        CPlugInView& sub = **it;
        if (!Holds(sub.GetRect(), event.where))
            continue;
        EventRecord local = event;
        local.where.h = static_cast<int16_t>(event.where.h - sub.GetRect().left);
        local.where.v = static_cast<int16_t>(event.where.v - sub.GetRect().top);
        if (sub.Click(local))
            return true;
    }
    // MouseCommand gets a copy, so the caller's event is unchanged. The press counts as taken even
    // though the base MouseCommand does nothing.
    EventRecord own = event;
    MouseCommand(&own);
    return true;
}

bool CPlugInView::WritePicture(const char* path)
{
    if (!fEnabled)
        return false;
    // The view's own picture is tried first, then each subview in the order added.
    if (WriteContentsPicture(path))
        return true;
    for (const auto& sub : fSubViews)
        if (sub->WritePicture(path))
            return true;
    return false;
}

void CPlugInView::DrawContents(Rect*) {}

bool CPlugInView::WriteContentsPicture(const char*)
{
    return false;
}

void CPlugInView::MouseCommand(EventRecord*) {}
