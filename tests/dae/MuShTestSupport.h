/*
 * Builds a MultiShell process the way the library sets one up, and writes the DSP contract's word
 * conversions out by hand, so tests can compare a process's block 0 with words they expect.
 * MuShRig's constructor relies on its order: the host rate is set before the process is created,
 * Initialize runs before DSP memory is attached, and MuShInit runs before the recorded moves are
 * cleared. The Hand helpers turn coefficients, gains and meter times into fractional words on a
 * 24-bit full scale, and PutSet writes a section's five words into such a block.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CBiquad.h"
#include "CEffectTypeMuSh.h"
#include "CSimDspInstance.h"
#include "CZktovrin10ProcessMuSh.h"
#include "CZktovrin20ProcessMuSh.h"
#include "CZktovrinGroup.h"
#include "DaeTestSupport.h"

// A MultiShell process as the library sets it up: host rate, creator, initialisation, then the
// DSP instance (the simulated DSP side, sized by the type's genus) and MuShInit.
template <typename Process>
struct MuShRig {
    std::unique_ptr<CSimDspInstance> dsp;
    std::unique_ptr<Process> p;

    MuShRig(const char* typeID, int32_t rate)
    {
        CZktovrinGroup group;
        group.Initialize();
        const auto* type = dynamic_cast<const CEffectTypeMuSh*>(group.FindEffectType(IDOf(typeID)));
        DAEGenusInfo genus;
        type->GetGenera().front().FillInfo(genus);
        CProcess::SetHostSampleRate(rate);
        p.reset(dynamic_cast<Process*>(type->CreateProcess()));
        p->Initialize();
        dsp.reset(new CSimDspInstance(genus, type->GetStemFormats()[1] == 1, rate));
        p->AttachDSPMemory(dsp.get());
        p->MuShInitNoThrow();
        dsp->ClearMoves();
    }
    // Block 0 as the DSP side holds it.
    std::vector<int32_t> Block0() const
    {
        std::vector<int32_t> words(static_cast<std::size_t>(dsp->GetBlockWords(0)));
        for (std::size_t i = 0; i < words.size(); ++i)
            words[i] = dsp->Word32(0, static_cast<int32_t>(i));
        return words;
    }
    void Set(const char* id, int32_t value) { p->UpdateControlValue(IndexOf(id), value); }
    int32_t IndexOf(const char* id) const
    {
        // Controls are numbered from 1; 0 is returned when no control has the ID.
        for (int32_t i = 1; i <= p->GetNumControls(); ++i)
            if (p->GetControl(i)->GetID() == IDOf(id))
                return i;
        return 0;
    }
    static OSType IDOf(const char* id)
    {
        // Packs the first four characters big-endian, id[0] into the top byte, so id needs at
        // least four characters.
        return (static_cast<OSType>(static_cast<unsigned char>(id[0])) << 24) |
               (static_cast<OSType>(static_cast<unsigned char>(id[1])) << 16) |
               (static_cast<OSType>(static_cast<unsigned char>(id[2])) << 8) |
               static_cast<OSType>(static_cast<unsigned char>(id[3]));
    }
};

// The contract's conversions written out once more, by hand.
inline int32_t HandCoefficient(double c)
{
    // Scaling by 1/8 leaves room for coefficients up to ±8: 1.0 gives 1048575.875, truncated to
    // 1048575 (0xFFFFF).
    return static_cast<int32_t>(c * 0.125 * 8388607.0);
}

inline int32_t HandGain(double g)
{
    // Gains are scaled by 1/4 instead, so 1.0 gives 2097151.
    return static_cast<int32_t>(g * 0.25 * 8388607.0);
}

// The engine's meter coefficients at a host rate, and their words.
inline void HandMeterWords(int32_t hostRate, int32_t* attack, int32_t* release)
{
    // Below 64000 the engine runs at twice the host rate, e.g. 44100 gives 88200.
    const double processing = hostRate < 64000 ? 2.0 * hostRate : hostRate;
    const float t = -2.2f / static_cast<float>(processing);
    // Time constants of 0.1 ms (attack) and 1.5 s (release): 1 - 10^(-2.2/(rate*T)), kept in float
    // so the words come out bit for bit.
    const float a = static_cast<float>(1.0 - std::pow(10.0, static_cast<double>(t / 0.0001f)));
    const float r = static_cast<float>(1.0 - std::pow(10.0, static_cast<double>(t / 1.5f)));
    *attack = static_cast<int32_t>(a * 8388607.0f);
    *release = static_cast<int32_t>(r * 8388607.0f);
}

// A section's five words: b0, b2, b1, a2, a1.
inline std::vector<int32_t> HandSet(const BiquadCoefficients& c)
{
    // Word order differs from field order: the b2 and a2 terms come before b1 and a1.
    return {HandCoefficient(c.b0), HandCoefficient(c.b2), HandCoefficient(c.b1), HandCoefficient(c.a2),
            HandCoefficient(c.a1)};
}

inline std::vector<int32_t> HandSet(CBiquad* section)
{
    return HandSet(section->Coefficients());
}

inline void PutSet(std::vector<int32_t>& words, int32_t address, const std::vector<int32_t>& set)
{
    // The caller must leave address + set.size() within words; nothing checks it.
    for (std::size_t i = 0; i < set.size(); ++i)
        words[static_cast<std::size_t>(address) + i] = set[i];
}

// Neutral is b0 = 1.0; kHandDelay puts 1.0 on b2 alone, a pure two-sample delay.
const std::vector<int32_t> kHandNeutral = {0xFFFFF, 0, 0, 0, 0};
const std::vector<int32_t> kHandDelay = {0, 0xFFFFF, 0, 0, 0};
