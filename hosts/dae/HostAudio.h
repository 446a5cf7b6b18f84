#pragma once
#include <cstdint>
#include <string>
#include <vector>

class SoundFileReader;
class WavFileWriter;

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

// Sound taken a block at a time, for a process of some channels: process channel c reads
// channel c of the sound, or its last channel when it has fewer.
class HostAudioSource {
public:
    virtual ~HostAudioSource() = default;
    virtual long Frames() const = 0;
    // The next frames into one buffer per process channel; false with a message.
    virtual bool Read(float* const* channels, int count, long frames, std::string& error) = 0;
};

// Sound given a block at a time, one buffer per channel.
class HostAudioSink {
public:
    virtual ~HostAudioSink() = default;
    virtual bool Write(const float* const* channels, long frames, std::string& error) = 0;
};

class HostAudioBufferSource final : public HostAudioSource {
public:
    explicit HostAudioBufferSource(const HostAudio& audio) : fAudio(audio) {}
    long Frames() const override { return fAudio.Frames(); }
    bool Read(float* const* channels, int count, long frames, std::string& error) override;

private:
    const HostAudio& fAudio;
    long fPosition = 0;
};

// Collects what it is given; the audio starts with channels of no frames.
class HostAudioBufferSink final : public HostAudioSink {
public:
    HostAudioBufferSink(HostAudio& audio, int channels, int sampleRate);
    bool Write(const float* const* channels, long frames, std::string& error) override;

private:
    HostAudio& fAudio;
};

// The signals of GenerateSignal, sample for sample, made as they are read.
class SignalSource final : public HostAudioSource {
public:
    static bool IsKnown(const std::string& kind);
    // kind must be known.
    SignalSource(const std::string& kind, int channels, int sampleRate, double seconds,
                 double frequency, double levelDb);
    long Frames() const override { return fFrames; }
    bool Read(float* const* channels, int count, long frames, std::string& error) override;

private:
    enum class Kind { sine, sweep, noise, impulse, silence };
    Kind fKind;
    int fSampleRate;
    long fFrames;
    double fFrequency;
    double fPeak;
    double fTop;
    long fPosition = 0;
    std::vector<uint32_t> fSeeds;
    std::vector<double> fPhases;
};

// An open sound file, read as the blocks are taken.
class SoundFileSource final : public HostAudioSource {
public:
    explicit SoundFileSource(SoundFileReader& file);
    long Frames() const override;
    bool Read(float* const* channels, int count, long frames, std::string& error) override;

private:
    SoundFileReader& fFile;
    std::vector<std::vector<float>> fBlock;
    std::vector<float*> fPointers;
};

// An open WAV file, written as the blocks come.
class WavFileSink final : public HostAudioSink {
public:
    explicit WavFileSink(WavFileWriter& file, const std::string& path) : fFile(file), fPath(path) {}
    bool Write(const float* const* channels, long frames, std::string& error) override;

private:
    WavFileWriter& fFile;
    std::string fPath;
};
