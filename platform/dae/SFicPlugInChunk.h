#pragma once
#include <cstddef>
#include <cstdint>

// Header of a chunk as the host hands it over; the chunk data follows it directly in the same
// block. Only the size and the chunk ID are the plug-in's business, the rest belongs to the
// host. The library reads and writes the fields through byte copies, so a block may sit at any
// address.
struct SFicPlugInChunk {
    int32_t fSize; // 56 + data size, native byte order
    unsigned char fHostFields1[16];
    uint32_t fChunkID; // native byte order
    unsigned char fHostFields2[32];
};

constexpr int32_t kChunkHeaderSize = 56;
constexpr std::size_t kChunkSizeOffset = 0;
constexpr std::size_t kChunkIDOffset = 20;
static_assert(sizeof(SFicPlugInChunk) == kChunkHeaderSize, "chunk header must be 56 bytes");
static_assert(offsetof(SFicPlugInChunk, fChunkID) == kChunkIDOffset, "chunk ID at offset 20");
