#pragma once

// Pixel coordinates of the kit.
typedef long CCoord;

// A rectangle in pixels: left and top inside, right and bottom just outside.
struct CRect {
    CRect() : left(0), top(0), right(0), bottom(0) {}
    CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}

    CCoord width() const { return right - left; }
    CCoord height() const { return bottom - top; }

    CRect& offset(CCoord x, CCoord y)
    {
        left += x;
        right += x;
        top += y;
        bottom += y;
        return *this;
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
