#include "CZktovrin20VST.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include "CZktovrin20Editor.h"
#include "ParameterLaws.h"
#include "VstBandMapping.h"
#include "VstText.h"

namespace {
using Guard = std::lock_guard<CEngineLock>;

constexpr int32_t kStereoId = vstFourCC("zkt2");
constexpr int kPanelParameter = kStereoParameters - 1;
constexpr int32_t kLatencyWhileOversampling = 4;
}  // namespace

CZktovrin20VST::CZktovrin20VST(audioMasterCallback audioMaster)
    : CZktovrinVST(audioMaster, 1, kStereoParameters), CZktovrin20SignalProcessing()
{
    aeffect.numInputs = 2;
    aeffect.numOutputs = 2;
    aeffect.uniqueID = kStereoId;
    UpdateSampleRate(static_cast<double>(getSampleRate()));
    linkAll = linkGainIn = linkGainOut = linkHp = linkLf = linkLmf = linkMf = linkHmf = linkHf = linkLp =
        linkBs = linkPs = true;
    for (int index = 0; index < kStereoParameters; ++index)
        SetParameter(index, getParameter(index));
    setEditor(new CZktovrin20Editor(this));
}

CZktovrin20Editor* CZktovrin20VST::Editor() const
{
    return static_cast<CZktovrin20Editor*>(editor);
}

CZktovrin20VST::~CZktovrin20VST() = default;

bool& CZktovrin20VST::LinkFlag(int section)
{
    bool* const flags[kLinkSections] = {&linkGainIn, &linkGainOut, &linkHp, &linkLf, &linkLmf, &linkMf,
                                        &linkHmf,    &linkHf,      &linkLp, &linkBs, &linkPs};
    return *flags[section];
}

void CZktovrin20VST::resume()
{
    const double rate = static_cast<double>(getSampleRate());
    bool oversampled;
    {
        Guard g(engineLock);
        UpdateSampleRate(rate);
        oversampled = oversampling;
    }
    // At 64 kHz and above the engine adds no delay, and the host is told so again.
    const int32_t delay = oversampled ? kLatencyWhileOversampling : 0;
    if (oversampled || aeffect.initialDelay != delay) {
        setInitialDelay(delay);
        ioChanged();
    }
    {
        Guard g(engineLock);
        SetWorkBuffers(nullptr, nullptr, 0);
    }
    long n = getBlockSize();
    if (oversampled)
        n *= 2;
    // A block size the memory cannot hold leaves the effect without buffers: blocks are then
    // no-ops, as before the first resume.
    double* left = new (std::nothrow) double[static_cast<size_t>(n)]();
    double* right = new (std::nothrow) double[static_cast<size_t>(n)]();
    if (left == nullptr || right == nullptr) {
        delete[] left;
        delete[] right;
        return;
    }
    Guard g(engineLock);
    SetWorkBuffers(left, right, n);
}

void CZktovrin20VST::suspend()
{
    Guard g(engineLock);
    SetWorkBuffers(nullptr, nullptr, 0);
    for (int i = kInL; i <= kOutR; ++i)
        meterValues[i] = 0.0f;
    meterValues[kBalance] = 0.5f;
    meterValues[kCorrelation] = 0.5f;
}

void CZktovrin20VST::processReplacing(float** inputs, float** outputs, int32_t sampleFrames)
{
    ProcessFloats(inputs, outputs, sampleFrames);
}

void CZktovrin20VST::processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames)
{
    ProcessDoubles(inputs, outputs, sampleFrames);
}

void CZktovrin20VST::GetMeters(float* out)
{
    Guard g(engineLock);
    CalcCorrelation();
    std::memcpy(out, meterValues, sizeof meterValues);
}

int32_t CZktovrin20VST::getMeterValues(float* values, int32_t capacity)
{
    float meters[kMeters];
    GetMeters(meters);
    const int32_t n = std::min<int32_t>(capacity, kMeters);
    if (n <= 0)
        return 0;
    std::memcpy(values, meters, sizeof(float) * static_cast<size_t>(n));
    return n;
}

bool CZktovrin20VST::getEffectName(char* name)
{
    CopyPadded(name, "zk_tovrin 2.0", 32);
    return true;
}

// Setting

void CZktovrin20VST::setParameter(int32_t index, float value)
{
    SetParameter(index, value);
    bool linked;
    long twin;
    {
        Guard g(engineLock);
        linked = GetLinkStatus(index) != 0;
        twin = GetLinkedControl(index);
    }
    if (linked)
        SetParameter(static_cast<int>(twin), value);
}

