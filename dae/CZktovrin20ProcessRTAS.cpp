#include "CZktovrin20ProcessRTAS.h"

#include "HostMeters.h"

CZktovrin20ProcessRTAS::CZktovrin20ProcessRTAS() = default;

CZktovrin20ProcessRTAS::~CZktovrin20ProcessRTAS() = default;

void CZktovrin20ProcessRTAS::GetMetersFromDSPorRTAS(int32_t* meters, bool* clips)
{
    float values[kMeters];
    ReadMeters(values);
    for (int i = kInL; i <= kOutR; ++i)
        meters[i] = HostLevel(values[i], &clips[i]);
    if (clips[kOutL] || clips[kOutR])
        SetClipped(true);
    meters[kBalance] = HostRatio(values[kBalance], &clips[kBalance]);
    meters[kCorrelation] = HostRatio(values[kCorrelation], &clips[kCorrelation]);
}

CEffectProcess* NewZktovrin20ProcessRTAS()
{
    return new CZktovrin20ProcessRTAS();
}
