// The benchmark's set-up over an engine whose records and filters are public members.
#include <cmath>

#include "EngineSetUp.h"

namespace {
constexpr double kSqrt2 = 1.4142135623730951;

BiquadCoefficients CoefficientsOf(CBiquad* s)
{
    double c[5];
    s->GetCoeffs(c);
    return {c[0], c[1], c[2], c[3], c[4]};
}

// The filters of one channel, as the engines hold them.
struct ChannelFilters {
    channelSettings& b;
    CZktovrinAiFilter* ai;
    CZktovrinHpLpFilter* hp;
    CBiquad* lf;
    CZktovrinShifter* bs;
    CBiquad* lmf;
    CBiquad* mf;
    CBiquad* hmf;
    CZktovrinShifter* ps;
    CBiquad* hf;
    CZktovrinHpLpFilter* lp;
};

ChannelFilters FiltersOf(CZktovrin10SignalProcessing& e)
{
    return {e.bandSettings, e.aiFilter, e.hpFilter, e.lfFilter, e.bsFilter, e.lmfFilter,
            e.mfFilter,     e.hmfFilter, e.psFilter, e.hfFilter, e.lpFilter};
}

ChannelFilters FiltersOf(CZktovrin20SignalProcessing& e, int ch)
{
    return {e.bandSettings[ch], e.aiFilter[ch], e.hpFilter[ch], e.lfFilter[ch], e.bsFilter[ch], e.lmfFilter[ch],
            e.mfFilter[ch],     e.hmfFilter[ch], e.psFilter[ch], e.hfFilter[ch], e.lpFilter[ch]};
}

// Sets every stage of a channel active the way a host layer does (records, then the filters'
// Update). scale detunes the right channel a little.
void EveryStage(const ChannelFilters& f, double scale)
{
    channelSettings& b = f.b;
    b.hp = {130.0, 30.0 * scale, true};
    f.hp->Update(b.hp.frequency, 2);
    f.hp->Update(b.hp.q, 3);

    auto band = [](eqBandSettings& r, CBiquad* s, int type, double sectionQ, eqBandSettings v) {
        r = v;
        s->Update(type, 0);
        s->Update(sectionQ, 3);
        s->Update(v.frequency, 2);
        s->Update(v.gain, 1);
    };
    // LF and HF with a Q below 0.3 are shelves, as the host layers set them.
    band(b.lf, f.lf, 1, kSqrt2, {1.5, 0.29, 100.0 * scale, true});
    band(b.lmf, f.lmf, 0, 1.0, {0.7, 1.0, 315.0 * scale, true});
    band(b.mf, f.mf, 0, 2.0, {1.6, 2.0, 3150.0 * scale, true});
    band(b.hmf, f.hmf, 0, 3.0, {0.8, 3.0, 5800.0 * scale, true});
    band(b.hf, f.hf, 2, kSqrt2, {1.2, 0.29, 12000.0 * scale, true});

    b.bs = {1.4, 2.14, 89.0 * scale, true};
    f.bs->Update(b.bs.frequency, 2);
    f.bs->Update(b.bs.gain, 1);
    b.ps = {1.3, 1.13, 12600.0 * scale, true};
    f.ps->Update(b.ps.frequency, 2);
    f.ps->Update(b.ps.gain, 1);

    b.lp = {130.0, 20000.0 * scale, true};
    f.lp->Update(b.lp.frequency, 2);
    f.lp->Update(b.lp.q, 3);
}

// The sections a channel runs per sample, in the engine's order and with its stage tests;
// identity sections are skipped as the engine skips them.
void CollectChain(std::vector<BiquadCoefficients>& out, bool oversampling, const ChannelFilters& f)
{
    auto add = [&out](CBiquad* s) {
        if (!s->IsIdentity())
            out.push_back(CoefficientsOf(s));
    };
    const channelSettings& b = f.b;
    if (oversampling)
        for (int i = 0; i < CZktovrinAiFilter::kSections; ++i)
            add(f.ai->GetBiquad(i));
    if (b.hp.on && b.hp.frequency > 20.0)
        for (int i = 0; i < 3; ++i)
            add(f.hp->GetBiquad(i));
    if (b.lf.on && b.lf.gain != 1.0) add(f.lf);
    if (b.bs.on && b.bs.gain != 1.0)
        for (int i = 0; i < 2; ++i)
            add(f.bs->GetBiquad(i));
    if (b.lmf.on && b.lmf.gain != 1.0) add(f.lmf);
    if (b.mf.on && b.mf.gain != 1.0) add(f.mf);
    if (b.hmf.on && b.hmf.gain != 1.0) add(f.hmf);
    if (b.ps.on && b.ps.gain != 1.0)
        for (int i = 0; i < 2; ++i)
            add(f.ps->GetBiquad(i));
    if (b.hf.on && b.hf.gain != 1.0) add(f.hf);
    if (b.lp.on && b.lp.frequency <= 25999.0)
        for (int i = 0; i < 3; ++i)
            add(f.lp->GetBiquad(i));
}

}  // namespace

Chains SetUp(CZktovrin10SignalProcessing& e, double rate, long block, bool every)
{
    e.UpdateSampleRate(rate);
    const long length = e.oversampling ? 2 * block : block;
    e.SetWorkBuffer(new double[static_cast<size_t>(length)](), length);
    if (every)
        EveryStage(FiltersOf(e), 1.0);
    Chains chains(1);
    CollectChain(chains[0], e.oversampling, FiltersOf(e));
    return chains;
}

Chains SetUp(CZktovrin20SignalProcessing& e, double rate, long block, bool every)
{
    e.UpdateSampleRate(rate);
    const long length = e.oversampling ? 2 * block : block;
    e.SetWorkBuffers(new double[static_cast<size_t>(length)](), new double[static_cast<size_t>(length)](),
                     length);
    Chains chains(2);
    for (int ch = 0; ch < 2; ++ch) {
        if (every)
            EveryStage(FiltersOf(e, ch), ch == 0 ? 1.0 : 1.03);
        CollectChain(chains[static_cast<size_t>(ch)], e.oversampling, FiltersOf(e, ch));
    }
    if (every) {
        e.monoMakerFrequency = 120.0;
        e.monoMakerOn = true;
        e.monoMaker->Update(e.monoMakerFrequency, 400.0);
        e.stereoWidth = 1.3;
        e.stereoWidthOn = true;
        // Mid low shelf on the first buffer, side high-pass on the second.
        chains[0].push_back(CoefficientsOf(e.monoMaker->GetBiquad(true)));
        chains[1].push_back(CoefficientsOf(e.monoMaker->GetBiquad(false)));
    }
    return chains;
}

bool Oversampling(CZktovrinSignalProcessing& e) { return e.oversampling; }
