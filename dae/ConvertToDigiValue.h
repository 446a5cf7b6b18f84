#pragma once
#include <cstdint>

// Normalised value to the host control value: 0 gives -2147483648, 1 gives 2147483647, halves
// round up. NaN and values above 1 count as 1, values below 0 as 0.
int32_t ConvertToDigiValue(float normalisedValue);
