#pragma once
#include <cmath>
#include <cstdint>

constexpr double kPi = 3.141592653589793;

// Truncation toward zero as a selector or type number needs it; out-of-range values and NaN
// would be undefined behaviour in a plain cast, so they saturate (NaN gives 0).
inline int32_t TruncToInt32(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}
