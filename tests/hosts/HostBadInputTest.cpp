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
#include <set>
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

void writeBytes(const std::string& name, const std::vector<unsigned char>& bytes)
{
    writeFileBytes(folder() + "/" + name, bytes);
}

// A chunk whose size field (its first four bytes) says something else.
void writeWithSizeField(const std::string& name, std::vector<unsigned char> chunk, uint32_t size)
{
    std::memcpy(chunk.data(), &size, sizeof size);
    writeBytes(name, chunk);
}

// A 16-bit WAV file whose data chunk declares `declared` frames and holds `present`.
void writeWav(const std::string& name, uint32_t rate, uint32_t declared, uint32_t present, uint32_t channels = 1)
{
    writeBytes(name, pcmWavBytes(rate, channels, declared, present));
}

// Writes the cases' files; what went wrong, or "".
std::string makeFiles()
{
    std::filesystem::create_directories(folder());
    writeWav("short.wav", 44100, 4410, 250);
    writeWav("rate1.wav", 1, 441, 441);
    writeWav("rate1e9.wav", 1000000000, 441, 441);
    writeWav("channels64.wav", 44100, 441, 441, 64);
    std::filesystem::create_directories(folder() + "/folder");
#ifdef ZK_DAE_HOST
    // A whole stereo chunk and a mono one, saved by the host itself; a stereo chunk saved under
    // the name of a command, and one of a state other than the default.
    const std::string host = quoteArg(ZK_DAE_HOST);
    const CommandResult saved =
        runCommand("cd " + quoteArg(folder()) + " && " + host + " --stereo save stereo.chunk && " + host +
                   " --mono save mono.chunk && " + host + " --stereo save process && " + host +
                   " --stereo set lLfG norm:0.75 save changed.chunk");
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
    writeBytes("empty.chunk", {});
    writeBytes("header.chunk", {chunk.begin(), chunk.begin() + 56});
    // The chunk ID in the header is the host's to write, as restore ignores it.
    std::vector<unsigned char> changed = readBytes(folder() + "/changed.chunk");
    std::memcpy(changed.data() + 20, "xxxx", 4);
    writeBytes("other-id.chunk", changed);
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

    // The files in the cases' folder.
    static std::set<std::string> listFolder()
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            names.insert(entry.path().filename().string());
        }
        return names;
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
    const std::set<std::string> before = listFolder();
    const CommandResult r = run(c);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    if (c.status != 0) {
        // The hosts' words for a step done.
        for (const char* done : {"restored", "rendered", "output:"}) {
            EXPECT_EQ(r.output.find(done), std::string::npos) << done << " in\n" << r.output;
        }
        // Nor a file that looks done.
        EXPECT_EQ(listFolder(), before) << r.output;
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
                 "the plug-in declares 100000 inputs and 100000 outputs; this host renders at most 1024 each way"},
        // A directory is no file to read.
        BadInput{"restore_directory", Host::dae, "--stereo restore folder", 2, "folder: is a directory"},
        BadInput{"compare_directory", Host::dae, "--stereo compare folder", 2, "folder: is a directory"},
        // Numbers are finite and fit what they go into; the message names the option.
        BadInput{"dae_frequency_inf", Host::dae, "--stereo --signal sine --frequency inf render out.wav", 1,
                 "bad value for --frequency: inf"},
        BadInput{"dae_level_nan", Host::dae, "--stereo --level nan render out.wav", 1, "bad value for --level: nan"},
        BadInput{"dae_seconds_1e400", Host::dae, "--stereo --seconds 1e400 render out.wav", 1,
                 "bad value for --seconds: 1e400"},
        BadInput{"dae_wait_1e20", Host::dae, "--stereo wait 1e20", 1, "wait: needs seconds, from 0 to 86400, not 1e20"},
        BadInput{"dae_wait_inf", Host::dae, "--stereo wait inf", 1, "wait: needs seconds, from 0 to 86400, not inf"},
        BadInput{"vst_freq_inf", Host::vst, "{mono} --freq inf --out out.wav", 1, "bad value for --freq: inf"},
        BadInput{"vst_seconds_nan", Host::vst, "{mono} --seconds nan --out out.wav", 1, "bad value for --seconds: nan"},
        BadInput{"vst_level_771", Host::vst, "{mono} --level 771 --out out.wav", 1,
                 "bad value for --level: 771 (a number of dBFS, at most 770)"},
        BadInput{"vst_set_nan", Host::vst, "{mono} --set 0=nan", 1, "--set 0=nan: nan is not a number"},
        BadInput{"vst_set_1e39", Host::vst, "{mono} --set 0=1e39", 1,
                 "--set 0=1e39: 1e39 is outside the range of a parameter value (a finite float)"},
        // File operands are files, whatever their names.
        BadInput{"file_named_process", Host::dae, "--stereo --seconds 0.1 restore process render out.wav", 0,
                 "restored process\nrendered 4410 frames to out.wav\n"},
        // Compare refuses what restore finds no control in, in restore's words, and says how
        // many controls it compared in a real chunk (those missing from it count as equal).
        BadInput{"compare_empty", Host::dae, "--stereo compare empty.chunk", 2,
                 "empty.chunk: not a controls chunk: 0 bytes, less than a chunk header (56)"},
        BadInput{"compare_header_only", Host::dae, "--stereo compare header.chunk", 2,
                 "header.chunk: nothing compared: none of this type's controls found in it "
                 "(size field 1576, file 56 bytes)"},
        BadInput{"compare_random", Host::dae, "--stereo compare random.chunk", 2,
                 "random.chunk: nothing compared: none of this type's controls found in it"},
        BadInput{"compare_mono_in_stereo", Host::dae, "--stereo compare mono.chunk", 0,
                 "equal (42 of 109 controls compared; the other 67 are missing from the chunk and count as equal)\n"},
        BadInput{"compare_stereo_in_mono", Host::dae, "--mono compare stereo.chunk", 0,
                 "equal (42 of 43 controls compared; the other one is missing from the chunk and counts as equal)\n"},
        BadInput{"compare_other_id", Host::dae, "--stereo compare other-id.chunk", 0, "not equal (109 controls compared)\n"},
        // A file of more channels than the process says what it drops.
        BadInput{"dae_process_64_channels", Host::dae, "--mono process channels64.wav out.wav", 0,
                 "process: channels64.wav has 64 channels: the mono process takes channel 1 and drops channels 2 "
                 "to 64\nrendered 441 frames to out.wav\n"},
        // More than a WAV file holds is refused before the render starts.
        BadInput{"vst_output_beyond_wav", Host::vst,
                 "{mono} --quiet --seconds 3600 --rate 1536000 --channels 64 --out out.wav", 3,
                 "out.wav: 5529600000 frames of 1 channel take more than the 4294901760 bytes of samples a WAV "
                 "file holds"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
