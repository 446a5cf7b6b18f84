// Throughput of the mono and stereo engines with every stage running, beside a reference
// cascade of the same number of plain direct-form-I sections over the same samples.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CZktovrin10SignalProcessing.h"
#include "CZktovrin20SignalProcessing.h"
#include "ReferenceCascade.h"
#include "SideBySideReporter.h"

namespace {

constexpr long kSignalFrames = 1 << 16;
constexpr double kSqrt2 = 1.4142135623730951;

// Noise at about -12 dBFS; the right channel half follows the left, so mid and side both carry
// signal.
std::vector<float> MakeSignal(uint32_t seed, const std::vector<float>* follow)
{
    std::vector<float> s(kSignalFrames);
    for (long i = 0; i < kSignalFrames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float noise = (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.5f;
        s[i] = follow ? 0.5f * ((*follow)[i] + noise) : noise;
    }
    return s;
}

const std::vector<float>& Signal(int channel)
{
    static const std::vector<float> left = MakeSignal(12345u, nullptr);
    static const std::vector<float> right = MakeSignal(67890u, &left);
    return channel == 0 ? left : right;
}

// Sets one channel's stages the way a host layer does (records, then the filters' Update), all
// of them active. scale detunes the right channel a little.
void ConfigureChannel(channelSettings& b, CZktovrinHpLpFilter* hp, CBiquad* lf, CZktovrinShifter* bs,
                      CBiquad* lmf, CBiquad* mf, CBiquad* hmf, CZktovrinShifter* ps, CBiquad* hf,
                      CZktovrinHpLpFilter* lp, double scale)
{
    b.hp = {130.0, 30.0 * scale, true};
    hp->Update(b.hp.frequency, 2);
    hp->Update(b.hp.q, 3);

    auto band = [](eqBandSettings& r, CBiquad* f, int type, double sectionQ, eqBandSettings v) {
        r = v;
        f->Update(type, 0);
        f->Update(sectionQ, 3);
        f->Update(v.frequency, 2);
        f->Update(v.gain, 1);
    };
    // LF and HF with a Q below 0.3 are shelves, as the host layers set them.
    band(b.lf, lf, 1, kSqrt2, {1.5, 0.29, 100.0 * scale, true});
    band(b.lmf, lmf, 0, 1.0, {0.7, 1.0, 315.0 * scale, true});
    band(b.mf, mf, 0, 2.0, {1.6, 2.0, 3150.0 * scale, true});
    band(b.hmf, hmf, 0, 3.0, {0.8, 3.0, 5800.0 * scale, true});
    band(b.hf, hf, 2, kSqrt2, {1.2, 0.29, 12000.0 * scale, true});

    b.bs = {1.4, 2.14, 89.0 * scale, true};
    bs->Update(b.bs.frequency, 2);
    bs->Update(b.bs.gain, 1);
    b.ps = {1.3, 1.13, 12600.0 * scale, true};
    ps->Update(b.ps.frequency, 2);
    ps->Update(b.ps.gain, 1);

    b.lp = {130.0, 20000.0 * scale, true};
    lp->Update(b.lp.frequency, 2);
    lp->Update(b.lp.q, 3);
}

// The sections one channel runs per sample, in the engine's order, with the stage tests of
// ProcessSampleBuffer; identity sections are skipped as FilterBuffer skips them.
void CollectChain(std::vector<CBiquad*>& out, bool oversampling, const channelSettings& b,
                  CZktovrinAiFilter* ai, CZktovrinHpLpFilter* hp, CBiquad* lf, CZktovrinShifter* bs,
                  CBiquad* lmf, CBiquad* mf, CBiquad* hmf, CZktovrinShifter* ps, CBiquad* hf,
                  CZktovrinHpLpFilter* lp)
{
    auto add = [&out](CBiquad* s) {
        if (!s->IsIdentity())
            out.push_back(s);
    };
    if (oversampling)
        for (int i = 0; i < CZktovrinAiFilter::kSections; ++i)
            add(ai->GetBiquad(i));
    if (b.hp.on && b.hp.frequency > 20.0)
        for (int i = 0; i < 3; ++i)
            add(hp->GetBiquad(i));
    if (b.lf.on && b.lf.gain != 1.0) add(lf);
    if (b.bs.on && b.bs.gain != 1.0)
        for (int i = 0; i < 2; ++i)
            add(bs->GetBiquad(i));
    if (b.lmf.on && b.lmf.gain != 1.0) add(lmf);
    if (b.mf.on && b.mf.gain != 1.0) add(mf);
    if (b.hmf.on && b.hmf.gain != 1.0) add(hmf);
    if (b.ps.on && b.ps.gain != 1.0)
        for (int i = 0; i < 2; ++i)
            add(ps->GetBiquad(i));
    if (b.hf.on && b.hf.gain != 1.0) add(hf);
    if (b.lp.on && b.lp.frequency <= 25999.0)
        for (int i = 0; i < 3; ++i)
            add(lp->GetBiquad(i));
}

// Per channel: the sections that channel's buffer runs through.
std::vector<std::vector<CBiquad*>> SetUp(CZktovrin10SignalProcessing& e, double rate, long block)
{
    e.UpdateSampleRate(rate);
    const long length = e.oversampling ? 2 * block : block;
    e.SetWorkBuffer(new double[static_cast<size_t>(length)](), length);
    ConfigureChannel(e.bandSettings, e.hpFilter, e.lfFilter, e.bsFilter, e.lmfFilter, e.mfFilter,
                     e.hmfFilter, e.psFilter, e.hfFilter, e.lpFilter, 1.0);
    std::vector<std::vector<CBiquad*>> chains(1);
    CollectChain(chains[0], e.oversampling, e.bandSettings, e.aiFilter, e.hpFilter, e.lfFilter,
                 e.bsFilter, e.lmfFilter, e.mfFilter, e.hmfFilter, e.psFilter, e.hfFilter, e.lpFilter);
    return chains;
}

std::vector<std::vector<CBiquad*>> SetUp(CZktovrin20SignalProcessing& e, double rate, long block)
{
    e.UpdateSampleRate(rate);
    const long length = e.oversampling ? 2 * block : block;
    e.SetWorkBuffers(new double[static_cast<size_t>(length)](), new double[static_cast<size_t>(length)](),
                     length);
    std::vector<std::vector<CBiquad*>> chains(2);
    for (int ch = 0; ch < 2; ++ch) {
        ConfigureChannel(e.bandSettings[ch], e.hpFilter[ch], e.lfFilter[ch], e.bsFilter[ch],
                         e.lmfFilter[ch], e.mfFilter[ch], e.hmfFilter[ch], e.psFilter[ch],
                         e.hfFilter[ch], e.lpFilter[ch], ch == 0 ? 1.0 : 1.03);
        CollectChain(chains[ch], e.oversampling, e.bandSettings[ch], e.aiFilter[ch], e.hpFilter[ch],
                     e.lfFilter[ch], e.bsFilter[ch], e.lmfFilter[ch], e.mfFilter[ch], e.hmfFilter[ch],
                     e.psFilter[ch], e.hfFilter[ch], e.lpFilter[ch]);
    }
    e.monoMakerFrequency = 120.0;
    e.monoMakerOn = true;
    e.monoMaker->Update(e.monoMakerFrequency, 400.0);
    e.stereoWidth = 1.3;
    e.stereoWidthOn = true;
    // Mid low shelf on the first buffer, side high-pass on the second.
    if (!e.monoMaker->GetBiquad(true)->IsIdentity())
        chains[0].push_back(e.monoMaker->GetBiquad(true));
    if (!e.monoMaker->GetBiquad(false)->IsIdentity())
        chains[1].push_back(e.monoMaker->GetBiquad(false));
    return chains;
}

int ExpectedSections(int channels, bool oversampling)
{
    const int perChannel = (oversampling ? 10 : 0) + 3 + 5 + 2 * 2 + 3;
    return channels * perChannel + (channels == 2 ? 2 : 0);
}

void SetCounters(benchmark::State& state, long frames, long samplesPerChannel, int sections, double rate)
{
    using benchmark::Counter;
    const double sectionSamples = static_cast<double>(samplesPerChannel) * sections;
    state.counters["sections"] = Counter(sections);
    // Inverted rates read as seconds per unit.
    state.counters["time_per_frame"] =
        Counter(static_cast<double>(frames), Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["time_per_section_sample"] =
        Counter(sectionSamples, Counter::kIsIterationInvariantRate | Counter::kInvert);
    // Seconds of audio per second of processing.
    state.counters["rt_factor"] = Counter(static_cast<double>(frames) / rate, Counter::kIsIterationInvariantRate);
}

template <typename Engine, int Channels>
void BenchEngine(benchmark::State& state, double rate, long block)
{
    Engine engine;
    const std::vector<std::vector<CBiquad*>> chains = SetUp(engine, rate, block);
    int sections = 0;
    for (const auto& c : chains)
        sections += static_cast<int>(c.size());
    if (sections != ExpectedSections(Channels, engine.oversampling)) {
        state.SkipWithError("not every stage is active");
        return;
    }
    std::vector<float> out[Channels];
    for (auto& o : out)
        o.resize(static_cast<size_t>(block));
    float* outputs[Channels];
    float* inputs[Channels];
    for (int c = 0; c < Channels; ++c)
        outputs[c] = out[c].data();

    long position = 0;
    for (auto _ : state) {
        for (int c = 0; c < Channels; ++c)
            inputs[c] = const_cast<float*>(Signal(c).data()) + position;
        engine.ProcessFloats(inputs, outputs, block);
        benchmark::DoNotOptimize(outputs[0][block - 1]);
        position += block;
        if (position + block > kSignalFrames)
            position = 0;
    }
    const long samples = engine.oversampling ? 2 * block : block;
    SetCounters(state, block, samples, sections, rate);
}

// The same block frame as the engine (widening with zero-stuffing in, every other sample out)
// around the same sections with the same coefficients, and nothing else.
template <typename Engine, int Channels>
void BenchReference(benchmark::State& state, double rate, long block, bool paired)
{
    Engine engine;
    const std::vector<std::vector<CBiquad*>> chains = SetUp(engine, rate, block);
    ReferenceCascade cascade;
    for (int c = 0; c < Channels; ++c)
        for (CBiquad* s : chains[static_cast<size_t>(c)]) {
            double coeffs[5];
            s->GetCoeffs(coeffs);
            cascade.AddSection(coeffs, c);
        }
    const bool oversampling = engine.oversampling;
    const long samples = oversampling ? 2 * block : block;
    std::vector<double> work[Channels];
    std::vector<float> out[Channels];
    double* buffers[2] = {nullptr, nullptr};
    for (int c = 0; c < Channels; ++c) {
        work[c].resize(static_cast<size_t>(samples));
        out[c].resize(static_cast<size_t>(block));
        buffers[c] = work[c].data();
    }

    long position = 0;
    for (auto _ : state) {
        for (int c = 0; c < Channels; ++c) {
            const float* in = Signal(c).data() + position;
            double* w = buffers[c];
            if (oversampling) {
                for (long i = 0; i < block; ++i) {
                    w[2 * i] = static_cast<double>(in[i]);
                    w[2 * i + 1] = 0.0;
                }
            } else {
                for (long i = 0; i < block; ++i)
                    w[i] = static_cast<double>(in[i]);
            }
        }
        if (paired)
            cascade.RunPaired(buffers, samples);
        else
            cascade.Run(buffers, samples);
        for (int c = 0; c < Channels; ++c) {
            const double* w = buffers[c];
            float* o = out[c].data();
            const long step = oversampling ? 2 : 1;
            for (long k = 0; k < block; ++k)
                o[k] = static_cast<float>(w[step * k]);
        }
        benchmark::DoNotOptimize(out[0][static_cast<size_t>(block - 1)]);
        position += block;
        if (position + block > kSignalFrames)
            position = 0;
    }
    SetCounters(state, block, samples, cascade.Sections(), rate);
}

void RegisterAll()
{
    const double rates[] = {44100.0, 96000.0};
    const long blocks[] = {32, 512, 2048};
    for (int channels = 1; channels <= 2; ++channels) {
        for (double rate : rates) {
            for (long block : blocks) {
                const std::string config = std::string(channels == 1 ? "mono/" : "stereo/") +
                                           std::to_string(static_cast<int>(rate)) + "/" +
                                           std::to_string(block);
                if (channels == 1) {
                    benchmark::RegisterBenchmark(("engine/" + config).c_str(), [rate, block](benchmark::State& s) {
                        BenchEngine<CZktovrin10SignalProcessing, 1>(s, rate, block);
                    })->UseRealTime();
                    benchmark::RegisterBenchmark(("reference/" + config).c_str(), [rate, block](benchmark::State& s) {
                        BenchReference<CZktovrin10SignalProcessing, 1>(s, rate, block, false);
                    })->UseRealTime();
                } else {
                    benchmark::RegisterBenchmark(("engine/" + config).c_str(), [rate, block](benchmark::State& s) {
                        BenchEngine<CZktovrin20SignalProcessing, 2>(s, rate, block);
                    })->UseRealTime();
                    benchmark::RegisterBenchmark(("reference/" + config).c_str(), [rate, block](benchmark::State& s) {
                        BenchReference<CZktovrin20SignalProcessing, 2>(s, rate, block, false);
                    })->UseRealTime();
                    // How much running left and right together could gain.
                    benchmark::RegisterBenchmark(("reference_paired/" + config).c_str(),
                                                 [rate, block](benchmark::State& s) {
                                                     BenchReference<CZktovrin20SignalProcessing, 2>(s, rate, block, true);
                                                 })->UseRealTime();
                }
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
