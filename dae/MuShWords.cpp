/*
 * Converts engine values into the fixed-point words the DSP memory holds and reads meter
 * accumulator words back as floats. Every 32-bit word goes through TruncatedWord's clamping.
 */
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
    // Example: c = 1.0 gives trunc(1048575.875) = 1048575, which is 0xFFFFF, the neutral set's b0.
    return TruncatedWord(c * kCoefficientShare * kWordOne);
}

int32_t GainWord(double g)
{
    // Example: g = 1.0 gives trunc(2097151.75) = 0x1FFFFF, kUnityGainWord.
    return TruncatedWord(g * kGainShare * kWordOne);
}

int32_t MeterCoefficientWord(float c)
{
    // The product is rounded to float before widening, so it can differ from the double product.
    return TruncatedWord(static_cast<double>(c * static_cast<float>(kWordOne)));
}

int32_t WidthWord(double width)
{
    return TruncatedWord(kCoefficientShare * width * kWordOne);
}

void SectionSet(const BiquadCoefficients& c, int32_t set[kSetWords])
{
    // The set order swaps b1 and b2 and puts a2 before a1.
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

float LevelReading(int64_t word)
{
    // Example: a word of 2^45 reads as 0.25 x 4.0 = 1.0.
    const double level = AccumulatorValue(word, 47) * 4.0;
    return level < 0.0 ? 0.0f : static_cast<float>(level);
}

float RatioReading(int64_t word, int shift)
{
    const double value = AccumulatorValue(word, shift);
    return value < 0.0 ? 0.0f : static_cast<float>(value);
}

float SumReading(int64_t word)
{
    // No clamp here, so window sums keep their sign.
    return static_cast<float>(AccumulatorValue(word, 31));
}

int64_t AccumulatorWord(double value, int shift)
{
    // Scaling by a power of two is exact for finite values, so AccumulatorOf does the only
    // rounding.
    return AccumulatorOf(value * std::ldexp(1.0, shift));
}
