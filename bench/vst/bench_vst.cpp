// Plug-in throughput through the VST 2.4 interface: the bundle loaded with dlopen, every
// stage switched on through host parameters, blocks of 512 frames at 44.1 kHz (the engine
// oversamples to 88.2 kHz), in single and double precision. Also the mono bundle, and the
// cost of the host-side requests an idle editor or a host's automation makes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "HostedPlugin.h"
#include "VstOpcodes.h"

namespace {

constexpr double kRate = 44100.0;
constexpr int32_t kBlock = 512;

// Every stage of a channel active, set as a host sets them: normalised values by index.
// Stereo left-channel indices; the links copy them to the right.
struct Setting {
    int32_t index;
    float value;
};
const Setting kStereoSettings[] = {
    {17, 0.55f}, {18, 0.45f},                 // input and output gain
    {21, 0.2f},  {22, 1.0f},                  // Mono-Maker at 83 Hz, on
    {23, 0.6f},  {24, 1.0f},                  // Stereo-Width 1.4, on
    {25, 0.95f}, {26, 0.08f}, {27, 1.0f},     // HP 30 dB/oct at 35 Hz
    {28, 0.0f},  {29, 0.4f},  {30, 0.65f},    // LF shelf, boost
    {32, 0.3f},  {33, 0.7f},  {34, 0.4f},     // LMF cut
    {36, 0.5f},  {37, 0.7f},  {38, 0.7f},     // MF boost
    {40, 0.6f},  {41, 0.6f},  {42, 0.45f},    // HMF cut
    {44, 0.0f},  {45, 0.8f},  {46, 0.6f},     // HF shelf, boost
    {48, 0.95f}, {49, 0.95f}, {50, 1.0f},     // LP 30 dB/oct at 18 kHz
    {51, 0.5f},  {52, 0.7f},                  // BS
    {54, 0.5f},  {55, 0.65f},                 // PS
};
const Setting kMonoSettings[] = {
    {3, 0.55f},  {4, 0.45f},  {6, 0.95f},  {7, 0.08f},  {9, 0.0f},   {10, 0.4f},  {11, 0.65f},
    {13, 0.3f},  {14, 0.7f},  {15, 0.4f},  {17, 0.5f},  {18, 0.7f},  {19, 0.7f},  {21, 0.6f},
    {22, 0.6f},  {23, 0.45f}, {25, 0.0f},  {26, 0.8f},  {27, 0.6f},  {29, 0.95f}, {30, 0.95f},
    {32, 0.5f},  {33, 0.7f},  {35, 0.5f},  {36, 0.65f},
};

template <typename Sample>
struct Buffers {
    std::vector<std::vector<Sample>> in, out;
    std::vector<Sample*> inPtr, outPtr;

