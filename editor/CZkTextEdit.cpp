#include "CZkTextEdit.h"

#include "CButtonState.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "CZktovrinControlListener.h"

CZkTextEdit::CZkTextEdit(const CRect& size, CControlListener* listener, long tag, const char* text,
                         CBitmap* background, long style)
    : CTextEdit(size, listener, tag, text, background, style)
{
}

CZkTextEdit::~CZkTextEdit() {}

void CZkTextEdit::mouse(CDrawContext* context, CPoint& where, long buttons)
{
    if (!startPress(context, buttons))
        return;
    if (!(buttons & kLButton))
        return;
    if (pParentFrame != nullptr && pParentFrame->getFocusView() == this) {
        // A click inside the box being typed into places the caret, as a system text field
        // would; nothing else happens.
        if (editing) {
            caret = anchor = caretFromPoint(context, where);
            setDirty();
        }
        return;
    }
    if ((style & kDoubleClickStyle) && !isDoubleClick())
        return;
#if ZK_EDITOR_DAE
    if (auto* hook = dynamic_cast<CZktovrinControlListener*>(listener))
        hook->SetTextBoxAsCurrentControl(this);
#else
    if (listener != nullptr)
        listener->SetTextBoxAsCurrentControl(this);
#endif
    beginEdit();
    takeFocus(context);
}
