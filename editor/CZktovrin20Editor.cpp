#include "CZktovrin20Editor.h"

#include <iterator>

#include "AudioEffect.h"
#include "CBitmap.h"
#include "CFrame.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CZktovrinEqCurve.h"
#include "HostWindow.h"
#include "InfoPageLayout.h"
#include "StereoEditorLayout.h"

#if ZK_EDITOR_DAE
#include "IZktovrinProcess.h"
#endif

namespace stereo = zk::layout::stereo;

namespace {

const CZkEditorWindow::Layout kLayout{
    stereo::kViews,           std::size(stereo::kViews), stereo::kBitmaps,  std::size(stereo::kBitmaps),
    stereo::kInfoPageBitmaps, stereo::kKnobModeBitmap,   stereo::kPageButtonBitmap,
    stereo::bitmapOf,         stereo::kWidth,            stereo::kSpecialTag, stereo::kMeterTag,
    stereo::kRightDbX,        stereo::kCurveLine,        stereo::kCurveFill, 2,
};

const long kPanelTag = BuildTag(stereo::kPanelTag);
const long kLastTag = BuildTag(stereo::kLastTag);
[[maybe_unused]] constexpr int kMeterValues = 8;

// The left band set's auto-listen controls fill the left curve.
bool IsLeftListen(int control)
{
    return control >= BuildTag(stereo::kLeftListenFirst) && control <= BuildTag(stereo::kLeftListenLast);
}

}  // namespace

#if ZK_EDITOR_DAE
CZktovrin20Editor::CZktovrin20Editor(IZktovrinProcess* process, AudioEffect* effect)
    : CZktovrinEditor(process, effect)
#else
CZktovrin20Editor::CZktovrin20Editor(AudioEffect* effect) : CZktovrinEditor(effect)
#endif
{
    Initialize();
    background = LoadBackground(stereo::kBackground, stereo::kWidth, stereo::kHeight);
    for (CColor& c : highlights)
        c = kWhiteCColor;
}

CZktovrin20Editor::~CZktovrin20Editor()
{
    if (frame != nullptr)
        close();
    if (background != nullptr)
        background->forget();
    background = nullptr;
}

void CZktovrin20Editor::Initialize()
{
    window.views.clear();
}

bool CZktovrin20Editor::open(void* ptr)
{
    // A host that opens again without closing gets one window, not two.
    if (frame != nullptr)
        close();
    AEffGUIEditor::open(ptr);
    const int width = rect.right;
#if ZK_EDITOR_DAE
    int height = rect.bottom;
    if (GetValue(kPanelTag) == 1.0f) {
        height = stereo::kShortHeight;
        rect.bottom = static_cast<int16_t>(height);
    }
    currentSampleRate = processInterface != nullptr ? processInterface->GetSampleRate() : 0;
#else
    mailbox.setUiThread();
    mailbox.clear();
    // The window opens as high as the panel switch says, whatever it was when it closed.
    const int height = GetValue(kPanelTag) == 1.0f ? stereo::kShortHeight : stereo::kHeight;
    rect.bottom = static_cast<int16_t>(height);
    currentSampleRate = HostSampleRate();
#endif
    frame = new CFrame(CRect(0, 0, width, height), ptr, this);
    frame->setBackground(background);
    window.build(*this, frame, kLayout, width, zk::layout::info::pageLeft(width),
                 zk::layout::rateClass(currentSampleRate), highlights);
    // Drawn now: a host that shows the window before its first idle gets the whole picture.
    frame->draw();
    return true;
}

void CZktovrin20Editor::close()
{
    window.releasePages(frame);
    delete frame;
    frame = nullptr;
    window.releasePictures();
    Initialize();
    AEffGUIEditor::close();
}

void CZktovrin20Editor::setParameter(int32_t tag, float value)
{
#if !ZK_EDITOR_DAE
    if (!mailbox.onUiThread()) {
        mailbox.post(tag, value);
        return;
    }
    mailbox.discard(tag);
#endif
    ShowParameter(tag, value);
}

void CZktovrin20Editor::ShowParameter(int32_t tag, float v)
{
    if (frame == nullptr || static_cast<uint32_t>(tag) > static_cast<uint32_t>(kLastTag))
        return;
    if (tag == kPanelTag) {
        if (COnOffButton* button = window.views.panelSwitch())
            button->setValue(v);
#if !ZK_EDITOR_DAE
        HidePanel(v != 0.0f);
#endif
        return;
    }
    window.views.show(tag, v);
}

