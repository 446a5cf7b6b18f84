#pragma once
#include "OutputFile.h"

#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

// Sound files read and written a block at a time, so that a host's memory does not grow with the
// length of what it renders. Both keep a buffer of their own: a host may go by blocks of a few
// frames without a system call for each.

// False with "PATH: is a directory" when it is one (the streams would fail on it in less clear
// words).
bool CheckNotDirectory(const std::string& path, std::string& error);

// The most bytes of samples a WAV file holds: its size fields have 32 bits, and its header takes
// some of that room.
constexpr int64_t kMaxWavSampleBytes = 0xFFFFFFFFll - 0xFFFFll;

// False with a message naming the file when frames of 32-bit float samples in that many channels
// would not fit a WAV file.
bool CheckWavSize(const std::string& path, int64_t frames, int channels, std::string& error);

class SoundFileReader {
public:
    SoundFileReader() = default;
    ~SoundFileReader();
    SoundFileReader(const SoundFileReader&) = delete;
    SoundFileReader& operator=(const SoundFileReader&) = delete;

    // Any format libsndfile reads. False with a message when the path is a directory or an
    // empty file, or with the reason ("PATH: cannot open: REASON", the system's or libsndfile's)
    // when it does not open. A stream that declares no length (libsndfile's SF_COUNT_MAX frames)
    // is read to its end once to count its frames, then read from the start; one in which not a
    // frame decodes is refused.
    bool Open(const std::string& path, std::string& error);
    // False with CheckFramesRead's message when the file's data holds fewer frames than it
    // declares (then it cannot be read whole), or with CheckSamplesAfterData's.
    bool CheckDeclaredFrames(std::string& error);

    const std::string& Path() const { return fPath; }
    int Channels() const { return fInfo.channels; }
    int SampleRate() const { return fInfo.samplerate; }
    sf_count_t Frames() const { return fInfo.frames; }

    // The next frames, one buffer per channel of the file; false with a message when the file
    // ends or fails before them.
    bool Read(float* const* channels, sf_count_t frames, std::string& error);
    bool Read(double* const* channels, sf_count_t frames, std::string& error);

private:
    template <typename Sample>
    bool ReadPlanar(Sample* const* channels, sf_count_t frames, std::vector<Sample>& buffer,
                    std::string& error);
    sf_count_t Fill(std::vector<float>& buffer, sf_count_t frames);
    sf_count_t Fill(std::vector<double>& buffer, sf_count_t frames);
    bool CountFrames(std::string& error);

    SNDFILE* fFile = nullptr;
    SF_INFO fInfo{};
    std::string fPath;
    sf_count_t fDelivered = 0;
    std::vector<float> fFloats;
    std::vector<double> fDoubles;
    sf_count_t fBuffered = 0; // frames in the buffer
    sf_count_t fTaken = 0;    // of them, already delivered
};

// A WAV file of 32-bit floats, written as the blocks come (beside its name: see OutputFile);
// libsndfile writes its final header when it is closed.
class WavFileWriter {
public:
    WavFileWriter() = default;
    // An open file is discarded: it was not finished.
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    // peakChunk: whether libsndfile adds its PEAK chunk (it carries a time stamp). An input
    // rendered into itself is read as it was: the output takes its place only at Close. False
    // with OutputFile::Open's message, or with the reason after cannotOpen.
    bool Open(const std::string& path, int sampleRate, int channels, bool peakChunk,
              const std::string& cannotOpen, std::string& error);
    // Frames from one buffer per channel; false when libsndfile failed (Reason tells).
    bool Write(const float* const* channels, sf_count_t frames);
    bool Write(const double* const* channels, sf_count_t frames);
    // What is left, and the final header; the file then takes its place. False when that failed
    // (Reason tells), and then nothing is left of it.
    bool Close() { return Finish() && Commit(); }
    // Close in two steps, for a run whose outputs take their names together: the file complete
    // beside its name, then in its place. False as for Close.
    bool Finish();
    bool Commit();
    // Closes and drops the file: a failed render leaves its name as it was.
    void Discard();
    std::string Reason() const { return fReason; }

private:
    template <typename Sample>
    bool WritePlanar(const Sample* const* channels, sf_count_t frames, std::vector<Sample>& buffer);
    bool Flush();

    SNDFILE* fFile = nullptr;
    OutputFile fOutput;
    int fChannels = 0;
    std::vector<float> fFloats;
    std::vector<double> fDoubles;
    sf_count_t fBuffered = 0;
    bool fFinished = false;  // complete beside its name, not yet in its place
    std::string fReason;
};
