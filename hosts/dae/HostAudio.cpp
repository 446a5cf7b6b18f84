/*
 * Moves float sound between files, generated signals and memory for the simulated host.
 * ReadAudioFile and WriteAudioFile load and store a whole HostAudio through the sound file reader
 * and WAV writer, and GenerateSignal fills one from a SignalSource. The source classes hand out
 * the next block of frames for each process channel and repeat the sound's last channel when the
 * process asks for more. The sink classes take blocks, either appending them to a HostAudio or
 * writing them to an open WAV file. Sources advance through their sound as they are read, so
 * blocks come out in order and a read past the end fails.
 */
#include "HostAudio.h"

#include "SoundFileStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double kPi = 3.14159265358979323846;

// One pointer per channel, offset frames in, which is the array form the readers fill; the
// pointers hold only while no channel vector is resized.
std::vector<float*> Pointers(std::vector<std::vector<float>>& channels, long offset)
{
    std::vector<float*> pointers;
    for (std::vector<float>& channel : channels)
        pointers.push_back(channel.data() + offset);
    return pointers;
}
} // namespace

bool ReadAudioFile(const std::string& path, HostAudio& audio, std::string& error)
{
    SoundFileReader file;
    if (!file.Open(path, error))
        return false;
    // A negative frame count is refused before it is used as a size; zero frames passes and gives
    // empty channels.
    if (file.Channels() < 1 || file.Frames() < 0) {
        error = path + ": no audio";
        return false;
    }
    // Checked before the channels are allocated, so a file that declares more frames than it holds
    // fails here and not in Read.
    if (!file.CheckDeclaredFrames(error))
        return false;
    audio.sampleRate = file.SampleRate();
    audio.channels.assign(static_cast<std::size_t>(file.Channels()),
                          std::vector<float>(static_cast<std::size_t>(file.Frames())));
    // The whole file is read in one call, straight into the channel vectors.
    return file.Read(Pointers(audio.channels, 0).data(), file.Frames(), error);
}

bool WriteAudioFile(const std::string& path, const HostAudio& audio, std::string& error)
{
    WavFileWriter file;
    if (!file.Open(path, audio.sampleRate, static_cast<int>(audio.channels.size()), false, path + ": ",
                   error))
        return false;
    std::vector<const float*> channels;
    for (const std::vector<float>& channel : audio.channels)
        channels.push_back(channel.data());
    // Open leaves its own message, prefixed with the path, in error; only write and close failures
    // are worded here from the writer's Reason.
    if (!file.Write(channels.data(), audio.Frames()) || !file.Close()) {
        error = path + ": " + file.Reason();
        return false;
    }
    return true;
}

bool GenerateSignal(const std::string& kind, int channels, int sampleRate, double seconds,
                    double frequency, double levelDb, HostAudio& audio)
{
    audio.sampleRate = sampleRate;
    // An unknown kind leaves no channels but keeps the rate, so the audio's Frames() is 0.
    if (!SignalSource::IsKnown(kind)) {
        audio.channels.clear();
        return false;
    }
    SignalSource signal(kind, channels, sampleRate, seconds, frequency, levelDb);
    // A negative channel count makes no channels, and the read below then copies nothing.
    audio.channels.assign(static_cast<std::size_t>(std::max(channels, 0)),
                          std::vector<float>(static_cast<std::size_t>(signal.Frames())));
    std::string error;
    // The request always matches exactly what the source made, so the read's error text is
    // dropped.
    return signal.Read(Pointers(audio.channels, 0).data(), channels, signal.Frames(), error);
}

bool HostAudioBufferSource::Read(float* const* channels, int count, long frames, std::string& error)
{
    // Fails before copying when the request would run past the end; an empty sound fails even a
    // read of zero frames.
    if (fAudio.channels.empty() || frames > fAudio.Frames() - fPosition) {
        error = "the input ends early";
        return false;
    }
    for (int c = 0; c < count; ++c) {
        // A mono input feeds both inputs of the stereo process.
        const std::vector<float>& source =
            fAudio.channels[std::min(static_cast<std::size_t>(c), fAudio.channels.size() - 1)];
        std::memcpy(channels[c], source.data() + fPosition, sizeof(float) * static_cast<std::size_t>(frames));
    }
    fPosition += frames;
    return true;
}

HostAudioBufferSink::HostAudioBufferSink(HostAudio& audio, int channels, int sampleRate) : fAudio(audio)
{
    fAudio.sampleRate = sampleRate;
    // Each channel starts empty, and every Write appends to it.
    fAudio.channels.assign(static_cast<std::size_t>(channels), {});
}

bool HostAudioBufferSink::Write(const float* const* channels, long frames, std::string&)
{
    // The sink reads as many buffers as it was given channels, so the caller's array must hold at
    // least that many.
    for (std::size_t c = 0; c < fAudio.channels.size(); ++c)
        fAudio.channels[c].insert(fAudio.channels[c].end(), channels[c], channels[c] + frames);
    return true;
}

