#pragma once
#include "CColor.h"
#include "CControl.h"
#include "CFont.h"

// Shows a control's value as text. A string-convert function, when set, turns the value into
// that text; it is given a buffer of kStringSize bytes. Without a background picture and with
// transparency off, the rectangle is filled with the back colour and framed with the frame
// colour; with transparency on only the text is drawn.
class CParamDisplay : public CControl {
public:
    typedef void (*StringConvert)(float value, char* string);
    typedef void (*StringConvert2)(float value, char* string, void* userData);

    static constexpr int kStringSize = 256;

    CParamDisplay(const CRect& size, CBitmap* background = nullptr, long style = 0);
    ~CParamDisplay() override;

    virtual void setStringConvert(StringConvert convert);
    virtual void setStringConvert(StringConvert2 convert, void* userData);
    StringConvert getStringConvert() const;

    virtual void setFont(CFont fontID);
    CFont getFont() const { return fontID; }
    virtual void setFontColor(CColor color);
    CColor getFontColor() const { return fontColor; }
    virtual void setBackColor(CColor color);
    CColor getBackColor() const { return backColor; }
    virtual void setFrameColor(CColor color);
    CColor getFrameColor() const { return frameColor; }
    virtual void setShadowColor(CColor color);
    CColor getShadowColor() const { return shadowColor; }
    virtual void setHoriAlign(CHoriTxtAlign align);
    CHoriTxtAlign getHoriAlign() const { return horiTxtAlign; }
    virtual void setTxtFace(long face);
    long getTxtFace() const { return txtFace; }
    virtual void setTextTransparency(bool val) { bTextTransparencyEnabled = val; }
    bool getTextTransparency() const { return bTextTransparencyEnabled; }

    virtual void setStyle(long val);
    long getStyle() const;

    // The value's text, by the string-convert function or as "%2.2f".
    virtual void valueToText(float val, char* string) const;
    void draw(CDrawContext* context) override;

    bool isTypeOf(const char* name) const override;

protected:
    // Background (newBack, else the picture, else back and frame colours) and the text.
    virtual void drawText(CDrawContext* context, const char* string, CBitmap* newBack = nullptr);

    StringConvert stringConvert;
    StringConvert2 stringConvert2 = nullptr;
    void* userData = nullptr;
    long style;
    CFont fontID = kSystemFont;
    long txtFace = kNormalFace;
    CHoriTxtAlign horiTxtAlign = kCenterText;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CColor frameColor = kBlackCColor;
    CColor shadowColor = kRedCColor;
    bool bTextTransparencyEnabled = true;
};
