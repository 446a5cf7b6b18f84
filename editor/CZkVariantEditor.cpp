/*
 * Each editor operation and DAE host call here hands straight to one CZktovrinEditor method. The
 * constructors make the base for their build, clear the views and bind the variant's description,
 * in that order.
 */
#include "CZkVariantEditor.h"

#if ZK_EDITOR_DAE
CZkVariantEditor::CZkVariantEditor(const CZkEditorVariant& description, IZktovrinProcess* process,
                                   AudioEffect* effect)
    : CZktovrinEditor(process, effect)
{
    // Initialize is called from the constructor, so this class's version runs even though it is
    // virtual. BindVariant then loads the description's background and sets the editor rectangle
    // from it.
    Initialize();
    BindVariant(description);
}

void CZkVariantEditor::SetControlHighlight(int32_t controlIndex, int16_t on, int16_t colour)
{
    HighlightControl(controlIndex, on, colour);
}

void CZkVariantEditor::GetControlIndexFromPoint(int32_t x, int32_t y, int32_t* controlIndex)
{
    FindControl(x, y, controlIndex);
}
#else
CZkVariantEditor::CZkVariantEditor(const CZkEditorVariant& description, AudioEffect* effect)
    : CZktovrinEditor(effect)
{
    Initialize();
    BindVariant(description);
}

void CZkVariantEditor::HidePanel(bool hide)
{
    FoldPanel(hide);
}
#endif

CZkVariantEditor::~CZkVariantEditor()
{
    // Only an open window is closed. Through CloseWindow that deletes the frame and releases the
    // pages and pictures.
    if (frame != nullptr)
        close();
}

void CZkVariantEditor::Initialize()
{
    ForgetViews();
}

bool CZkVariantEditor::open(void* ptr)
{
    return OpenWindow(ptr);
}

void CZkVariantEditor::close()
{
    CloseWindow();
}

void CZkVariantEditor::setParameter(int32_t tag, float value)
{
    ShowFromHost(tag, value);
}

void CZkVariantEditor::valueChanged(CDrawContext*, CControl* control)
{
    SendUserChange(control);
}

void CZkVariantEditor::DrawAutoListen(bool on, int control)
{
    ShowAutoListenFromHost(on, control);
}

void CZkVariantEditor::SetMeters(float* values, bool isDb)
{
    ShowMeters(values, isDb);
}

void CZkVariantEditor::SetTextBoxAsCurrentControl()
{
    TellEngineOfTextBox();
}

bool CZkVariantEditor::getRect(ERect** r)
{
    return RectOfWindow(r);
}

void CZkVariantEditor::idle()
{
    float meters[CZkEditorVariant::kMaxMeters];
    // FollowHost shows any waiting host values first. It fills meters only when a frame exists and
    // the host side had values. Those values are passed on as linear, and the base idle runs
    // either way.
    if (FollowHost(meters))
        SetMeters(meters, false);
    CZktovrinEditor::idle();
}
