#pragma once
#include <atomic>
#include <cstdint>

#include "CEffectProcess.h"

// An effect process whose audio runs on the host computer: the host's real-time thread calls
// RenderAudio with blocks of at most GetMaximumRTASQuantum() frames. The bypass flag follows
// the master bypass control (on above 0); the host thread reads it at every block.
class CEffectProcessRTAS : public virtual CEffectProcess {
public:
    // The host's block size, taken by every RTAS process constructed afterwards: a fixed 32
    // frames unless the host reports a variable quantum with a positive maximum.
    static void SetHostRTASQuantum(bool variable, int32_t maximum);

    CEffectProcessRTAS();
    ~CEffectProcessRTAS() override;

    int32_t GetMaximumRTASQuantum() const;
    bool IsBypassed() const { return fBypassed; }

    // The master bypass sets the bypass flag; every value then takes the library's path.
    int32_t UpdateControlValue(int32_t index, int32_t value) override;

    // inputs and outputs hold one buffer of frames samples per channel.
    virtual void RenderAudio(float** inputs, float** outputs, int32_t frames) = 0;

protected:
    std::atomic<bool> fBypassed{false};

private:
    bool fVariableQuantum;
    int32_t fMaximumQuantum;
};
