#pragma once
#include <cstdint>

// Basic types of the plug-in library stand-in. Host values, control indices, IDs and meter
// values are 32-bit throughout, as on the hosts the library was written for.

using OSType = uint32_t;

// Four-character ID with the first character in the most significant byte.
constexpr OSType FourCharID(const char (&s)[5])
{
    return (static_cast<OSType>(static_cast<unsigned char>(s[0])) << 24) |
           (static_cast<OSType>(static_cast<unsigned char>(s[1])) << 16) |
           (static_cast<OSType>(static_cast<unsigned char>(s[2])) << 8) |
           static_cast<OSType>(static_cast<unsigned char>(s[3]));
}

// Result codes of the library operations; 0 is success.
enum : int32_t {
    kDAENoError = 0,
    kDAEBadIndex = -20001,     // no control (or meter) at that index
    kDAEBadParam = -20002,     // a null pointer or an impossible length
    kDAEUnknownChunk = -20003, // a chunk ID the process does not keep
    kDAEChunkTooSmall = -20004, // the host's buffer cannot hold the chunk
    // Answers of a controls chunk restore that did not restore the whole chunk:
    kDAEChunkPartlyRestored = -20005, // some controls restored; the others are missing from it
    kDAEChunkNotRestored = -20006,    // nothing restored: no control of this process in it
    kDAEChunkCutShort = -20007        // every control restored, but the block ends before the
                                      // size the chunk declares
};

// The few host-toolbox records the process operations pass through.
struct Point {
    int16_t v;
    int16_t h;
};

struct Rect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

// EventRecord::what of a press.
constexpr uint16_t kMouseDownEvent = 1;

struct EventRecord {
    uint16_t what;
    uint32_t message;
    uint32_t when;
    Point where;
    uint16_t modifiers;
};

using GrafPtr = void*;
