#pragma once

// What a host rate must give whatever a host layer runs at it: finite, bounded output for every
// parameter state (the defaults, the extremes of every control, seeded random states) in both
// precisions; with every setting at its default a response flat within 1 dB from 30 Hz to 0.4
// times the rate; and a setting well below half the rate acting as at 44.1 kHz (a +12 dB band
// at 721 Hz lifts 721 Hz by what it lifts there).
//
// The layers (the VST bundles, the DAE host-computer processes) come in through Instance, each
// with its own control numbers and its own normalised-value entry.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rates {

using Channels = std::vector<std::vector<double>>;

// One instance of a layer's variant at one rate.
class Instance {
public:
    virtual ~Instance() = default;
    virtual int Channels() const = 0;
    // The controls a state sets, by the layer's own numbers.
    virtual std::vector<int32_t> Controls() const = 0;
    virtual void Set(int32_t control, double normalised) = 0;
    // One pass of the host's blocks over `in`, in single or double precision.
    virtual rates::Channels Process(const rates::Channels& in, bool doublePrecision) = 0;
};

struct Variant {
    const char* name;
    // The band set to +12 dB at 721 Hz (frequency and gain controls, every channel).
    std::vector<int32_t> boostFrequency;
    std::vector<int32_t> boostGain;
};

using Make = std::unique_ptr<Instance> (*)(const Variant& variant, double rate);

// One row of a layer's table: a variant at a rate.
struct Case {
    const Variant* variant;
    double rate;
};

constexpr double kPi = 3.141592653589793;
constexpr double kBoostHz = 721.1102550927978;  // 20 x 1300^0.5: the middle of the MF range

// The response of the first channel at each frequency, in dB: the DFT of the impulse response
// (the layers are linear and time-invariant while nothing listens or meters).
inline std::vector<double> ResponseDb(Instance& x, double rate, const std::vector<double>& frequencies)
{
    constexpr size_t kLength = 16384;
    rates::Channels in(static_cast<size_t>(x.Channels()), std::vector<double>(kLength, 0.0));
    for (auto& c : in)
        c[0] = 0.5;
    const std::vector<double> y = x.Process(in, false)[0];
    std::vector<double> db;
    for (double f : frequencies) {
        std::complex<double> sum = 0.0;
        const std::complex<double> step = std::polar(1.0, -2.0 * kPi * f / rate);
        std::complex<double> turn = 1.0;
        for (size_t n = 0; n < kLength; ++n) {
            sum += y[n] * turn;
            turn *= step;
        }
        db.push_back(20.0 * std::log10(std::abs(sum) / 0.5));
    }
    return db;
}

// Six frequencies an octave from 30 Hz up to 0.4 times the rate, and that limit itself.
inline std::vector<double> FlatRange(double rate)
{
    std::vector<double> f;
    const double top = 0.4 * rate;
    for (double v = 30.0; v < top; v *= std::pow(2.0, 1.0 / 6.0))
        f.push_back(v);
    if (top >= 30.0)
        f.push_back(top);
    return f;
}

// Seeded noise at -6 dBFS.
inline rates::Channels Noise(int channels, size_t frames, uint32_t seed)
{
    rates::Channels x(static_cast<size_t>(channels), std::vector<double>(frames));
    for (size_t i = 0; i < frames; ++i)
        for (auto& c : x) {
            seed = seed * 1664525u + 1013904223u;
            c[i] = 0.5 * (static_cast<double>(seed >> 8) / 8388608.0 - 1.0);
        }
    return x;
}

// Finite everywhere and below 10^6 (+120 dB): every gain a setting can give together stays
// far below it, while a section turned unstable grows past it within a few hundred samples.
inline void ExpectFiniteAndBounded(const rates::Channels& out, const std::string& what)
{
    for (size_t c = 0; c < out.size(); ++c)
        for (size_t i = 0; i < out[c].size(); ++i) {
            const double v = out[c][i];
            if (!(std::fabs(v) < 1e6)) {
                ADD_FAILURE() << what << ": channel " << c << " sample " << i << " is " << v;
                return;
            }
        }
}

// The states every rate plays: every control at 0, at 1, alternating both ways, and seeded
// uniform values.
inline std::vector<std::pair<std::string, std::vector<double>>> States(size_t controls)
{
    std::vector<std::pair<std::string, std::vector<double>>> states;
    for (int k = 0; k < 4; ++k) {
        std::vector<double> v(controls);
        for (size_t i = 0; i < controls; ++i)
            v[i] = k == 0 ? 0.0 : k == 1 ? 1.0 : static_cast<double>((i + static_cast<size_t>(k)) % 2);
        states.push_back({"extremes " + std::to_string(k), v});
    }
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        std::vector<double> v(controls);
        uint32_t s = seed * 2654435761u;
        for (double& x : v) {
            s = s * 1664525u + 1013904223u;
            x = static_cast<double>(s >> 8) / 16777216.0;
        }
        states.push_back({"random " + std::to_string(seed), v});
    }
    return states;
}

// Every check at one rate.
inline void CheckRate(Make make, const Variant& variant, double rate)
{
    // Defaults: flat.
    std::unique_ptr<Instance> x = make(variant, rate);
    ASSERT_NE(x, nullptr);
    const std::vector<double> range = FlatRange(rate);
    const std::vector<double> flat = ResponseDb(*x, rate, range);
    for (size_t i = 0; i < range.size(); ++i)
        EXPECT_NEAR(flat[i], 0.0, 1.0) << "defaults at " << range[i] << " Hz";
    ExpectFiniteAndBounded(x->Process(Noise(x->Channels(), 8192, 3), false), "defaults");

    // A band at 721 Hz, +12 dB: as at 44.1 kHz wherever 721 Hz lies well below half the rate.
    if (kBoostHz <= 0.2 * rate) {
        double lift[2];
        for (int at = 0; at < 2; ++at) {
            std::unique_ptr<Instance> b = make(variant, at == 0 ? 44100.0 : rate);
            for (int32_t c : variant.boostFrequency)
                b->Set(c, 0.5);
            for (int32_t c : variant.boostGain)
                b->Set(c, 1.0);
            lift[at] = ResponseDb(*b, at == 0 ? 44100.0 : rate, {kBoostHz})[0];
        }
        EXPECT_NEAR(lift[0], 12.0, 0.05);
        EXPECT_NEAR(lift[1], lift[0], 0.05) << "721 Hz boost";
    }

    // Every state, both precisions: finite and bounded.
    const std::vector<int32_t> controls = x->Controls();
    for (const auto& state : States(controls.size())) {
        for (size_t i = 0; i < controls.size(); ++i)
            x->Set(controls[i], state.second[i]);
        for (bool dbl : {false, true})
            ExpectFiniteAndBounded(x->Process(Noise(x->Channels(), 8192, 5), dbl),
                                  state.first + (dbl ? ", double" : ", single"));
    }
}

}  // namespace rates
