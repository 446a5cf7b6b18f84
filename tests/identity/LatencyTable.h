#pragma once
#include <cstdint>

// Where the impulse response peaks, in host samples, at the rates hosts offer, with the
// default settings. Below 64 kHz the engine oversamples and its interpolation filter at a
// fixed 21 kHz delays by an amount that depends on the rate; the host layers report 4 samples
// whenever they oversample (and the bypass ring delays by those 4), which is the peak at
// 44.1 kHz only.
struct LatencyCase {
    int32_t rate;
    int32_t peak;
};
constexpr LatencyCase kLatencyCases[] = {{22050, 0}, {32000, 2}, {44100, 4},  {48000, 5},  {64000, 0},
                                         {88200, 0}, {96000, 0}, {176400, 0}, {192000, 0}};
constexpr int32_t ReportedLatency(int32_t rate) { return rate < 64000 ? 4 : 0; }
