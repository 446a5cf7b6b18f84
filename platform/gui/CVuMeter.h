#pragma once
#include "CControl.h"

class COffscreenContext;

// A level meter in LED steps. The lit picture shows the part up to the value, the off picture
// (when there is one) the rest; vertical (kVertical) grows from the bottom, horizontal
// (kHorizontal) from the left. Falls are slowed: each redraw drops the shown value by at most
// decreaseValue (0.1), so the meter stays dirty until it reaches the value; rises show at once.
// With offscreen drawing on, the meter is drawn in an offscreen of its size and copied.
class CVuMeter : public CControl {
public:
    CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, long nbLed,
             long style = kVertical);
    ~CVuMeter() override;

    void draw(CDrawContext* context) override;
    // Keeps the shown value (the fall-off lives in it).
    void setDirty(bool val = true) override;

    virtual void setDecreaseStepValue(float val) { decreaseValue = val; }
    float getDecreaseStepValue() const { return decreaseValue; }
    virtual void setUseOffscreen(bool val = true);
    bool getUseOffscreen() const { return bUseOffscreen; }
    long getNbLed() const { return nbLed; }
    long getStyle() const { return style; }

    bool isTypeOf(const char* name) const override;

protected:
    CBitmap* onBitmap;
    CBitmap* offBitmap;
    COffscreenContext* pOScreen = nullptr;
    long nbLed;
    long style;
    float decreaseValue = 0.1f;
    bool bUseOffscreen = false;
    CRect rectOn;
    CRect rectOff;
};