void CZktovrin20VST::SetParameter(int index, float v)
{
    if (index >= kFirstRightButton && index <= kLastRightButton) {
        LinkSwitch(index - kFirstRightButton, true, index, v);
    } else if (const VstParameter* row = StereoParameter(index)) {
        switch (row->field) {
        case VstField::SoloMode: {
            const bool left = row->kind == VstKind::SoloLeft;
            bool otherSoloed;
            {
                Guard g(engineLock);
                SetSoloSwitch(left ? 1 : 2, v != 0.0f);
                otherSoloed = soloMode == (left ? 2 : 1);
            }
            // The other switch shows what the engine plays.
            SetThisParameterOnly(left ? 1 : 0, otherSoloed ? 1.0f : 0.0f);
            break;
        }
        case VstField::AutoListenEnabled: {
            Guard g(engineLock);
            if (v > 0.95)
                autoListenEnabled = true;
            else if (v < 0.05)
                autoListenEnabled = false;
            break;
        }
        case VstField::AutoListenMode: {
            Guard g(engineLock);
            autoListenMode = AutoListenMode(v);
            break;
        }
        case VstField::EqOn: {
            Guard g(engineLock);
            eqOn = v != 0.0f;
            break;
        }
        case VstField::LinkAll:
            for (int k = 0; k < kLinkSections; ++k)
                setParameter(kFirstLinkParameter + k, v);
            {
                Guard g(engineLock);
                linkAll = v == 1.0f;
            }
            break;
        case VstField::Link:
            LinkSwitch(row->linkSection, false, index, v);
            break;
        case VstField::InputGainL:
        case VstField::OutputGainL:
        case VstField::InputGainR:
        case VstField::OutputGainR: {
            Guard g(engineLock);
            const double gain = InOutGain(v);
            if (row->field == VstField::InputGainL)
                inputGainL = gain;
            else if (row->field == VstField::OutputGainL)
                outputGainL = gain;
            else if (row->field == VstField::InputGainR)
                inputGainR = gain;
            else
                outputGainR = gain;
            break;
        }
        case VstField::MonoMakerFrequency: {
            Guard g(engineLock);
            monoMakerFrequency = MonoMaker(v);
            monoMaker->Update(monoMakerFrequency, 400.0);
            break;
        }
        case VstField::MonoMakerOn: {
            Guard g(engineLock);
            monoMakerOn = v != 0.0f;
            break;
        }
        case VstField::StereoWidth: {
            Guard g(engineLock);
            stereoWidth = StereoWidth(v);
            break;
        }
        case VstField::StereoWidthOn: {
            Guard g(engineLock);
            stereoWidthOn = v != 0.0f;
            break;
        }
        case VstField::PanelHidden: {
            Guard g(engineLock);
            panelHidden = v != 0.0f;
            break;
        }
        case VstField::Band:
            SetBandParameter(index, *row, v);
            break;
        case VstField::InputGain:
        case VstField::OutputGain:
        case VstField::Polarity:
            break;
        }
    }
    SetThisParameterOnly(index, v);
}

void CZktovrin20VST::SetBandParameter(int index, const VstParameter& row, float v)
{
    const int ch = row.channel;
    const VstChannel channel{&bandSettings[ch], hpFilter[ch], lfFilter[ch], lmfFilter[ch], mfFilter[ch],
                             hmfFilter[ch],     hfFilter[ch], lpFilter[ch], bsFilter[ch],  psFilter[ch]};
    Guard g(engineLock);
    double frequency = 0.0;
    if (ApplyBandParameter(row, v, channel, frequency) && listening &&
        (listenedControl == index || GetLinkedControl(index) == listenedControl))
        listenFilter[ch]->Update(frequency, 2);
}

// Link switch of a section, from its link parameter (left to right) or from the editor's
// right-hand button (right to left). Only exactly 1.0 links.
void CZktovrin20VST::LinkSwitch(int section, bool fromRight, int index, float v)
{
    const VstLinkSection& s = LinkSection(section);
    const bool on = v == 1.0f;
    {
        Guard g(engineLock);
        LinkFlag(section) = on;
    }
    if (on) {
        const int32_t* source = fromRight ? s.right : s.left;
        const int32_t* destination = fromRight ? s.left : s.right;
        for (int k = 0; k < s.count; ++k)
            SetParameter(destination[k], getParameter(source[k]));
    }
    SetThisParameterOnly(fromRight ? s.linkParameter : s.rightButton, v);
    UpdateLinkAllValue(index, v);
}

void CZktovrin20VST::SetThisParameterOnly(int index, float value)
{
    if (CZktovrin20Editor* e = Editor())
        e->setParameter(index, value);
}

