#pragma once
#include "CBiquad.h"
#include "CSectionRun.h"

// Cascades of sections through the block kernels (CSectionRun), against which the tests hold
// the sections' own FilterBuffer: each section must do exactly the arithmetic of FilterBuffer on
// exactly the same samples.

// Two sections in series over one buffer: b filters what a put out.
inline void FilterBufferSeries(CBiquad& a, CBiquad& b, double* buffer, long n)
{
    CSectionRun run;
    run.Add(&a);
    run.Add(&b);
    run.Run(buffer, n);
}

// Two independent sections at once, a over bufferA and b over bufferB.
inline void FilterBuffersTogether(CBiquad& a, double* bufferA, CBiquad& b, double* bufferB, long n)
{
    CSectionRun runA, runB;
    runA.Add(&a);
    runB.Add(&b);
    CSectionRun::RunTogether(runA, bufferA, runB, bufferB, n);
}

// Two such pairs at once, a then b over bufferAB and c then d over bufferCD (the left and the
// right channel).
inline void FilterBuffersSeries(CBiquad& a, CBiquad& b, double* bufferAB, CBiquad& c, CBiquad& d,
                                double* bufferCD, long n)
{
    CSectionRun runAB, runCD;
    runAB.Add(&a);
    runAB.Add(&b);
    runCD.Add(&c);
    runCD.Add(&d);
    CSectionRun::RunTogether(runAB, bufferAB, runCD, bufferCD, n);
}
