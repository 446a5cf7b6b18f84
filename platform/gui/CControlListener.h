#pragma once

class CControl;
class CDrawContext;

// Receives the value changes of the controls it is given to.
class CControlListener {
public:
    virtual ~CControlListener() {}

    virtual void valueChanged(CDrawContext* context, CControl* control) = 0;
    // A click with a modifier key held; non-zero means the listener handled it.
    virtual long controlModifierClicked(CDrawContext* context, CControl* control, long buttons)
    {
        (void)context;
        (void)control;
        (void)buttons;
        return 0;
    }
};