void CZktovrin20Editor::valueChanged(CDrawContext*, CControl* control)
{
    if (frame == nullptr || control == nullptr)
        return;
    const long tag = control->getTag();
    if (window.pages.handle(*this, frame, control, window.views.infoButton()))
        return;
    const float v = window.views.userValue(control);
#if ZK_EDITOR_DAE
    if (control == window.views.mask())
        return;
    SendToProcess(tag, v);
#else
    if (control == window.views.panelSwitch())
        HidePanel(v != 0.0f);
    if (control == window.views.mask() || effect == nullptr)
        return;
    effect->setParameterAutomated(static_cast<int32_t>(tag), v);
#endif
}

void CZktovrin20Editor::DrawAutoListen(bool on, int control)
{
#if !ZK_EDITOR_DAE
    if (!mailbox.onUiThread()) {
        mailbox.postAutoListen(IsLeftListen(control) ? 0 : 1, on, control);
        return;
    }
#endif
    ShowAutoListen(on, control);
}

void CZktovrin20Editor::ShowAutoListen(bool on, int control)
{
    if (frame == nullptr)
        return;
    CZktovrinEqCurve* curve = IsLeftListen(control) && window.views.curve(0) != nullptr ? window.views.curve(0) : window.views.curve(1);
    if (curve != nullptr)
        curve->setCurve(32, on ? 1.0f : 0.0f);
}

void CZktovrin20Editor::SetMeters(float* values, bool isDb)
{
    if (frame == nullptr || values == nullptr)
        return;
    window.views.showMeters(*this, values, isDb);
}

#if ZK_EDITOR_DAE
void CZktovrin20Editor::SetControlHighlight(int32_t controlIndex, int16_t on, int16_t colour)
{
    if (frame == nullptr)
        return;
    const int entry = zk::highlighting::stereoEntry(controlIndex);
    if (entry < 0)
        return;
    highlights[entry] = zk::highlighting::colourOf(on, colour);
    window.views.highlight(entry, highlights[entry]);
}

void CZktovrin20Editor::GetControlIndexFromPoint(int32_t x, int32_t y, int32_t* controlIndex)
{
    if (frame == nullptr || controlIndex == nullptr)
        return;
    size_t count = 0;
    const zk::highlighting::HitStep* order = zk::highlighting::stereoHitOrder(&count);
    *controlIndex = static_cast<int32_t>(window.views.hitTest(order, count, x, y));
}
#endif

void CZktovrin20Editor::SetTextBoxAsCurrentControl()
{
    TellEngineOfTextBox();
}

#if !ZK_EDITOR_DAE
void CZktovrin20Editor::HidePanel(bool hide)
{
    if (frame == nullptr)
        return;
    const int height = hide ? stereo::kShortHeight : stereo::kHeight;
    // The rectangle first: a host that answers the resize by asking for it gets the new one.
    rect.bottom = static_cast<int16_t>(height);
    frame->setSize(stereo::kWidth, height);
    // The host draws its window again around the new size.
    RepaintHostWindow(systemWindow);
    panelResized = true;
}
#endif

#if !ZK_EDITOR_DAE
bool CZktovrin20Editor::getRect(ERect** r)
{
    if (frame == nullptr)
        rect.bottom = static_cast<int16_t>(GetValue(kPanelTag) == 1.0f ? stereo::kShortHeight : stereo::kHeight);
    return AEffGUIEditor::getRect(r);
}
#endif

void CZktovrin20Editor::idle()
{
#if !ZK_EDITOR_DAE
    mailbox.setUiThread();
    mailbox.deliver([this](int, bool on, long control) { ShowAutoListen(on, static_cast<int>(control)); },
                    [this](long tag, float value) { ShowParameter(static_cast<int32_t>(tag), value); });
    if (frame != nullptr && effect != nullptr) {
        const int32_t rate = HostSampleRate();
        if (rate != currentSampleRate) {
            currentSampleRate = rate;
            window.views.showRate(zk::layout::rateClass(rate));
        }
        float meters[kMeterValues] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f};
        ReadMeters(meters, kMeterValues);
        SetMeters(meters, false);
    }
#endif
    CZktovrinEditor::idle();
}
