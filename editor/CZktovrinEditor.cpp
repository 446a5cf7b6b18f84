#include "CZktovrinEditor.h"

#include <algorithm>
#include <cmath>

#include "AudioEffect.h"
#include "CAnimJoystick.h"
#include "CAnimKnobEX.h"
#include "CBitmap.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "COnOffButton.h"
#include "CTextButton.h"
#include "CTextLabel.h"
#include "CVuMeterEX.h"
#include "CZkTextEdit.h"

#if ZK_EDITOR_DAE
#include "ConvertToDigiValue.h"
#include "ConvertToVSTValue.h"
#include "DAETypes.h"
#include "IZktovrinProcess.h"
#else
#include <mutex>

#include "AudioEffectX.h"
#include "CZktovrinSignalProcessing.h"
#endif

namespace {

void place(CView* view, bool transparent, CFrame* frame)
{
    view->setTransparency(transparent);
    if (frame != nullptr)
        frame->addView(view);
}

}  // namespace

#if ZK_EDITOR_DAE
CZktovrinEditor::CZktovrinEditor(IZktovrinProcess* process, AudioEffect* effect)
    : AEffGUIEditor(effect), touchPending(false), processInterface(process)
{
    setKnobMode(kLinearMode);
    currentSampleRate = 0;
}
#else
CZktovrinEditor::CZktovrinEditor(AudioEffect* effect) : AEffGUIEditor(effect), panelResized(false)
{
    setKnobMode(kLinearMode);
    currentSampleRate = 0;
}
#endif

CZktovrinEditor::~CZktovrinEditor()
{
#if ZK_EDITOR_DAE
    processInterface = nullptr;
#endif
}

void CZktovrinEditor::idle()
{
#if !ZK_EDITOR_DAE
    if (panelResized) {
        panelResized = false;
        if (frame != nullptr)
            frame->setDirty(true);
    }
#endif
    AEffGUIEditor::idle();
}

#if ZK_EDITOR_DAE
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

void CZktovrinEditor::beginEdit(int32_t tag)
{
    touchPending = true;
    if (std::find(pendingTouches.begin(), pendingTouches.end(), tag) == pendingTouches.end())
        pendingTouches.push_back(tag);
    if (processInterface != nullptr)
        processInterface->ProcessTouchControl(tag);
}

void CZktovrinEditor::endEdit(int32_t tag)
{
    if (processInterface == nullptr || !touchPending)
        return;
    const auto pending = std::find(pendingTouches.begin(), pendingTouches.end(), tag);
    if (pending == pendingTouches.end())
        return;
    processInterface->ProcessReleaseControl(tag);
    pendingTouches.erase(pending);
    touchPending = !pendingTouches.empty();
}

