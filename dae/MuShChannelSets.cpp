/*
 * Builds a channel's DSP coefficient sets by walking the engine's chain order. Each selected
 * band's sections are filled from the engine's biquad coefficients, and all other slots stay
 * neutral.
 */
#include "MuShChannelSets.h"

void NeutralSets(ChannelSetWords sets)
{
    for (int k = 0; k < kChannelSets; ++k)
        CopySet(kNeutralSet, sets[k]);
}

void ChainSets(const CZktovrinSignalProcessing& engine, int ch, int only, ChannelSetWords sets)
{
    // Neutral first, so skipped bands pass the signal unchanged.
    NeutralSets(sets);
    const channelSettings& record = engine.Bands(ch);
    int set = 0;
    for (int position = 0; position < kChainPositions; ++position) {
        const Band band = kChainOrder[position];
        const int sections = LayoutOf(band).sections;
        if (only >= 0 ? position == only : BandRuns(record, band))
            for (int i = 0; i < sections; ++i)
                SectionSet(engine.BandCoefficients(ch, band, i), sets[set + i]);
        // The offset advances by every band's section count, whether it runs or not, so each band
        // keeps the same slots.
        set += sections;
    }
}

int ChainPosition(Band band)
{
    for (int position = 0; position < kChainPositions; ++position)
        if (kChainOrder[position] == band)
            return position;
    // A band absent from kChainOrder gives -1.
    return -1;
}
