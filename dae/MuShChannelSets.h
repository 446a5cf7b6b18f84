#pragma once
#include <cstdint>

#include "CZktovrinSignalProcessing.h"
#include "MuShWords.h"

// One channel's EQ sets as the DSP memory holds them, in the order of the engine's chain
// (kChainOrder): 0-2 high-pass sections, 3 LF, 4-5 bass shifter, 6 LMF, 7 MF, 8 HMF, 9-10
// presence shifter, 11 HF, 12-14 low-pass sections. A chain position is a section's place in
// kChainOrder.
constexpr int kChannelSets = kChainSections;
constexpr int kChainPositions = kBands;

using ChannelSetWords = int32_t[kChannelSets][kSetWords];

// Every set neutral.
void NeutralSets(ChannelSetWords sets);
// The sets of a channel's sections that run (BandRuns), the rest neutral; with only >= 0 that
// chain position alone.
void ChainSets(const CZktovrinSignalProcessing& engine, int channel, int only, ChannelSetWords sets);
// The chain position of a section.
int ChainPosition(Band band);
// The chain position of a listened Q or gain control's section, or -1.
inline int ListenedPosition(const ListenTarget& t)
{
    return t.kind == ListenKind::Q || t.kind == ListenKind::Gain ? ChainPosition(t.band) : -1;
}
