#pragma once
#include <cstdint>

#include "SectionKernels.h"
#include "MuShWordFormat.h"

// The words of the DSP memory contract as the processes write and read them (the format:
// MuShWordFormat.h). A value beyond the 32-bit range (the engine never gives one) is held at
// the nearest end and NaN gives 0, where a plain conversion would be undefined.

constexpr int32_t kUnityGainWord = 0x1FFFFF;   // a gain of 1.0
constexpr int32_t kHalfGainWord = 0xFFFFF;     // 0x1FFFFF x 0.5, truncated
constexpr int32_t kUnityWidthWord = 0xFFFFF;   // the width word while the width is off

// The neutral set passes the signal, the delay set gives it two samples later.
constexpr int32_t kNeutralSet[kSetWords] = {0xFFFFF, 0, 0, 0, 0};
constexpr int32_t kDelaySet[kSetWords] = {0, 0xFFFFF, 0, 0, 0};

int32_t TruncatedWord(double value);
// trunc(c x 0.125 x 8388607.0) for a biquad coefficient.
int32_t CoefficientWord(double c);
// trunc(g x 0.25 x 8388607.0).
int32_t GainWord(double g);
// trunc(c x 8388607.0f), in single precision, for a meter coefficient.
int32_t MeterCoefficientWord(float c);
// trunc(0.125 x width x 8388607.0).
int32_t WidthWord(double width);
// A section's coefficient set: b0, b2, b1, a2, a1.
void SectionSet(const BiquadCoefficients& c, int32_t set[kSetWords]);
void CopySet(const int32_t from[kSetWords], int32_t to[kSetWords]);
bool SameSet(const int32_t a[kSetWords], const int32_t b[kSetWords]);

// A level accumulator (value x 2^-47 x 4.0); a negative value reads as silence.
float LevelReading(int64_t word);
// Balance (shift 47) or smoothed correlation (shift 46): value x 2^-shift; a negative value
// reads as 0.
float RatioReading(int64_t word, int shift);
// A correlation-window sum: value x 2^-31.
float SumReading(int64_t word);
// trunc(value x 2^shift) as a 64-bit word; NaN gives 0, a value beyond 48 bits the nearest end.
int64_t AccumulatorWord(double value, int shift);
