#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// What a sound file's header declares, read from its bytes where libsndfile does not tell: it
// takes a data size that runs past the file's end as cut to the file (and says nothing), and
// refuses a sample rate it cannot hold (0, or beyond an int) without naming it. Knows WAV (RIFF,
// RIFX and RF64), W64, AIFF and AIFC, and AU; tells nothing about other files.
class SoundFileHeader {
public:
    // False when the file is none of those, is no regular file, or its header cannot be read.
    bool Read(const std::string& path);

    // The sample rate in the header; -1 when not found.
    int64_t SampleRate() const { return fRate; }
    // The frames the header declares, for frames of frameBytes bytes (0: no fixed frame size,
    // then none); -1 when it declares no length (a streamed file's size field) or none was found.
    int64_t DeclaredFrames(int64_t frameBytes) const;
    // The bytes that follow a WAV data chunk declared empty, when they start no further chunk:
    // samples its size field never counted. 0 when there are none.
    int64_t BytesAfterEmptyData() const { return fAfterEmptyData; }

private:
    bool ReadRiff(std::FILE* file, bool bigEndian, bool rf64);
    bool ReadW64(std::FILE* file);
    bool ReadAiff(std::FILE* file);
    bool ReadAu(std::FILE* file, bool bigEndian);

    int64_t fSize = 0;
    int64_t fRate = -1;
    int64_t fDataBytes = -1;
    int64_t fFrames = -1; // AIFF counts frames, not bytes
    int64_t fAfterEmptyData = 0;
};
