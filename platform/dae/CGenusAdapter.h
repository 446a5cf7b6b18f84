#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "CMemAdapter.h"
#include "CSpeciesAdapter.h"

struct DAEGenusInfo;

// The DSP description of a MultiShell type: a numbered, named genus with its species (code
// variants per chip set) and its memory blocks.
class CGenusAdapter {
public:
    CGenusAdapter(int32_t number, const char* name, int32_t flag);

    void AddSpecies(const CSpeciesAdapter& species);
    void AddMemBlock(const CMemAdapter& block);

    int32_t GetNumber() const { return fNumber; }
    const std::string& GetName() const { return fName; }
    int32_t GetFlag() const { return fFlag; }
    const std::vector<CSpeciesAdapter>& GetSpecies() const { return fSpecies; }
    const std::vector<CMemAdapter>& GetMemBlocks() const { return fBlocks; }
    // The block with that number, or null.
    const CMemAdapter* FindMemBlock(int32_t block) const;

    // The description a host reads; lists longer than the record holds are cut.
    void FillInfo(DAEGenusInfo& info) const;

private:
    int32_t fNumber;
    std::string fName;
    int32_t fFlag;
    std::vector<CSpeciesAdapter> fSpecies;
    std::vector<CMemAdapter> fBlocks;
};
