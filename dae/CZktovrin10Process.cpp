#include "CZktovrin10Process.h"

#include <mutex>

#include "CZktovrin10UI.h"
#include "ChannelMapping.h"
#include "ParameterLaws.h"
#include "QTypeCoupling.h"

CZktovrin10Process::CZktovrin10Process()
    : lastHpQ(kRememberedPassQStart),
      lastLfQ(kRememberedShelfPeakQStart),
      lastHfQ(kRememberedShelfPeakQStart),
      lastLpQ(kRememberedPassQStart),
      hosting(*this, *this, [](void* p) -> IZktovrin10UI* { return CreateCZktovrin10UI(p); },
              "!zktovrin10View[('NoID')]"),
      moduleHandle(nullptr),
      requestedWindow{0, 0, 0, 0},
      windowRequests(0)
{
}

CZktovrin10Process::~CZktovrin10Process() = default;

int32_t CZktovrin10Process::SetControlValue(int32_t index, int32_t value)
{
    return CProcess::SetControlValue(index, value);
}

int32_t CZktovrin10Process::GetControlValue(int32_t index, int32_t* value)
{
    return CProcess::GetControlValue(index, value);
}

int32_t CZktovrin10Process::GetControlDefaultValue(int32_t index, int32_t* value)
{
    return CProcess::GetControlDefaultValue(index, value);
}

int32_t CZktovrin10Process::GetSampleRate() const
{
    return CProcess::GetSampleRate();
}

void CZktovrin10Process::setEditor(void* newUI)
{
    hosting.SetUI(newUI);
}

int32_t CZktovrin10Process::ProcessTouchControl(int32_t index)
{
    return CProcess::TouchControl(index);
}

int32_t CZktovrin10Process::ProcessReleaseControl(int32_t index)
{
    return CProcess::ReleaseControl(index);
}

void CZktovrin10Process::ProcessDoIdle()
{
    CProcess::DoIdle(nullptr);
}

void* CZktovrin10Process::ProcessGetModuleHandle()
{
    return moduleHandle;
}

void CZktovrin10Process::SetTextBoxAsCurrentControl()
{
    std::lock_guard<CEngineLock> guard(engineLock);
    CZktovrinSignalProcessing::SetTextBoxAsCurrentControl();
}

int32_t CZktovrin10Process::DoSetCursor(EventRecord*)
{
    return 0;
}

void CZktovrin10Process::BeginAutoListen(long) {}

void CZktovrin10Process::EndAutoListen(long) {}

void CZktovrin10Process::ResizeWindow(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    requestedWindow = Rect{top, left, bottom, right};
    ++windowRequests;
    hosting.ResizeWindow(left, top, right, bottom);
}

CPlugInView* CZktovrin10Process::CreateCPlugInView()
{
    return hosting.CreateCPlugInView();
}

int32_t CZktovrin10Process::SetViewPort(GrafPtr port)
{
    const int32_t result = CProcess::SetViewPort(port);
    hosting.SetViewPort(port);
    return result;
}

int32_t CZktovrin10Process::GetViewRect(Rect* rect)
{
    return hosting.GetViewRect(rect);
}

int32_t CZktovrin10Process::DoTokenIdle()
{
    const int32_t result = CProcess::DoTokenIdle();
    hosting.Idle();
    UpdateMeters();
    return result;
}

void CZktovrin10Process::UpdateMeters()
{
    hosting.UpdateMeters();
}

int32_t CZktovrin10Process::UpdateControlGraphic(int32_t index, int32_t value)
{
    return hosting.UpdateControlGraphic(index, value);
}

int32_t CZktovrin10Process::SetControlHighliteInfo(int32_t index, int16_t isHighlighted, int16_t color)
{
    return hosting.SetControlHighliteInfo(index, isHighlighted, color);
}

int32_t CZktovrin10Process::ChooseControl(Point where, int32_t* index)
{
    return hosting.ChooseControl(where, index);
}

void CZktovrin10Process::DrawAutoListen(bool on, long control)
{
    hosting.DrawAutoListen(on, control);
}

int32_t* CZktovrin10Process::RememberedQ(ControlSection section)
{
    switch (section) {
    case ControlSection::HP: return &lastHpQ;
    case ControlSection::LF: return &lastLfQ;
    case ControlSection::HF: return &lastHfQ;
    case ControlSection::LP: return &lastLpQ;
    default: return nullptr;
    }
}

int32_t CZktovrin10Process::StoreAndApply(int32_t index, int32_t value)
{
    std::lock_guard<CEngineLock> guard(engineLock);
    return CProcess::UpdateControlValue(index, value);
}

int32_t CZktovrin10Process::UpdateControlValue(int32_t index, int32_t value)
{
    if (const ControlRow* row = ControlRowAt(MonoControlList(), index)) {
        if (int32_t* remembered = RememberedQ(row->section)) {
            int32_t partner = 0;
            int32_t partnerValue = 0;
            if (CouplingPartner(*row, index, value, *remembered, &partner, &partnerValue))
                StoreAndApply(partner, partnerValue);
        }
        if (row->role == ControlRole::Panel) {
            if (value > 0)
                ResizeWindow(0, 0, 585, 283);
            else
                ResizeWindow(0, 0, 1024, 283);
        }
    }
    return StoreAndApply(index, value);
}

void CZktovrin10Process::UpdateControlValueInAlgorithm(int32_t index)
{
    const ControlRow* row = ControlRowAt(MonoControlList(), index);
    const CPluginControl* control = GetControl(index);
    if (row == nullptr || control == nullptr)
        return;
    double v;
    int32_t d;
    ReadControlValue(control, &v, &d);
    switch (row->role) {
    case ControlRole::AutoListen: autoListenEnabled = d != 0; break;
    case ControlRole::AutoMode: autoListenMode = d; break;
    case ControlRole::EqOn: eqOn = d != 0; break;
    case ControlRole::InputGain: inputGain = InOutGain(v); break;
    case ControlRole::OutputGain: outputGain = InOutGain(v); break;
    case ControlRole::Phase: polarity = 1.0 - 2.0 * static_cast<double>(d); break;
    default: {
        const ChannelFilters filters{hpFilter,  lfFilter, lmfFilter, mfFilter, hmfFilter,
                                     hfFilter,  lpFilter, bsFilter,  psFilter};
        double frequency;
        const bool listened = listening && listenedControl == index;
        if (ApplyBandControl(bandSettings, filters, row->section, row->role, v, d, listened,
                             &frequency) &&
            listened)
            listenFilter->Update(frequency, 2);
        break;
    }
    }
}

void CZktovrin10Process::ControlTouched(int index, int touched)
{
    if (index == GetMasterBypassControlIndex())
        return;
    {
        std::lock_guard<CEngineLock> guard(engineLock);
        if (touched != 0)
            CZktovrin10SignalProcessing::BeginAutoListen(index);
        else
            CZktovrin10SignalProcessing::EndAutoListen(index);
        UpdateControlValueInAlgorithm(index);
    }
    hosting.DeliverAutoListen();
}

void CZktovrin10Process::EffectInit()
{
    DeclareControlsAndMeters(*this, MonoControlList(), MonoMeterList());
}

int32_t CZktovrin10Process::SetOrUpdateControlFromChunk(int32_t index, unsigned char update)
{
    CEffectProcess::SetOrUpdateControlFromChunk(index, update);
    return 0;
}

void CZktovrin10Process::ApplyEveryControl()
{
    for (int32_t index = 1; index <= GetNumControls(); ++index) {
        std::lock_guard<CEngineLock> guard(engineLock);
        UpdateControlValueInAlgorithm(index);
    }
}
