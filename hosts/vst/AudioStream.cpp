/*
 * Moves audio between memory, sound files and a WAV writer one block at a time through the
 * AudioSource and AudioSink interfaces, and keeps the largest absolute sample seen so that a peak
 * can be reported in dBFS.
 */
#include "AudioStream.h"

#include "SoundFileStream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

bool AudioBufferSource::read(double* const* channels, size_t frames, std::string& error)
{
    // The position never passes the buffer's frames, so the subtraction cannot wrap; a request
    // past the end copies nothing and leaves the position where it was.
    if (frames > audio.frames() - position) {
        error = "the input ends early";
        return false;
    }
    for (size_t c = 0; c < audio.channelCount(); ++c) {
        std::copy_n(audio.channels[c].begin() + static_cast<std::ptrdiff_t>(position), frames, channels[c]);
    }
    position += frames;
    return true;
}

size_t FileAudioSource::channelCount() const
{
    return static_cast<size_t>(std::max(file.Channels(), 0));
}

size_t FileAudioSource::frames() const
{
    return static_cast<size_t>(std::max<sf_count_t>(file.Frames(), 0));
}

bool FileAudioSource::read(double* const* channels, size_t frames, std::string& error)
{
    return file.Read(channels, static_cast<sf_count_t>(frames), error);
}

bool WavAudioSink::write(const double* const* channels, size_t frames, std::string& error)
{
    if (file.Write(channels, static_cast<sf_count_t>(frames))) {
        return true;
    }
    error = "cannot write " + path + " completely: " + file.Reason();
    return false;
}

void PeakMeter::take(const double* const* channels, size_t channelCount, size_t frames)
{
    for (size_t c = 0; c < channelCount; ++c) {
        for (size_t i = 0; i < frames; ++i) {
            peak = std::max(peak, std::fabs(channels[c][i]));
        }
    }
}

std::string PeakMeter::text() const
{
    // Zero, which is silence, gives -inf; the negated test also catches NaN, which fails every
    // comparison.
    if (!(peak > 0.0)) {
        return std::isnan(peak) ? "nan" : "-inf dBFS";
    }
    char text[32];
    // For example a peak of 0.5 gives 20 × log10(0.5), about -6.02 dBFS.
    std::snprintf(text, sizeof text, "%.2f dBFS", 20.0 * std::log10(peak));
    return text;
}
