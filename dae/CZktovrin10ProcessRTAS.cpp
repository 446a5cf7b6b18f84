#include "CZktovrin10ProcessRTAS.h"

#include "HostMeters.h"

CZktovrin10ProcessRTAS::CZktovrin10ProcessRTAS() = default;

CZktovrin10ProcessRTAS::~CZktovrin10ProcessRTAS() = default;

void CZktovrin10ProcessRTAS::GetMetersFromDSPorRTAS(int32_t* meters, bool* clips)
{
    float levels[2];
    ReadMeters(levels);
    meters[0] = HostLevel(levels[0], &clips[0]);
    meters[1] = HostLevel(levels[1], &clips[1]);
    if (clips[1])
        SetClipped(true);
}

CEffectProcess* NewZktovrin10ProcessRTAS()
{
    return new CZktovrin10ProcessRTAS();
}
