// Throughput of the mono and stereo engines beside a reference of the same sections as a
// pipelined SSE2 cascade (ReferenceCascade), in the same run: every stage on, and at the
// defaults, for 44.1 and 96 kHz and 32, 512 and 2048-frame blocks. The reference runs the
// same block frame as the engine (widened, zero-stuffed while oversampling, every other
// sample taken back, narrowed) around its sections and does nothing else.
//
// --kernels=portable|sse2|avx2|avx512 runs the engine with that kernel set instead of the
// widest this processor has.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "EngineSetUp.h"
#include "ReferenceCascade.h"
#include "SideBySideReporter.h"

namespace {

// Gives 65536 frames per channel; blocks walk through them and wrap around.
constexpr long kSignalFrames = 1 << 16;

// Noise at about -12 dBFS; the right channel half follows the left, so mid and side both carry
// signal.
std::vector<float> MakeSignal(uint32_t seed, const std::vector<float>* follow)
{
    std::vector<float> s(kSignalFrames);
    for (long i = 0; i < kSignalFrames; ++i) {
        // A 32-bit linear congruential step that wraps mod 2^32. The top 24 bits, scaled to [0,1),
        // centred and halved, give noise in [−0.25, 0.25).
        seed = seed * 1664525u + 1013904223u;
        const float noise = (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.5f;
        // Right is 0.5·(left + its own noise), so it stays within the same range.
        s[static_cast<size_t>(i)] = follow ? 0.5f * ((*follow)[static_cast<size_t>(i)] + noise) : noise;
    }
    return s;
}

const std::vector<float>& Signal(int channel)
{
    // Both signals are built once, on first use, and left comes first because right is derived
    // from it.
    static const std::vector<float> left = MakeSignal(12345u, nullptr);
    static const std::vector<float> right = MakeSignal(67890u, &left);
    return channel == 0 ? left : right;
}

int ExpectedSections(int channels, bool oversampling, bool every)
{
    // With every stage on, each channel runs 15 sections: 3 HP, 5 single bands, 2 × 2 shifters and
    // 3 LP. Oversampling adds 10 per channel, and stereo adds the Mono-Maker's 2. For example,
    // stereo with oversampling and every stage gives 2 × 25 + 2 = 52.
    const int perChannel = (oversampling ? 10 : 0) + (every ? 3 + 5 + 2 * 2 + 3 : 0);
    return channels * perChannel + (channels == 2 && every ? 2 : 0);
}

int Count(const std::vector<std::vector<BiquadCoefficients>>& chains)
{
    int n = 0;
    for (const auto& c : chains)
        n += static_cast<int>(c.size());
    return n;
}

void SetCounters(benchmark::State& state, long frames, long samplesPerChannel, int sections, double rate)
{
    using benchmark::Counter;
    state.counters["sections"] = Counter(sections);
    // Inverted rates read as seconds per unit.
    state.counters["time_per_frame"] =
        Counter(static_cast<double>(frames), Counter::kIsIterationInvariantRate | Counter::kInvert);
    // With no sections this counter stays unset, and the reporter then prints dashes.
    if (sections > 0)
        state.counters["time_per_section_sample"] = Counter(static_cast<double>(samplesPerChannel) * sections,
                                                            Counter::kIsIterationInvariantRate | Counter::kInvert);
    // Seconds of audio per second of processing.
    state.counters["rt_factor"] = Counter(static_cast<double>(frames) / rate, Counter::kIsIterationInvariantRate);
}

template <typename Engine, int Channels>
void BenchEngine(benchmark::State& state, double rate, long block, bool every)
{
    Engine engine;
    const int sections = Count(SetUp(engine, rate, block, every));
    // A mismatch skips the run rather than timing a chain with stages missing or added.
    if (sections != ExpectedSections(Channels, Oversampling(engine), every)) {
        state.SkipWithError("the stages run are not the ones expected");
        return;
    }
    std::vector<float> out[Channels];
    float* outputs[Channels];
    float* inputs[Channels];
    for (int c = 0; c < Channels; ++c) {
        out[c].resize(static_cast<size_t>(block));
        outputs[c] = out[c].data();
    }
    long position = 0;
    for (auto _ : state) {
        for (int c = 0; c < Channels; ++c)
            inputs[c] = const_cast<float*>(Signal(c).data()) + position;
        engine.ProcessFloats(inputs, outputs, block);
        benchmark::DoNotOptimize(outputs[0][block - 1]);
        position += block;
        // Wraps before a block would overrun the signal. With 2048-frame blocks the last start is
        // 63488, and the next position, 65536, resets to 0.
        if (position + block > kSignalFrames)
            position = 0;
    }
    // Section-samples count the doubled length while oversampling.
    SetCounters(state, block, Oversampling(engine) ? 2 * block : block, sections, rate);
}

// The reference must give what the sections one by one give.
bool ReferenceMatchesPlainSections(const std::vector<std::vector<BiquadCoefficients>>& chains)
{
    constexpr long n = 257;
    // Both copies start from the same 257 samples of each channel's signal.
    std::vector<std::vector<double>> mine(chains.size(), std::vector<double>(n)), plain = mine;
    std::vector<double*> buffers;
    for (size_t c = 0; c < chains.size(); ++c) {
        for (long i = 0; i < n; ++i)
            mine[c][static_cast<size_t>(i)] = plain[c][static_cast<size_t>(i)] = Signal(static_cast<int>(c))[static_cast<size_t>(i)];
        buffers.push_back(mine[c].data());
        BiquadBank bank;
        for (size_t k = 0; k < chains[c].size(); ++k)
            bank.Set(static_cast<int>(k), chains[c][k], BiquadState{0.0, 0.0, 0.0, 0.0});
        // The portable kernel's chain is the one-by-one baseline, whichever kernel set the engine
        // uses.
        SectionKernels::TableOf(KernelSet::Portable)->chain(bank, static_cast<int>(chains[c].size()), plain[c].data(), n);
    }
    ReferenceCascade reference(chains);
    reference.Run(buffers.data(), n);
    // Exact equality of doubles, so the reference must round as the plain sections do.
    return mine == plain;
}

template <typename Engine, int Channels>
void BenchReference(benchmark::State& state, double rate, long block, bool every)
{
    Engine engine;
    const std::vector<std::vector<BiquadCoefficients>> chains = SetUp(engine, rate, block, every);
    if (!ReferenceMatchesPlainSections(chains)) {
        state.SkipWithError("the reference differs from the plain sections");
        return;
    }
    ReferenceCascade cascade(chains);
    const bool oversampling = Oversampling(engine);
    // Work buffers are twice the block while oversampling, and out is always one block long.
    const long samples = oversampling ? 2 * block : block;
    std::vector<double> work[Channels];
    std::vector<float> out[Channels];
    double* buffers[Channels];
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
                // Each input sample is followed by a zero, widening the frame to the doubled rate.
                for (long i = 0; i < block; ++i) {
                    w[2 * i] = static_cast<double>(in[i]);
                    w[2 * i + 1] = 0.0;
                }
            } else {
                for (long i = 0; i < block; ++i)
                    w[i] = static_cast<double>(in[i]);
            }
        }
        cascade.Run(buffers, samples);
        for (int c = 0; c < Channels; ++c) {
            const double* w = buffers[c];
            float* o = out[c].data();
            // Every other sample is taken back while oversampling.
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

template <typename Engine, int Channels>
void Register(const std::string& config, double rate, long block, bool every)
{
    // Both kinds are registered under the same configuration string, which is how the reporter
    // pairs them. Timing is wall-clock time.
    benchmark::RegisterBenchmark(("engine/" + config).c_str(), [=](benchmark::State& s) {
        BenchEngine<Engine, Channels>(s, rate, block, every);
    })->UseRealTime();
    benchmark::RegisterBenchmark(("reference/" + config).c_str(), [=](benchmark::State& s) {
        BenchReference<Engine, Channels>(s, rate, block, every);
    })->UseRealTime();
}

std::vector<std::string> RegisterAll()
{
    std::vector<std::string> configurations;
    // Builds 24 configurations: 2 channel counts, every stage or the defaults, 2 rates and 3 block
    // sizes.
    for (int channels = 1; channels <= 2; ++channels)
        for (bool every : {true, false})
            for (double rate : {44100.0, 96000.0})
                for (long block : {32L, 512L, 2048L}) {
                    const std::string config = std::string(channels == 1 ? "mono/" : "stereo/") +
                                               std::to_string(static_cast<int>(rate)) + "/" + std::to_string(block) +
                                               (every ? "/every" : "/defaults");
                    configurations.push_back(config);
                    if (channels == 1)
                        Register<CZktovrin10SignalProcessing, 1>(config, rate, block, every);
                    else
                        Register<CZktovrin20SignalProcessing, 2>(config, rate, block, every);
                }
    return configurations;
}

// Takes --kernels=NAME out of the arguments and uses that set.
bool ChooseKernels(int& argc, char** argv)
{
    const char* flag = "--kernels=";
    for (int i = 1; i < argc; ++i) {
        // Every matching argument is handled, and a later one overrides an earlier one.
        if (std::strncmp(argv[i], flag, std::strlen(flag)) != 0)
            continue;
        const char* name = argv[i] + std::strlen(flag);
        bool found = false;
        for (int k = 0; k < static_cast<int>(KernelSet::kCount); ++k)
            if (std::strcmp(name, SectionKernels::Name(static_cast<KernelSet>(k))) == 0)
                found = SectionKernels::Use(static_cast<KernelSet>(k));
        if (!found) {
            std::fprintf(stderr, "kernel set %s is not built or does not run here\n", name);
            return false;
        }
        // Removes the argument so that benchmark::Initialize does not report it as unrecognized.
        for (int j = i; j + 1 < argc; ++j)
            argv[j] = argv[j + 1];
        --argc;
        // Looks again at index i, which now holds the argument that followed.
        --i;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // The kernel set is chosen before benchmarks are registered and before the library reads the
    // arguments.
    if (!ChooseKernels(argc, argv))
        return 1;
    const std::vector<std::string> configurations = RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Prints the set actually in use, whether chosen by flag or picked by default.
    std::printf("engine kernels: %s\n", SectionKernels::Name(SectionKernels::Active()));
    SideBySideReporter reporter(configurations);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
