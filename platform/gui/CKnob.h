#pragma once
#include "CColor.h"
#include "CControl.h"

// How a knob takes a press and a drag, as data: the kit's knob and the editors' knob share one
// press and drag loop and differ only in these. A linear drag moves the value by the pointer's
// travel up and to the right; a circular one follows the pointer's angle (a press without the
// left button always turns circularly, for one pass). Once the buttons change during a linear
// drag, the travel is 200 pixels again (times the zoom factor while fineKey is held), without
// a jump.
struct KnobDragRules {
    float range;               // pixels of linear travel for the whole range at the press
    long fineKey;              // held: the linear travel times the zoom factor (also mid-drag)
    long otherModeKey;         // held at the press: the other mode than the knob mode
    bool otherModeShared;      // ... and the knob mode of every knob becomes that mode
    long linearKey;            // held at the press: linear whatever the mode (0: none)
    bool alwaysLinear;         // every press drags linearly; no key changes the mode
    long resetButtons;         // a press with exactly these buttons puts the default value back
    bool sharedModeOutsideFrame;  // a knob in no frame uses the shared knob mode (else circular)
    float zoom;                // the zoom factor each press sets (0: the knob's own stays)
    bool reportEveryChange;    // the listener hears every change of value, not only one that moves
                               // the drawn pointer
};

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

    // The kit knob's rules: 200 pixels, shift finer, option the other mode for one press,
    // command-click resets.
    static const KnobDragRules kKitDragRules;

protected:
    void compute();
    // A press and its drag by the rules (buttons -1: read from the context).
    void dragKnob(CDrawContext* context, CPoint& where, long buttons, const KnobDragRules& rules);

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
    bool linearDrag = false;   // the last press dragged linearly
    bool dragging = false;     // the drag loop runs
};
