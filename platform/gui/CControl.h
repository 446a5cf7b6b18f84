#pragma once
#include "CView.h"

class CControlListener;

// A view with a value: range vmin..vmax (0..1 unless set), a default, a parameter tag and a
// listener (not owned) that hears the user's changes.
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
};
