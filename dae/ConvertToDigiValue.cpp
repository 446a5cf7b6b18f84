/*
 * Maps a normalised control value linearly onto the signed 32-bit host control range.
 */
#include "ConvertToDigiValue.h"

#include <cmath>

int32_t ConvertToDigiValue(float normalisedValue)
{
    float v = normalisedValue;
    if (std::isnan(v) || v > 1.0f)
        v = 1.0f;
    else if (v < 0.0f)
        return INT32_MIN;
    // Example: 0.5 gives floor(2147483647.5 - 2147483648 + 0.5) = floor(0.0) = 0.
    return static_cast<int32_t>(
        std::floor(static_cast<double>(v) * 4294967295.0 - 2147483648.0 + 0.5));
}
