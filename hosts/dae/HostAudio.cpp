#include "HostAudio.h"

#include "SoundFileCheck.h"

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace {
struct FileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using File = std::unique_ptr<SNDFILE, FileCloser>;
constexpr double kPi = 3.14159265358979323846;
} // namespace

bool ReadAudioFile(const std::string& path, HostAudio& audio, std::string& error)
{
    SF_INFO info{};
    File file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.frames < 0) {
        error = path + ": no audio";
        return false;
    }
    std::vector<float> interleaved(static_cast<std::size_t>(info.frames) *
                                   static_cast<std::size_t>(info.channels));
    const sf_count_t got = sf_readf_float(file.get(), interleaved.data(), info.frames);
    if (!CheckFramesRead(file.get(), info, got, path, error))
        return false;
    audio.sampleRate = info.samplerate;
    audio.channels.assign(static_cast<std::size_t>(info.channels),
                          std::vector<float>(static_cast<std::size_t>(got)));
    for (sf_count_t i = 0; i < got; ++i)
        for (int c = 0; c < info.channels; ++c)
            audio.channels[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] =
                interleaved[static_cast<std::size_t>(i * info.channels + c)];
    return true;
}

bool WriteAudioFile(const std::string& path, const HostAudio& audio, std::string& error)
{
    SF_INFO info{};
    info.samplerate = audio.sampleRate;
    info.channels = static_cast<int>(audio.channels.size());
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    File file(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file) {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    // The peak chunk carries a time stamp: without it equal renders give equal files.
    sf_command(file.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    const long frames = audio.Frames();
    std::vector<float> interleaved(static_cast<std::size_t>(frames) *
                                   static_cast<std::size_t>(info.channels));
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < info.channels; ++c)
            interleaved[static_cast<std::size_t>(i * info.channels + c)] =
                audio.channels[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
    if (sf_writef_float(file.get(), interleaved.data(), frames) != frames) {
        error = path + ": " + sf_strerror(file.get());
        return false;
    }
    return true;
}

bool GenerateSignal(const std::string& kind, int channels, int sampleRate, double seconds,
                    double frequency, double levelDb, HostAudio& audio)
{
    const long frames = static_cast<long>(std::lround(seconds * sampleRate));
    const double peak = std::pow(10.0, levelDb / 20.0);
    audio.sampleRate = sampleRate;
    audio.channels.assign(static_cast<std::size_t>(channels),
                          std::vector<float>(static_cast<std::size_t>(frames > 0 ? frames : 0)));
    const double top = std::min(20000.0, sampleRate / 2.0);
    for (int c = 0; c < channels; ++c) {
        std::vector<float>& out = audio.channels[static_cast<std::size_t>(c)];
        uint32_t seed = 22222u + static_cast<uint32_t>(c) * 7919u;
        double phase = 0.0;
        for (long i = 0; i < frames; ++i) {
            double s = 0.0;
            if (kind == "sine") {
                s = std::sin(2.0 * kPi * frequency * static_cast<double>(i) / sampleRate);
            } else if (kind == "sweep") {
                const double t = frames > 1 ? static_cast<double>(i) / static_cast<double>(frames - 1) : 0.0;
                const double f = 20.0 * std::pow(top / 20.0, t);
                phase += 2.0 * kPi * f / sampleRate;
                s = std::sin(phase);
            } else if (kind == "noise") {
                seed = seed * 1664525u + 1013904223u;
                s = static_cast<double>(seed) / 2147483648.0 - 1.0;
            } else if (kind == "impulse") {
                s = i == 0 ? 1.0 : 0.0;
            } else if (kind != "silence") {
                return false;
            }
            out[static_cast<std::size_t>(i)] = static_cast<float>(peak * s);
        }
    }
    return kind == "sine" || kind == "sweep" || kind == "noise" || kind == "impulse" ||
           kind == "silence";
}
