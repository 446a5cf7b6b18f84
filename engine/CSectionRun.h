#pragma once
#include "BandSettings.h"
#include "CBiquad.h"
#include "SectionKernels.h"

class EngineChannel;

// The active sections of one channel's path, in signal order, gathered for one block and run
// by the block kernels (SectionKernels.h). Each section does exactly the work FilterBuffer
// would do, in the same order, so the output is identical. Lives on the stack: nothing is
// allocated.
class CSectionRun {
public:
    void Add(CBiquad* section)
    {
        if (!section->IsIdentity() && count < kCapacity)
            sections[count++] = section;
    }

    template <typename Cascade>
    void AddCascade(Cascade* cascade, int sectionCount)
    {
        for (int i = 0; i < sectionCount; ++i)
            Add(cascade->GetBiquad(i));
    }

    // The channel's chain: every section whose record says it runs, in chain order.
    void AddChain(EngineChannel& channel, const channelSettings& record);

    // Every section over buffer. Empties the run.
    void Run(double* buffer, long n);

    // The left channel's sections over left and the right channel's over right, side by side
    // as far as both have sections. Empties both runs.
    static void RunTogether(CSectionRun& l, double* left, CSectionRun& r, double* right, long n);

private:
    static constexpr int kCapacity = 32;
    static_assert(2 * kCapacity <= BiquadBank::kCapacity, "a pair of runs fits one bank");
    CBiquad* sections[kCapacity];
    int count = 0;
};
