#include "CZktovrin10ProcessRTAS.h"

#include <mutex>

#include "HostMeters.h"

CZktovrin10ProcessRTAS::CZktovrin10ProcessRTAS()
{
    std::lock_guard<CEngineLock> guard(engineLock);
    UpdateSampleRate(static_cast<double>(GetSampleRate()));
    long length = GetMaximumRTASQuantum();
    if (oversampling)
        length *= 2;
    SetWorkBuffer(new double[static_cast<std::size_t>(length)](), length);
}

CZktovrin10ProcessRTAS::~CZktovrin10ProcessRTAS() = default;

int32_t CZktovrin10ProcessRTAS::Initialize()
{
    const int32_t result = CEffectProcess::Initialize();
    ApplyEveryControl();
    return result;
}

int32_t CZktovrin10ProcessRTAS::UpdateControlValue(int32_t index, int32_t value)
{
    if (index == GetMasterBypassControlIndex() && GetControl(index) != nullptr)
        fBypassed = value > 0;
    return CZktovrin10Process::UpdateControlValue(index, value);
}

void CZktovrin10ProcessRTAS::RenderAudio(float** inputs, float** outputs, int32_t frames)
{
    bypass = IsBypassed();
    ProcessFloats(inputs, outputs, frames);
}

void CZktovrin10ProcessRTAS::GetMetersFromDSPorRTAS(int32_t* meters, bool* clips)
{
    float levels[2];
    {
        std::lock_guard<CEngineLock> guard(engineLock);
        levels[0] = meterValues[0];
        levels[1] = meterValues[1];
    }
    meters[0] = HostLevel(levels[0], &clips[0]);
    meters[1] = HostLevel(levels[1], &clips[1]);
    if (clips[1])
        SetClipped(true);
}

int32_t CZktovrin10ProcessRTAS::GetDelaySamplesLong(int32_t* delay)
{
    if (delay == nullptr)
        return kDAEBadParam;
    *delay = oversampling ? 4 : 0;
    return 0;
}

CEffectProcess* NewZktovrin10ProcessRTAS()
{
    return new CZktovrin10ProcessRTAS();
}
