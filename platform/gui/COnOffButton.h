#pragma once
#include "CControl.h"

// A two-state switch. The picture holds the off state in its upper half and the on state in
// its lower half: off draws from (0, 0), on (any non-zero value) from (0, height / 2), into the
// view rectangle. A left click toggles the value between 0 and 1 and tells the listener, after
// the idle pass (kPreListenerUpdate, style 0) or before it (kPostListenerUpdate, style 1).
class COnOffButton : public CControl {
public:
    enum { kPreListenerUpdate = 0, kPostListenerUpdate = 1 };

    COnOffButton(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                 long style = kPreListenerUpdate);
    ~COnOffButton() override;

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;

    long getStyle() const { return style; }
    void setStyle(long val) { style = val; }

    bool isTypeOf(const char* name) const override;

protected:
    long style;
};
