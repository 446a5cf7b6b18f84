#include "MuShChannelSets.h"

void NeutralSets(ChannelSetWords sets)
{
    for (int k = 0; k < kChannelSets; ++k)
        CopySet(kNeutralSet, sets[k]);
}

namespace {
bool BandActive(const eqBandSettings& b)
{
    // A NaN gain counts as not 1.0.
    return b.on && !(b.gain == 1.0);
}
} // namespace

void ChainSets(const channelSettings& b, const ChannelFilters& f, int only, ChannelSetWords sets)
{
    NeutralSets(sets);
    const bool active[kChainPositions] = {
        b.hp.on && b.hp.frequency > 20.0, BandActive(b.lf),  BandActive(b.bs),
        BandActive(b.lmf),                BandActive(b.mf),  BandActive(b.hmf),
        BandActive(b.ps),                 BandActive(b.hf),  b.lp.on && b.lp.frequency <= 25999.0};
    const auto on = [&](int position) { return only >= 0 ? position == only : active[position]; };
    if (on(0))
        for (int i = 0; i < 3; ++i)
            SectionSet(f.hp->GetBiquad(i), sets[i]);
    if (on(1))
        SectionSet(f.lf, sets[3]);
    if (on(2))
        for (int i = 0; i < 2; ++i)
            SectionSet(f.bs->GetBiquad(i), sets[4 + i]);
    if (on(3))
        SectionSet(f.lmf, sets[6]);
    if (on(4))
        SectionSet(f.mf, sets[7]);
    if (on(5))
        SectionSet(f.hmf, sets[8]);
    if (on(6))
        for (int i = 0; i < 2; ++i)
            SectionSet(f.ps->GetBiquad(i), sets[9 + i]);
    if (on(7))
        SectionSet(f.hf, sets[11]);
    if (on(8))
        for (int i = 0; i < 3; ++i)
            SectionSet(f.lp->GetBiquad(i), sets[12 + i]);
}

int TablePosition(const int32_t* table, int n, int32_t control)
{
    for (int i = 0; i < n; ++i)
        if (table[i] >= 0 && table[i] == control)
            return i;
    return -1;
}
