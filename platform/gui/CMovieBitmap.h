#pragma once
#include "CControl.h"

// A picture of frames of the view's height stacked vertically; the value (clamped to 0..1)
// picks frame int(value x (frames - 1) + 0.5). It takes no mouse input.
class CMovieBitmap : public CControl {
public:
    CMovieBitmap(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                 const CPoint& offset = CPoint(0, 0));
    CMovieBitmap(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                 CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));
    ~CMovieBitmap() override;

    void draw(CDrawContext* context) override;
    long getNumSubPixmaps() const { return subPixmaps; }

    bool isTypeOf(const char* name) const override;

protected:
    CPoint offset;
    long subPixmaps;
    CCoord heightOfOneImage;
};
