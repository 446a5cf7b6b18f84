#pragma once
#include "CCoord.h"

struct CRect;

// A point in pixels: h grows to the right, v downwards.
struct CPoint {
    constexpr CPoint() : h(0), v(0) {}
    constexpr CPoint(CCoord h, CCoord v) : h(h), v(v) {}

    CPoint& offset(CCoord x, CCoord y)
    {
        h += x;
        v += y;
        return *this;
    }
    bool isInside(const CRect& r) const;

    bool operator==(const CPoint& o) const { return h == o.h && v == o.v; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }

    CCoord h;
    CCoord v;
};
