/*
 * Host-computer mono process: it takes the levels the engine keeps through ReadMeters and hands
 * them to PutHostMeters for the host's format.
 */
#include "CZktovrin10ProcessRTAS.h"

CZktovrin10ProcessRTAS::CZktovrin10ProcessRTAS() = default;

CZktovrin10ProcessRTAS::~CZktovrin10ProcessRTAS() = default;

void CZktovrin10ProcessRTAS::GetMetersFromDSPorRTAS(int32_t* meters, bool* clips)
{
    float levels[2];
    ReadMeters(levels);
    PutHostMeters(levels, meters, clips);
}

CEffectProcess* NewZktovrin10ProcessRTAS()
{
    return new CZktovrin10ProcessRTAS();
}
