#pragma once
#include <vector>

#include "SectionKernels.h"

// The yardstick for the engine's cost per section-sample: plain direct-form-I double sections
// with the engine's arithmetic and grouping, run as a pipelined cascade on SSE2 and nothing
// else. Two channels: left and right side by side in one register, two sections in series in
// one loop. One channel: two sections in one register, the second a sample behind the first.
// The results are those of the sections run one by one.
class ReferenceCascade {
public:
    // The sections of each channel in signal order; for two channels both lists have the
    // same length.
    explicit ReferenceCascade(std::vector<std::vector<BiquadCoefficients>> sectionsPerChannel);
    int Sections() const;

    void Run(double* const* buffers, long n);

private:
    void RunPairs(double* left, double* right, long n);
    void RunSingle(double* buffer, long n);

    std::vector<std::vector<BiquadCoefficients>> coefficients;
    std::vector<std::vector<BiquadState>> states;
};
