#pragma once
#include <cstdint>

// The linear map between a 32-bit host control value and 0..1: -2147483648 is 0, 2147483647
// is 1.
double LongControlToDouble(int32_t value);

// The inverse, after clamping to 0..1: floor(d * 4294967295 - 2147483648 + 0.5). NaN gives
// -2147483648, the value the hosts' conversion produced for it.
int32_t DoubleToLongControl(double d);
