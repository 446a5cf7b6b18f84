/*
 * Holds a pixel rectangle as four edges, with the arithmetic the GUI uses on it: sizing, moving,
 * clamping, merging and hit tests. Each edit changes the rectangle in place and returns it, so
 * calls can be chained.
 */
#pragma once
#include "CPoint.h"

// A rectangle in pixels: left and top inside, right and bottom just outside.
struct CRect {
    constexpr CRect() : left(0), top(0), right(0), bottom(0) {}
    constexpr CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}
    // A rectangle from its top-left corner and its width and height.
    CRect(const CPoint& origin, const CPoint& extent)
        : left(origin.h), top(origin.v), right(origin.h + extent.h), bottom(origin.v + extent.v)
    {
    }

    CCoord width() const { return right - left; }
    CCoord height() const { return bottom - top; }
    CCoord getWidth() const { return right - left; }
    CCoord getHeight() const { return bottom - top; }
    void setWidth(CCoord w) { right = left + w; }
    void setHeight(CCoord h) { bottom = top + h; }
    CPoint getTopLeft() const { return CPoint(left, top); }
    // A zero or negative width or height counts as empty, so (10, 10, 10, 20) is empty.
    bool isEmpty() const { return right <= left || bottom <= top; }

    CRect& offset(CCoord x, CCoord y)
    {
        left += x;
        right += x;
        top += y;
        bottom += y;
        return *this;
    }
    // Moves the rectangle without resizing it: (5, 5, 15, 25) moved to (0, 0) becomes (0, 0, 10,
    // 20).
    CRect& moveTo(CCoord x, CCoord y) { return offset(x - left, y - top); }
    // Positive amounts shrink the rectangle on both sides; negative amounts grow it.
    CRect& inset(CCoord dx, CCoord dy)
    {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
        return *this;
    }
    // Limits this rectangle to r (empty when they do not meet).
    CRect& bound(const CRect& r)
    {
        if (left < r.left) left = r.left;
        if (top < r.top) top = r.top;
        if (right > r.right) right = r.right;
        if (bottom > r.bottom) bottom = r.bottom;
        // When the rectangles do not meet, the clamped edges cross, and these lines collapse the
        // result to zero size. For example, (0, 0, 50, 50) bound to (60, 0, 100, 50) gives (60, 0,
        // 60, 50).
        if (right < left) right = left;
        if (bottom < top) bottom = top;
        return *this;
    }
    // The smallest rectangle holding both (an empty one counts as nothing).
    CRect& unite(const CRect& r)
    {
        if (r.isEmpty()) return *this;
        if (isEmpty()) return *this = r;
        if (r.left < left) left = r.left;
        if (r.top < top) top = r.top;
        if (r.right > right) right = r.right;
        if (r.bottom > bottom) bottom = r.bottom;
        return *this;
    }
    CRect& normalize()
    {
        if (left > right) { CCoord t = left; left = right; right = t; }
        if (top > bottom) { CCoord t = top; top = bottom; bottom = t; }
        return *this;
    }
    bool pointInside(const CPoint& p) const
    {
        // The test is half-open: a point on the right or bottom edge is outside.
        return p.h >= left && p.h < right && p.v >= top && p.v < bottom;
    }
    bool rectOverlap(const CRect& r) const
    {
        // Rectangles that only share an edge, such as (0, 0, 10, 10) and (10, 0, 20, 10), do not
        // overlap.
        return left < r.right && r.left < right && top < r.bottom && r.top < bottom;
    }

    bool operator==(const CRect& other) const
    {
        return left == other.left && top == other.top && right == other.right
            && bottom == other.bottom;
    }
    bool operator!=(const CRect& other) const { return !(*this == other); }

    CCoord left;
    CCoord top;
    CCoord right;
    CCoord bottom;
};

// Defined here because it needs the complete CRect, which CPoint.h only declares.
inline bool CPoint::isInside(const CRect& r) const
{
    return r.pointInside(*this);
}
