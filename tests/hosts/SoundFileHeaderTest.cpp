// What sound files' headers declare, read as both hosts read it: in every format whose header
// declares a length, a whole file reads as libsndfile reads it and a file cut short is refused;
// samples after a header that declares less than one frame are told from a chunk that follows
// it; a W64 file cut inside its data chunk's header names the length it declares.

#include "HostTestTools.h"
#include "SoundFileHeader.h"
#include "SoundFileStream.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr sf_count_t kFrames = 4410;

// A sine in a format libsndfile writes, 2 channels where the format takes them, else 1; "" when
// libsndfile writes no such file or cannot read back all of it.
std::string writeFormat(int format, const std::string& name, int& channels)
{
    SF_INFO info{};
    info.samplerate = 22050;
    info.format = format;
    for (channels = 2; channels >= 1; --channels) {
        info.channels = channels;
        if (sf_format_check(&info) != 0)
            break;
    }
    if (channels == 0)
        return "";
    const std::string path = outputPath(name);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return "";
    std::vector<float> samples(static_cast<size_t>(kFrames * channels));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
    const bool written = sf_writef_float(file, samples.data(), kFrames) == kFrames;
    if (sf_close(file) != 0 || !written)
        return "";
    SF_INFO read{};
    file = sf_open(path.c_str(), SFM_READ, &read);
    std::vector<float> buffer(static_cast<size_t>(kFrames * channels));
    const sf_count_t frames = file != nullptr ? sf_readf_float(file, buffer.data(), kFrames) : 0;
    if (file != nullptr)
        sf_close(file);
    return frames == kFrames ? path : "";
}

// Whether a host takes the file: opened, and every frame it declares there.
bool taken(const std::string& path, std::string& error)
{
    SoundFileReader reader;
    return reader.Open(path, error) && reader.CheckDeclaredFrames(error);
}

TEST(SoundFileHeader, EveryFormatThatDeclaresALengthIsReadWholeAndRefusedCutShort)
{
    const int majors[] = {SF_FORMAT_WAV,  SF_FORMAT_WAVEX, SF_FORMAT_RF64, SF_FORMAT_W64,  SF_FORMAT_AIFF,
                          SF_FORMAT_AU,   SF_FORMAT_CAF,   SF_FORMAT_AVR,  SF_FORMAT_SVX,  SF_FORMAT_MAT4,
                          SF_FORMAT_MAT5, SF_FORMAT_MPC2K, SF_FORMAT_NIST, SF_FORMAT_SDS,  SF_FORMAT_VOC,
                          SF_FORMAT_WVE,  SF_FORMAT_WAV | SF_ENDIAN_BIG};
    const int subtypes[] = {SF_FORMAT_PCM_S8,   SF_FORMAT_PCM_U8,      SF_FORMAT_PCM_16,   SF_FORMAT_PCM_24,
                            SF_FORMAT_PCM_32,   SF_FORMAT_FLOAT,       SF_FORMAT_DOUBLE,   SF_FORMAT_ULAW,
                            SF_FORMAT_ALAW,     SF_FORMAT_IMA_ADPCM,   SF_FORMAT_MS_ADPCM, SF_FORMAT_GSM610,
                            SF_FORMAT_G721_32,  SF_FORMAT_G723_24,     SF_FORMAT_DWVW_16,  SF_FORMAT_NMS_ADPCM_32,
                            SF_FORMAT_ALAC_16,  SF_FORMAT_ALAC_24};
    int checked = 0;
    for (int major : majors) {
        for (int subtype : subtypes) {
            const int format = major | subtype;
            int channels = 0;
            const std::string path = writeFormat(format, "header-" + std::to_string(format), channels);
            if (path.empty())
                continue;
            std::string error;
            EXPECT_TRUE(taken(path, error)) << std::hex << format << ": " << error;

            SF_INFO info{};
            SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
            ASSERT_NE(file, nullptr);
            sf_close(file);
            SoundFileHeader header;
            ASSERT_TRUE(header.Read(path)) << std::hex << format;
            if (header.SampleRate() >= 0) {
                EXPECT_EQ(header.SampleRate(), info.samplerate) << std::hex << format;
            }
            const int64_t frameBytes = subtype == SF_FORMAT_PCM_S8 || subtype == SF_FORMAT_PCM_U8 ||
                                               subtype == SF_FORMAT_ULAW || subtype == SF_FORMAT_ALAW
                                           ? 1
                                       : subtype == SF_FORMAT_PCM_16 ? 2
                                       : subtype == SF_FORMAT_PCM_24 ? 3
                                       : subtype == SF_FORMAT_PCM_32 || subtype == SF_FORMAT_FLOAT ? 4
                                       : subtype == SF_FORMAT_DOUBLE ? 8
                                                                     : 0;
            if (frameBytes > 0) {
                const int64_t declared = header.DeclaredFrames(frameBytes * channels);
                EXPECT_TRUE(declared == kFrames || declared == -1) << std::hex << format << ": " << declared;
                EXPECT_EQ(header.BytesAfterData(), 0) << std::hex << format;
            }

            // Two thirds of it: refused by libsndfile, or by what the header declares.
            const std::vector<unsigned char> bytes = readBytes(path);
            const std::string cut = path + "-cut";
            writeFileBytes(cut, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() * 2 / 3)});
            error.clear();
            EXPECT_FALSE(taken(cut, error)) << std::hex << format;
            EXPECT_NE(error, "") << std::hex << format;
            ++checked;
        }
    }
    EXPECT_GE(checked, 110);
}

