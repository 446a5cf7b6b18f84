#pragma once
#include "CKnob.h"

// A knob drawn from a strip of frames of the view's height stacked vertically: frame count =
// picture height / view height. The value picks the frame top at floor(value x (frames - 1) x
// frame height) lowered to a frame boundary, so the last frame shows only at the top of the
// range; the inverse flag runs the strip backwards.
class CAnimKnob : public CKnob {
public:
    CAnimKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
              const CPoint& offset = CPoint(0, 0));
    CAnimKnob(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
              CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));
    ~CAnimKnob() override;

    void draw(CDrawContext* context) override;
    bool isDirty() const override;

    void setInverseBitmap(bool val) { bInverseBitmap = val; setDirty(); }
    bool getInverseBitmap() const { return bInverseBitmap; }
    long getNumSubPixmaps() const { return subPixmaps; }
    CCoord getHeightOfOneImage() const { return heightOfOneImage; }

    bool isTypeOf(const char* name) const override;

protected:
    long subPixmaps;
    CCoord heightOfOneImage;
    bool bInverseBitmap = false;
};
