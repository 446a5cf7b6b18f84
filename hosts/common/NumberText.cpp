#include "NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// strtod and strtoll also read hexadecimal, infinities and nan: only these characters may follow
// the leading white space.
bool IsDecimal(const std::string& text, bool fraction)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0)
        ++i;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        if (!digit && c != '+' && c != '-' && !(fraction && (c == '.' || c == 'e' || c == 'E')))
            return false;
    }
    return true;
}

} // namespace

bool ParseDecimal(const std::string& text, double& value)
{
    if (text.empty() || !IsDecimal(text, true))
        return false;
    // An underflow gives the nearest value a double holds, an overflow an infinity.
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool IsDecimalNumber(const std::string& text)
{
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && IsDecimal(text, true) && end != text.c_str() && *end == '\0';
}

bool ParseWhole(const std::string& text, long long lowest, long long highest, long long& value)
{
    if (text.empty() || !IsDecimal(text, false))
        return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || errno != 0 || v < lowest || v > highest)
        return false;
    value = v;
    return true;
}
