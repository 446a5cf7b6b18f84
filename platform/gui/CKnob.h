#pragma once
#include "CColor.h"
#include "CControl.h"

// A rotary knob: 0 at the lower left, 1 at the lower right, turning clockwise through the top,
// with a gap of a quarter turn at the bottom. It drags circularly (the value follows the
// pointer's angle) or linearly (up and right increase it, 200 pixels for the whole range), by
// the frame's knob mode; option inverts the mode for one press, shift makes a linear drag finer
// by the zoom factor, a command-click puts the default value back.
class CKnob : public CControl {
public:
    CKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
          CBitmap* handle, const CPoint& offset = CPoint(0, 0));
    ~CKnob() override;

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
    bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;
    long onKeyDown(VstKeyCode& keyCode) override;
    bool isDirty() const override;
    void setMin(float val) override;
    void setMax(float val) override;

    virtual void drawHandle(CDrawContext* context);
    // Where the value's pointer ends (view coordinates, from its top-left corner).
    virtual void valueToPoint(CPoint& point) const;
    // The value for a point (view coordinates, from its top-left corner).
    virtual float valueFromPoint(CPoint& point) const;

    virtual void setStartAngle(float val);
    virtual float getStartAngle() const { return startAngle; }
    virtual void setRangeAngle(float val);
    virtual float getRangeAngle() const { return rangeAngle; }
    virtual void setInsetValue(long val) { inset = val; }
    virtual void setColorHandle(const CColor color) { colorHandle = color; setDirty(); }
    virtual void setColorShadowHandle(const CColor color) { colorShadowHandle = color; setDirty(); }
    virtual void setHandleBitmap(CBitmap* bitmap);
    virtual void setZoomFactor(float val) { zoomFactor = val; }
    virtual float getZoomFactor() const { return zoomFactor; }

    bool isTypeOf(const char* name) const override;

protected:
    void compute();

    CPoint offset;
    CBitmap* pHandle;
    CColor colorHandle = kWhiteCColor;
    CColor colorShadowHandle = kGreyCColor;
    long inset = 3;
    float radius;
    float startAngle;
    float rangeAngle;
    float halfAngle;
    float aCoef;
    float bCoef;
    float zoomFactor = 1.5f;
    CPoint lastDrawnPoint;
};
