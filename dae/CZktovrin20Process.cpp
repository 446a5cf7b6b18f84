#include "CZktovrin20Process.h"

#include <mutex>

#include "CZktovrin20UI.h"
#include "ChannelMapping.h"
#include "ParameterLaws.h"
#include "QTypeCoupling.h"
#include "StereoLinks.h"

CZktovrin20Process::CZktovrin20Process()
    : lastHpQL(kRememberedPassQStart),
      lastLfQL(kRememberedShelfPeakQStart),
      lastHfQL(kRememberedShelfPeakQStart),
      lastLpQL(kRememberedPassQStart),
      lastHpQR(kRememberedPassQStart),
      lastLfQR(kRememberedShelfPeakQStart),
      lastHfQR(kRememberedShelfPeakQStart),
      lastLpQR(kRememberedPassQStart),
      hosting(*this, *this, [](void* p) -> IZktovrin20UI* { return CreateCZktovrin20UI(p); },
              "!zktovrin20View[('NoID')]"),
      moduleHandle(nullptr),
      requestedWindow{0, 0, 0, 0},
      windowRequests(0)
{
    // Built here, so that the audio thread never builds it.
    GetStereoLinks();
}

CZktovrin20Process::~CZktovrin20Process() = default;

int32_t CZktovrin20Process::SetControlValue(int32_t index, int32_t value)
{
    return CProcess::SetControlValue(index, value);
}

int32_t CZktovrin20Process::GetControlValue(int32_t index, int32_t* value)
{
    return CProcess::GetControlValue(index, value);
}

int32_t CZktovrin20Process::GetControlDefaultValue(int32_t index, int32_t* value)
{
    return CProcess::GetControlDefaultValue(index, value);
}

int32_t CZktovrin20Process::GetSampleRate() const
{
    return CProcess::GetSampleRate();
}

void CZktovrin20Process::setEditor(void* newUI)
{
    hosting.SetUI(newUI);
}

int32_t CZktovrin20Process::ProcessTouchControl(int32_t index)
{
    return CProcess::TouchControl(index);
}

int32_t CZktovrin20Process::ProcessReleaseControl(int32_t index)
{
    return CProcess::ReleaseControl(index);
}

void CZktovrin20Process::ProcessDoIdle()
{
    CProcess::DoIdle(nullptr);
}

void* CZktovrin20Process::ProcessGetModuleHandle()
{
    return moduleHandle;
}

void CZktovrin20Process::SetTextBoxAsCurrentControl()
{
    std::lock_guard<CEngineLock> guard(engineLock);
    CZktovrinSignalProcessing::SetTextBoxAsCurrentControl();
}

int32_t CZktovrin20Process::DoSetCursor(EventRecord*)
{
    return 0;
}

void CZktovrin20Process::BeginAutoListen(long) {}

void CZktovrin20Process::EndAutoListen(long) {}

void CZktovrin20Process::ResizeWindow(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    requestedWindow = Rect{top, left, bottom, right};
    ++windowRequests;
    hosting.ResizeWindow(left, top, right, bottom);
}

CPlugInView* CZktovrin20Process::CreateCPlugInView()
{
    return hosting.CreateCPlugInView();
}

int32_t CZktovrin20Process::SetViewPort(GrafPtr port)
{
    const int32_t result = CProcess::SetViewPort(port);
    hosting.SetViewPort(port);
    return result;
}

int32_t CZktovrin20Process::GetViewRect(Rect* rect)
{
    return hosting.GetViewRect(rect);
}

int32_t CZktovrin20Process::DoTokenIdle()
{
    const int32_t result = CProcess::DoTokenIdle();
    hosting.Idle();
    UpdateMeters();
    return result;
}

void CZktovrin20Process::UpdateMeters()
{
    hosting.UpdateMeters();
}

int32_t CZktovrin20Process::UpdateControlGraphic(int32_t index, int32_t value)
{
    return hosting.UpdateControlGraphic(index, value);
}

int32_t CZktovrin20Process::SetControlHighliteInfo(int32_t index, int16_t isHighlighted, int16_t color)
{
    return hosting.SetControlHighliteInfo(index, isHighlighted, color);
}

int32_t CZktovrin20Process::ChooseControl(Point where, int32_t* index)
{
    return hosting.ChooseControl(where, index);
}

