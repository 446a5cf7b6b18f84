#pragma once
#include "CParamDisplay.h"

// A fixed text (not a value) drawn like a parameter display.
class CTextLabel : public CParamDisplay {
public:
    CTextLabel(const CRect& size, const char* txt = nullptr, CBitmap* background = nullptr,
               long style = 0);
    ~CTextLabel() override;

    virtual void setText(const char* txt);
    virtual const char* getText() const;

    void draw(CDrawContext* context) override;
    bool isTypeOf(const char* name) const override;

protected:
    char text[kStringSize];
};
