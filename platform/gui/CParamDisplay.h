#pragma once
#include "CControl.h"

// Shows a control's value as text. A string-convert function, when set, turns the value into
// that text; it is given a buffer of kStringSize bytes.
class CParamDisplay : public CControl {
public:
    typedef void (*StringConvert)(float value, char* string);

    static constexpr int kStringSize = 256;

    CParamDisplay(const CRect& size, CBitmap* background = nullptr, long style = 0);
    ~CParamDisplay() override;

    virtual void setStringConvert(StringConvert convert);
    StringConvert getStringConvert() const;

    virtual void setStyle(long val);
    long getStyle() const;

    bool isTypeOf(const char* name) const override;

protected:
    StringConvert stringConvert;
    long style;
};
