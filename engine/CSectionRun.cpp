/*
 * Copies the sections' coefficients and states into a stack BiquadBank, runs the block kernels
 * over one or two buffers, and hands the states back. Run uses consecutive entries. RunTogether
 * interleaves them, left at even entries and right at odd ones: for three pairs, left takes 0, 2,
 * 4 and right 1, 3, 5.
 */
#include "CSectionRun.h"

#include "BandLayout.h"
#include "EngineChannel.h"

namespace {
// Section k of the run into entry first + k * stride of the bank, and back.
void Gather(CBiquad* const* sections, int count, int first, int stride, BiquadBank& bank)
{
    for (int k = 0; k < count; ++k)
        bank.Set(first + k * stride, sections[k]->Coefficients(), sections[k]->State());
}

void Scatter(CBiquad* const* sections, int count, int first, int stride, const BiquadBank& bank)
{
    for (int k = 0; k < count; ++k)
        sections[k]->TakeState(bank.State(first + k * stride));
}
}  // namespace

void CSectionRun::AddChain(EngineChannel& channel, const channelSettings& record)
{
    // Bands whose record says they do not run are skipped; a band adds each of its layout's
    // sections, and Add drops those that are the identity.
    for (Band band : kChainOrder)
        if (BandRuns(record, band))
            for (int i = 0; i < LayoutOf(band).sections; ++i)
                Add(&channel.Section(band, i));
}

void CSectionRun::Run(double* buffer, long n)
{
    if (n > 0 && count > 0) {
        BiquadBank bank;
        Gather(sections, count, 0, 1, bank);
        SectionKernels::RunChain(bank, count, buffer, n);
        // TakeState clears any state that is no longer finite, as FilterBuffer would.
        Scatter(sections, count, 0, 1, bank);
    }
    // Emptied even when n is 0 or nothing was added, so a run serves one block only.
    count = 0;
}

void CSectionRun::RunTogether(CSectionRun& l, double* left, CSectionRun& r, double* right, long n)
{
    // With 5 left sections and 3 right, three pairs run together and left's sections 3 and 4
    // follow alone on left.
    const int both = l.count < r.count ? l.count : r.count;
    if (n > 0 && both > 0) {
        BiquadBank bank;
        Gather(l.sections, both, 0, 2, bank);
        Gather(r.sections, both, 1, 2, bank);
        SectionKernels::RunChainPair(bank, both, left, right, n);
        Scatter(l.sections, both, 0, 2, bank);
        Scatter(r.sections, both, 1, 2, bank);
    }
    // What is left of the longer run follows on its own.
    CSectionRun rest;
    // With equal counts this picks r, whose rest is empty, so rest.Run does nothing.
    const CSectionRun& longer = l.count > both ? l : r;
    for (int k = both; k < longer.count; ++k)
        rest.sections[rest.count++] = longer.sections[k];
    rest.Run(l.count > both ? left : right, n);
    l.count = r.count = 0;
}
