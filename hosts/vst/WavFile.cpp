#include "WavFile.h"

#include "SoundFileCheck.h"

#include <sndfile.h>

#include <vector>

bool WavFile::read(const std::string& path, AudioBuffer& buffer, std::string& error)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        error = "cannot read " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    if (info.channels <= 0 || info.samplerate <= 0) {
        sf_close(file);
        error = path + ": no channels or no sample rate";
        return false;
    }
    const size_t channels = static_cast<size_t>(info.channels);
    std::vector<double> interleaved(static_cast<size_t>(info.frames) * channels);
    const sf_count_t got = sf_readf_double(file, interleaved.data(), info.frames);
    const bool whole = CheckFramesRead(file, info, got, path, error);
    sf_close(file);
    if (!whole) {
        return false;
    }
    const size_t frames = got > 0 ? static_cast<size_t>(got) : 0;
    buffer.sampleRate = info.samplerate;
    buffer.channels.assign(channels, std::vector<double>(frames));
    for (size_t i = 0; i < frames; ++i) {
        for (size_t c = 0; c < channels; ++c) {
            buffer.channels[c][i] = interleaved[i * channels + c];
        }
    }
    return true;
}

bool WavFile::write(const std::string& path, const AudioBuffer& buffer, std::string& error)
{
    if (buffer.channelCount() == 0) {
        error = "nothing to write to " + path + ": no channels";
        return false;
    }
    SF_INFO info{};
    info.samplerate = buffer.sampleRate;
    info.channels = static_cast<int>(buffer.channelCount());
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        error = "cannot write " + path + ": " + sf_strerror(nullptr);
        return false;
    }
    const size_t channels = buffer.channelCount();
    const size_t frames = buffer.frames();
    std::vector<double> interleaved(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        for (size_t c = 0; c < channels; ++c) {
            interleaved[i * channels + c] = buffer.channels[c][i];
        }
    }
    const sf_count_t put = sf_writef_double(file, interleaved.data(), static_cast<sf_count_t>(frames));
    const int closed = sf_close(file);
    if (put != static_cast<sf_count_t>(frames) || closed != 0) {
        error = "cannot write " + path + " completely";
        return false;
    }
    return true;
}