bool SignalSource::IsKnown(const std::string& kind)
{
    return kind == "sine" || kind == "sweep" || kind == "noise" || kind == "impulse" || kind == "silence";
}

SignalSource::SignalSource(const std::string& kind, int channels, int sampleRate, double seconds,
                           double frequency, double levelDb)
    : fKind(kind == "sine"    ? Kind::sine
            : kind == "sweep" ? Kind::sweep
            : kind == "noise" ? Kind::noise
            : kind == "impulse" ? Kind::impulse
                                : Kind::silence),
      fSampleRate(sampleRate),
      fFrames(std::max(0L, static_cast<long>(std::lround(seconds * sampleRate)))),
      fFrequency(frequency),
      fPeak(std::pow(10.0, levelDb / 20.0)),
      fTop(std::min(20000.0, sampleRate / 2.0))
{
    for (int c = 0; c < channels; ++c) {
        // Seeds 7919 apart give each channel its own noise, which is the same from run to run.
        fSeeds.push_back(22222u + static_cast<uint32_t>(c) * 7919u);
        fPhases.push_back(0.0);
    }
}

bool SignalSource::Read(float* const* channels, int count, long frames, std::string& error)
{
    // A request for more channels than were made, or for frames past the end, fails before any
    // buffer is written.
    if (frames > fFrames - fPosition || count > static_cast<int>(fSeeds.size())) {
        error = "the signal ends early";
        return false;
    }
    for (int c = 0; c < count; ++c) {
        uint32_t& seed = fSeeds[static_cast<std::size_t>(c)];
        double& phase = fPhases[static_cast<std::size_t>(c)];
        for (long k = 0; k < frames; ++k) {
            const long i = fPosition + k;
            double s = 0.0;
            switch (fKind) {
            case Kind::sine:
                // The sine is computed from the absolute sample index, so the way reads are split
                // into blocks does not change it.
                s = std::sin(2.0 * kPi * fFrequency * static_cast<double>(i) / fSampleRate);
                break;
            case Kind::sweep: {
                // t runs from 0 to 1 over the whole signal, so the frequency rises exponentially
                // from 20 Hz to fTop; the phase is summed per channel because the frequency
                // changes from sample to sample.
                const double t = fFrames > 1 ? static_cast<double>(i) / static_cast<double>(fFrames - 1) : 0.0;
                const double f = 20.0 * std::pow(fTop / 20.0, t);
                phase += 2.0 * kPi * f / fSampleRate;
                s = std::sin(phase);
                break;
            }
            case Kind::noise:
                // A linear congruential step whose modulus is the unsigned 32-bit wrap; dividing
                // by 2^31 and subtracting 1 maps the seed into [-1, 1).
                seed = seed * 1664525u + 1013904223u;
                s = static_cast<double>(seed) / 2147483648.0 - 1.0;
                break;
            case Kind::impulse:
                // Only sample 0 of the whole signal is 1, whatever block it falls in.
                s = i == 0 ? 1.0 : 0.0;
                break;
            case Kind::silence:
                break;
            }
            channels[c][k] = static_cast<float>(fPeak * s);
        }
    }
    fPosition += frames;
    return true;
}

SoundFileSource::SoundFileSource(SoundFileReader& file)
    : fFile(file), fBlock(static_cast<std::size_t>(std::max(file.Channels(), 0)))
{
}

long SoundFileSource::Frames() const
{
    return static_cast<long>(fFile.Frames());
}

bool SoundFileSource::Read(float* const* channels, int count, long frames, std::string& error)
{
    if (fBlock.empty()) {
        error = fFile.Path() + ": no audio";
        return false;
    }
    // The buffers grow to the largest block asked for and never shrink; the pointers are rebuilt
    // only after a resize, because resizing can move the data.
    if (fBlock[0].size() < static_cast<std::size_t>(frames)) {
        for (std::vector<float>& channel : fBlock)
            channel.resize(static_cast<std::size_t>(frames));
        fPointers = Pointers(fBlock, 0);
    }
    // The file is read once per call for all of its channels, then copied out; process channels
    // beyond the file's take its last channel.
    if (!fFile.Read(fPointers.data(), frames, error))
        return false;
    for (int c = 0; c < count; ++c)
        std::memcpy(channels[c], fBlock[std::min(static_cast<std::size_t>(c), fBlock.size() - 1)].data(),
                    sizeof(float) * static_cast<std::size_t>(frames));
    return true;
}

bool WavFileSink::Write(const float* const* channels, long frames, std::string& error)
{
    if (fFile.Write(channels, frames))
        return true;
    error = fPath + ": " + fFile.Reason();
    return false;
}
