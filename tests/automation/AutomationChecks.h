#pragma once

// Fast automation as hosts send it: a control moved before every block, at any rate and block
// size. Whatever the layer (the VST bundles, the DAE host-computer processes, the simulated DSP
// side), the output stays finite and bounded: no sample above 1000 times the peak of the static
// setting before the automation, and 2 s after the automation stops (the control back where it
// began) the output is back to that static response, its peak within 4 times of it.
//
// The layers come in through Layer, each with its own control numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace automation {

enum class Variant { Mono, Stereo };
// The bands whose frequency is moved, and what a layer sets of them.
enum class Band { LMF, MF, HMF, HF };
enum class Field { Q, Frequency, Gain };

// One layer's instance of a variant at a rate, run in blocks of a host's size.
class Layer {
public:
    virtual ~Layer() = default;
    virtual int Channels() const = 0;
    // A band's control on every channel (the stereo links carry the left one to the right).
    virtual void Set(Band band, Field field, double normalised) = 0;
    // One block, every channel.
    virtual void Process(const std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out,
                         int32_t frames) = 0;
};

struct Case {
    Variant variant;
    double rate;
    int32_t block;
    Band band;
    std::vector<double> values;  // the frequency, one value before each block, over and over
    double q = 1.0;              // normalised: 1 is Q 15
    double gain = 1.0;           // normalised: 1 is +12 dB
};

inline std::string Name(const Case& c)
{
    static const char* const kBands[] = {"LMF", "MF", "HMF", "HF"};
    std::string name = std::string(c.variant == Variant::Mono ? "Mono" : "Stereo") + "At" +
                       std::to_string(static_cast<long>(c.rate)) + "Block" + std::to_string(c.block) +
                       kBands[static_cast<int>(c.band)] + "Q" + std::to_string(static_cast<int>(c.q * 100)) + "G" +
                       std::to_string(static_cast<int>(c.gain * 100));
    for (double v : c.values)
        name += "_" + std::to_string(static_cast<int>(std::lround(v * 100)));
    return name;
}

// The table: the first report, then blocks of 1 to 64 frames (128 at 192 kHz) at rates
// from 4 kHz to 192 kHz, about 720 Hz against 12 kHz, the other bands, Q 8.3 and +6 dB, the stereo
// variant, and at 8 kHz in blocks of 1 a sweep from 0 to 1 in 8 steps.
inline std::vector<Case> Cases()
{
    const std::vector<double> ends = {0.0, 1.0};
    std::vector<double> sweep;
    for (int k = 0; k < 8; ++k)
        sweep.push_back(k / 7.0);
    const Variant M = Variant::Mono, S = Variant::Stereo;
    return {
        {M, 44100.0, 16, Band::MF, ends},
        {M, 4000.0, 1, Band::MF, ends},
        {M, 8000.0, 3, Band::MF, ends},
        {M, 22050.0, 64, Band::MF, ends},
        {M, 48000.0, 7, Band::MF, ends},
        {M, 88200.0, 32, Band::MF, ends},
        {M, 96000.0, 5, Band::MF, ends},
        {M, 176400.0, 16, Band::MF, ends},
        {M, 192000.0, 128, Band::MF, ends},
        {M, 44100.0, 16, Band::MF, {0.5, 0.9}},
        {M, 96000.0, 16, Band::MF, {0.5, 0.9}},
        {M, 44100.0, 16, Band::LMF, ends},
        {M, 48000.0, 16, Band::HMF, ends},
        {M, 96000.0, 16, Band::HF, ends},
        {M, 44100.0, 16, Band::MF, ends, 0.85},
        {M, 44100.0, 16, Band::MF, ends, 1.0, 0.75},
        {S, 44100.0, 7, Band::MF, ends},
        {S, 44100.0, 16, Band::MF, ends},
        {S, 96000.0, 16, Band::MF, ends},
        {M, 8000.0, 1, Band::MF, sweep, 0.6, 0.8},
    };
}

// -6 dBFS noise, the same on every channel.
class Noise {
public:
    void Fill(std::vector<std::vector<float>>& in, int32_t frames)
    {
        for (int32_t i = 0; i < frames; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const float v = static_cast<float>(0.5 * (static_cast<double>(seed >> 8) / 8388608.0 - 1.0));
            for (auto& c : in)
                c[static_cast<size_t>(i)] = v;
        }
    }

private:
    uint32_t seed = 7;
};

using Make = std::unique_ptr<Layer> (*)(const Case& c);

// Plays the case through a layer and checks it.
inline void Check(Make make, const Case& c)
{
    std::unique_ptr<Layer> x = make(c);
    ASSERT_NE(x, nullptr);
    x->Set(c.band, Field::Q, c.q);
    x->Set(c.band, Field::Gain, c.gain);
    x->Set(c.band, Field::Frequency, c.values[0]);
    std::vector<std::vector<float>> in(static_cast<size_t>(x->Channels()), std::vector<float>(static_cast<size_t>(c.block)));
    std::vector<std::vector<float>> out = in;
    Noise noise;
    const auto blocksOf = [&](double seconds) { return static_cast<long>(seconds * c.rate / c.block) + 1; };
    // The largest output of a number of blocks; every sample must be finite and below limit.
    const auto run = [&](long blocks, double limit, const char* when) {
        double peak = 0.0;
        for (long b = 0; b < blocks; ++b) {
            noise.Fill(in, c.block);
            x->Process(in, out, c.block);
            for (const auto& ch : out)
                for (float v : ch) {
                    if (!(std::fabs(v) <= limit)) {
                        ADD_FAILURE() << when << ": block " << b << " puts out " << v << " (limit " << limit << ")";
                        return HUGE_VAL;
                    }
                    peak = std::max(peak, static_cast<double>(std::fabs(v)));
                }
        }
        return peak;
    };

    // The static setting: its peak once the start has passed.
    run(blocksOf(0.5), HUGE_VAL, "start");
    const double still = run(blocksOf(0.5), HUGE_VAL, "static");
    ASSERT_GT(still, 0.1);
    const double limit = 1000.0 * still;

    // A change before every block, at least 200 of them and a quarter of a second.
    const long changes = std::max<long>(200, blocksOf(0.25));
    for (long k = 0; k < changes; ++k) {
        x->Set(c.band, Field::Frequency, c.values[static_cast<size_t>(k) % c.values.size()]);
        if (run(1, limit, "automated") == HUGE_VAL)
            return;
    }

    // Back where it began: 2 s later, the static response again.
    x->Set(c.band, Field::Frequency, c.values[0]);
    if (run(blocksOf(2.0), limit, "after") == HUGE_VAL)
        return;
    const double settled = run(blocksOf(0.5), limit, "settled");
    EXPECT_LE(settled, 4.0 * still) << "static peak " << still;
    EXPECT_GE(settled, still / 4.0) << "static peak " << still;
}

}  // namespace automation
