#pragma once
#include <cmath>
#include <cstdint>

// The word format of the DSP memory contract between the plug-in's processes on the DSP cards
// (dae/) and the DSP program they drive, which the DAE host simulates (hosts/dae). It is the one
// file of the plug-in that the simulated DSP side includes, so it holds the format and nothing
// else: no layout, no plug-in code, the standard library only.
//
// Blocks 0 and 3 hold 32-bit words carrying 24-bit fractions, kWordOne being 1.0; a value goes
// into a word truncated toward zero. The share of a value a word holds: a biquad coefficient c
// is the word c x kCoefficientShare x kWordOne, the stereo width w kCoefficientShare x w x
// kWordOne, a gain g g x kGainShare x kWordOne; a meter coefficient c is held whole, c x
// kWordOne in single precision. A coefficient set is kSetWords words: b0, b2, b1, a2, a1.
//
// The meter accumulators are 64-bit words holding 48-bit signed values: the bits above 47 are
// dropped and bit 47 is the sign. A value goes into one truncated toward zero and held within
// +-kAccumulatorTop.

constexpr double kWordOne = 8388607.0;
constexpr double kCoefficientShare = 0.125;
constexpr double kGainShare = 0.25;
constexpr int kSetWords = 5;

constexpr int64_t kAccumulatorTop = (static_cast<int64_t>(1) << 47) - 1;

inline int64_t SignExtend48(int64_t word)
{
    const uint64_t bits = static_cast<uint64_t>(word) & 0xFFFFFFFFFFFFull;
    if ((bits & 0x800000000000ull) != 0)
        return static_cast<int64_t>(bits) - (static_cast<int64_t>(1) << 48);
    return static_cast<int64_t>(bits);
}

// An accumulator word as value x 2^-shift.
inline double AccumulatorValue(int64_t word, int shift)
{
    return static_cast<double>(SignExtend48(word)) * std::ldexp(1.0, -shift);
}

// The accumulator word of a value already scaled: NaN gives 0.
inline int64_t AccumulatorOf(double scaled)
{
    if (std::isnan(scaled))
        return 0;
    if (scaled >= static_cast<double>(kAccumulatorTop))
        return kAccumulatorTop;
    if (scaled <= -static_cast<double>(kAccumulatorTop))
        return -kAccumulatorTop;
    return static_cast<int64_t>(scaled);
}
