/*
 * Checks each memory move of a MultiShell process and then passes it to the attached DSP memory.
 * SetMem, SetMemBuffered and XetLMem each build a DAEMemoryMove. The fields are, in order: move
 * type, block, address, staging block, staging address, word bytes, count and words. Staging
 * fields of -1 mean that no staging is used. Move refuses the whole move if no memory is attached
 * or the arguments are bad, or if the target or staging range fails Fits. Only then does it call
 * MoveWords. MuShInitNoThrow stops a subclass's MuShInit exception from reaching the library.
 */
#include "CMultiShellProcess.h"

CMultiShellProcess::CMultiShellProcess() = default;

CMultiShellProcess::~CMultiShellProcess() = default;

int32_t CMultiShellProcess::MuShInitNoThrow()
{
    try {
        return MuShInit();
    } catch (...) {
        // Every exception type is caught, bad_alloc included, and all of them give the same code.
        return kDAEPlugInFailed;
    }
}

int32_t CMultiShellProcess::MuShInit()
{
    return kDAENoError;
}

bool CMultiShellProcess::Fits(int32_t block, int32_t address, int32_t count,
                              int32_t wordBytes) const
{
    // A block index is valid from 0 up to GetNumBlocks() - 1.
    if (block < 0 || block >= fMemory->GetNumBlocks())
        return false;
    // A word-size mismatch rejects the move, for example 32-bit words aimed at a 'C' block of
    // 8-byte words.
    if (fMemory->GetBlockWordBytes(block) != wordBytes)
        return false;
    // The end is computed in 64 bits so that a large address plus count cannot wrap. With a
    // 64-word block, address 60 and count 4 end at 64 and fit; count 5 ends at 65 and is refused.
    const int64_t end = static_cast<int64_t>(address) + count;
    return address >= 0 && end <= fMemory->GetBlockWords(block);
}

int32_t CMultiShellProcess::Move(const DAEMemoryMove& move)
{
    if (fMemory == nullptr)
        return kDAENoDSPInstance;
    // A null words pointer is accepted only for a zero-word move.
    if (move.count < 0 || (move.count > 0 && move.words == nullptr))
        return kDAEBadParam;
    if (!Fits(move.block, move.address, move.count, move.wordBytes))
        return kDAEMemoryRange;
    if (move.moveType == kDAEMoveWriteBuffered &&
        !Fits(move.stagingBlock, move.stagingAddress, move.count, move.wordBytes))
        return kDAEMemoryRange;
    // A zero-length move returns only after the range checks, so a zero-length move to a bad block
    // or address still fails with kDAEMemoryRange.
    if (move.count == 0)
        return kDAENoError;
    return fMemory->MoveWords(move);
}

int32_t CMultiShellProcess::SetMem(int block, int32_t address, int32_t* words, int32_t count, bool)
{
    return Move({kDAEMoveWrite, block, address, -1, -1, 4, count, words});
}

int32_t CMultiShellProcess::SetMemBuffered(int block, int32_t address, int stagingBlock,
                                           int32_t stagingAddress, int32_t* words, int32_t count,
                                           bool)
{
    return Move({kDAEMoveWriteBuffered, block, address, stagingBlock, stagingAddress, 4, count,
                 words});
}

int32_t CMultiShellProcess::XetLMem(int32_t moveType, int block, int32_t address, int64_t* words,
                                    int32_t count, bool, int32_t, int32_t)
{
    // Only plain writes, reads and window reads are allowed for 64-bit words; buffered writes are
    // refused with kDAEBadParam.
    if (moveType != kDAEMoveWrite && moveType != kDAEMoveRead && moveType != kDAEMoveReadWindow)
        return kDAEBadParam;
    return Move({moveType, block, address, -1, -1, 8, count, words});
}
