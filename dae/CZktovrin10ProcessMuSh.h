#pragma once
#include <cstdint>

#include "CEffectProcessMuSh.h"
#include "CZktovrin10Process.h"
#include "MuShChannelSets.h"

// The mono process on the host's DSP cards ('mTDM', 'nTDM'). The engine is only a model here:
// every control change is applied to it as on the host computer, then its filters are read
// back as 24-bit words and the words that changed are written to the instance's DSP memory.
// The meters come back from the DSP side's accumulators.
//
// Block 0 (B = coefficientBase): 0 input gain, 1 attack, 2 release, 3..52 the interpolation
// sets while oversampling, B+3.. the fifteen EQ sets, B+78 listen flag, B+79 output gain,
// B+80 attack, B+81 release. Block 1 is cleared at start-up, block 2 holds the input and
// output level accumulators.
class CZktovrin10ProcessMuSh : public CZktovrin10Process, public CEffectProcessMuSh {
public:
    static constexpr int kSingleWords = 7;
    static constexpr int kInterpolationSets = 10;

    CZktovrin10ProcessMuSh();
    ~CZktovrin10ProcessMuSh() override;

    int32_t MuShInit() override;
    // The engine mapping, then the DSP words (only those that changed, unless sendAllSets).
    // Runs inside the step of the change.
    void UpdateControlValueInAlgorithm(int32_t index) override;
    void GetMetersFromDSPorRTAS(int32_t* meters, bool* clips) override;
    int32_t GetDelaySamplesLong(int32_t* delay) override;

    bool sendAllSets;
    bool lastSentBypass;
    int32_t coefficientBase;
    ChannelSetWords sentSets;
    int32_t sentWords[kSingleWords];
    // The levels last read back from the DSP side: 0 input, 1 output.
    float levels[2];

private:
    bool MasterBypassOn();
    void SendInterpolationSets(bool bypassed);
};

CEffectProcess* NewZktovrin10ProcessMuSh();
