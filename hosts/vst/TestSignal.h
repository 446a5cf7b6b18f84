#pragma once

#include "AudioBuffer.h"

#include <string>

// Generated input for a render. Every channel gets the same signal, except noise, which is
// independent per channel. All of it is deterministic.
class TestSignal {
public:
    // "sine" at `frequency`, "sweep" (logarithmic, 20 Hz to 20 kHz or the Nyquist frequency),
    // "noise" (white, uniform), "impulse" (one sample at the start), "silence".
    static bool isKnown(const std::string& kind);

    // Peak amplitude 10^(levelDb / 20).
    static AudioBuffer generate(const std::string& kind, int channels, int sampleRate,
                                double seconds, double frequency, double levelDb);
};
