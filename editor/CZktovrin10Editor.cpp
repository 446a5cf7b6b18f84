#include "CZktovrin10Editor.h"

#include <iterator>

#include "AudioEffect.h"
#include "CBitmap.h"
#include "CFrame.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CZktovrinEqCurve.h"
#include "HostWindow.h"
#include "InfoPageLayout.h"
#include "MonoEditorLayout.h"

#if ZK_EDITOR_DAE
#include "IZktovrinProcess.h"
#endif

namespace mono = zk::layout::mono;
using zk::layout::RateClass;

namespace {

const CZkEditorWindow::Layout kLayout{
    mono::kViews,           std::size(mono::kViews), mono::kBitmaps,  std::size(mono::kBitmaps),
    mono::kInfoPageBitmaps, mono::kKnobModeBitmap,   mono::kPageButtonBitmap,
    mono::bitmapOf,         mono::kWidth,            mono::kSpecialTag, 0,
    mono::kRightDbX,        &mono::kCurveLine,       &mono::kCurveFill, 1,
};

const long kPanelTag = BuildTag(mono::kPanelTag);
const long kLastTag = BuildTag(mono::kLastTag);

#if !ZK_EDITOR_DAE
CRect rectOf(const zk::layout::Box& b)
{
    return CRect(b.left, b.top, b.right, b.bottom);
}
#endif

}  // namespace

#if ZK_EDITOR_DAE
CZktovrin10Editor::CZktovrin10Editor(IZktovrinProcess* process, AudioEffect* effect)
    : CZktovrinEditor(process, effect)
#else
CZktovrin10Editor::CZktovrin10Editor(AudioEffect* effect) : CZktovrinEditor(effect)
#endif
{
    Initialize();
    background = LoadBackground(mono::kBackground, mono::kWidth, mono::kHeight);
    for (CColor& c : highlights)
        c = kWhiteCColor;
}

CZktovrin10Editor::~CZktovrin10Editor()
{
    if (frame != nullptr)
        close();
    if (background != nullptr)
        background->forget();
    background = nullptr;
}

void CZktovrin10Editor::Initialize()
{
    window.views.clear();
}

bool CZktovrin10Editor::open(void* ptr)
{
    // A host that opens again without closing gets one window, not two.
    if (frame != nullptr)
        close();
    AEffGUIEditor::open(ptr);
#if ZK_EDITOR_DAE
    int width = rect.right;
    if (GetValue(kPanelTag) == 1.0f) {
        width = mono::kNarrowWidth;
        rect.right = static_cast<int16_t>(width);
    }
    currentSampleRate = processInterface != nullptr ? processInterface->GetSampleRate() : 0;
#else
    mailbox.setUiThread();
    mailbox.clear();
    // The window opens as wide as the panel switch says, whatever it was when it closed.
    const int width = GetValue(kPanelTag) == 1.0f ? mono::kNarrowWidth : mono::kWidth;
    rect.right = static_cast<int16_t>(width);
    currentSampleRate = HostSampleRate();
#endif
    const int height = rect.bottom;
    frame = new CFrame(CRect(0, 0, width, height), ptr, this);
    frame->setBackground(background);
    window.build(*this, frame, kLayout, width, zk::layout::info::pageLeft(width),
                 zk::layout::rateClass(currentSampleRate), highlights);
    // Drawn now: a host that shows the window before its first idle gets the whole picture.
    frame->draw();
    return true;
}

void CZktovrin10Editor::close()
{
    window.releasePages(frame);
    delete frame;
    frame = nullptr;
    window.releasePictures();
    Initialize();
    AEffGUIEditor::close();
}

void CZktovrin10Editor::setParameter(int32_t tag, float value)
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

void CZktovrin10Editor::ShowParameter(int32_t tag, float v)
{
    if (frame == nullptr || static_cast<uint32_t>(tag) > static_cast<uint32_t>(kLastTag))
        return;
    if (tag == kPanelTag) {
        if (COnOffButton* button = window.views.panelSwitch())
            button->setValue(v);
#if !ZK_EDITOR_DAE
        HidePanel(v != 0.0f);
#endif
        if (CMovieBitmap* edge = window.views.panelEdge())
            edge->setValue(v);
        return;
    }
    window.views.show(tag, v);
}

