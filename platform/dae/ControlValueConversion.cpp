/*
 * Maps host control values linearly onto 0..1 and back. For example, 1.0 gives floor(2147483647.5)
 * = 2147483647.
 */
#include "ControlValueConversion.h"

#include <cmath>

double LongControlToDouble(int32_t value)
{
    return (static_cast<double>(value) + 2147483648.0) / 4294967295.0;
}

int32_t DoubleToLongControl(double d)
{
    if (std::isnan(d))
        return INT32_MIN;
    if (d < 0.0)
        d = 0.0;
    if (d > 1.0)
        d = 1.0;
    return static_cast<int32_t>(std::floor(d * 4294967295.0 - 2147483648.0 + 0.5));
}
