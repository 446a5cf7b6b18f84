#pragma once
#include <cstdint>

#include "CZktovrin20Process.h"
#include "CZktovrinProcessRTAS.h"

// The stereo process on the host computer ('sRTA'): the shared host-computer layer, and the
// meters in the host's format.
class CZktovrin20ProcessRTAS : public CZktovrinProcessRTAS<CZktovrin20Process> {
public:
    CZktovrin20ProcessRTAS();
    ~CZktovrin20ProcessRTAS() override;

    void GetMetersFromDSPorRTAS(int32_t* meters, bool* clips) override;
};

CEffectProcess* NewZktovrin20ProcessRTAS();
