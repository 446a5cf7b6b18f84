#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "CCycleCount.h"

// One species of a genus: the code's variant for a chip set, with the external memory types it
// uses and its cycle cost.
class CSpeciesAdapter {
public:
    CSpeciesAdapter(const char* name, int32_t chipSet);

    void AddExternalMemoryType(int32_t type);
    void SetCycleCount(const CCycleCount& cycles) { fCycles = cycles; }

    const std::string& GetName() const { return fName; }
    int32_t GetChipSet() const { return fChipSet; }
    const std::vector<int32_t>& GetExternalMemoryTypes() const { return fExternal; }
    const CCycleCount& GetCycleCount() const { return fCycles; }

private:
    std::string fName;
    int32_t fChipSet;
    std::vector<int32_t> fExternal;
    CCycleCount fCycles{0, 0, 0};
};
