#pragma once
#include "CControl.h"

// The hidden control that carries a joystick's Y axis: never placed in a frame, it hands the Y
// value to the listener under the Y tag. Its setValue with a context tells the listener every
// time, changed or not.
class CAnotherControlListener : public CControl {
public:
    CAnotherControlListener(const CRect& size, CControlListener* listener, long tag, CBitmap* background);
    ~CAnotherControlListener() override;

    using CControl::setValue;
    virtual void setValue(CDrawContext* context, float val);
    float getValue() const override;
    float getDefaultValue() const override;
    void setDefaultValue(float val) override;

    // Draws nothing.
    void draw(CDrawContext* context) override;
    bool isTypeOf(const char* name) const override;
};