void CZktovrinEditor::doIdleStuff()
{
    if (processInterface != nullptr)
        processInterface->ProcessDoIdle();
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
#endif

void CZktovrinEditor::SetTextBoxAsCurrentControl() {}

CBitmap* CZktovrinEditor::LoadBitmap(long id)
{
    if (id >= 0 && id < kCountedBitmaps)
        ++loads[id];
    return new CBitmap(id);
}

int CZktovrinEditor::bitmapLoads(long id) const
{
    return id >= 0 && id < kCountedBitmaps ? loads[id] : 0;
}

CBitmap* CZktovrinEditor::LoadBackground(long id, int width, int height)
{
    CBitmap* background = LoadBitmap(id);
    rect.top = 0;
    rect.left = 0;
    rect.bottom = static_cast<int16_t>(background->isLoaded() ? background->getHeight() : height);
    rect.right = static_cast<int16_t>(background->isLoaded() ? background->getWidth() : width);
    return background;
}

void CZktovrinEditor::TellEngineOfTextBox()
{
#if ZK_EDITOR_DAE
    if (processInterface != nullptr)
        processInterface->SetTextBoxAsCurrentControl();
#else
    if (auto* engine = dynamic_cast<CZktovrinSignalProcessing*>(effect))
        engine->SetTextBoxAsCurrentControl();
#endif
}

#if ZK_EDITOR_DAE
void CZktovrinEditor::SendToProcess(long tag, float value)
{
    if (processInterface != nullptr)
        processInterface->SetControlValue(static_cast<int32_t>(tag), ConvertToDigiValue(value));
    if (frame != nullptr)
        frame->setDirty(true);
}
#else
int32_t CZktovrinEditor::HostSampleRate()
{
    return effect != nullptr ? static_cast<int32_t>(effect->getSampleRate()) : 0;
}

void CZktovrinEditor::ReadMeters(float* values, int32_t count)
{
    // The effect's GetMeters, as the glue's meter request reaches it.
    if (auto* fx = dynamic_cast<AudioEffectX*>(effect))
        fx->getMeterValues(values, count);
}
#endif

float CZktovrinEditor::CalcMeters(float value, bool isDb)
{
    float x = value;
    if (isDb)
        x = static_cast<float>(std::pow(10.0, static_cast<double>(value / 20.0f)));
    if (x > 1.0f)
        return 1.0f;
    if (!(x >= 0.001f))
        return 0.0f;
    return static_cast<float>((std::log10(static_cast<double>(x)) + static_cast<double>(3.1f))
                              / static_cast<double>(3.12f));
}

float CZktovrinEditor::GetValue(long tag)
{
#if ZK_EDITOR_DAE
    int32_t value = 0;
    if (processInterface != nullptr)
        processInterface->GetControlValue(static_cast<int32_t>(tag), &value);
    return ConvertToVSTValue(value);
#else
    return effect != nullptr ? effect->getParameter(static_cast<int32_t>(tag)) : 0.0f;
#endif
}

float CZktovrinEditor::GetDefaultValue(long tag)
{
#if ZK_EDITOR_DAE
    int32_t value = 0;
    if (processInterface != nullptr)
        processInterface->GetControlDefaultValue(static_cast<int32_t>(tag), &value);
    return ConvertToVSTValue(value);
#else
    (void)tag;
    return 0.5f;
#endif
}

CAnimJoystick* CZktovrinEditor::NewCAnimJoystick(const CRect& r, long tagX, long tagY, CBitmap* bitmap,
                                                 bool transparent, CFrame* frame)
{
    CPoint offset(0, 0);
    auto* joystick = new CAnimJoystick(r, listenerPart(), tagX, tagY, bitmap, offset);
    joystick->setDefaultValue(GetDefaultValue(tagX));
    joystick->setDefaultYValue(GetDefaultValue(tagY));
    joystick->setValue(GetValue(tagX));
    joystick->setYValue(GetValue(tagY));
    place(joystick, transparent, frame);
    return joystick;
}

CAnimKnobEX* CZktovrinEditor::NewCAnimKnobEX(const CRect& r, long tag, CBitmap* bitmap, bool transparent,
                                             float defaultValue, CFrame* frame)
{
    CPoint offset(0, 0);
    auto* knob = new CAnimKnobEX(r, listenerPart(), tag, bitmap, offset);
#if ZK_EDITOR_DAE
    (void)defaultValue;
    knob->setDefaultValue(GetDefaultValue(tag));
#else
    knob->setDefaultValue(defaultValue);
#endif
    knob->setValue(GetValue(tag));
    place(knob, transparent, frame);
    return knob;
}

CZkTextEdit* CZktovrinEditor::NewCZkTextEdit(const CRect& r, long tag, CFrame* frame, CFont font,
                                             CColor colour)
{
    (void)font;
    auto* box = new CZkTextEdit(r, listenerPart(), tag, nullptr, nullptr, 0);
    box->setDefaultValue(GetDefaultValue(tag));
    box->setValue(GetValue(tag));
    box->setFont(kNormalFontSmaller);
    box->setFontColor(colour);
    box->setBackColor(kGreyCColor);
    box->setFrameColor(kTransparentCColor);
    place(box, true, frame);
    return box;
}

COnOffButton* CZktovrinEditor::NewCOnOffButton(const CRect& r, long tag, CBitmap* bitmap, bool transparent,
                                               float defaultValue, CFrame* frame)
{
    auto* button = new COnOffButton(r, listenerPart(), tag, bitmap, COnOffButton::kPreListenerUpdate);
#if ZK_EDITOR_DAE
    (void)defaultValue;
    button->setDefaultValue(GetDefaultValue(tag));
#else
    button->setDefaultValue(defaultValue);
#endif
    button->setValue(GetValue(tag));
    place(button, transparent, frame);
    return button;
}

CTextLabel* CZktovrinEditor::NewCTextLabel(const CRect& r, const char* text, CFrame* frame, CFont font,
                                           CColor colour)
{
    auto* label = new CTextLabel(r, text, nullptr, 0);
    label->setFont(font);
    label->setFontColor(colour);
    label->setBackColor(kGreyCColor);
    label->setFrameColor(kTransparentCColor);
    place(label, true, frame);
    return label;
}

CTextButton* CZktovrinEditor::NewCTextButton(const CRect& r, long tag, const char* text, CFrame* frame,
                                             CColor colour, CFont font)
{
    auto* button = new CTextButton(r, listenerPart(), static_cast<int>(tag), text, colour, nullptr, 0);
    button->setDefaultValue(GetDefaultValue(tag));
    button->setValue(GetValue(tag));
    button->setFont(font);
    button->setFrameColor(kTransparentCColor);
    place(button, true, frame);
    return button;
}

CVuMeterEX* CZktovrinEditor::NewCVuMeterEX(const CRect& r, CBitmap* bitmap, long ledCount, bool transparent,
                                           bool offscreen, CFrame* frame)
{
    auto* meter = new CVuMeterEX(r, bitmap, ledCount, kVertical);
    meter->setTransparency(transparent);
    meter->setUseOffscreen(offscreen);
    if (frame != nullptr)
        frame->addView(meter);
    return meter;
}
