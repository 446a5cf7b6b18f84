#pragma once

#include <cstdint>

// Copies at most maxLen characters of src to dst and always terminates: dst needs maxLen + 1
// bytes. A null src copies an empty text; a null dst or a negative maxLen writes nothing.
void vst_strncpy(char* dst, const char* src, int32_t maxLen);
