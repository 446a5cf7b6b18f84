// Sound files and test signals a block at a time, as both hosts render: the same bytes and the
// same samples as all at once, whatever the blocks, across the streams' own buffers.

#include "HostTestTools.h"
#include "SoundFileStream.h"
#include "TestSignal.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Uneven blocks, from one frame to more than the streams buffer.
const size_t kBlocks[] = {1, 7, 1000, 40000, 3, 513};

std::vector<unsigned char> fileBytes(const std::string& path)
{
    // Only the first PEAK chunk is masked, and only when at least 16 bytes remain from its ID.
    // Bytes 12 to 15 after the ID (past the ID, size and version) are zeroed, so two files written
    // at different times can compare equal.
    std::vector<unsigned char> bytes = readBytes(path);
    // libsndfile stamps its PEAK chunk with the time of writing.
    const char peak[] = "PEAK";
    const auto at = std::search(bytes.begin(), bytes.end(), peak, peak + 4);
    if (at != bytes.end() && bytes.end() - at >= 16) {
        std::fill(at + 12, at + 16, 0);
    }
    return bytes;
}

// Planar channels of distinct values, as doubles exact in float.
std::vector<std::vector<double>> ramp(size_t channels, size_t frames)
{
    std::vector<std::vector<double>> audio(channels, std::vector<double>(frames));
    for (size_t c = 0; c < channels; ++c) {
        for (size_t i = 0; i < frames; ++i) {
            // Rounding through float makes each value exact in both float and double, so float and
            // double writes carry the same samples. Read-backs can then be compared with ==. The
            // 9973-frame period and the c/16 offset keep values distinct. For example, i = 0 and c
            // = 0 give -4986/8192, about -0.609. The largest value is (4986/8192) + 2/16, about
            // 0.73, so nothing clips.
            audio[c][i] = static_cast<double>(static_cast<float>((static_cast<double>(i % 9973) - 4986.0) / 8192.0 +
                                                                 static_cast<double>(c) / 16.0));
        }
    }
    return audio;
}

// One pointer per channel, `offset` frames in: the planar block that WavFileWriter::Write takes.
// The pointers are valid only while `audio` is neither resized nor destroyed.
template <typename Sample>
std::vector<const Sample*> pointers(const std::vector<std::vector<Sample>>& audio, size_t offset)
{
    std::vector<const Sample*> result;
    for (const auto& channel : audio) {
        result.push_back(channel.data() + offset);
    }
    return result;
}

struct WriteCase {
    const char* name;
    bool doubles;  // the VST host's samples, else the DAE host's
    bool peakChunk;
};

// GoogleTest prints a parameter with this, so failure messages name the case rather than dumping
// the struct's bytes.
void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class StreamedWav : public ::testing::TestWithParam<WriteCase> {};

// Writes the same ramp twice: once with a single libsndfile call, and once through WavFileWriter
// in uneven blocks. It then compares the two files byte for byte, with the PEAK timestamp masked.
TEST_P(StreamedWav, SameBytesAsOneWrite)
{
    const WriteCase& c = GetParam();
    const size_t channels = 2;
    const size_t frames = 100000;
    const std::vector<std::vector<double>> audio = ramp(channels, frames);
    std::vector<std::vector<float>> floats(channels);
    for (size_t ch = 0; ch < channels; ++ch) {
        // Exact, because ramp already rounded every value through float.
        floats[ch].assign(audio[ch].begin(), audio[ch].end());
    }

    // All at once, as the hosts wrote before they streamed.
    const std::string whole = outputPath(std::string("whole-") + c.name + ".wav");
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = static_cast<int>(channels);
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(whole.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    // Turned off before any sample is written, so the reference file matches a writer opened with
    // peakChunk false.
    if (!c.peakChunk) {
        sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    }
    std::vector<double> interleaved(frames * channels);
    std::vector<float> interleavedFloats(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        for (size_t ch = 0; ch < channels; ++ch) {
            interleaved[i * channels + ch] = audio[ch][i];
            interleavedFloats[i * channels + ch] = floats[ch][i];
        }
    }
    // In the doubles case, libsndfile converts the doubles to the file's float samples, just as
    // the streamed writer must.
    const sf_count_t put = c.doubles ? sf_writef_double(file, interleaved.data(), static_cast<sf_count_t>(frames))
                                     : sf_writef_float(file, interleavedFloats.data(), static_cast<sf_count_t>(frames));
    ASSERT_EQ(put, static_cast<sf_count_t>(frames));
    ASSERT_EQ(sf_close(file), 0);

    const std::string streamed = outputPath(std::string("streamed-") + c.name + ".wav");
    WavFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(streamed, 48000, static_cast<int>(channels), c.peakChunk, "", error)) << error;
    size_t done = 0;
    for (size_t k = 0; done < frames; ++k) {
        // Block sizes cycle through kBlocks, and the last block is cut to what is left. Two cycles
        // write 83048 frames; then 1, 7 and 1000 bring the total to 84056, and the 40000-frame
        // block is cut to 15944.
        const size_t n = std::min(kBlocks[k % std::size(kBlocks)], frames - done);
        const bool written = c.doubles ? writer.Write(pointers(audio, done).data(), static_cast<sf_count_t>(n))
                                       : writer.Write(pointers(floats, done).data(), static_cast<sf_count_t>(n));
        ASSERT_TRUE(written) << writer.Reason();
        done += n;
    }
    ASSERT_TRUE(writer.Close()) << writer.Reason();
    // EXPECT_TRUE on == keeps a failure from printing both 800 KB byte vectors.
    EXPECT_TRUE(fileBytes(streamed) == fileBytes(whole));
}

