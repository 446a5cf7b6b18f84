#pragma once

#include "AudioBuffer.h"

#include <cstddef>
#include <string>

class SoundFileReader;
class WavFileWriter;

// Reading and writing sound files through libsndfile.
class WavFile {
public:
    // Any format libsndfile reads; false with a message on failure, also when the file holds
    // fewer frames than it declares.
    static bool read(const std::string& path, AudioBuffer& buffer, std::string& error);
    // A WAV file of 32-bit floats; false with a message on failure.
    static bool write(const std::string& path, const AudioBuffer& buffer, std::string& error);

    // The same files opened to be read or written a block at a time, with the same messages.
    static bool openInput(SoundFileReader& file, const std::string& path, std::string& error);
    static bool openOutput(WavFileWriter& file, const std::string& path, int sampleRate, size_t channels,
                           std::string& error);
};
