#pragma once
#include <cstdint>

#include "CZktovrin20Process.h"
#include "CZktovrinProcessMuSh.h"

// The stereo process on the host's DSP cards ('sTDM', 'tTDM'): the shared DSP-card layer per
// channel, plus the Mono-Maker sets, width, output gains, solo and the balance and correlation
// meters, whose correlation window the meter read closes with the engine's own arithmetic.
//
// Block 0 (B = coefficientBase, R = rightChannelBase, T = sharedBase): the left channel from
// 0 (input gain, attack, release, interpolation sets while oversampling, EQ sets from B+3,
// listen flag at B+78), the right channel likewise from R, then the shared words: Mono-Maker
// mid set at T, side set at T+5, width T+10, output gains T+11 and T+12, solo T+13, release
// T+14, attack T+15, release T+16. Block 2 holds the meter accumulators and the correlation
// window.
class CZktovrin20ProcessMuSh : public CZktovrinProcessMuSh<CZktovrin20Process> {
public:
    static constexpr int kSingleWords = 8;
    static constexpr int kMonoMakerWords = 10;
    static constexpr int kSharedWords = 7;

    CZktovrin20ProcessMuSh();
    ~CZktovrin20ProcessMuSh() override;

    void GetMetersFromDSPorRTAS(int32_t* meters, bool* clips) override;

    int32_t rightChannelBase;
    int32_t sharedBase;
    ChannelSetWords sentSets[2];
    int32_t sentWords[kSingleWords];
    int32_t sentMonoMaker[kMonoMakerWords];
    int32_t sentShared[kSharedWords];
    // The meter values last read back from the DSP side, in the engine's order, and the
    // correlation the last closed window gave.
    float readings[kMeters];
    float correlationInstant;

protected:
    void SendWords(bool bypassed) override;
    int32_t ChannelBase(int ch) const override { return ch == 0 ? 0 : rightChannelBase; }
    void PlaceChannels(bool oversampling) override;
    void StartMeters() override;

private:
    int32_t SoloWord();
};

CEffectProcess* NewZktovrin20ProcessMuSh();