    explicit Buffers(int channels)
        : in(static_cast<size_t>(channels), std::vector<Sample>(kBlock)),
          out(static_cast<size_t>(channels), std::vector<Sample>(kBlock))
    {
        uint32_t seed = 12345u;
        for (int32_t i = 0; i < kBlock; ++i)
            for (auto& c : in) {
                seed = seed * 1664525u + 1013904223u;
                c[static_cast<size_t>(i)] = static_cast<Sample>((static_cast<double>(seed >> 8) / 16777216.0 - 0.5) * 0.5);
            }
        for (size_t c = 0; c < in.size(); ++c) {
            inPtr.push_back(in[c].data());
            outPtr.push_back(out[c].data());
        }
    }
};

bool Load(HostedPlugin& plugin, const char* path, benchmark::State& state, double rate = kRate)
{
    plugin.setHostSettings(rate, kBlock);
    std::string error;
    if (!plugin.load(path, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

// A bundle with every stage on, resumed at rate.
bool LoadEveryStage(HostedPlugin& plugin, bool stereo, benchmark::State& state, double rate = kRate)
{
    if (!Load(plugin, stereo ? ZK_VST_STEREO_BUNDLE : ZK_VST_MONO_BUNDLE, state, rate))
        return false;
    if (stereo)
        for (const Setting& s : kStereoSettings)
            plugin.setParameter(s.index, s.value);
    else
        for (const Setting& s : kMonoSettings)
            plugin.setParameter(s.index, s.value);
    plugin.resume();
    return true;
}

template <typename Sample, bool Stereo>
void BM_Process(benchmark::State& state)
{
    HostedPlugin plugin;
    if (!LoadEveryStage(plugin, Stereo, state))
        return;
    AEffect* e = plugin.effect();
    Buffers<Sample> b(e->numInputs);
    for (auto _ : state) {
        if constexpr (std::is_same_v<Sample, float>)
            e->processReplacing(e, b.inPtr.data(), b.outPtr.data(), kBlock);
        else
            e->processDoubleReplacing(e, b.inPtr.data(), b.outPtr.data(), kBlock);
        benchmark::DoNotOptimize(b.out[0].data());
        benchmark::ClobberMemory();
    }
    const double frames = static_cast<double>(state.iterations()) * kBlock;
    state.SetItemsProcessed(static_cast<int64_t>(frames));
    // Seconds of audio per second of processing.
    state.counters["realtime_x"] = benchmark::Counter(frames / kRate, benchmark::Counter::kIsRate);
    // Seconds per section-sample: every section of the settings above runs on each sample at
    // the doubled rate (per channel ten interpolation sections, three high-pass, five bands,
    // two and two shifter, three low-pass; the stereo bundle's Mono-Maker adds two).
    const double sections = Stereo ? 2 * 25 + 2 : 25;
    state.counters["time_per_section_sample"] = benchmark::Counter(
        frames * 2.0 * sections, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Digital silence after a second of signal, every stage on, blocks of 512 frames: the cost per
// frame of each 10 s of the 80 s that follow (counters "0-10s" .. "70-80s", ns per frame), and
// the dearest of them over the first ("dearest_to_first"). Values that decay in silence must
// not get slower to work with as they fall (subnormal numbers are: the VST builds leave the
// floating-point mode as the host set it).
template <bool Stereo>
void BM_SilenceAfterSignal(benchmark::State& state)
{
    const double rate = static_cast<double>(state.range(0));
    HostedPlugin plugin;
    if (!LoadEveryStage(plugin, Stereo, state, rate))
        return;
    AEffect* e = plugin.effect();
    Buffers<float> signal(e->numInputs), silence(e->numInputs);
    for (auto& c : silence.in)
        std::fill(c.begin(), c.end(), 0.0f);
    constexpr int kSegments = 8;
    const long blocksPerSecond = std::lround(rate / kBlock);
    double nsPerFrame[kSegments] = {};
    for (auto _ : state) {
        for (long b = 0; b < blocksPerSecond; ++b)
            e->processReplacing(e, signal.inPtr.data(), signal.outPtr.data(), kBlock);
        for (double& segment : nsPerFrame) {
            const auto start = std::chrono::steady_clock::now();
            for (long b = 0; b < 10 * blocksPerSecond; ++b)
                e->processReplacing(e, silence.inPtr.data(), silence.outPtr.data(), kBlock);
            const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
            segment += took.count() / (10.0 * static_cast<double>(blocksPerSecond) * kBlock);
        }
        benchmark::DoNotOptimize(silence.out[0].data());
    }
    double dearest = 0.0;
    for (int k = 0; k < kSegments; ++k) {
        const std::string name = std::to_string(10 * k) + "-" + std::to_string(10 * k + 10) + "s";
        state.counters[name] = benchmark::Counter(nsPerFrame[k], benchmark::Counter::kAvgIterations);
        dearest = std::max(dearest, nsPerFrame[k]);
    }
    state.counters["dearest_to_first"] = dearest / nsPerFrame[0];
}

// A linked parameter change as host automation sends it: two records, two filter updates.
void BM_SetLinkedParameter(benchmark::State& state)
{
    HostedPlugin plugin;
    if (!Load(plugin, ZK_VST_STEREO_BUNDLE, state))
        return;
    float v = 0.3f;
    for (auto _ : state) {
        plugin.setParameter(37, v);
        v = v > 0.7f ? 0.3f : v + 0.001f;
    }
}

// What an editor's idle asks: the meters through the meter request.
void BM_MeterRequest(benchmark::State& state)
{
    HostedPlugin plugin;
    if (!Load(plugin, ZK_VST_STEREO_BUNDLE, state))
        return;
    plugin.resume();
    for (auto _ : state)
        benchmark::DoNotOptimize(plugin.meters());
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Process, float, true)->Name("stereo/single/44100Hz/512");
BENCHMARK_TEMPLATE(BM_Process, double, true)->Name("stereo/double/44100Hz/512");
BENCHMARK_TEMPLATE(BM_Process, float, false)->Name("mono/single/44100Hz/512");
BENCHMARK_TEMPLATE(BM_SilenceAfterSignal, true)->Name("stereo/silence")->Arg(44100)->Arg(96000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SilenceAfterSignal, false)->Name("mono/silence")->Arg(44100)->Arg(96000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetLinkedParameter)->Name("stereo/setParameter/linked");
BENCHMARK(BM_MeterRequest)->Name("stereo/meters");

BENCHMARK_MAIN();
