#pragma once
#include <cstddef>
#include <cstdint>

#include "VstParameterTable.h"

// The state an effect hands its host as its one chunk (bank and program alike): the normalised
// value of every host parameter as the effect reads it back, the link switches, Link All and
// the panel switch included. The stereo editor's right-hand link buttons read as their link
// parameters, so they hold nothing more. Fixed layout, big-endian, no pointers:
//
//   offset   size  content
//   0        4     "zkst"
//   4        4     format version, 1
//   8        4     the variant: the effect's unique ID ('zkt1' mono, 'zkt2' stereo)
//   12       4     n, the number of values: the variant's parameter count (39, 90)
//   16       4n    parameter i's value at 16 + 4i, the bits of an IEEE 754 single
//
// A chunk is taken whole or not at all: one of another size, magic, version, variant or count,
// or with a value that is not a number or lies outside 0..1, is refused.
constexpr uint32_t kStateChunkMagic = 0x7A6B7374u;  // "zkst"
constexpr uint32_t kStateChunkVersion = 1;
constexpr size_t kStateChunkHeaderBytes = 16;
constexpr size_t kStateChunkMostBytes = kStateChunkHeaderBytes + 4 * kStereoParameters;

constexpr size_t StateChunkSize(int count)
{
    return kStateChunkHeaderBytes + 4 * static_cast<size_t>(count);
}

// Writes the chunk of count values (at most kStereoParameters) into out, which has room for
// StateChunkSize(count) bytes; answers that size.
size_t WriteStateChunk(int32_t variant, const float* values, int count, unsigned char* out);

// The count values of a chunk of size bytes written for variant; false, with values left as
// they were, when it is not one.
bool ReadStateChunk(const void* data, size_t size, int32_t variant, int count, float* values);
