#pragma once

#include "AudioBuffer.h"

#include <string>

// Reading and writing sound files through libsndfile.
class WavFile {
public:
    // Any format libsndfile reads; false with a message on failure, also when the file holds
    // fewer frames than it declares.
    static bool read(const std::string& path, AudioBuffer& buffer, std::string& error);
    // A WAV file of 32-bit floats; false with a message on failure.
    static bool write(const std::string& path, const AudioBuffer& buffer, std::string& error);
};
