/*
 * Makes the host-computer stereo process. Its meter read fills a float array and passes it to
 * PutHostMeters for the host's meters and clip flags.
 */
#include "CZktovrin20ProcessRTAS.h"

CZktovrin20ProcessRTAS::CZktovrin20ProcessRTAS() = default;

CZktovrin20ProcessRTAS::~CZktovrin20ProcessRTAS() = default;

void CZktovrin20ProcessRTAS::GetMetersFromDSPorRTAS(int32_t* meters, bool* clips)
{
    float values[kMeters];
    ReadMeters(values);
    PutHostMeters(values, meters, clips);
}

CEffectProcess* NewZktovrin20ProcessRTAS()
{
    return new CZktovrin20ProcessRTAS();
}
