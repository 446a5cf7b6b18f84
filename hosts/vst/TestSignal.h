#pragma once

#include "AudioBuffer.h"
#include "AudioStream.h"

#include <cstdint>
#include <string>
#include <vector>

// Generated input for a render. Every channel gets the same signal, except noise, which is
// independent per channel. All of it is deterministic.
class TestSignal final : public AudioSource {
public:
    // "sine" at `frequency`, "sweep" (logarithmic, 20 Hz to 20 kHz or the Nyquist frequency),
    // "noise" (white, uniform), "impulse" (one sample at the start), "silence".
    static bool isKnown(const std::string& kind);

    // Peak amplitude 10^(levelDb / 20).
    static AudioBuffer generate(const std::string& kind, int channels, int sampleRate,
                                double seconds, double frequency, double levelDb);

    // The same samples, made as they are read: memory does not grow with the length.
    TestSignal(const std::string& kind, int channels, int sampleRate, double seconds, double frequency,
               double levelDb);
    size_t channelCount() const override { return seeds.size(); }
    size_t frames() const override { return total; }
    bool read(double* const* channels, size_t frames, std::string& error) override;

private:
    std::string kind;
    double rate;
    size_t total;
    double frequency;
    double amplitude;
    double sweepEnd;
    size_t position = 0;
    std::vector<uint32_t> seeds;
    std::vector<double> phases;
};
