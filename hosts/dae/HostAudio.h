#pragma once
#include <string>
#include <vector>

// Sound for the simulated host: channels of float samples, read from and written to files
// through libsndfile, or generated.
struct HostAudio {
    int sampleRate = 0;
    std::vector<std::vector<float>> channels;

    long Frames() const { return channels.empty() ? 0 : static_cast<long>(channels[0].size()); }
};

// Any file libsndfile reads; false with a message, also when it holds fewer frames than it
// declares.
bool ReadAudioFile(const std::string& path, HostAudio& audio, std::string& error);
// A WAV file of 32-bit floats (no peak chunk, so equal sound gives equal files); false with a
// message.
bool WriteAudioFile(const std::string& path, const HostAudio& audio, std::string& error);

// Deterministic test signals with peak amplitude 10^(levelDb / 20): "sine" at frequency,
// "sweep" (logarithmic, 20 Hz up to 20 kHz or the Nyquist frequency), "noise" (white, each
// channel its own), "impulse" (one sample at the start), "silence". False for another kind.
bool GenerateSignal(const std::string& kind, int channels, int sampleRate, double seconds,
                    double frequency, double levelDb, HostAudio& audio);
