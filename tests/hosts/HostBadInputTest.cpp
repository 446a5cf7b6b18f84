// Bad input to both hosts, given as a new user gives it: each case ends with a message that names
// what is wrong and an exit status that tells what failed, and nothing half-done is reported as
// done.

#include "HostTestTools.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Host { dae, vst };

struct BadInput {
    const char* name;
    Host host;
    const char* args;     // run in the cases' folder, where the files below lie
    int status;
    const char* message;  // a part of what the host prints
};

void PrintTo(const BadInput& c, std::ostream* os)
{
    *os << c.name;
}

// The cases' files, one folder per test process: CTest runs the cases side by side.
const std::string& folder()
{
    static const std::string path = outputPath("bad-input-" + std::to_string(getpid()));
    return path;
}

std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& name, const std::vector<unsigned char>& bytes)
{
    std::ofstream(folder() + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A chunk whose size field (its first four bytes) says something else.
void writeWithSizeField(const std::string& name, std::vector<unsigned char> chunk, uint32_t size)
{
    std::memcpy(chunk.data(), &size, sizeof size);
    writeBytes(name, chunk);
}

void put32(std::vector<unsigned char>& bytes, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
}

// A mono 16-bit WAV file whose data chunk declares `declared` frames and holds `present`.
void writeWav(const std::string& name, uint32_t rate, uint32_t declared, uint32_t present)
{
    std::vector<unsigned char> bytes;
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    put32(bytes, 36 + 2 * present);
    tag("WAVE");
    tag("fmt ");
    put32(bytes, 16);
    put32(bytes, 1 | (1u << 16));  // PCM, one channel
    put32(bytes, rate);
    put32(bytes, rate * 2);
    put32(bytes, 2 | (16u << 16));  // 2 bytes a frame, 16 bits
    tag("data");
    put32(bytes, 2 * declared);
    bytes.resize(bytes.size() + 2 * present, 0x10);
    writeBytes(name, bytes);
}

// Writes the cases' files; what went wrong, or "".
std::string makeFiles()
{
    std::filesystem::create_directories(folder());
    writeWav("short.wav", 44100, 4410, 250);
    writeWav("rate1.wav", 1, 441, 441);
    writeWav("rate1e9.wav", 1000000000, 441, 441);
#ifdef ZK_DAE_HOST
    // A whole stereo chunk and a mono one, saved by the host itself.
    const CommandResult saved =
        runCommand("cd " + quoteArg(folder()) + " && " + quoteArg(ZK_DAE_HOST) +
                   " --stereo save stereo.chunk && " + quoteArg(ZK_DAE_HOST) + " --mono save mono.chunk");
    const std::vector<unsigned char> chunk = readBytes(folder() + "/stereo.chunk");
    if (saved.status != 0 || chunk.size() != 1576u) {
        return "no stereo chunk of 1576 bytes saved: " + saved.output;
    }
    writeBytes("half.chunk", {chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(chunk.size() / 2)});
    std::vector<unsigned char> noise(4096);
    uint32_t seed = 12345u;
    for (unsigned char& b : noise) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<unsigned char>(seed >> 24);
    }
    writeBytes("random.chunk", noise);
    writeWithSizeField("size0.chunk", chunk, 0);
    writeWithSizeField("size10.chunk", chunk, 10);
    writeWithSizeField("sizeFFFFFFFF.chunk", chunk, 0xFFFFFFFFu);
    writeWithSizeField("large.chunk", chunk, 1676);
#endif
    return "";
}

class HostBadInput : public ::testing::TestWithParam<BadInput> {
protected:
    static void SetUpTestSuite() { filesMissing = makeFiles(); }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder()); }
    void SetUp() override { ASSERT_EQ(filesMissing, ""); }

    CommandResult run(const BadInput& c)
    {
        const char* program = c.host == Host::vst ? ZK_VST_HOST : nullptr;
#ifdef ZK_DAE_HOST
        if (c.host == Host::dae) {
            program = ZK_DAE_HOST;
        }
#endif
        std::string args = c.args;
        const std::pair<std::string, const char*> bundles[] = {{"{mono}", ZK_TEST_GAIN_MONO},
                                                               {"{wide}", ZK_TEST_GAIN_WIDE}};
        for (const auto& [name, path] : bundles) {
            if (args.compare(0, name.size(), name) == 0) {
                args.replace(0, name.size(), quoteArg(path));
            }
        }
        return runCommand("cd " + quoteArg(folder()) + " && " + quoteArg(program) + " " + args);
    }

    static std::string filesMissing;
};

std::string HostBadInput::filesMissing;

