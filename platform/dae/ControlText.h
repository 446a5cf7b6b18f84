#pragma once
#include <cstdint>
#include <string>

// Copies a value text into a host buffer of maxLength + 1 bytes: at most maxLength characters,
// the rest up to maxLength filled with zero bytes, and a terminator at text[maxLength].
// A null buffer or a negative length writes nothing.
void CopyControlText(char* text, int32_t maxLength, const std::string& source);
