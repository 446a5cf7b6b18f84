#pragma once
#include <cstdint>

#include "CEffectProcessRTAS.h"
#include "CZktovrin10Process.h"

// The mono process on the host computer ('mRTA'): work buffer for the host's largest block,
// master bypass, render, meters in the host's format and the reported delay.
class CZktovrin10ProcessRTAS : public CZktovrin10Process, public CEffectProcessRTAS {
public:
    CZktovrin10ProcessRTAS();
    ~CZktovrin10ProcessRTAS() override;

    // The library's initialisation, then every control once, so that the engine plays what
    // the controls show from the first block on.
    int32_t Initialize() override;
    int32_t UpdateControlValue(int32_t index, int32_t value) override;
    void RenderAudio(float** inputs, float** outputs, int32_t frames) override;
    void GetMetersFromDSPorRTAS(int32_t* meters, bool* clips) override;
    int32_t GetDelaySamplesLong(int32_t* delay) override;
};

CEffectProcess* NewZktovrin10ProcessRTAS();
