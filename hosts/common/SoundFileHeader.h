#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// What a sound file's header declares, read from its bytes where libsndfile does not tell: for
// most formats it takes a length that runs past the file's end as cut to the file (and says
// nothing), reads a few samples after a data chunk declared empty as no samples, and refuses a
// sample rate it cannot hold (0, or beyond an int) without naming it. Knows WAV (RIFF, RIFX and
// RF64), W64, AIFF and AIFC, AU, CAF, AVR, IFF (8SVX, 16SV), MAT4, MAT5, MPC2K, NIST, SDS, VOC
// and WVE; tells nothing about other files (their headers declare no length, or libsndfile itself
// finds a file cut short).
class SoundFileHeader {
public:
    // False when the file is none of those, is no regular file, or its header cannot be read.
    bool Read(const std::string& path);
    // Whether the header read is of the format libsndfile found in the file (its SF_FORMAT_
    // major format; WAV and WAVEX are both RIFF): a few of the formats are told by a couple of
    // bytes that another format's file may begin with too.
    bool Describes(int format) const;

    // The sample rate in the header; -1 when not found.
    int64_t SampleRate() const { return fRate; }
    // The frames the header declares: the count where it counts frames (AIFF, CAF's packet
    // table, AVR, MAT, MPC2K, NIST), else its bytes of samples over frameBytes (0: no fixed frame
    // size, then none); -1 when it declares no length (a streamed file's size field) or none was
    // found.
    int64_t DeclaredFrames(int64_t frameBytes) const;
    // The bytes of samples the header declares, and how many of them the file holds; -1 when the
    // header declares none.
    int64_t DeclaredDataBytes() const { return fDataBytes; }
    int64_t HeldDataBytes() const;
    // The bytes that follow the declared samples when they start no further chunk: samples the
    // size field never counted (a header left unfinished). 0 when there are none.
    int64_t BytesAfterData() const { return fAfterData; }
    // Whether the samples are a chunk's (else they follow the header).
    bool DataInChunk() const { return fDataInChunk; }
    // The frames held in whole blocks, where samples come in blocks that the header does not
    // count (SDS); -1 for other files.
    int64_t HeldFrames() const { return fHeldFrames; }
    // The file's length its header declares when the file ends inside the header of a chunk,
    // before the samples (W64); -1 otherwise.
    int64_t DeclaredFileBytes() const { return fDeclaredFile; }
    int64_t FileBytes() const { return fSize; }

private:
    bool ReadRiff(std::FILE* file, bool bigEndian, bool rf64);
    bool ReadW64(std::FILE* file);
    bool ReadAiff(std::FILE* file);
    bool ReadAu(std::FILE* file, bool bigEndian);
    bool ReadCaf(std::FILE* file);
    bool ReadAvr(std::FILE* file);
    bool ReadWve(std::FILE* file);
    bool ReadSvx(std::FILE* file);
    bool ReadMat4(std::FILE* file, bool bigEndian);
    bool ReadMat5(std::FILE* file, bool bigEndian);
    bool ReadMpc2k(std::FILE* file);
    bool ReadNist(std::FILE* file);
    bool ReadSds(std::FILE* file);
    bool ReadVoc(std::FILE* file);
    // The samples at `at`, `bytes` long (-1: no length declared), in a chunk or not.
    void SetData(int64_t at, int64_t bytes, bool chunk = false);

    int fMajor = 0;   // libsndfile's SF_FORMAT_ major format
    int64_t fSize = 0;
    int64_t fRate = -1;
    int64_t fDataAt = -1;
    int64_t fDataBytes = -1;
    int64_t fFrames = -1;
    int64_t fAfterData = 0;
    int64_t fHeldFrames = -1;
    int64_t fDeclaredFile = -1;
    bool fDataInChunk = false;
};
