#include "MuShWords.h"

#include <cmath>


int32_t TruncatedWord(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t CoefficientWord(double c)
{
    return TruncatedWord(c * 0.125 * 8388607.0);
}

int32_t GainWord(double g)
{
    return TruncatedWord(g * 0.25 * 8388607.0);
}

int32_t MeterCoefficientWord(float c)
{
    return TruncatedWord(static_cast<double>(c * 8388607.0f));
}

int32_t WidthWord(double width)
{
    return TruncatedWord(0.125 * width * 8388607.0);
}

void SectionSet(const BiquadCoefficients& c, int32_t set[kSetWords])
{
    set[0] = CoefficientWord(c.b0);
    set[1] = CoefficientWord(c.b2);
    set[2] = CoefficientWord(c.b1);
    set[3] = CoefficientWord(c.a2);
    set[4] = CoefficientWord(c.a1);
}

void CopySet(const int32_t from[kSetWords], int32_t to[kSetWords])
{
    for (int i = 0; i < kSetWords; ++i)
        to[i] = from[i];
}

bool SameSet(const int32_t a[kSetWords], const int32_t b[kSetWords])
{
    for (int i = 0; i < kSetWords; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

int64_t SignExtend48(int64_t word)
{
    const uint64_t bits = static_cast<uint64_t>(word) & 0xFFFFFFFFFFFFull;
    if ((bits & 0x800000000000ull) != 0)
        return static_cast<int64_t>(bits) - (static_cast<int64_t>(1) << 48);
    return static_cast<int64_t>(bits);
}

float LevelReading(int64_t word)
{
    const double level = static_cast<double>(SignExtend48(word)) * std::ldexp(1.0, -47) * 4.0;
    return level < 0.0 ? 0.0f : static_cast<float>(level);
}

float RatioReading(int64_t word, int shift)
{
    const double value = static_cast<double>(SignExtend48(word)) * std::ldexp(1.0, -shift);
    return value < 0.0 ? 0.0f : static_cast<float>(value);
}

float SumReading(int64_t word)
{
    return static_cast<float>(static_cast<double>(SignExtend48(word)) * std::ldexp(1.0, -31));
}

int64_t AccumulatorWord(double value, int shift)
{
    constexpr double kTop = 140737488355327.0; // 2^47 - 1
    const double scaled = value * std::ldexp(1.0, shift);
    if (std::isnan(scaled))
        return 0;
    if (scaled >= kTop)
        return static_cast<int64_t>(kTop);
    if (scaled <= -kTop)
        return -static_cast<int64_t>(kTop);
    return static_cast<int64_t>(scaled);
}
