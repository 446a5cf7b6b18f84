// The host side of the DAE build: the process, through the process interface.
#include "CZkEditorHost.h"
#include "CZktovrinEditor.h"

#include <algorithm>
#include <vector>

#include "CDrawContext.h"
#include "CFrame.h"
#include "ConvertToDigiValue.h"
#include "ConvertToVSTValue.h"
#include "DAETypes.h"
#include "IZktovrinProcess.h"

namespace {

// The host sizes the window, calls on the UI thread only and gives the defaults.
constexpr CZkEditorHost::Traits kDaeTraits{false, false, false};

class DaeEditorHost final : public CZkEditorHost {
public:
    // process and touchPending: the editor's own (the process may be null).
    DaeEditorHost(AEffGUIEditor& editor, IZktovrinProcess*& process, bool& touchPending)
        : CZkEditorHost(kDaeTraits), editor(editor), process(process), touchPending(touchPending)
    {
    }

    float value(long tag) override
    {
        int32_t v = 0;
        if (process != nullptr)
            process->GetControlValue(static_cast<int32_t>(tag), &v);
        return ConvertToVSTValue(v);
    }

    float defaultValue(long tag) override
    {
        int32_t v = 0;
        if (process != nullptr)
            process->GetControlDefaultValue(static_cast<int32_t>(tag), &v);
        return ConvertToVSTValue(v);
    }

    // As a host control value; the frame is drawn again.
    void send(long tag, float value, bool) override
    {
        if (process != nullptr)
            process->SetControlValue(static_cast<int32_t>(tag), ConvertToDigiValue(value));
        if (CFrame* frame = editor.getFrame())
            frame->setDirty(true);
    }

    // Each touched tag is released once (a joystick touches two at once).
    void touch(int32_t tag) override
    {
        touchPending = true;
        if (std::find(pendingTouches.begin(), pendingTouches.end(), tag) == pendingTouches.end())
            pendingTouches.push_back(tag);
        if (process != nullptr)
            process->ProcessTouchControl(tag);
    }

    void release(int32_t tag) override
    {
        if (process == nullptr)
            return;
        const auto pending = std::find(pendingTouches.begin(), pendingTouches.end(), tag);
        if (pending == pendingTouches.end())
            return;
        process->ProcessReleaseControl(tag);
        pendingTouches.erase(pending);
        touchPending = !pendingTouches.empty();
    }

    // The plug-in library's idle, and nothing else.
    void idleDuringDrag() override
    {
        if (process != nullptr)
            process->ProcessDoIdle();
    }

    int32_t sampleRate() override { return process != nullptr ? process->GetSampleRate() : 0; }

    bool pull(int32_t&, float*, int32_t) override { return false; }

    void textBoxFocused() override
    {
        if (process != nullptr)
            process->SetTextBoxAsCurrentControl();
    }

private:
    AEffGUIEditor& editor;
    IZktovrinProcess*& process;
    bool& touchPending;
    // The tags touched and not yet released.
    std::vector<int32_t> pendingTouches;
};

}  // namespace

CZktovrinEditor::CZktovrinEditor(IZktovrinProcess* process, AudioEffect* effect)
    : AEffGUIEditor(effect)
    , host(new DaeEditorHost(*this, processInterface, touchPending))
    , processInterface(process)
{
    setKnobMode(kLinearMode);
}

void CZktovrinEditor::draw(ERect* r)
{
    if (frame == nullptr)
        return;
    if (r == nullptr) {
        frame->draw(static_cast<CView*>(nullptr));
        return;
    }
    const CRect area(r->left, r->top, r->right, r->bottom);
    CDrawContext* context = new CDrawContext(frame, nullptr, systemWindow);
    frame->drawRect(context, area);
    context->forget();
}

void CZktovrinEditor::GetBackgroundRect(Rect* r)
{
    if (r == nullptr)
        return;
    r->top = rect.top;
    r->left = rect.left;
    r->bottom = rect.bottom;
    r->right = rect.right;
}

void CZktovrinEditor::SetBackgroundRect(Rect* r)
{
    if (r == nullptr)
        return;
    rect.top = r->top;
    rect.left = r->left;
    rect.bottom = r->bottom;
    rect.right = r->right;
}
