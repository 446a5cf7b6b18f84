// Fuzz target for the controls chunk: reading, restoring and comparing a block a host hands
// over, and writing the restored state again.
//
// Input: one flag byte, then the block. Flag bit 0 writes the chunk ID 'elck' into the header,
// bit 1 makes the size field tell the truth, so that the fuzzer reaches the entries quickly;
// with the bits clear every byte of the header is the fuzzer's.
#include <cstdint>
#include <cstring>
#include <vector>

#include "CChunkTestProcess.h"
#include "CPluginControl.h"

namespace {

constexpr OSType kElck = CEffectProcess::kControlsChunkID;

std::vector<int32_t> ValuesOf(const CProcess& process)
{
    std::vector<int32_t> values;
    for (int32_t i = 1; i <= process.GetNumControls(); ++i)
        values.push_back(process.GetControl(i)->GetValue());
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 20)
        return 0;
    const uint8_t flags = data[0];
    // The block gets exactly its own length, so that AddressSanitizer sees any overrun.
    std::vector<unsigned char> block(data + 1, data + size);
    const int32_t blockBytes = static_cast<int32_t>(block.size());
    if ((flags & 1) && block.size() >= kChunkIDOffset + 4)
        std::memcpy(block.data() + kChunkIDOffset, &kElck, sizeof kElck);
    if ((flags & 2) && block.size() >= 4)
        std::memcpy(block.data(), &blockBytes, sizeof blockBytes);
    auto* chunk = reinterpret_cast<SFicPlugInChunk*>(block.data());

    CChunkTestProcess process;
    process.Initialize();
    unsigned char equal = 0;
    process.CompareActiveChunk(chunk, &equal, blockBytes);
    process.SetChunk(kElck, chunk, blockBytes);

    // A state just restored from a chunk compares equal to it.
    OSType id = 0;
    if (block.size() >= kChunkIDOffset + 4)
        std::memcpy(&id, block.data() + kChunkIDOffset, sizeof id);
    process.CompareActiveChunk(chunk, &equal, blockBytes);
    if (id == kElck && equal != 1)
        __builtin_trap();

    // Whatever was restored is written and read back unchanged.
    int32_t chunkSize = 0;
    process.GetChunkSize(kElck, &chunkSize);
    std::vector<unsigned char> written(static_cast<std::size_t>(chunkSize));
    auto* out = reinterpret_cast<SFicPlugInChunk*>(written.data());
    if (process.GetChunk(kElck, out, chunkSize) != kDAENoError)
        __builtin_trap();
    CChunkTestProcess copy;
    copy.Initialize();
    copy.SetControlValue(CChunkTestProcess::kBypass,
                         process.GetControl(CChunkTestProcess::kBypass)->GetValue());
    copy.SetChunk(kElck, out, chunkSize);
    if (ValuesOf(copy) != ValuesOf(process))
        __builtin_trap();
    return 0;
}
