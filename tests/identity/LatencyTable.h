#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

// Where the impulse response peaks, in host samples, at the rates hosts offer, with the
// default settings. Below 64 kHz the engine oversamples and its interpolation filter delays by
// an amount that depends on where its corner lies against the rate: up to 44.1 kHz the corner
// follows the rate, so the peak lies where it lies at 44.1 kHz, at the 4 samples the host
// layers report whenever they oversample (and the bypass ring delays by); above, the corner
// stays at 21 kHz and the peak moves.
struct LatencyCase {
    int32_t rate;
    int32_t peak;
};
constexpr LatencyCase kLatencyCases[] = {{22050, 4}, {32000, 4}, {44100, 4},  {48000, 5},  {64000, 0},
                                         {88200, 0}, {96000, 0}, {176400, 0}, {192000, 0}};
constexpr int32_t ReportedLatency(int32_t rate) { return rate < 64000 ? 4 : 0; }

// How many samples after an impulse the response peaks: an impulse in the first of four blocks
// of `block` frames on every channel, through process(inputs, outputs, frames).
template <typename Process>
long ImpulsePeakDelay(int channels, int32_t block, Process process)
{
    constexpr int32_t kImpulseAt = 37;
    std::vector<std::vector<float>> in(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(block)));
    std::vector<std::vector<float>> out = in;
    std::vector<float*> inPtr, outPtr;
    for (int c = 0; c < channels; ++c) {
        in[static_cast<size_t>(c)][kImpulseAt] = 0.5f;
        inPtr.push_back(in[static_cast<size_t>(c)].data());
        outPtr.push_back(out[static_cast<size_t>(c)].data());
    }
    long peakAt = -1;
    float peak = 0.0f;
    for (int b = 0; b < 4; ++b) {
        process(inPtr.data(), outPtr.data(), block);
        for (int32_t i = 0; i < block; ++i) {
            const float v = std::fabs(out[0][static_cast<size_t>(i)]);
            if (v > peak) {
                peak = v;
                peakAt = static_cast<long>(b) * block + i;
            }
        }
        for (auto& c : in)
            c[kImpulseAt] = 0.0f;
    }
    return peakAt - kImpulseAt;
}
