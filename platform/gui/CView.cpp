#include "CView.h"

#include <cstring>

CView::CView(const CRect& size)
    : size(size)
    , mouseableArea(size)
    , pBackground(nullptr)
    , bDirty(false)
    , bMouseEnabled(true)
    , bTransparencyEnabled(false)
    , bWantsFocus(false)
{
}

CView::~CView() {}

void CView::setDirty(bool val)
{
    bDirty = val;
}

bool CView::isDirty() const
{
    return bDirty;
}

void CView::setMouseEnabled(bool enable)
{
    bMouseEnabled = enable;
}

bool CView::getMouseEnabled() const
{
    return bMouseEnabled;
}

void CView::setTransparency(bool val)
{
    bTransparencyEnabled = val;
}

bool CView::getTransparency() const
{
    return bTransparencyEnabled;
}

void CView::setViewSize(const CRect& rect)
{
    size = rect;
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

bool CView::isTypeOf(const char* name) const
{
    return name != nullptr && std::strcmp(name, "CView") == 0;
}