void CZktovrin20Process::DrawAutoListen(bool on, long control)
{
    hosting.DrawAutoListen(on, control);
}

int32_t* CZktovrin20Process::RememberedQ(ControlSection section, int channel)
{
    const bool left = channel == 0;
    switch (section) {
    case ControlSection::HP: return left ? &lastHpQL : &lastHpQR;
    case ControlSection::LF: return left ? &lastLfQL : &lastLfQR;
    case ControlSection::HF: return left ? &lastHfQL : &lastHfQR;
    case ControlSection::LP: return left ? &lastLpQL : &lastLpQR;
    default: return nullptr;
    }
}

int32_t CZktovrin20Process::StoredValue(int32_t index)
{
    int32_t value = kHostOff;
    CProcess::GetControlValue(index, &value);
    return value;
}

int32_t CZktovrin20Process::StoreAndApply(int32_t index, int32_t value)
{
    std::lock_guard<CEngineLock> guard(engineLock);
    return CProcess::UpdateControlValue(index, value);
}

void CZktovrin20Process::Copy(int32_t from, int32_t to)
{
    StoreAndApply(to, StoredValue(from));
}

int32_t CZktovrin20Process::UpdateControlValue(int32_t index, int32_t value)
{
    const StereoLinks& links = GetStereoLinks();
    const bool on = value != kHostOff;
    if (const ControlRow* row = ControlRowAt(StereoControlList(), index)) {
        switch (row->role) {
        case ControlRole::Solo:
            if (on)
                StoreAndApply(row->channel == 0 ? index + 1 : index - 1, kHostOff);
            break;
        case ControlRole::LinkAll:
            if (on)
                for (const LinkSection& s : links.sections)
                    for (std::size_t i = 0; i < s.left.size(); ++i)
                        Copy(s.left[i], s.right[i]);
            for (int32_t linkSwitch : links.linkSwitches)
                StoreAndApply(linkSwitch, value);
            break;
        case ControlRole::Link:
            if (on) {
                const LinkSection* s = links.SectionOf(index);
                const bool fromLeft = row->channel == 0;
                const std::vector<int32_t>& from = fromLeft ? s->left : s->right;
                const std::vector<int32_t>& to = fromLeft ? s->right : s->left;
                for (std::size_t i = 0; i < from.size(); ++i)
                    Copy(from[i], to[i]);
            }
            UpdateLinkAllValue(index, value);
            break;
        case ControlRole::Q:
        case ControlRole::TypeSwitch:
            if (int32_t* remembered = RememberedQ(row->section, row->channel)) {
                int32_t partner = 0;
                int32_t partnerValue = 0;
                if (CouplingPartner(*row, index, value, *remembered, &partner, &partnerValue))
                    StoreAndApply(partner, partnerValue);
            }
            break;
        case ControlRole::Panel:
            if (value > 0)
                ResizeWindow(0, 0, 1024, 283);
            else
                ResizeWindow(0, 0, 1024, 530);
            break;
        default:
            break;
        }
    }
    if (CZktovrin20Process::GetLinkStatus(index) != 0) {
        const long twin = CZktovrin20Process::GetLinkedControl(index);
        if (twin != 0)
            StoreAndApply(static_cast<int32_t>(twin), value);
    }
    return StoreAndApply(index, value);
}

void CZktovrin20Process::UpdateLinkAllValue(int32_t index, int32_t value)
{
    const StereoLinks& links = GetStereoLinks();
    if (value != kHostOff) {
        StoreAndApply(links.linkAll, value);
        return;
    }
    for (const LinkSection& s : links.sections) {
        if (s.leftLink == index || s.rightLink == index)
            continue;
        if (StoredValue(s.leftLink) != kHostOff)
            return;
    }
    StoreAndApply(links.linkAll, kHostOff);
}

uint8_t CZktovrin20Process::GetLinkStatus(long index)
{
    const StereoLinks& links = GetStereoLinks();
    if (index < 0 || index >= StereoLinks::kSlots)
        return 0;
    const int32_t i = static_cast<int32_t>(index);
    if (links.IsLinkSwitch(i))
        return 1;
    const LinkSection* s = links.SectionOf(i);
    if (s == nullptr)
        return 0;
    return StoredValue(s->leftLink) > 0 ? 1 : 0;
}

