#include "CZktovrin20ProcessRTAS.h"

#include <mutex>

#include "HostMeters.h"

CZktovrin20ProcessRTAS::CZktovrin20ProcessRTAS()
{
    std::lock_guard<CEngineLock> guard(engineLock);
    UpdateSampleRate(static_cast<double>(GetSampleRate()));
    long length = GetMaximumRTASQuantum();
    if (oversampling)
        length *= 2;
    const std::size_t n = static_cast<std::size_t>(length);
    double* left = new double[n]();
    double* right = nullptr;
    try {
        right = new double[n]();
    } catch (...) {
        delete[] left;
        throw;
    }
    SetWorkBuffers(left, right, length);
}

CZktovrin20ProcessRTAS::~CZktovrin20ProcessRTAS() = default;

int32_t CZktovrin20ProcessRTAS::Initialize()
{
    const int32_t result = CEffectProcess::Initialize();
    ApplyEveryControl();
    return result;
}

int32_t CZktovrin20ProcessRTAS::UpdateControlValue(int32_t index, int32_t value)
{
    if (index == GetMasterBypassControlIndex() && GetControl(index) != nullptr)
        fBypassed = value > 0;
    return CZktovrin20Process::UpdateControlValue(index, value);
}

void CZktovrin20ProcessRTAS::RenderAudio(float** inputs, float** outputs, int32_t frames)
{
    bypass = IsBypassed();
    ProcessFloats(inputs, outputs, frames);
}

void CZktovrin20ProcessRTAS::GetMetersFromDSPorRTAS(int32_t* meters, bool* clips)
{
    float values[kMeters];
    {
        std::lock_guard<CEngineLock> guard(engineLock);
        CalcCorrelation();
        for (int i = 0; i < kMeters; ++i)
            values[i] = meterValues[i];
    }
    for (int i = kInL; i <= kOutR; ++i)
        meters[i] = HostLevel(values[i], &clips[i]);
    if (clips[kOutL] || clips[kOutR])
        SetClipped(true);
    meters[kBalance] = HostRatio(values[kBalance], &clips[kBalance]);
    meters[kCorrelation] = HostRatio(values[kCorrelation], &clips[kCorrelation]);
}

int32_t CZktovrin20ProcessRTAS::GetDelaySamplesLong(int32_t* delay)
{
    if (delay == nullptr)
        return kDAEBadParam;
    *delay = oversampling ? 4 : 0;
    return 0;
}

CEffectProcess* NewZktovrin20ProcessRTAS()
{
    return new CZktovrin20ProcessRTAS();
}
