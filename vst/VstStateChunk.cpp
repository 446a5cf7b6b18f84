/*
 * Turns the effect's parameter values into the fixed big-endian chunk and checks a chunk back into
 * values. Both paths use a pair of helpers that write and read 32-bit words most significant byte
 * first.
 */
#include "VstStateChunk.h"

#include <cstring>

namespace {

void Put(unsigned char* p, uint32_t v)
{
    // Most significant byte first, so 0x01020304 is stored as 01 02 03 04 whatever the machine's
    // own byte order.
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

uint32_t Get(const unsigned char* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

}  // namespace

size_t WriteStateChunk(int32_t variant, const float* values, int count, unsigned char* out)
{
    Put(out, kStateChunkMagic);
    Put(out + 4, kStateChunkVersion);
    Put(out + 8, static_cast<uint32_t>(variant));
    Put(out + 12, static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        uint32_t bits;
        // memcpy moves the float's bit pattern into an integer without converting its value.
        std::memcpy(&bits, &values[i], sizeof bits);
        Put(out + kStateChunkHeaderBytes + 4 * static_cast<size_t>(i), bits);
    }
    return StateChunkSize(count);
}

bool ReadStateChunk(const void* data, size_t size, int32_t variant, int count, float* values)
{
    // Checking size against count before any read keeps every Get inside the data, and the count
    // bound keeps the writes inside read.
    if (data == nullptr || count < 0 || count > kStereoParameters || size != StateChunkSize(count))
        return false;
    const auto* p = static_cast<const unsigned char*>(data);
    if (Get(p) != kStateChunkMagic || Get(p + 4) != kStateChunkVersion || Get(p + 8) != static_cast<uint32_t>(variant) ||
        Get(p + 12) != static_cast<uint32_t>(count))
        return false;
    // Values are staged here so that a refusal partway through leaves the caller's array
    // untouched.
    float read[kStereoParameters];
    for (int i = 0; i < count; ++i) {
        const uint32_t bits = Get(p + kStateChunkHeaderBytes + 4 * static_cast<size_t>(i));
        float v;
        std::memcpy(&v, &bits, sizeof v);
        // What a host's setParameter would clamp or drop is no value this effect wrote.
        if (!(v >= 0.0f && v <= 1.0f))
            return false;
        read[i] = v;
    }
    std::memcpy(values, read, sizeof(float) * static_cast<size_t>(count));
    return true;
}
