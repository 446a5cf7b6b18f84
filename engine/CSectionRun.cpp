#include "CSectionRun.h"

namespace {
void Gather(CBiquad* const* sections, int count, int stride, BiquadCoefficients* c, BiquadState* s)
{
    for (int k = 0; k < count; ++k) {
        c[k * stride] = sections[k]->Coefficients();
        s[k * stride] = sections[k]->State();
    }
}

void Scatter(CBiquad* const* sections, int count, int stride, const BiquadState* s)
{
    for (int k = 0; k < count; ++k)
        sections[k]->TakeState(s[k * stride]);
}
}  // namespace

void CSectionRun::Run(double* buffer, long n)
{
    if (n > 0 && count > 0) {
        BiquadCoefficients c[kCapacity];
        BiquadState s[kCapacity];
        Gather(sections, count, 1, c, s);
        SectionKernels::RunChain(c, s, count, buffer, n);
        Scatter(sections, count, 1, s);
    }
    count = 0;
}

void CSectionRun::RunTogether(CSectionRun& l, double* left, CSectionRun& r, double* right, long n)
{
    const int both = l.count < r.count ? l.count : r.count;
    if (n > 0 && both > 0) {
        BiquadCoefficients c[2 * kCapacity];
        BiquadState s[2 * kCapacity];
        Gather(l.sections, both, 2, c, s);
        Gather(r.sections, both, 2, c + 1, s + 1);
        SectionKernels::RunChainPair(c, s, both, left, right, n);
        Scatter(l.sections, both, 2, s);
        Scatter(r.sections, both, 2, s + 1);
    }
    // What is left of the longer run follows on its own.
    CSectionRun rest;
    const CSectionRun& longer = l.count > both ? l : r;
    for (int k = both; k < longer.count; ++k)
        rest.sections[rest.count++] = longer.sections[k];
    rest.Run(l.count > both ? left : right, n);
    l.count = r.count = 0;
}