void CZktovrin10Editor::valueChanged(CDrawContext*, CControl* control)
{
    if (frame == nullptr || control == nullptr)
        return;
    const long tag = control->getTag();
    if (window.pages.handle(*this, frame, control, window.views.infoButton()))
        return;
    const float v = window.views.userValue(control);
#if ZK_EDITOR_DAE
    if (control == window.views.mask() || control == window.views.panelEdge())
        return;
    SendToProcess(tag, v);
#else
    const bool panel = control == window.views.panelSwitch();
    if (panel) {
        HidePanel(v != 0.0f);
        if (CMovieBitmap* edge = window.views.panelEdge())
            edge->setValue(v);
    }
    if (control == window.views.mask() || control == window.views.panelEdge() || effect == nullptr)
        return;
    // Auto-listen, its mode and the panel are no automation.
    if (panel || control == window.views.control(BuildTag(mono::kAutoListenTag)) ||
        control == window.views.control(BuildTag(mono::kModeMenuTag))) {
        effect->setParameter(static_cast<int32_t>(tag), v);
        return;
    }
    effect->setParameterAutomated(static_cast<int32_t>(tag), v);
#endif
}

void CZktovrin10Editor::DrawAutoListen(bool on, int control)
{
#if !ZK_EDITOR_DAE
    if (!mailbox.onUiThread()) {
        mailbox.postAutoListen(0, on, control);
        return;
    }
#endif
    (void)control;
    ShowAutoListen(on);
}

void CZktovrin10Editor::ShowAutoListen(bool on)
{
    if (frame == nullptr)
        return;
    if (CZktovrinEqCurve* curve = window.views.curve(0))
        curve->setCurve(32, on ? 1.0f : 0.0f);
}

void CZktovrin10Editor::SetMeters(float* values, bool isDb)
{
    if (values != nullptr)
        window.views.showMeters(*this, values, isDb);
}

#if ZK_EDITOR_DAE
void CZktovrin10Editor::SetControlHighlight(int32_t controlIndex, int16_t on, int16_t colour)
{
    if (frame == nullptr)
        return;
    const int entry = zk::highlighting::monoEntry(controlIndex);
    if (entry < 0)
        return;
    highlights[entry] = zk::highlighting::colourOf(on, colour);
    window.views.highlight(entry, highlights[entry]);
}

void CZktovrin10Editor::GetControlIndexFromPoint(int32_t x, int32_t y, int32_t* controlIndex)
{
    if (frame == nullptr || controlIndex == nullptr)
        return;
    size_t count = 0;
    const zk::highlighting::HitStep* order = zk::highlighting::monoHitOrder(&count);
    *controlIndex = static_cast<int32_t>(window.views.hitTest(order, count, x, y));
}
#endif

void CZktovrin10Editor::SetTextBoxAsCurrentControl()
{
    TellEngineOfTextBox();
}

#if !ZK_EDITOR_DAE
void CZktovrin10Editor::HidePanel(bool hide)
{
    if (frame == nullptr)
        return;
    const int width = hide ? mono::kNarrowWidth : mono::kWidth;
    const int shift = width - mono::kWidth;
    // The rectangle first: a host that answers the resize by asking for it gets the new one.
    rect.right = static_cast<int16_t>(width);
    frame->setSize(width, mono::kHeight);
    if (COnOffButton* button = window.views.panelSwitch())
        button->setMouseableArea(rectOf(mono::kPanelSwitch.moved(shift, 0)));
    if (COnOffButton* button = window.views.infoButton())
        button->setMouseableArea(rectOf(mono::kInfoButton.moved(shift, 0)));
    const int left = hide ? mono::kHiddenPageLeft : mono::kShownPageLeft;
    window.pages.place(CRect(left, zk::layout::info::kTop, left + zk::layout::info::kWidth,
                             zk::layout::info::kTop + zk::layout::info::kHeight));
    // The host draws its window again around the new size.
    RepaintHostWindow(systemWindow);
    panelResized = true;
}
#endif

#if !ZK_EDITOR_DAE
bool CZktovrin10Editor::getRect(ERect** r)
{
    if (frame == nullptr)
        rect.right = static_cast<int16_t>(GetValue(kPanelTag) == 1.0f ? mono::kNarrowWidth : mono::kWidth);
    return AEffGUIEditor::getRect(r);
}
#endif

void CZktovrin10Editor::idle()
{
#if !ZK_EDITOR_DAE
    mailbox.setUiThread();
    mailbox.deliver([this](int, bool on, long) { ShowAutoListen(on); },
                    [this](long tag, float value) { ShowParameter(static_cast<int32_t>(tag), value); });
    if (frame != nullptr && effect != nullptr) {
        const int32_t rate = HostSampleRate();
        if (rate != currentSampleRate) {
            currentSampleRate = rate;
            window.views.showRate(zk::layout::rateClass(rate));
        }
        float meters[2] = {0.0f, 0.0f};
        ReadMeters(meters, 2);
        SetMeters(meters, false);
    }
#endif
    CZktovrinEditor::idle();
}
