#pragma once
#include "CColor.h"
#include "CTextLabel.h"

// The on/off button of an EQ section (and of the Mono-Maker and Stereo-Width): a text that a
// left click toggles between 0 and 1, drawn in the on colour while the value is not 0 and in
// the off colour while it is. The off colour follows the on colour at half brightness until
// it is set on its own. The button's style (0: report after the idle pass, 1: before it) is
// its own, apart from the label's display style.
class CTextButton : public CTextLabel {
public:
    CTextButton(const CRect& size, CControlListener* listener, int tag, const char* text, CColor color,
                CBitmap* background, long style);
    ~CTextButton() override;

    virtual void setOnColor(CColor color);
    virtual void setOffColor(CColor color);
    virtual void UseCustomOffColor(bool use);
    virtual long getStyle();

    void setStyle(long val) override;
    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
    bool isTypeOf(const char* name) const override;

    CColor getOnColor() const { return onColor; }
    CColor getOffColor() const { return offColor; }
    bool usesCustomOffColor() const { return useCustomOffColor; }

protected:
    long buttonStyle;
    CColor onColor;
    CColor offColor;
    bool useCustomOffColor;
};
