#pragma once
#include "CParamDisplay.h"

// A value box the user can type into. It holds at most kTextSize - 1 characters; longer texts
// are cut.
class CTextEdit : public CParamDisplay {
public:
    static constexpr int kTextSize = 256;

    CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* txt = nullptr,
              CBitmap* background = nullptr, long style = 0);
    ~CTextEdit() override;

    // A null text empties the box.
    virtual void setText(const char* txt);
    // Copies the text with its terminator into txt, which must hold kTextSize bytes.
    virtual void getText(char* txt) const;

    bool isTypeOf(const char* name) const override;

protected:
    char text[kTextSize];
};
