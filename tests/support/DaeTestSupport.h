#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CEffectProcessRTAS.h"
#include "CPluginControl.h"
#include "CZktovrin10ProcessRTAS.h"
#include "CZktovrin20ProcessRTAS.h"
#include "ControlValueConversion.h"
#include "SFicPlugInChunk.h"

// New RTAS processes as the library makes them: host rate and quantum first, then the
// creator, then the library's initialisation.
inline std::unique_ptr<CZktovrin10ProcessRTAS> NewMono(int32_t rate = 44100, int32_t quantum = 0)
{
    CProcess::SetHostSampleRate(rate);
    CEffectProcessRTAS::SetHostRTASQuantum(quantum > 0, quantum);
    std::unique_ptr<CZktovrin10ProcessRTAS> p(new CZktovrin10ProcessRTAS());
    p->Initialize();
    return p;
}

inline std::unique_ptr<CZktovrin20ProcessRTAS> NewStereo(int32_t rate = 44100, int32_t quantum = 0)
{
    CProcess::SetHostSampleRate(rate);
    CEffectProcessRTAS::SetHostRTASQuantum(quantum > 0, quantum);
    std::unique_ptr<CZktovrin20ProcessRTAS> p(new CZktovrin20ProcessRTAS());
    p->Initialize();
    return p;
}

// An RTAS process whose engine reads out the meter values a test puts there; the rest of the
// meter path (host format, clip flags, the editor) is the process's own.
template <class Process, int Meters>
class PlantedMeters : public Process {
public:
    float planted[Meters] = {};
    void ReadMeters(float* out) override
    {
        for (int i = 0; i < Meters; ++i)
            out[i] = planted[i];
    }
};
using PlantedMono = PlantedMeters<CZktovrin10ProcessRTAS, 2>;
using PlantedStereo = PlantedMeters<CZktovrin20ProcessRTAS, 8>;

template <class Process>
std::unique_ptr<Process> NewPlanted(int32_t rate = 44100)
{
    CProcess::SetHostSampleRate(rate);
    CEffectProcessRTAS::SetHostRTASQuantum(false, 0);
    std::unique_ptr<Process> p(new Process());
    p->Initialize();
    return p;
}

inline int32_t ValueOf(CProcess& p, int32_t index)
{
    int32_t value = 0;
    p.GetControlValue(index, &value);
    return value;
}

// The host control value of a normalised value.
inline int32_t Host(double v)
{
    return DoubleToLongControl(v);
}

constexpr int32_t kOff = INT32_MIN;
constexpr int32_t kOn = INT32_MAX;

// A whole controls chunk as the host keeps it: header and data in one block.
inline std::vector<unsigned char> SaveChunk(CEffectProcess& p)
{
    int32_t size = 0;
    p.GetChunkSize(CEffectProcess::kControlsChunkID, &size);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size), 0);
    const uint32_t id = CEffectProcess::kControlsChunkID;
    std::memcpy(bytes.data() + kChunkIDOffset, &id, sizeof id);
    p.GetChunk(CEffectProcess::kControlsChunkID, reinterpret_cast<SFicPlugInChunk*>(bytes.data()),
               size);
    return bytes;
}

inline void RestoreChunk(CEffectProcess& p, std::vector<unsigned char>& bytes)
{
    p.SetChunk(CEffectProcess::kControlsChunkID, reinterpret_cast<SFicPlugInChunk*>(bytes.data()),
               static_cast<int32_t>(bytes.size()));
}

// Rewrites the value of the "l_" entry of an ID in a saved chunk; false when it is missing.
inline bool PatchLongEntry(std::vector<unsigned char>& bytes, const char* id, int32_t value)
{
    const std::string field = std::string("l_") + id;
    for (std::size_t p = kChunkHeaderSize + 4; p + 12 <= bytes.size(); p += 4) {
        if (std::memcmp(bytes.data() + p, field.c_str(), field.size() + 1) != 0)
            continue;
        const uint32_t u = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            bytes[p + 8 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(u >> (24 - 8 * i));
        return true;
    }
    return false;
}
