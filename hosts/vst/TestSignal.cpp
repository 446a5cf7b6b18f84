#include "TestSignal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

bool TestSignal::isKnown(const std::string& kind)
{
    return kind == "sine" || kind == "sweep" || kind == "noise" || kind == "impulse" || kind == "silence";
}

AudioBuffer TestSignal::generate(const std::string& kind, int channels, int sampleRate,
                                 double seconds, double frequency, double levelDb)
{
    AudioBuffer buffer;
    buffer.sampleRate = sampleRate;
    const size_t frames = static_cast<size_t>(std::max(0.0, std::floor(seconds * sampleRate + 0.5)));
    const double amplitude = std::pow(10.0, levelDb / 20.0);
    buffer.channels.assign(static_cast<size_t>(std::max(channels, 0)), std::vector<double>(frames, 0.0));

    const double rate = sampleRate;
    const double sweepEnd = std::min(20000.0, rate * 0.5);
    for (size_t c = 0; c < buffer.channels.size(); ++c) {
        std::vector<double>& out = buffer.channels[c];
        uint32_t seed = 0x2545f491u + static_cast<uint32_t>(c) * 0x9e3779b9u;
        double phase = 0.0;
        for (size_t i = 0; i < frames; ++i) {
            double v = 0.0;
            if (kind == "sine") {
                v = std::sin(2.0 * kPi * frequency * static_cast<double>(i) / rate);
            } else if (kind == "sweep") {
                const double t = frames > 1 ? static_cast<double>(i) / static_cast<double>(frames - 1) : 0.0;
                const double f = 20.0 * std::pow(sweepEnd / 20.0, t);
                v = std::sin(phase);
                phase = std::fmod(phase + 2.0 * kPi * f / rate, 2.0 * kPi);
            } else if (kind == "noise") {
                seed = seed * 1664525u + 1013904223u;
                v = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
            } else if (kind == "impulse") {
                v = i == 0 ? 1.0 : 0.0;
            }
            out[i] = amplitude * v;
        }
    }
    return buffer;
}
