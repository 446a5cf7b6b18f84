#pragma once
#include "CControlListener.h"
#include "EditorBuild.h"

// The listener every control of an editor reports to: the editor's second base. Besides the
// kit's two operations it carries the value-box focus hook, through which a value box about to
// take the keyboard focus tells its editor (so that typing a value does not start an
// auto-listen). In the DAE build an option-click on any control puts it back to its default
// here; the VST builds leave option-clicks to the controls themselves.
class CZktovrinControlListener : public CControlListener {
public:
#if ZK_EDITOR_DAE
    // Option held (with whatever else): the control's default value, reported to the editor,
    // and 1. Anything else: 0. No beginEdit/endEdit surrounds the reset.
    long controlModifierClicked(CDrawContext* context, CControl* control, long buttons) override;
    // Passes the focus of a value box on to the control's editor.
    virtual void SetTextBoxAsCurrentControl(CControl* control);
#else
    void SetTextBoxAsCurrentControl(CControl* control) override;
#endif
};