void CZktovrin20VST::UpdateLinkAllValue(int, float value)
{
    if (value >= 0.05f) {
        SetThisParameterOnly(kLinkAllParameter, 1.0f);
        return;
    }
    for (int k = 0; k < kLinkSections; ++k) {
        // Gain in and Gain out are read through their right-hand buttons.
        const int32_t tag = k < 2 ? LinkSection(k).rightButton : LinkSection(k).linkParameter;
        if (getParameter(tag) != 0.0f)
            return;
    }
    SetThisParameterOnly(kLinkAllParameter, 0.0f);
}

uint8_t CZktovrin20VST::GetLinkStatus(long index)
{
    const int section = LinkSectionOf(index);
    return section >= 0 && LinkFlag(section) ? 1 : 0;
}

long CZktovrin20VST::GetLinkedControl(long index)
{
    const int section = LinkSectionOf(index);
    if (section < 0)
        return 0;
    const VstLinkSection& s = LinkSection(section);
    for (int k = 0; k < s.count; ++k) {
        if (s.left[k] == index)
            return s.right[k];
        if (s.right[k] == index)
            return s.left[k];
    }
    return 0;
}

void CZktovrin20VST::InitParameters()
{
    linkAll = linkGainIn = linkGainOut = linkHp = linkLf = linkLmf = linkMf = linkHmf = linkHf = linkLp =
        linkBs = linkPs = true;
}

void CZktovrin20VST::DrawAutoListen(bool on, long control)
{
    // Under the engine lock: the editor is told once the lock is let go.
    autoListenDraws.record(on, control);
}

bool CZktovrin20VST::beginEdit(int32_t index)
{
    autoListenDraws.edit(*this, Editor(), index, true);
    return CZktovrinVST::beginEdit(index);
}

bool CZktovrin20VST::endEdit(int32_t index)
{
    autoListenDraws.edit(*this, Editor(), index, false);
    return CZktovrinVST::endEdit(index);
}

// Reading

double CZktovrin20VST::ReadField(const VstParameter& row)
{
    switch (row.field) {
    case VstField::SoloMode: return soloMode;
    case VstField::AutoListenEnabled: return autoListenEnabled ? 1.0 : 0.0;
    case VstField::AutoListenMode: return autoListenMode;
    case VstField::EqOn: return eqOn ? 1.0 : 0.0;
    case VstField::LinkAll: return linkAll ? 1.0 : 0.0;
    case VstField::Link: return LinkFlag(row.linkSection) ? 1.0 : 0.0;
    case VstField::InputGainL: return inputGainL;
    case VstField::OutputGainL: return outputGainL;
    case VstField::InputGainR: return inputGainR;
    case VstField::OutputGainR: return outputGainR;
    case VstField::MonoMakerFrequency: return monoMakerFrequency;
    case VstField::MonoMakerOn: return monoMakerOn ? 1.0 : 0.0;
    case VstField::StereoWidth: return stereoWidth;
    case VstField::StereoWidthOn: return stereoWidthOn ? 1.0 : 0.0;
    case VstField::PanelHidden: return panelHidden ? 1.0 : 0.0;
    case VstField::Band: return ReadBandField(bandSettings[row.channel], row);
    case VstField::InputGain:
    case VstField::OutputGain:
    case VstField::Polarity: return 0.0;
    }
    return 0.0;
}

float CZktovrin20VST::getParameter(int32_t index)
{
    // The editor's right-hand link buttons read as their link parameters.
    if (index >= kFirstRightButton && index <= kLastRightButton)
        index = LinkSection(index - kFirstRightButton).linkParameter;
    const VstParameter* row = StereoParameter(index);
    if (row == nullptr)
        return 0.0f;
    double x;
    {
        Guard g(engineLock);
        x = ReadField(*row);
    }
    return KindValue(row->kind, x);
}

void CZktovrin20VST::getParameterLabel(int32_t index, char* label)
{
    const VstParameter* row = StereoParameter(index);
    if (row == nullptr || index == kPanelParameter)
        return;
    double x;
    {
        Guard g(engineLock);
        x = ReadField(*row);
    }
    WriteKindLabel(row->kind, x, label);
}

void CZktovrin20VST::getParameterDisplay(int32_t index, char* text)
{
    const VstParameter* row = StereoParameter(index);
    if (row == nullptr)
        return;
    double x;
    {
        Guard g(engineLock);
        x = ReadField(*row);
    }
    WriteKindDisplay(row->kind, x, row->truncateHertz, text);
}

bool CZktovrin20VST::canParameterBeAutomated(int32_t index)
{
    // Solo and the auto-listen switches are not automatable; the index is taken unsigned.
    return static_cast<uint32_t>(index) > 3u;
}

bool CZktovrin20VST::getParameterProperties(int32_t index, VstParameterProperties* p)
{
    return FillParameterProperties(StereoParameter(index), index, kPanelParameter, p);
}
