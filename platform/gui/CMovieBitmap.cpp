/*
 * Draws one frame of a vertical strip picture chosen by the control's value; the frame count comes
 * from the picture's height over the view's height, or is given to the second constructor.
 */
#include "CMovieBitmap.h"

#include <cstring>

#include "CBitmap.h"
#include "CDrawContext.h"

CMovieBitmap::CMovieBitmap(const CRect& size, CControlListener* listener, long tag,
                           CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
    heightOfOneImage = size.height();
    // Truncated: a 310-pixel picture over a 30-pixel view gives 10 frames; no picture or a zero
    // view height gives 0.
    subPixmaps = background != nullptr && heightOfOneImage > 0
                   ? static_cast<long>(background->getHeight() / heightOfOneImage)
                   : 0;
}

CMovieBitmap::CMovieBitmap(const CRect& size, CControlListener* listener, long tag,
                           long subPixmaps, CCoord heightOfOneImage, CBitmap* background,
                           const CPoint& offset)
    : CControl(size, listener, tag, background)
    , offset(offset)
    , subPixmaps(subPixmaps)
    , heightOfOneImage(heightOfOneImage)
{
}

CMovieBitmap::~CMovieBitmap() {}

void CMovieBitmap::draw(CDrawContext* context)
{
    CPoint where(offset);
    bounceValue();
    if (value > 1.0f)
        value = 1.0f;
    // Rounds to the nearest frame: with 5 frames, value 0.6 gives 0.6 x 4 + 0.5 = 2.9, so frame 2.
    // Zero or negative values, or a single frame, stay at frame 0.
    if (value > 0.0f && subPixmaps > 1)
        where.v += heightOfOneImage * static_cast<CCoord>(value * (subPixmaps - 1) + 0.5f);
    if (pBackground != nullptr && context != nullptr) {
        if (bTransparencyEnabled)
            pBackground->drawTransparent(context, size, where);
        else
            pBackground->draw(context, size, where);
    }
    setDirty(false);
}

bool CMovieBitmap::isTypeOf(const char* name) const
{
    return (name != nullptr && std::strcmp(name, "CMovieBitmap") == 0) || CControl::isTypeOf(name);
}
