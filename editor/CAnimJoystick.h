#pragma once
#include "CControl.h"
#include "EditorBuild.h"

class CAnotherControlListener;

// The two-dimensional control of a shifter: X (frequency) picks the column of a grid of frames
// of the view's size, Y (gain) the row, Y = 1 the top row. X changes reach the listener from the
// joystick with its tag, Y changes from a hidden proxy control with the Y tag; every edit
// touches both tags.
//
// Mouse: the press and the drag set both axes from the pointer; shift only Y, shift with
// option only X; option-click puts both defaults back (Y first). Wheel: Y by the wheel step (a
// tenth with command), X with shift. Arrow keys (the joystick takes the focus when used) move X
// only, a tenth with shift.
class CAnimJoystick : public CControl {
public:
    CAnimJoystick(const CRect& size, CControlListener* listener, long tag, long tagY, CBitmap* background,
                  CPoint& offset);
#if !ZK_EDITOR_DAE
    // Frames across and down (h, v) and the size of one frame (h = width, v = height) given.
    CAnimJoystick(const CRect& size, CControlListener* listener, long tag, long tagY, CPoint& subPixmaps,
                  CPoint& frameSize, CBitmap* background, CPoint& offset);
#endif
    ~CAnimJoystick() override;

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
    long onKeyDown(VstKeyCode& keyCode) override;
    bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;
    bool isDirty() const override;
    bool isTypeOf(const char* name) const override;
    // Both tags, X first; beginEdit also takes the focus.
    void beginEdit() override;
    void endEdit() override;

    // Where the values put the pointer (the view's coordinates in its parent).
    virtual void valuesToPoint(CPoint& point) const;
    // The axis values for a point (parent's coordinates), each clamped to 0..1.
    virtual void valueFromPoint(CPoint& point, float& x) const;
    virtual void yValueFromPoint(CPoint& point, float& y) const;
    virtual void setYValue(float val);
    virtual float getYValue() const;
    virtual void setDefaultYValue(float val);
    virtual float getDefaultYValue() const;

    long getTagY() const { return tagY; }
    CAnotherControlListener* getProxy() const { return proxy; }
    long getColumns() const { return columns; }
    long getRows() const { return rows; }
    void setInverse(bool val) { inverse = val; setDirty(); }
    // The top-left corner of the frame last drawn, in the picture.
    const CPoint& getDrawnOffset() const { return drawnOffset; }

protected:
    CAnotherControlListener* proxy;
    CPoint offset;
    long columns;
    long rows;
    long frameWidth;
    long frameHeight;
    bool inverse;
    CPoint lastDrawnPoint;
    CPoint drawnOffset;
    long tagY;
    float yValue;
};
