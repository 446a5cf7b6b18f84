#pragma once
#include <cstdint>

#include "CZktovrin10Process.h"
#include "CZktovrinProcessRTAS.h"

// The mono process on the host computer ('mRTA'): the shared host-computer layer, and the
// meters in the host's format.
class CZktovrin10ProcessRTAS : public CZktovrinProcessRTAS<CZktovrin10Process> {
public:
    CZktovrin10ProcessRTAS();
    ~CZktovrin10ProcessRTAS() override;

    void GetMetersFromDSPorRTAS(int32_t* meters, bool* clips) override;
};

CEffectProcess* NewZktovrin10ProcessRTAS();
