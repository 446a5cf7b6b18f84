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
#if defined(ZK_BUILD_VST) && ZK_BUILD_VST
    // A value box is about to take the keyboard focus (the VST builds' third operation).
    virtual void SetTextBoxAsCurrentControl(CControl* control) { (void)control; }
#endif
};
