#pragma once
#include <cstdint>

#include "CZktovrin10Process.h"
#include "CZktovrinProcessMuSh.h"

// The mono process on the host's DSP cards ('mTDM', 'nTDM'): the shared DSP-card layer, the
// mono words and the meters read back from the DSP side's accumulators.
//
// Block 0 (B = coefficientBase): 0 input gain, 1 attack, 2 release, 3..52 the interpolation
// sets while oversampling, B+3.. the fifteen EQ sets, B+78 listen flag, B+79 output gain,
// B+80 attack, B+81 release. Block 1 is cleared at start-up, block 2 holds the input and
// output level accumulators.
class CZktovrin10ProcessMuSh : public CZktovrinProcessMuSh<CZktovrin10Process> {
public:
    static constexpr int kSingleWords = 7;

    CZktovrin10ProcessMuSh();
    ~CZktovrin10ProcessMuSh() override;

    void GetMetersFromDSPorRTAS(int32_t* meters, bool* clips) override;

    ChannelSetWords sentSets;
    int32_t sentWords[kSingleWords];
    // The levels last read back from the DSP side: 0 input, 1 output.
    float levels[2];

protected:
    void SendWords(bool bypassed) override;
    int32_t ChannelBase(int) const override { return 0; }
    void PlaceChannels(bool) override {}
};

CEffectProcess* NewZktovrin10ProcessMuSh();
