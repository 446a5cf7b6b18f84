#pragma once
#include <cstdint>

#include "BandSettings.h"
#include "ChannelMapping.h"
#include "MuShWords.h"

// One channel's EQ sets as the DSP memory holds them, in the order of the engine's chain:
// 0-2 high-pass sections, 3 LF, 4-5 bass shifter, 6 LMF, 7 MF, 8 HMF, 9-10 presence shifter,
// 11 HF, 12-14 low-pass sections. Chain positions count the nine stages: 0 HP, 1 LF, 2 BS,
// 3 LMF, 4 MF, 5 HMF, 6 PS, 7 HF, 8 LP.
constexpr int kChannelSets = 15;
constexpr int kChainPositions = 9;

using ChannelSetWords = int32_t[kChannelSets][kSetWords];

// Every set neutral.
void NeutralSets(ChannelSetWords sets);
// The sets of the active stages, the rest neutral. A stage is active when it is on and,
// for the high-pass, above 20 Hz, for the low-pass at or below 25999 Hz, for a band or
// shifter at a gain other than 1.0. With only >= 0 that chain position alone is active.
void ChainSets(const channelSettings& settings, const ChannelFilters& filters, int only,
               ChannelSetWords sets);
// The position of control in a table of n entries (-1 for none), or -1.
int TablePosition(const int32_t* table, int n, int32_t control);
