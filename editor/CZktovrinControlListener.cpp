/*
 * Two listener calls are routed from a control to the CZktovrinEditor that owns it, found through
 * the control's getEditor. A control with no such editor is ignored for the text-box hook, and its
 * modifier click is reported to this listener itself.
 */
#include "CZktovrinControlListener.h"

#include "CButtonState.h"
#include "CControl.h"
#include "CZktovrinEditor.h"

namespace {

CZktovrinEditor* editorOf(CControl* control)
{
    // A null control, or an editor of another type, yields null, and the callers then skip the
    // editor.
    return control != nullptr ? dynamic_cast<CZktovrinEditor*>(control->getEditor()) : nullptr;
}

}  // namespace

void CZktovrinControlListener::SetTextBoxAsCurrentControl(CControl* control)
{
    if (CZktovrinEditor* editor = editorOf(control))
        editor->SetTextBoxAsCurrentControl();
}

#if ZK_EDITOR_DAE
long CZktovrinControlListener::controlModifierClicked(CDrawContext* context, CControl* control,
                                                      long buttons)
{
    if (!(buttons & kAlt) || control == nullptr)
        return 0;
    // The default is set before valueChanged runs, so the editor reads the reset value back from
    // the control.
    control->setValue(control->getDefaultValue());
    // The control's editor hears it; a control outside any frame reports here.
    CZktovrinControlListener* target = this;
    if (CZktovrinEditor* editor = editorOf(control))
        target = editor;
    target->valueChanged(context, control);
    return 1;
}
#endif
