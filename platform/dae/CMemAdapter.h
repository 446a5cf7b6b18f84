#pragma once
#include <cstdint>
#include <string>

// One DSP memory block of a genus: its number, its kind ('A' 32-bit words, 'C' 64-bit words)
// and its length for n instances, n x words per instance plus fixed words, unless growth
// functions give the two parts. A modulus above 0 asks for circular addressing.
class CMemAdapter {
public:
    using GrowthProc = int32_t (*)(int32_t instances);

    CMemAdapter(int32_t block, char kind, int32_t wordsPerInstance, int32_t fixedWords = 0,
                GrowthProc perInstance = nullptr, GrowthProc fixed = nullptr,
                const char* name = nullptr, int32_t modulus = 0);

    int32_t GetBlock() const { return fBlock; }
    char GetKind() const { return fKind; }
    int32_t GetWordBytes() const { return fKind == 'C' ? 8 : 4; }
    int32_t GetWordsPerInstance() const { return fWordsPerInstance; }
    int32_t GetFixedWords() const { return fFixedWords; }
    int32_t GetModulus() const { return fModulus; }
    const std::string& GetName() const { return fName; }
    // Words for n instances; 0 for a negative count or a length beyond 32 bits.
    int32_t GetWords(int32_t instances) const;

private:
    int32_t fBlock;
    char fKind;
    int32_t fWordsPerInstance;
    int32_t fFixedWords;
    GrowthProc fPerInstance;
    GrowthProc fFixed;
    std::string fName;
    int32_t fModulus;
};
