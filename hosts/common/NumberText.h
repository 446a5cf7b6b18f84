#pragma once

#include <string>

// Numbers on the hosts' command lines, read the same way by both: decimal only. White space
// before the number and a sign are taken, as are a point and an exponent in the numbers that
// may have a fraction; hexadecimal, inf and nan are not numbers here.

// A finite decimal number. A value too small for a double is the zero (or the tiny value) it
// rounds to; one too large for a double is refused.
bool ParseDecimal(const std::string& text, double& value);

// Whether text is a decimal number, whatever its size (1e400 is one, too large for a double).
bool IsDecimalNumber(const std::string& text);

// A whole decimal number from lowest to highest.
bool ParseWhole(const std::string& text, long long lowest, long long highest, long long& value);
