/*
 * Makes deterministic test signals on demand as an AudioSource. The constructor fixes the length,
 * the amplitude and the state of each channel. Each read fills the next frames of every channel
 * and moves a shared position forward. generate builds a whole AudioBuffer with a single read from
 * a fresh signal.
 */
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
    TestSignal signal(kind, channels, sampleRate, seconds, frequency, levelDb);
    AudioBuffer buffer;
    buffer.sampleRate = sampleRate;
    buffer.channels.assign(signal.channelCount(), std::vector<double>(signal.frames(), 0.0));
    std::vector<double*> pointers;
    for (auto& channel : buffer.channels) {
        pointers.push_back(channel.data());
    }
    std::string error;
    // Reading exactly frames() from position 0 cannot run past the end, so the result is not
    // checked.
    signal.read(pointers.data(), signal.frames(), error);
    return buffer;
}

// The length rounds to the nearest frame and stops at 0: 0.5 s at 44100 Hz is 22050 frames. A
// level of -6 dB gives an amplitude of about 0.501. The sweep ends at 20000 Hz when the rate is
// 44100 Hz, and at 16000 Hz when it is 32000 Hz.
TestSignal::TestSignal(const std::string& kind, int channels, int sampleRate, double seconds,
                       double frequency, double levelDb)
    : kind(kind),
      rate(sampleRate),
      total(static_cast<size_t>(std::max(0.0, std::floor(seconds * sampleRate + 0.5)))),
      frequency(frequency),
      amplitude(std::pow(10.0, levelDb / 20.0)),
      sweepEnd(std::min(20000.0, rate * 0.5))
{
    // One seed and one phase per channel; a channel count of 0 or less gives a signal with no
    // channels.
    for (int c = 0; c < channels; ++c) {
        seeds.push_back(0x2545f491u + static_cast<uint32_t>(c) * 0x9e3779b9u);
        phases.push_back(0.0);
    }
}

bool TestSignal::read(double* const* channels, size_t frames, std::string& error)
{
    // Asking for more frames than remain fails before any sample is written or the position moves.
    if (frames > total - position) {
        error = "the signal ends early";
        return false;
    }
    for (size_t c = 0; c < seeds.size(); ++c) {
        double* out = channels[c];
        uint32_t& seed = seeds[c];
        double& phase = phases[c];
        for (size_t k = 0; k < frames; ++k) {
            const size_t i = position + k;
            double v = 0.0;
            if (kind == "sine") {
                // The sine uses the absolute frame index, so any split into blocks gives the same
                // samples.
                v = std::sin(2.0 * kPi * frequency * static_cast<double>(i) / rate);
            } else if (kind == "sweep") {
                // The frequency goes from 20 Hz at the first frame to sweepEnd at the last. The
                // phase carries over between reads for each channel.
                const double t = total > 1 ? static_cast<double>(i) / static_cast<double>(total - 1) : 0.0;
                const double f = 20.0 * std::pow(sweepEnd / 20.0, t);
                v = std::sin(phase);
                phase = std::fmod(phase + 2.0 * kPi * f / rate, 2.0 * kPi);
            } else if (kind == "noise") {
                seed = seed * 1664525u + 1013904223u;
                // seed >> 8 lies in 0..16777215, so v lies in [-1, 1).
                v = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
            } else if (kind == "impulse") {
                // Only absolute frame 0 is 1. Any other kind, silence included, leaves v at 0.
                v = i == 0 ? 1.0 : 0.0;
            }
            out[k] = amplitude * v;
        }
    }
    position += frames;
    return true;
}