void put(std::vector<unsigned char>& bytes, size_t at, uint64_t v, int n, bool bigEndian)
{
    for (int i = 0; i < n; ++i)
        bytes[at + static_cast<size_t>(bigEndian ? n - 1 - i : i)] = static_cast<unsigned char>(v >> (8 * i));
}

struct DataSize {
    const char* name;
    int format;
    // Where the file's size of its samples lies and how it counts them.
    const char* id;
    size_t fieldAfterId;
    int fieldBytes;
    bool bigEndian;
    uint64_t countedBeside;   // what the field counts besides the samples
};

// A header left unfinished: it declares 0 to 3 bytes (less than a stereo 16-bit frame) while
// the samples follow it. Whatever the format, that is no empty file.
TEST(SoundFileHeader, SamplesAfterLessThanOneFrameAreRefused)
{
    const DataSize sizes[] = {
        {"wav", SF_FORMAT_WAV, "data", 4, 4, false, 0},
        {"rifx", SF_FORMAT_WAV | SF_ENDIAN_BIG, "data", 4, 4, true, 0},
        {"wavex", SF_FORMAT_WAVEX, "data", 4, 4, false, 0},
        {"rf64", SF_FORMAT_RF64, "ds64", 16, 8, false, 0},
        {"w64", SF_FORMAT_W64, "data", 16, 8, false, 24},
        {"au", SF_FORMAT_AU, ".snd", 8, 4, true, 0},
        {"aiff", SF_FORMAT_AIFF, "SSND", 4, 4, true, 8},
        {"caf", SF_FORMAT_CAF, "data", 4, 8, true, 4},
    };
    for (const DataSize& s : sizes) {
        int channels = 0;
        const std::string whole = writeFormat(s.format | SF_FORMAT_PCM_16, std::string("whole.") + s.name, channels);
        ASSERT_FALSE(whole.empty()) << s.name;
        ASSERT_EQ(channels, 2) << s.name;
        for (uint64_t declared : {0, 1, 3}) {
            std::vector<unsigned char> bytes = readBytes(whole);
            const size_t at = findBytes(bytes, s.id);
            ASSERT_LT(at, bytes.size()) << s.name;
            put(bytes, at + s.fieldAfterId, declared + s.countedBeside, s.fieldBytes, s.bigEndian);
            // AIFF counts its frames too.
            if (s.format == SF_FORMAT_AIFF)
                put(bytes, findBytes(bytes, "COMM") + 10, 0, 4, true);
            const std::string path = outputPath(std::string("unfinished-") + std::to_string(declared) + "." + s.name);
            writeFileBytes(path, bytes);
            std::string error;
            EXPECT_FALSE(taken(path, error)) << s.name << " " << declared;
            const std::string says = declared == 0 ? "declares no samples, yet "
                                     : declared == 1 ? "declares 1 byte, less than one frame (4 bytes), yet "
                                                     : "declares 3 bytes, less than one frame (4 bytes), yet ";
            EXPECT_NE(error.find(says), std::string::npos) << s.name << ": " << error;
            EXPECT_NE(error.find("bytes follow it (a header left unfinished?); not read as an empty file"),
                      std::string::npos)
                << error;
        }
    }
}

