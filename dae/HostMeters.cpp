/*
 * Converts float meter readings into the host's 32-bit meter words; levels also report clipping,
 * while ratios always clear the flag.
 */
#include "HostMeters.h"

#include <cmath>

namespace {
int32_t Scaled(float value)
{
    // NaN has no 32-bit value; it reads as silence.
    if (std::isnan(value))
        return 0;
    if (value < -1.0f)
        return INT32_MIN;
    // Example: 0.5 gives 2^30, and exactly -1.0 gives INT32_MIN.
    return static_cast<int32_t>(value * 2147483648.0f);
}
} // namespace

int32_t HostLevel(float level, bool* clip)
{
    if (level >= 1.0f) {
        *clip = true;
        return -1;
    }
    *clip = false;
    return Scaled(level);
}

int32_t HostRatio(float value, bool* clip)
{
    *clip = false;
    if (value >= 1.0f)
        return -1;
    return Scaled(value);
}
