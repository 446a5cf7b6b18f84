#pragma once
#include <cstddef>

// At most n characters of source, the rest of the n bytes zero, and a terminator after them:
// n + 1 bytes written, as the interface's fixed-length texts are.
inline void CopyPadded(char* destination, const char* source, size_t n)
{
    size_t i = 0;
    for (; i < n && source[i] != '\0'; ++i)
        destination[i] = source[i];
    for (; i <= n; ++i)
        destination[i] = '\0';
}