TEST_P(HostBadInput, FailsWithMessageAndStatus)
{
    const BadInput& c = GetParam();
#ifndef ZK_DAE_HOST
    if (c.host == Host::dae) {
        GTEST_SKIP() << "zk-dae-host is not part of this build";
    }
#endif
    const CommandResult r = run(c);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    if (c.status != 0) {
        // The hosts' words for a step done.
        for (const char* done : {"restored", "rendered", "output:"}) {
            EXPECT_EQ(r.output.find(done), std::string::npos) << done << " in\n" << r.output;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostBadInput,
    ::testing::Values(
        // Controls chunks: only a whole restore says "restored"; anything else says what the
        // library took from the chunk and fails.
        BadInput{"restore_whole", Host::dae, "--stereo restore stereo.chunk", 0, "restored stereo.chunk\n"},
        BadInput{"restore_half", Host::dae, "--stereo restore half.chunk", 2,
                 "half.chunk: restore incomplete: some controls were set from it"},
        BadInput{"restore_other_type", Host::dae, "--stereo restore mono.chunk", 2,
                 "mono.chunk: restore incomplete: some controls were set from it"},
        BadInput{"restore_random", Host::dae, "--stereo restore random.chunk", 2,
                 "random.chunk: no control set: none of this type's controls found in it; all 110 keep"},
        BadInput{"restore_size_0", Host::dae, "--stereo restore size0.chunk", 2,
                 "no control set: none of this type's controls found in it; all 110 keep their values "
                 "(size field 0, file 1576 bytes)"},
        BadInput{"restore_size_10", Host::dae, "--stereo restore size10.chunk", 2, "(size field 10, file 1576 bytes)"},
        BadInput{"restore_size_FFFFFFFF", Host::dae, "--stereo restore sizeFFFFFFFF.chunk", 2,
                 "sizeFFFFFFFF.chunk: no control set"},
        BadInput{"restore_size_beyond_file", Host::dae, "--stereo restore large.chunk", 2,
                 "large.chunk: cut short: the file holds 1576 of the 1676 bytes its size field declares"},
        // Normalised values are finite and lie in 0..1; an unknown control is named.
        BadInput{"set_norm_nan", Host::dae, "--stereo set lLfG norm:nan", 1, "set: bad normalised value: norm:nan"},
        BadInput{"set_norm_inf", Host::dae, "--stereo set lLfG norm:inf", 1, "set: bad normalised value: norm:inf"},
        BadInput{"set_norm_2", Host::dae, "--stereo set lLfG norm:2", 1, "set: normalised value outside 0 to 1: norm:2"},
        BadInput{"set_norm_minus_1", Host::dae, "--stereo set lLfG norm:-1", 1,
                 "set: normalised value outside 0 to 1: norm:-1"},
        BadInput{"set_switch_norm_nan", Host::dae, "--stereo set eqOn norm:nan", 1, "set: bad normalised value: norm:nan"},
        BadInput{"set_unknown_control", Host::dae, "--stereo set lLfX norm:0.5", 1, "set: no control 'lLfX'"},
        // Input files: the rates --rate takes, and every frame the file declares.
        BadInput{"dae_file_rate_1", Host::dae, "--mono process rate1.wav out.wav", 2,
                 "rate1.wav: sample rate 1 Hz is outside 1000 to 768000 Hz"},
        BadInput{"dae_file_rate_1e9", Host::dae, "--mono process rate1e9.wav out.wav", 2,
                 "rate1e9.wav: sample rate 1000000000 Hz is outside 1000 to 768000 Hz"},
        BadInput{"dae_file_short", Host::dae, "--mono process short.wav out.wav", 2,
                 "short.wav: the file declares 4410 frames, only 250 found"},
        BadInput{"vst_file_rate_1e9", Host::vst, "{mono} --in rate1e9.wav --out out.wav", 3,
                 "rate1e9.wav: sample rate 1000000000 Hz is outside 1 to 1536000 Hz"},
        BadInput{"vst_file_short", Host::vst, "{mono} --in short.wav --out out.wav", 3,
                 "short.wav: the file declares 4410 frames, only 250 found"},
        // Highlight colours: any code the host's 16-bit colour holds (unknown ones draw white).
        BadInput{"highlight_colour_99999", Host::dae, "--mono highlight lLfG on 99999", 1,
                 "highlight: colour 99999 is not a colour code (a whole number from -32768 to 32767)"},
        BadInput{"highlight_colour_7", Host::dae, "--mono highlight lLfG on 7", 0, "highlight 15 (LF Gain) on, colour 7\n"},
        // Channels: refused before anything is allocated for them.
        BadInput{"vst_channels_100000", Host::vst, "{wide} --quiet --seconds 0.01 --out out.wav", 3,
                 "the plug-in declares 100000 inputs and 100000 outputs; this host renders at most 1024 each way"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
