#pragma once
#include "CView.h"

class CControlListener;

// Display and behaviour styles of the kit's controls (bits).
enum {
    kHorizontal = 1 << 0,
    kVertical = 1 << 1,
    kShadowText = 1 << 2,
    kLeft = 1 << 3,
    kRight = 1 << 4,
    kTop = 1 << 5,
    kBottom = 1 << 6,
    k3DIn = 1 << 7,
    k3DOut = 1 << 8,
    kPopupStyle = 1 << 9,
    kCheckStyle = 1 << 10,
    kNoTextStyle = 1 << 11,
    kNoDrawStyle = 1 << 12,
    kDoubleClickStyle = 1 << 13,
    kNoFrame = 1 << 14
};

// A view with a value: range vmin..vmax (0..1 unless set), a default, a parameter tag and a
// listener (not owned) that hears the user's changes. A control is dirty while its value
// differs from the one it last drew (oldValue), or when marked.
class CControl : public CView {
public:
    CControl(const CRect& size, CControlListener* listener = nullptr, long tag = 0,
             CBitmap* background = nullptr);
    ~CControl() override;

    virtual void setValue(float val);
    virtual float getValue() const;

    virtual void setMin(float val);
    virtual float getMin() const;
    virtual void setMax(float val);
    virtual float getMax() const;

    virtual void setOldValue(float val);
    virtual float getOldValue() const;
    virtual void setDefaultValue(float val);
    virtual float getDefaultValue() const;

    virtual void setTag(long val);
    virtual long getTag() const;

    virtual void setListener(CControlListener* l);
    virtual CControlListener* getListener() const;

    // Brings the value back into vmin..vmax.
    virtual void bounceValue();

    virtual void setWheelInc(float val);
    virtual float getWheelInc() const;

    // The start and end of a user's change: the control becomes the frame's focus view and the
    // frame tells the editor (which tells the host).
    virtual void beginEdit();
    virtual void endEdit();
    // Lets the editor work while the control tracks the mouse.
    virtual void doIdleStuff();
    // The opening of a press, the same for every control: false (the press ends here) while the
    // mouse is off or when needed is given and none of those buttons is down; buttons -1 are read
    // from the context (none without one); a press with a modifier key goes to the listener
    // first and ends when the listener takes it (the DAE editors reset the control there).
    bool startPress(CDrawContext* context, long& buttons, long needed = 0);
    // The drag that follows a press, one loop for the knobs and the joystick: between beginEdit
    // and endEdit, each pass reads the buttons and, when the pointer has moved, gives step the
    // pointer (parent's coordinates) and those buttons; then it reads the pointer again and lets
    // the editor work (doIdleStuff). It ends after the first pass without the left button, so a
    // press without it makes one pass. step: void(CPoint& where, long buttons).
    template <typename Step>
    void trackDrag(CDrawContext* context, CPoint& where, Step step)
    {
        trackDrag(context, where, [](void* s, CPoint& at, long held) { (*static_cast<Step*>(s))(at, held); },
                  &step);
    }
    void trackDrag(CDrawContext* context, CPoint& where, void (*step)(void*, CPoint&, long), void* state);
    // A command-click (buttons exactly left and command) puts the default value back inside
    // beginEdit/endEdit, telling the listener when the value changed; true when it did so.
    virtual bool checkDefaultValue(CDrawContext* context, long buttons);
    // True when this click follows the previous one within the double-click time.
    virtual bool isDoubleClick();

    void setBackOffset(const CPoint& offset) { backOffset = offset; }
    const CPoint& getBackOffset() const { return backOffset; }

    // Dirty also while the value differs from the one last drawn.
    void setDirty(bool val = true) override;
    bool isDirty() const override;

    bool isTypeOf(const char* name) const override;

protected:
    CControlListener* listener;
    long tag;
    float oldValue;
    float defaultValue;
    float value;
    float vmin;
    float vmax;
    float wheelInc;
    long lastTicks;
    long delta;   // double-click time, milliseconds
    CPoint backOffset;
};