INSTANTIATE_TEST_SUITE_P(Formats, StreamedWav,
                         ::testing::Values(WriteCase{"floats", false, false}, WriteCase{"doubles_peak", true, true}),
                         [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// A render that fails leaves the output's name as it was and nothing beside it: the file is
// written beside the name and takes it only when it is closed whole.
TEST(StreamedWav, UnfinishedFileLeavesTheNameAsItWas)
{
    // A fresh folder, so the count of entries later sees only what this test left.
    const std::string folder = outputPath("unfinished");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/unfinished.wav";
    std::ofstream(path) << "what was there";
    const std::vector<unsigned char> before = fileBytes(path);
    std::string error;
    {
        WavFileWriter writer;
        ASSERT_TRUE(writer.Open(path, 44100, 1, false, "", error)) << error;
        const std::vector<std::vector<float>> audio(1, std::vector<float>(100, 0.5f));
        ASSERT_TRUE(writer.Write(pointers(audio, 0).data(), 100));
        // While the writer is open, the samples go elsewhere; the name still holds the old bytes.
        EXPECT_EQ(fileBytes(path), before);
    }
    // The writer is destroyed without Close, yet the name still holds the old bytes.
    EXPECT_EQ(fileBytes(path), before);
    // One entry: the original file. No partial file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    const std::string directory = folder + "/a-folder.wav";
    std::filesystem::create_directories(directory);
    WavFileWriter writer;
    // A directory at the output name is refused at Open with this exact message, and the directory
    // itself is left in place.
    EXPECT_FALSE(writer.Open(directory, 44100, 1, false, "", error));
    EXPECT_EQ(error, directory + ": is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(directory));
}

TEST(StreamedSoundFile, ReadsInBlocksWhatOneReadGives)
{
    // Three channels: frames do not divide the reader's buffer evenly.
    const size_t channels = 3;
    const size_t frames = 50000;
    const std::vector<std::vector<double>> audio = ramp(channels, frames);
    const std::string path = outputPath("three-channels.wav");
    WavFileWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(path, 44100, static_cast<int>(channels), false, "", error)) << error;
    ASSERT_TRUE(writer.Write(pointers(audio, 0).data(), static_cast<sf_count_t>(frames)));
    ASSERT_TRUE(writer.Close());

    SoundFileReader reader;
    ASSERT_TRUE(reader.Open(path, error)) << error;
    ASSERT_TRUE(reader.CheckDeclaredFrames(error)) << error;
    ASSERT_EQ(reader.Channels(), 3);
    // Three-channel frames are written in one call and then read in kBlocks-sized pieces, which do
    // not align with the reader's internal buffering.
    ASSERT_EQ(reader.Frames(), static_cast<sf_count_t>(frames));
    std::vector<std::vector<double>> read(channels, std::vector<double>(frames));
    size_t done = 0;
    for (size_t k = 0; done < frames; ++k) {
        const size_t n = std::min(kBlocks[k % std::size(kBlocks)], frames - done);
        std::vector<double*> into;
        for (auto& channel : read) {
            into.push_back(channel.data() + done);
        }
        // Each block lands `done` frames into the planar arrays, so the read-back lines up with
        // `audio` frame for frame.
        ASSERT_TRUE(reader.Read(into.data(), static_cast<sf_count_t>(n), error)) << error;
        done += n;
    }
    EXPECT_EQ(read, audio);
    double one = 0.0;
    double* past[] = {&one, &one, &one};
    // A read past the last frame fails, and the error names the file.
    EXPECT_FALSE(reader.Read(past, 1, error));
    EXPECT_NE(error.find("three-channels.wav"), std::string::npos) << error;
}

// A stream that declares no length (an Ogg file cut short: libsndfile says SF_COUNT_MAX frames)
// is counted to its end, then read from its start: the same samples as one read to its end.
TEST(StreamedSoundFile, AStreamOfNoDeclaredLengthIsCountedThenReadWhole)
{
    const std::string whole = outputPath("stream.ogg");
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(whole.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> noise(2 * 44100);
    uint32_t seed = 99u;
    for (float& v : noise) {
        // A fixed seed makes the noise the same on every run. The top 24 bits scaled by 2^24 lie
        // in [0, 1); centred and halved, each sample lies in [-0.25, 0.25).
        seed = seed * 1664525u + 1013904223u;
        v = 0.5f * (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f);
    }
    ASSERT_EQ(sf_writef_float(file, noise.data(), 44100), 44100);
    ASSERT_EQ(sf_close(file), 0);
    std::ifstream in(whole, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string half = outputPath("stream-half.ogg");
    // Only the first half of the encoded bytes: a stream cut short.
    std::ofstream(half, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));

    SF_INFO decodedInfo{};
    file = sf_open(half.c_str(), SFM_READ, &decodedInfo);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(decodedInfo.frames, SF_COUNT_MAX);
    std::vector<float> decoded;
    std::vector<float> buffer(2 * 1000);
    // Reading until libsndfile returns 0 frames gives the length the cut stream really decodes to.
    // That length is the reference for the reader.
    for (sf_count_t n = 0; (n = sf_readf_float(file, buffer.data(), 1000)) > 0;) {
        decoded.insert(decoded.end(), buffer.begin(), buffer.begin() + 2 * n);
    }
    sf_close(file);
    const sf_count_t frames = static_cast<sf_count_t>(decoded.size() / 2);
    ASSERT_GT(frames, 0);
    // Fewer frames than the 44100 written, which confirms the cut took samples away.
    ASSERT_LT(frames, 44100);

    SoundFileReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(half, error)) << error;
    ASSERT_TRUE(reader.CheckDeclaredFrames(error)) << error;
    // The reader reports the counted length, not SF_COUNT_MAX, after CheckDeclaredFrames.
    ASSERT_EQ(reader.Frames(), frames);
    std::vector<std::vector<float>> read(2, std::vector<float>(static_cast<size_t>(frames)));
    float* into[] = {read[0].data(), read[1].data()};
    ASSERT_TRUE(reader.Read(into, frames, error)) << error;
    for (sf_count_t i = 0; i < frames; ++i) {
        // `decoded` is interleaved and `read` is planar, so frame i sits at 2i and 2i+1.
        ASSERT_EQ(read[0][i], decoded[2 * i]) << i;
        ASSERT_EQ(read[1][i], decoded[2 * i + 1]) << i;
    }
    float one = 0.0f;
    float* past[] = {&one, &one};
    // Reading one frame past the counted end is refused.
    EXPECT_FALSE(reader.Read(past, 1, error));
}

// Signals that carry a state from sample to sample (sweep, noise) go on across blocks.
TEST(StreamedSignal, BlocksGiveTheWholeSignal)
{
    // 1.3 s at 44100 Hz is 57330 frames per kind. That is more than one cycle of kBlocks, so the
    // 40000-frame block is cut short once.
    for (const char* kind : {"sine", "sweep", "noise", "impulse", "silence"}) {
        const AudioBuffer whole = TestSignal::generate(kind, 2, 44100, 1.3, 997.0, -3.0);
        TestSignal signal(kind, 2, 44100, 1.3, 997.0, -3.0);
        ASSERT_EQ(signal.frames(), whole.frames());
        std::vector<std::vector<double>> blocks(2, std::vector<double>(signal.frames()));
        std::string error;
        size_t done = 0;
        for (size_t k = 0; done < signal.frames(); ++k) {
            const size_t n = std::min(kBlocks[k % std::size(kBlocks)], signal.frames() - done);
            double* into[] = {blocks[0].data() + done, blocks[1].data() + done};
            ASSERT_TRUE(signal.read(into, n, error)) << error;
            done += n;
        }
        // Bit-for-bit equal. Blocked generation must carry phase and noise state across calls, not
        // restart them per block.
        EXPECT_EQ(blocks, whole.channels) << kind;
    }
}

}  // namespace
