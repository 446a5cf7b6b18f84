#pragma once
#include <cstdint>

// Unit prefixes of the value texts, smallest first, closed by an entry with a null prefix.
struct SPrefixEntry {
    const char* prefix;
    double factor;
};

extern const SPrefixEntry cStandardPrefixDictionary[13];

// Positions in cStandardPrefixDictionary, for the allowed range of a continuous control.
enum : int32_t {
    kPrefixFemto = 0,
    kPrefixPico,
    kPrefixNano,
    kPrefixMicro,
    kPrefixMilli,
    kPrefixNone,
    kPrefixKilo,
    kPrefixMega,
    kPrefixGiga,
    kPrefixTera,
    kPrefixPeta,
    kPrefixExa,
    kPrefixEnd
};
