/*
 * A text edit that, when a press starts editing, first names itself to its listener as the current
 * text box, then begins the edit and takes the keyboard focus.
 */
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
    // A press that does not start editing leaves the listener untold and the focus where it was.
    if (!pressStartsEditing(context, where, buttons))
        return;
#if ZK_EDITOR_DAE
    // In the DAE build the hook runs only when the listener is a CZktovrinControlListener.
    if (auto* hook = dynamic_cast<CZktovrinControlListener*>(listener))
        hook->SetTextBoxAsCurrentControl(this);
#else
    if (listener != nullptr)
        listener->SetTextBoxAsCurrentControl(this);
#endif
    beginEdit();
    takeFocus(context);
}
