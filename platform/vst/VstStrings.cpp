/*
 * Copies a bounded text into a host buffer, stopping at src's end or after maxLen characters.
 */
#include "VstStrings.h"

void vst_strncpy(char* dst, const char* src, int32_t maxLen)
{
    if (dst == nullptr || maxLen < 0) {
        return;
    }
    int32_t n = 0;
    if (src != nullptr) {
        while (n < maxLen && src[n] != '\0') {
            dst[n] = src[n];
            ++n;
        }
    }
    dst[n] = '\0';
}
