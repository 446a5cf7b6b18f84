#pragma once

#include "AudioBuffer.h"

#include <cstddef>
#include <string>
#include <vector>

class SoundFileReader;
class WavFileWriter;

// Audio taken a block at a time, one buffer per channel, in double precision.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual size_t channelCount() const = 0;
    virtual size_t frames() const = 0;
    // The next frames; false with a message when they cannot be had.
    virtual bool read(double* const* channels, size_t frames, std::string& error) = 0;
};

// Audio given a block at a time, one buffer per channel.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual bool write(const double* const* channels, size_t frames, std::string& error) = 0;
};

class AudioBufferSource final : public AudioSource {
public:
    explicit AudioBufferSource(const AudioBuffer& buffer) : audio(buffer) {}
    size_t channelCount() const override { return audio.channelCount(); }
    size_t frames() const override { return audio.frames(); }
    bool read(double* const* channels, size_t frames, std::string& error) override;

private:
    const AudioBuffer& audio;
    size_t position = 0;
};

// An open sound file, read as the blocks are taken.
class FileAudioSource final : public AudioSource {
public:
    explicit FileAudioSource(SoundFileReader& reader) : file(reader) {}
    size_t channelCount() const override;
    size_t frames() const override;
    bool read(double* const* channels, size_t frames, std::string& error) override;

private:
    SoundFileReader& file;
};

// An open WAV file, written as the blocks come.
class WavAudioSink final : public AudioSink {
public:
    WavAudioSink(WavFileWriter& writer, const std::string& path) : file(writer), path(path) {}
    bool write(const double* const* channels, size_t frames, std::string& error) override;

private:
    WavFileWriter& file;
    std::string path;
};

// The largest sample of what passes, for the peak levels printed after a render.
class PeakMeter {
public:
    void take(const double* const* channels, size_t channelCount, size_t frames);
    // "-12.34 dBFS", "-inf dBFS" for silence.
    std::string text() const;

private:
    double peak = 0.0;
};
