#include "CZktovrin10VST.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include "CZktovrin10Editor.h"
#include "ParameterLaws.h"
#include "VstBandMapping.h"
#include "VstText.h"

namespace {
using Guard = std::lock_guard<CEngineLock>;

constexpr int32_t kMonoId = vstFourCC("zkt1");
constexpr int kPanelParameter = kMonoParameters - 1;
constexpr int32_t kLatencyWhileOversampling = 4;
constexpr int kMeterCount = 2;
}  // namespace

CZktovrin10VST::CZktovrin10VST(audioMasterCallback audioMaster)
    : CZktovrinVST(audioMaster, 1, kMonoParameters), CZktovrin10SignalProcessing()
{
    aeffect.numInputs = 1;
    aeffect.numOutputs = 1;
    aeffect.uniqueID = kMonoId;
    UpdateSampleRate(static_cast<double>(getSampleRate()));
    for (int index = 0; index < kMonoParameters; ++index)
        setParameter(index, getParameter(index));
    setEditor(new CZktovrin10Editor(this));
}

CZktovrin10Editor* CZktovrin10VST::Editor() const
{
    return static_cast<CZktovrin10Editor*>(editor);
}

CZktovrin10VST::~CZktovrin10VST() = default;

void CZktovrin10VST::resume()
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
        SetWorkBuffer(nullptr, 0);
    }
    long n = getBlockSize();
    if (oversampled)
        n *= 2;
    // A block size the memory cannot hold leaves the effect without a buffer: blocks are then
    // no-ops, as before the first resume.
    double* buffer = new (std::nothrow) double[static_cast<size_t>(n)]();
    if (buffer == nullptr)
        return;
    Guard g(engineLock);
    SetWorkBuffer(buffer, n);
}

void CZktovrin10VST::suspend()
{
    Guard g(engineLock);
    SetWorkBuffer(nullptr, 0);
    meterValues[0] = 0.0f;
    meterValues[1] = 0.0f;
}

void CZktovrin10VST::processReplacing(float** inputs, float** outputs, int32_t sampleFrames)
{
    ProcessFloats(inputs, outputs, sampleFrames);
}

void CZktovrin10VST::processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames)
{
    ProcessDoubles(inputs, outputs, sampleFrames);
}

void CZktovrin10VST::GetMeters(float* out)
{
    Guard g(engineLock);
    out[0] = meterValues[0];
    out[1] = meterValues[1];
}

int32_t CZktovrin10VST::getMeterValues(float* values, int32_t capacity)
{
    float meters[kMeterCount];
    GetMeters(meters);
    const int32_t n = std::min<int32_t>(capacity, kMeterCount);
    if (n <= 0)
        return 0;
    std::memcpy(values, meters, sizeof(float) * static_cast<size_t>(n));
    return n;
}

bool CZktovrin10VST::getEffectName(char* name)
{
    CopyPadded(name, "zk_tovrin 1.0", 32);
    return true;
}

void CZktovrin10VST::setParameter(int32_t index, float v)
{
    if (const VstParameter* row = MonoParameter(index)) {
        Guard g(engineLock);
        switch (row->field) {
        case VstField::AutoListenEnabled:
            if (v > 0.95)
                autoListenEnabled = true;
            else if (v < 0.05)
                autoListenEnabled = false;
            break;
        case VstField::AutoListenMode:
            autoListenMode = AutoListenMode(v);
            break;
        case VstField::EqOn:
            eqOn = v != 0.0f;
            break;
        case VstField::InputGain:
            inputGain = InOutGain(v);
            break;
        case VstField::OutputGain:
            outputGain = InOutGain(v);
            break;
        case VstField::Polarity:
            polarity = Polarity(v);
            break;
        case VstField::PanelHidden:
            panelHidden = v != 0.0f;
            break;
        case VstField::Band: {
            const VstChannel channel{&bandSettings, hpFilter, lfFilter, lmfFilter, mfFilter,
                                     hmfFilter,     hfFilter, lpFilter, bsFilter,  psFilter};
            double frequency = 0.0;
            if (ApplyBandParameter(*row, v, channel, frequency) && listening && listenedControl == index)
                listenFilter->Update(frequency, 2);
            break;
        }
        default:
            break;
        }
    }
    if (CZktovrin10Editor* e = Editor())
        e->setParameter(index, v);
}

void CZktovrin10VST::DrawAutoListen(bool on, long control)
{
    // Under the engine lock: the editor is told once the lock is let go.
    autoListenDraws.record(on, control);
}

bool CZktovrin10VST::beginEdit(int32_t index)
{
    autoListenDraws.edit(*this, Editor(), index, true);
    return CZktovrinVST::beginEdit(index);
}

bool CZktovrin10VST::endEdit(int32_t index)
{
    autoListenDraws.edit(*this, Editor(), index, false);
    return CZktovrinVST::endEdit(index);
}

double CZktovrin10VST::ReadField(const VstParameter& row)
{
    switch (row.field) {
    case VstField::AutoListenEnabled: return autoListenEnabled ? 1.0 : 0.0;
    case VstField::AutoListenMode: return autoListenMode;
    case VstField::EqOn: return eqOn ? 1.0 : 0.0;
    case VstField::InputGain: return inputGain;
    case VstField::OutputGain: return outputGain;
    case VstField::Polarity: return polarity;
    case VstField::PanelHidden: return panelHidden ? 1.0 : 0.0;
    case VstField::Band: return ReadBandField(bandSettings, row);
    default: return 0.0;
    }
}

float CZktovrin10VST::getParameter(int32_t index)
{
    const VstParameter* row = MonoParameter(index);
    if (row == nullptr)
        return 0.0f;
    double x;
    {
        Guard g(engineLock);
        x = ReadField(*row);
    }
    return KindValue(row->kind, x);
}

void CZktovrin10VST::getParameterLabel(int32_t index, char* label)
{
    const VstParameter* row = MonoParameter(index);
    if (row == nullptr || index == kPanelParameter)
        return;
    double x;
    {
        Guard g(engineLock);
        x = ReadField(*row);
    }
    WriteKindLabel(row->kind, x, label);
}

void CZktovrin10VST::getParameterDisplay(int32_t index, char* text)
{
    const VstParameter* row = MonoParameter(index);
    if (row == nullptr)
        return;
    double x;
    {
        Guard g(engineLock);
        x = ReadField(*row);
    }
    WriteKindDisplay(row->kind, x, row->truncateHertz, text);
}

bool CZktovrin10VST::canParameterBeAutomated(int32_t index)
{
    // The auto-listen switch and mode are not automatable; the index is taken unsigned.
    return static_cast<uint32_t>(index) > 1u;
}

bool CZktovrin10VST::getParameterProperties(int32_t index, VstParameterProperties* p)
{
    return FillParameterProperties(MonoParameter(index), index, kPanelParameter, p);
}
