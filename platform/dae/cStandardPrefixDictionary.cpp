/*
 * Factors rise in steps of 1000 from 1e-15 to 1e18, with factor 1 at index 5; the null entry
 * closes the table.
 */
#include "cStandardPrefixDictionary.h"

const SPrefixEntry cStandardPrefixDictionary[13] = {
    {"f", 1e-15}, {"p", 1e-12}, {"n", 1e-9}, {"u", 1e-6}, {"m", 1e-3}, {"", 1.0},      {"k", 1e3},
    {"M", 1e6},   {"G", 1e9},   {"T", 1e12}, {"P", 1e15}, {"E", 1e18}, {nullptr, 0.0},
};
