// What sound files' headers declare, read as both hosts read it: for whole files what libsndfile
// reads (so no whole file is taken for one cut short), and the samples after a WAV data chunk
// declared empty told from a chunk that follows it.

#include "HostTestTools.h"
#include "SoundFileHeader.h"
#include "SoundFileStream.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(SoundFileHeader, WholeFilesDeclareTheFramesAndRateLibsndfileReads)
{
    const int majors[] = {SF_FORMAT_WAV, SF_FORMAT_WAVEX, SF_FORMAT_RF64, SF_FORMAT_W64, SF_FORMAT_AIFF, SF_FORMAT_AU};
    const int subtypes[] = {SF_FORMAT_PCM_U8, SF_FORMAT_PCM_16, SF_FORMAT_PCM_24, SF_FORMAT_FLOAT, SF_FORMAT_DOUBLE,
                            SF_FORMAT_ULAW};
    const std::vector<float> samples(3 * 1001, 0.25f);
    int checked = 0;
    for (int major : majors) {
        for (int subtype : subtypes) {
            SF_INFO info{};
            info.samplerate = 22050;
            info.channels = 3;
            info.format = major | subtype;
            if (sf_format_check(&info) == 0) {
                continue;
            }
            const std::string path = outputPath("header-" + std::to_string(major | subtype) + ".snd");
            SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
            ASSERT_NE(file, nullptr) << std::hex << (major | subtype);
            ASSERT_EQ(sf_writef_float(file, samples.data(), 1001), 1001);
            ASSERT_EQ(sf_close(file), 0);

            SoundFileHeader header;
            ASSERT_TRUE(header.Read(path)) << std::hex << (major | subtype);
            const int64_t bytes = subtype == SF_FORMAT_PCM_U8 || subtype == SF_FORMAT_ULAW ? 1
                                  : subtype == SF_FORMAT_PCM_16                            ? 2
                                  : subtype == SF_FORMAT_PCM_24                            ? 3
                                  : subtype == SF_FORMAT_FLOAT                             ? 4
                                                                                           : 8;
            EXPECT_EQ(header.DeclaredFrames(3 * bytes), 1001) << std::hex << (major | subtype);
            EXPECT_EQ(header.DeclaredFrames(0), -1);
            EXPECT_EQ(header.SampleRate(), 22050) << std::hex << (major | subtype);
            EXPECT_EQ(header.BytesAfterEmptyData(), 0);
            SoundFileReader reader;
            std::string error;
            ASSERT_TRUE(reader.Open(path, "", error)) << error;
            EXPECT_TRUE(reader.CheckDeclaredFrames(error)) << error;
            ++checked;
        }
    }
    EXPECT_GE(checked, 25);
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
    EXPECT_EQ(header.BytesAfterEmptyData(), 0);
    EXPECT_EQ(header.DeclaredFrames(2), 0);

    // Samples that happen to begin with four letters are still no chunk when the size they
    // would give runs past the file.
    std::vector<unsigned char> samples = {'a', 'b', 'c', 'd', 0xFF, 0xFF, 0, 0};
    samples.resize(4000, 0x10);
    ASSERT_TRUE(header.Read(emptyDataWav("empty-then-samples.wav", samples)));
    EXPECT_EQ(header.BytesAfterEmptyData(), 4000);
    std::string error;
    SoundFileReader reader;
    ASSERT_TRUE(reader.Open(outputPath("empty-then-samples.wav"), "", error)) << error;
    EXPECT_FALSE(reader.CheckDeclaredFrames(error));
    EXPECT_NE(error.find("yet 4000 bytes follow it"), std::string::npos) << error;

    EXPECT_FALSE(header.Read(outputPath("no-such-file.wav")));
    EXPECT_EQ(header.SampleRate(), -1);
    EXPECT_EQ(header.DeclaredFrames(2), -1);
}

}  // namespace
