/*
 * Collects a genus's species and memory blocks in the order they are added, and flattens them into
 * the DAEGenusInfo record a host reads. For each species, FillInfo copies its name, its chip set,
 * its external memory types and its cycle-count figures. For each block, it copies the number,
 * kind, words per instance, fixed words and modulus. Each list is cut to its maximum count in the
 * record.
 */
#include "CGenusAdapter.h"

#include <algorithm>
#include <cstring>

#include "ControlText.h"
#include "DAEPlugInInterface.h"

CGenusAdapter::CGenusAdapter(int32_t number, const char* name, int32_t flag)
    : fNumber(number), fName(name != nullptr ? name : ""), fFlag(flag)
{
}

void CGenusAdapter::AddSpecies(const CSpeciesAdapter& species)
{
    fSpecies.push_back(species);
}

void CGenusAdapter::AddMemBlock(const CMemAdapter& block)
{
    fBlocks.push_back(block);
}

const CMemAdapter* CGenusAdapter::FindMemBlock(int32_t block) const
{
    // When two blocks share a number, the first one added wins. The pointer refers into the
    // vector, so a later AddMemBlock can invalidate it.
    for (const CMemAdapter& b : fBlocks)
        if (b.GetBlock() == block)
            return &b;
    return nullptr;
}

void CGenusAdapter::FillInfo(DAEGenusInfo& info) const
{
    // Zeroing first leaves every unused species, memory-type and block slot at zero.
    std::memset(&info, 0, sizeof info);
    info.number = fNumber;
    CopyControlText(info.name, kDAEShortNameRoom - 1, fName);
    info.flag = fFlag;
    info.numSpecies = static_cast<int32_t>(std::min<std::size_t>(fSpecies.size(), kDAEMaxSpecies));
    for (int32_t s = 0; s < info.numSpecies; ++s) {
        const CSpeciesAdapter& from = fSpecies[static_cast<std::size_t>(s)];
        DAESpeciesInfo& to = info.species[s];
        CopyControlText(to.name, kDAEShortNameRoom - 1, from.GetName());
        to.chipSet = from.GetChipSet();
        const std::vector<int32_t>& external = from.GetExternalMemoryTypes();
        to.numExternalMemoryTypes =
            static_cast<int32_t>(std::min<std::size_t>(external.size(), kDAEMaxExternalMemory));
        std::copy_n(external.begin(), to.numExternalMemoryTypes, to.externalMemoryTypes);
        const CCycleCount& cycles = from.GetCycleCount();
        // The three code positions go out in order: start, end of the instance part, end.
        to.codePositions[0] = cycles.GetStart();
        to.codePositions[1] = cycles.GetEndOfInstancePart();
        to.codePositions[2] = cycles.GetEnd();
        to.cyclesPerInstance = cycles.GetCyclesPerInstance();
        to.fixedCycles = cycles.GetFixedCycles();
    }
    // Blocks are counted separately from species, so a genus can send up to kDAEMaxMemBlocks
    // blocks whatever its species count.
    info.numMemBlocks = static_cast<int32_t>(std::min<std::size_t>(fBlocks.size(), kDAEMaxMemBlocks));
    for (int32_t b = 0; b < info.numMemBlocks; ++b) {
        const CMemAdapter& from = fBlocks[static_cast<std::size_t>(b)];
        DAEMemBlockInfo& to = info.memBlocks[b];
        to.number = from.GetBlock();
        to.kind = from.GetKind();
        to.wordsPerInstance = from.GetWordsPerInstance();
        to.fixedWords = from.GetFixedWords();
        to.modulus = from.GetModulus();
    }
}
