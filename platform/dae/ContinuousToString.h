#pragma once
#include <cstdint>
#include <string>

// Value text of a continuous control in at most maxLength characters: the number with
// `precision` decimals (fewer when it does not fit), scaled to the largest allowed prefix whose
// factor is below |value|, then prefix and unit, with a blank between number and prefix when
// `blank` is set and there is room. When even the bare number does not fit it becomes "*".
// lowestPrefix and highestPrefix are positions in cStandardPrefixDictionary.
std::string ContinuousToString(double value, int32_t precision, const char* unit, int32_t maxLength,
                               int32_t lowestPrefix, int32_t highestPrefix, bool blank);
