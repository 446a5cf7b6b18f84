/*
 * Draws a knob by choosing one frame of a vertical picture strip from the value. The frame count
 * comes from the picture height unless it is passed in directly. isDirty and isTypeOf defer to
 * CKnob, apart from the class's own name.
 */
#include "CAnimKnob.h"

#include <cstring>

#include "CBitmap.h"
#include "CDrawContext.h"

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                     const CPoint& offset)
    : CKnob(size, listener, tag, background, nullptr, offset)
{
    heightOfOneImage = size.height();
    // A 300-high strip in a 30-high view gives 10 frames; no picture, or a zero frame height,
    // gives none.
    subPixmaps = background != nullptr && heightOfOneImage > 0
                   ? static_cast<long>(background->getHeight() / heightOfOneImage)
                   : 0;
}

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                     CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CKnob(size, listener, tag, background, nullptr, offset)
    , subPixmaps(subPixmaps)
    , heightOfOneImage(heightOfOneImage)
{
}

CAnimKnob::~CAnimKnob() {}

void CAnimKnob::draw(CDrawContext* context)
{
    CPoint where(0, 0);
    // A negative value or a strip with no frames leaves the top frame showing.
    if (value >= 0.0f && subPixmaps > 0) {
        const CCoord last = heightOfOneImage * (subPixmaps - 1);
        const float v = bInverseBitmap ? 1.0f - value : value;
        where.v = static_cast<CCoord>(v * static_cast<float>(last));
        // Down to the top of the frame the position falls in.
        for (CCoord top = 0; top <= last; top += heightOfOneImage) {
            // With 10 frames of 30, last is 270, and value 0.5 gives 135. The first top above 135
            // is 150, so the frame at 120 shows. Only value 1.0 reaches 270.
            if (where.v < top) {
                where.v = top - heightOfOneImage;
                if (where.v < 0)
                    where.v = 0;
                break;
            }
        }
        if (where.v > last)
            where.v = last;
    }
    if (pBackground != nullptr && context != nullptr) {
        if (bTransparencyEnabled)
            pBackground->drawTransparent(context, size, where);
        else
            pBackground->draw(context, size, where);
    }
    // Stores the current value's point in lastDrawnPoint before the dirty flag is cleared.
    valueToPoint(lastDrawnPoint);
    setDirty(false);
}

bool CAnimKnob::isDirty() const
{
    return CKnob::isDirty();
}

bool CAnimKnob::isTypeOf(const char* name) const
{
    return (name != nullptr && std::strcmp(name, "CAnimKnob") == 0) || CKnob::isTypeOf(name);
}
