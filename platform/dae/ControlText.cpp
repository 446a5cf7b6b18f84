/*
 * Copies at most maxLength characters and zero-fills through text[maxLength], so a written buffer
 * ends in a zero byte.
 */
#include "ControlText.h"

#include <cstring>

void CopyControlText(char* text, int32_t maxLength, const std::string& source)
{
    if (text == nullptr || maxLength < 0)
        return;
    const std::size_t room = static_cast<std::size_t>(maxLength);
    const std::size_t n = source.size() < room ? source.size() : room;
    std::memcpy(text, source.data(), n);
    std::memset(text + n, 0, room - n + 1);
}
