#pragma once
#include <cstdint>
#include <new>

#include "CEffectProcessRTAS.h"

// What the mono and the stereo process on the host computer share: the engine's work buffers
// for the host's largest block, every control applied once at initialisation, the master
// bypass, the render and the reported delay. Process is the variant's process.
template <class Process>
class CZktovrinProcessRTAS : public Process, public CEffectProcessRTAS {
public:
    CZktovrinProcessRTAS()
    {
        this->UpdateSampleRate(static_cast<double>(this->GetSampleRate()));
        if (!this->InstallWorkBuffers(GetMaximumRTASQuantum()))
            throw std::bad_alloc();
    }

    // The library's initialisation, then every control once, so that the engine plays what
    // the controls show from the first block on.
    int32_t Initialize() override
    {
        const int32_t result = CEffectProcess::Initialize();
        this->ApplyEveryControl();
        return result;
    }

    int32_t UpdateControlValue(int32_t index, int32_t value) override
    {
        if (index == this->GetMasterBypassControlIndex() && this->GetControl(index) != nullptr)
            fBypassed = value > 0;
        return Process::UpdateControlValue(index, value);
    }

    void RenderAudio(float** inputs, float** outputs, int32_t frames) override
    {
        this->bypass = IsBypassed();
        this->ProcessFloats(inputs, outputs, frames);
    }

    int32_t GetDelaySamplesLong(int32_t* delay) override
    {
        if (delay == nullptr)
            return kDAEBadParam;
        EngineStep step(*this);
        *delay = this->Oversampling() ? 4 : 0;
        return 0;
    }
};
