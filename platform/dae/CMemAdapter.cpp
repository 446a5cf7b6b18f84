/*
 * Stores one DSP memory block's description and works out its length for a given number of
 * instances.
 */
#include "CMemAdapter.h"

#include <cstdint>

CMemAdapter::CMemAdapter(int32_t block, char kind, int32_t wordsPerInstance, int32_t fixedWords,
                         GrowthProc perInstance, GrowthProc fixed, const char* name,
                         int32_t modulus)
    : fBlock(block),
      fKind(kind),
      fWordsPerInstance(wordsPerInstance),
      fFixedWords(fixedWords),
      fPerInstance(perInstance),
      fFixed(fixed),
      fName(name != nullptr ? name : ""),
      fModulus(modulus)
{
}

int32_t CMemAdapter::GetWords(int32_t instances) const
{
    if (instances < 0)
        return 0;
    // A growth function, when present, replaces its part of the length. Otherwise the product is
    // taken in 64 bits, so 100000 instances at 30000 words give 3000000000 without wrapping.
    const int64_t perInstance =
        fPerInstance != nullptr ? fPerInstance(instances)
                                : static_cast<int64_t>(instances) * fWordsPerInstance;
    const int64_t fixed = fFixed != nullptr ? fFixed(instances) : fFixedWords;
    const int64_t words = perInstance + fixed;
    // The 3000000000-word example is above INT32_MAX and so returns 0. By contrast, 10 instances
    // at 3 words plus 16 fixed words give 46.
    if (words < 0 || words > INT32_MAX)
        return 0;
    return static_cast<int32_t>(words);
}
