#pragma once

// The VST 2.4 binary interface as Linux x86-64 hosts use it: the record a plug-in hands to its
// host, the host's callback and the effect's entry points. Every integer a host passes through
// the dispatcher as `value`, and every dispatcher and callback answer, is pointer-sized; indices
// and opcodes are 32-bit. The layout below is the one hosts compiled against the original
// interface expect: the offsets are checked at the end of this file.

#include <cstddef>
#include <cstdint>

struct AEffect;

// The host's callback: (effect or null, host opcode, index, value, ptr, opt) -> answer.
using audioMasterCallback = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index,
                                         intptr_t value, void* ptr, float opt);

// Entry points the host calls through the record.
using EffectDispatchFn = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index,
                                      intptr_t value, void* ptr, float opt);
using EffectProcessFn = void (*)(AEffect* effect, float** inputs, float** outputs,
                                 int32_t sampleFrames);
using EffectProcessDoubleFn = void (*)(AEffect* effect, double** inputs, double** outputs,
                                       int32_t sampleFrames);
using EffectSetParameterFn = void (*)(AEffect* effect, int32_t index, float value);
using EffectGetParameterFn = float (*)(AEffect* effect, int32_t index);

// Four characters as a 32-bit value, the first character in the most significant byte.
constexpr int32_t vstFourCC(const char (&s)[5])
{
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8) |
                                static_cast<uint32_t>(static_cast<unsigned char>(s[3])));
}

// The record's `magic`.
constexpr int32_t kEffectMagic = vstFourCC("VstP");

// Bits of the record's `flags`. Bits 1 to 3, 10 and 11 belong to older versions of the
// interface and are never set here.
namespace effflags {
constexpr int32_t hasEditor = 1 << 0;
constexpr int32_t canReplacing = 1 << 4;
constexpr int32_t programChunks = 1 << 5;
constexpr int32_t isSynth = 1 << 8;
constexpr int32_t noSoundInStop = 1 << 9;
constexpr int32_t canDoubleReplacing = 1 << 12;
}  // namespace effflags

struct AEffect {
    int32_t magic;                        // kEffectMagic
    EffectDispatchFn dispatcher;          // every request but audio and parameter values
    EffectProcessFn process;              // accumulating process of older hosts
    EffectSetParameterFn setParameter;    // normalised 0..1
    EffectGetParameterFn getParameter;
    int32_t numPrograms;
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    int32_t flags;                        // effflags
    intptr_t resvd1;                      // reserved, 0
    intptr_t resvd2;                      // reserved, 0
    int32_t initialDelay;                 // latency in samples
    int32_t realQualities;                // unused, 0
    int32_t offQualities;                 // unused, 0
    float ioRatio;                        // unused, 1
    void* object;                         // the plug-in's own object
    void* user;                           // free for the host
    int32_t uniqueID;                     // four characters
    int32_t version;                      // the plug-in's version
    EffectProcessFn processReplacing;
    EffectProcessDoubleFn processDoubleReplacing;
    char future[56];                      // reserved, zero
};

static_assert(sizeof(void*) == 8, "this interface is laid out for 64-bit hosts");
static_assert(offsetof(AEffect, magic) == 0, "AEffect layout");
static_assert(offsetof(AEffect, dispatcher) == 8, "AEffect layout");
static_assert(offsetof(AEffect, process) == 16, "AEffect layout");
static_assert(offsetof(AEffect, setParameter) == 24, "AEffect layout");
static_assert(offsetof(AEffect, getParameter) == 32, "AEffect layout");
static_assert(offsetof(AEffect, numPrograms) == 40, "AEffect layout");
static_assert(offsetof(AEffect, numParams) == 44, "AEffect layout");
static_assert(offsetof(AEffect, numInputs) == 48, "AEffect layout");
static_assert(offsetof(AEffect, numOutputs) == 52, "AEffect layout");
static_assert(offsetof(AEffect, flags) == 56, "AEffect layout");
static_assert(offsetof(AEffect, resvd1) == 64, "AEffect layout");
static_assert(offsetof(AEffect, resvd2) == 72, "AEffect layout");
static_assert(offsetof(AEffect, initialDelay) == 80, "AEffect layout");
static_assert(offsetof(AEffect, realQualities) == 84, "AEffect layout");
static_assert(offsetof(AEffect, offQualities) == 88, "AEffect layout");
static_assert(offsetof(AEffect, ioRatio) == 92, "AEffect layout");
static_assert(offsetof(AEffect, object) == 96, "AEffect layout");
static_assert(offsetof(AEffect, user) == 104, "AEffect layout");
static_assert(offsetof(AEffect, uniqueID) == 112, "AEffect layout");
static_assert(offsetof(AEffect, version) == 116, "AEffect layout");
static_assert(offsetof(AEffect, processReplacing) == 120, "AEffect layout");
static_assert(offsetof(AEffect, processDoubleReplacing) == 128, "AEffect layout");
static_assert(offsetof(AEffect, future) == 136, "AEffect layout");
static_assert(sizeof(AEffect) == 192, "AEffect layout");
