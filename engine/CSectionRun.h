#pragma once
#include "CBiquad.h"

// The active sections of one channel's path, in signal order, gathered for one block and
// run two at a time in series (CBiquad::FilterBufferSeries). Each section does exactly the
// work FilterBuffer would do, in the same order, so the output is identical; the pairing
// only lets two recursions overlap. Lives on the stack: nothing is allocated.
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

    void Run(double* buffer, long n) { RunFrom(0, buffer, n); }

    // Runs the left channel's sections over left and the right channel's over right, two pairs
    // in one loop while both have pairs left. Empties both runs.
    static void RunTogether(CSectionRun& l, double* left, CSectionRun& r, double* right, long n)
    {
        int i = 0;
        for (; i + 1 < l.count && i + 1 < r.count; i += 2)
            CBiquad::FilterBuffersSeries(*l.sections[i], *l.sections[i + 1], left, *r.sections[i],
                                         *r.sections[i + 1], right, n);
        if (i + 1 == l.count && i + 1 == r.count) {
            CBiquad::FilterBuffersTogether(*l.sections[i], left, *r.sections[i], right, n);
            l.count = r.count = 0;
            return;
        }
        l.RunFrom(i, left, n);
        r.RunFrom(i, right, n);
    }

private:
    void RunFrom(int first, double* buffer, long n)
    {
        int i = first;
        for (; i + 1 < count; i += 2)
            CBiquad::FilterBufferSeries(*sections[i], *sections[i + 1], buffer, n);
        if (i < count)
            sections[i]->FilterBuffer(buffer, n);
        count = 0;
    }


    static constexpr int kCapacity = 32;
    CBiquad* sections[kCapacity];
    int count = 0;
};
