/*
 * Maps a signed 32-bit host control value linearly back onto 0..1.
 */
#include "ConvertToVSTValue.h"

float ConvertToVSTValue(int32_t hostValue)
{
    const float narrowed = static_cast<float>(hostValue);
    // Example: INT32_MAX narrows to 2^31, giving 4294967296/4294967295, which rounds to 1.0f.
    const double normalised = (static_cast<double>(narrowed) + 2147483648.0) / 4294967295.0;
    return static_cast<float>(normalised) + 0.0f;
}
