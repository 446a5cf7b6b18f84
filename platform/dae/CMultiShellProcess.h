#pragma once
#include <cstdint>

#include "DAEPlugInInterface.h"

// The MultiShell memory layer of a process whose audio runs on the host's DSP cards. The
// library attaches the instance's DSP memory when it has set the DSP instance up, then calls
// MuShInitNoThrow. From then on the process moves words between itself and the instance's
// blocks; every move is checked against the blocks first and refused whole (kDAEMemoryRange)
// when any word of it lies outside, so no move reads or writes past a block.
//
// Writes of 32-bit words go to 'A' blocks: directly (SetMem, move type 0x80) or through a
// staging block (SetMemBuffered, 0x81), which the DSP side takes over as one, so it never
// runs on a half-written set. 64-bit words (XetLMem) move to and from 'C' blocks. The flag
// arguments are accepted and not used.
class CMultiShellProcess {
public:
    CMultiShellProcess();
    virtual ~CMultiShellProcess();
    CMultiShellProcess(const CMultiShellProcess&) = delete;
    CMultiShellProcess& operator=(const CMultiShellProcess&) = delete;

    // Library side. Null detaches.
    void AttachDSPMemory(IDAEDSPMemory* memory) { fMemory = memory; }
    IDAEDSPMemory* GetDSPMemory() const { return fMemory; }
    // Runs MuShInit; an exception becomes kDAEPlugInFailed.
    int32_t MuShInitNoThrow();

    virtual int32_t MuShInit();
    bool MuShReady() const { return fMemory != nullptr; }

    int32_t SetMem(int block, int32_t address, int32_t* words, int32_t count, bool flag);
    int32_t SetMemBuffered(int block, int32_t address, int stagingBlock, int32_t stagingAddress,
                           int32_t* words, int32_t count, bool flag);
    int32_t XetLMem(int32_t moveType, int block, int32_t address, int64_t* words, int32_t count,
                    bool flag, int32_t reserved1, int32_t reserved2);

private:
    // Whether count words of wordBytes each fit the block from address on.
    bool Fits(int32_t block, int32_t address, int32_t count, int32_t wordBytes) const;
    int32_t Move(const DAEMemoryMove& move);

    IDAEDSPMemory* fMemory = nullptr;
};
