#pragma once
#include "CTextEdit.h"

// The value box under a knob: the kit's text edit that, before it takes the keyboard focus,
// tells its listener (the value-box focus hook), so that the editor can keep the engine from
// starting an auto-listen while the user types.
class CZkTextEdit : public CTextEdit {
public:
    CZkTextEdit(const CRect& size, CControlListener* listener, long tag, const char* text,
                CBitmap* background, long style);
    ~CZkTextEdit() override;

    void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
};