long CZktovrin20Process::GetLinkedControl(long index)
{
    if (index < 0 || index >= StereoLinks::kSlots)
        return 0;
    return GetStereoLinks().TwinOf(static_cast<int32_t>(index));
}

void CZktovrin20Process::UpdateControlValueInAlgorithm(int32_t index)
{
    const ControlRow* row = ControlRowAt(StereoControlList(), index);
    const CPluginControl* control = GetControl(index);
    if (row == nullptr || control == nullptr)
        return;
    double v;
    int32_t d;
    ReadControlValue(control, &v, &d);
    const bool left = row->channel == 0;
    switch (row->role) {
    case ControlRole::Solo: SetSoloSwitch(left ? 1 : 2, d != 0); break;
    case ControlRole::AutoListen: autoListenEnabled = d != 0; break;
    case ControlRole::AutoMode: autoListenMode = d; break;
    case ControlRole::EqOn: eqOn = d != 0; break;
    case ControlRole::InputGain: (left ? inputGainL : inputGainR) = InOutGain(v); break;
    case ControlRole::OutputGain: (left ? outputGainL : outputGainR) = InOutGain(v); break;
    case ControlRole::MonoMakerFrequency:
        monoMakerFrequency = MonoMakerDae(v);
        monoMaker->Update(monoMakerFrequency, 400.0);
        break;
    case ControlRole::MonoMakerOn: monoMakerOn = d != 0; break;
    case ControlRole::StereoWidth: stereoWidth = StereoWidthDae(v); break;
    case ControlRole::StereoWidthOn: stereoWidthOn = d != 0; break;
    default: {
        const int ch = row->channel;
        const ChannelFilters filters{hpFilter[ch],  lfFilter[ch], lmfFilter[ch],
                                     mfFilter[ch],  hmfFilter[ch], hfFilter[ch],
                                     lpFilter[ch],  bsFilter[ch], psFilter[ch]};
        const bool listened =
            listening && (listenedControl == index || GetLinkedControl(index) == listenedControl);
        double frequency;
        if (ApplyBandControl(bandSettings[ch], filters, row->section, row->role, v, d, listened,
                             &frequency) &&
            listened)
            listenFilter[ch]->Update(frequency, 2);
        break;
    }
    }
}

void CZktovrin20Process::ControlTouched(int index, int touched)
{
    if (index == GetMasterBypassControlIndex())
        return;
    {
        std::lock_guard<CEngineLock> guard(engineLock);
        if (touched != 0)
            CZktovrin20SignalProcessing::BeginAutoListen(index);
        else
            CZktovrin20SignalProcessing::EndAutoListen(index);
        UpdateControlValueInAlgorithm(index);
    }
    hosting.DeliverAutoListen();
}

void CZktovrin20Process::EffectInit()
{
    DeclareControlsAndMeters(*this, StereoControlList(), StereoMeterList());
}

int32_t CZktovrin20Process::LoadChunk(SFicPlugInChunk* chunk)
{
    CEffectProcess::LoadChunk(chunk);
    const StereoLinks& links = GetStereoLinks();
    CEffectProcess::SetOrUpdateControlFromChunk(links.linkAll, 1);
    for (int32_t linkSwitch : links.linkSwitches)
        CEffectProcess::SetOrUpdateControlFromChunk(linkSwitch, 1);
    return 0;
}

int32_t CZktovrin20Process::SetOrUpdateControlFromChunk(int32_t index, unsigned char update)
{
    const StereoLinks& links = GetStereoLinks();
    if (index == links.linkAll || links.IsLinkSwitch(index))
        return 0;
    const ControlRow* row = ControlRowAt(StereoControlList(), index);
    if (row != nullptr && row->channel == 1) {
        // A right control of a linked section takes its left twin's restored value instead.
        if (const LinkSection* s = links.SectionOf(index))
            if (StoredValue(s->rightLink) >= 0)
                return 0;
    }
    CEffectProcess::SetOrUpdateControlFromChunk(index, update);
    return 0;
}

void CZktovrin20Process::ApplyEveryControl()
{
    for (int32_t index = 1; index <= GetNumControls(); ++index) {
        std::lock_guard<CEngineLock> guard(engineLock);
        UpdateControlValueInAlgorithm(index);
    }
}
