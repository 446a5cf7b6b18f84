/*
 * Formats a continuous control value. FormatFixed prints a number with a set count of decimals.
 * ContinuousToString picks a prefix and drops decimals until the number and prefix fit maxLength.
 * It then adds the blank and the unit only as far as the room allows.
 */
#include "ContinuousToString.h"

#include <cmath>
#include <cstdio>

#include "cStandardPrefixDictionary.h"

namespace {

std::string FormatFixed(double value, int32_t precision)
{
    // A first call with no buffer measures the text. The second writes it into a string with room
    // for the terminator.
    const int n = std::snprintf(nullptr, 0, "%.*f", precision, value);
    if (n <= 0)
        return std::string();
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(&s[0], s.size(), "%.*f", precision, value);
    s.resize(static_cast<std::size_t>(n));
    return s;
}

} // namespace

std::string ContinuousToString(double value, int32_t precision, const char* unit, int32_t maxLength,
                               int32_t lowestPrefix, int32_t highestPrefix, bool blank)
{
    // More decimals than a double carries would only make the loop below longer.
    if (precision < 0)
        precision = 0;
    if (precision > 17)
        precision = 17;
    const std::string unitText = unit != nullptr ? unit : "";
    const long n = maxLength;

    // Prefixes only ever step up from none: small values keep their decimals instead.
    int32_t prefixIndex = kPrefixNone;
    if (value != 0.0) {
        const double magnitude = std::fabs(value);
        // Stepping stops at the first position outside lowestPrefix..highestPrefix or at the first
        // whose factor is not below the magnitude.
        while (prefixIndex + 1 < kPrefixEnd && prefixIndex + 1 >= lowestPrefix &&
               prefixIndex + 1 <= highestPrefix &&
               cStandardPrefixDictionary[prefixIndex + 1].factor < magnitude)
            ++prefixIndex;
    }
    const std::string prefix = cStandardPrefixDictionary[prefixIndex].prefix;
    const double factor = cStandardPrefixDictionary[prefixIndex].factor;

    // A value that would print as a negative zero shows as zero.
    if (value < 0.0 && value > -std::pow(10.0, -precision))
        value = 0.0;

    int32_t p = precision;
    std::string number = FormatFixed(value / factor, p);
    // Decimals drop one at a time until the number and prefix fit n; the unit is left to the
    // choices below.
    while (static_cast<long>(number.size() + prefix.size()) > n && p > 0) {
        --p;
        number = FormatFixed(value / factor, p);
    }

    const long L = static_cast<long>(number.size());
    const long P = static_cast<long>(prefix.size());
    const long U = static_cast<long>(unitText.size());
    // Example: "12.345", a one-character prefix, a two-character unit and n = 8. The totals 10 and
    // 9 do not fit, but 7 does, so it answers number and prefix.
    if (blank && L + 1 + P + U <= n)
        return number + " " + prefix + unitText;
    if (L + P + U <= n)
        return number + prefix + unitText;
    if (L + P <= n)
        return number + prefix;
    if (blank && 2 + P + U <= n)
        return "* " + prefix + unitText;
    if (1 + P + U <= n)
        return "*" + prefix + unitText;
    if (1 + P <= n)
        return "*" + prefix;
    return "*";
}
