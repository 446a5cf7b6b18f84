#pragma once
#include <cstdint>

// Host control value to the normalised value 0..1. The host value is narrowed to single
// precision first, so neighbouring large values that share one float give the same result.
float ConvertToVSTValue(int32_t hostValue);