// A mono 16-bit WAV file whose data chunk declares nothing, followed by `after`.
std::string emptyDataWav(const std::string& name, const std::vector<unsigned char>& after)
{
    const std::string path = outputPath(name);
    writeFileBytes(path, pcmWavBytes(44100, 1, 0, 0, after));
    return path;
}

TEST(SoundFileHeader, SamplesAfterAnEmptyDataChunkAreToldFromAChunk)
{
    SoundFileHeader header;
    const std::vector<unsigned char> list = {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'};
    ASSERT_TRUE(header.Read(emptyDataWav("empty-then-list.wav", list)));
    EXPECT_EQ(header.BytesAfterData(), 0);
    EXPECT_EQ(header.DeclaredFrames(2), 0);
    std::string error;
    EXPECT_TRUE(taken(outputPath("empty-then-list.wav"), error)) << error;

    // Samples that happen to begin with four letters are still no chunk when the size they
    // would give runs past the file.
    std::vector<unsigned char> samples = {'a', 'b', 'c', 'd', 0xFF, 0xFF, 0, 0};
    samples.resize(4000, 0x10);
    ASSERT_TRUE(header.Read(emptyDataWav("empty-then-samples.wav", samples)));
    EXPECT_EQ(header.BytesAfterData(), 4000);
    EXPECT_FALSE(taken(outputPath("empty-then-samples.wav"), error));
    EXPECT_NE(error.find("the data chunk declares no samples, yet 4000 bytes follow it"), std::string::npos) << error;

    EXPECT_FALSE(header.Read(outputPath("no-such-file.wav")));
    EXPECT_EQ(header.SampleRate(), -1);
    EXPECT_EQ(header.DeclaredFrames(2), -1);
}

// libsndfile reads a W64 file that ends inside the size field of its data chunk as one without
// samples; the length the file declares says what is missing.
TEST(SoundFileHeader, AW64FileCutInsideItsDataHeaderNamesTheLengthItDeclares)
{
    int channels = 0;
    const std::string whole = writeFormat(SF_FORMAT_W64 | SF_FORMAT_PCM_16, "whole-cut-header.w64", channels);
    ASSERT_FALSE(whole.empty());
    const std::vector<unsigned char> bytes = readBytes(whole);
    const size_t data = findBytes(bytes, "data", 40);
    ASSERT_LT(data, bytes.size());
    for (size_t end : {data + 17, data + 20}) {
        const std::string cut = outputPath("cut-in-header-" + std::to_string(end) + ".w64");
        writeFileBytes(cut, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end)});
        SoundFileHeader header;
        ASSERT_TRUE(header.Read(cut));
        EXPECT_EQ(header.DeclaredFileBytes(), static_cast<int64_t>(bytes.size()));
        std::string error;
        EXPECT_FALSE(taken(cut, error));
        EXPECT_NE(error.find(": the file declares " + std::to_string(bytes.size()) + " bytes, only " +
                             std::to_string(end) + " found"),
                  std::string::npos)
            << error;
    }
}

}  // namespace
