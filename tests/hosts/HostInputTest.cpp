// What both hosts read, as a new user gives it: sound files cut short or never finished, operands
// left empty or missing, numbers in forms the hosts do not take or that round into range, rates a
// type does not run at, bundles named bare, memory running out. A refusal names what is wrong,
// exits with its status and leaves the folder as it was: no file more, none changed.

#include "HostTestTools.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Host { dae, vst };

struct InputCase {
    const char* name;
    Host host;
    const char* args;     // run in the cases' folder; {mono} {stereo}: the gain bundles
    int status;
    const char* message;  // a part of what the host prints; {oggframes}: the frames of half.ogg
};

void PrintTo(const InputCase& c, std::ostream* os)
{
    *os << c.name;
}

// The cases' files, one folder per test process: CTest runs the cases side by side.
const std::string& folder()
{
    static const std::string path = outputPath("input-" + std::to_string(getpid()));
    return path;
}

void writeBytes(const std::string& name, const std::vector<unsigned char>& bytes)
{
    writeFileBytes(folder() + "/" + name, bytes);
}

// A 16-bit mono WAV file whose header says rate and a data chunk of `declared` frames, followed
// by `present` frames of samples.
void writeWav(const std::string& name, uint32_t rate, uint32_t declared, uint32_t present)
{
    writeBytes(name, pcmWavBytes(rate, 1, declared, present));
}

// An AU file (big-endian header) of 441 16-bit mono frames at a rate.
void writeAu(const std::string& name, uint32_t rate)
{
    std::vector<unsigned char> bytes = {'.', 's', 'n', 'd'};
    for (uint32_t v : {24u, 882u, 3u, rate, 1u}) {
        for (int i = 3; i >= 0; --i) {
            bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
        }
    }
    bytes.resize(bytes.size() + 882, 0);
    writeBytes(name, bytes);
}

// Seconds of a sine with noise (which a lossy coder cannot squeeze into its headers' size), or of
// the sine alone, in a format libsndfile writes; false when it cannot.
bool writeSignal(const std::string& name, int format, double seconds, int channels = 2, bool noise = true)
{
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open((folder() + "/" + name).c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        return false;
    }
    const sf_count_t frames = static_cast<sf_count_t>(seconds * 44100.0);
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    uint32_t seed = 12345u;
    for (size_t i = 0; i < samples.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        samples[i] = 0.25f * static_cast<float>(std::sin(0.0627 * static_cast<double>(i / channels))) +
                     (noise ? 0.1f * (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) : 0.0f);
    }
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && written;
}

// The first half of a file's bytes, as a copy cut short leaves it.
void writeFirstHalf(const std::string& from, const std::string& to)
{
    const std::vector<unsigned char> bytes = readBytes(folder() + "/" + from);
    writeBytes(to, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)});
}

// The frames libsndfile decodes from a file, read to its end.
sf_count_t decodedFrames(const std::string& name)
{
    SF_INFO info{};
    SNDFILE* file = sf_open((folder() + "/" + name).c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return -1;
    }
    std::vector<float> buffer(static_cast<size_t>(4096 * info.channels));
    sf_count_t frames = 0;
    for (sf_count_t n = 0; (n = sf_readf_float(file, buffer.data(), 4096)) > 0;) {
        frames += n;
    }
    sf_close(file);
    return frames;
}

// Every entry of the folder: a file's bytes, a link's target.
std::map<std::string, std::string> snapshot()
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink()) {
            entries[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
        } else {
            const std::vector<unsigned char> bytes = readBytes(entry.path().string());
            entries[name] = {bytes.begin(), bytes.end()};
        }
    }
    return entries;
}

// A copy of a file whose field at an ID's offset plus `after` says `value` instead.
void writePatched(const std::string& from, const std::string& to, const char* id, size_t after, uint64_t value,
                  int fieldBytes, bool bigEndian)
{
    std::vector<unsigned char> bytes = readBytes(folder() + "/" + from);
    const size_t at = findBytes(bytes, id) + after;
    for (int i = 0; i < fieldBytes && at + static_cast<size_t>(fieldBytes) <= bytes.size(); ++i)
        bytes[at + static_cast<size_t>(bigEndian ? fieldBytes - 1 - i : i)] = static_cast<unsigned char>(value >> (8 * i));
    writeBytes(to, bytes);
}

// A copy of the first `bytes` of a file.
void writeCut(const std::string& from, const std::string& to, size_t bytes)
{
    const std::vector<unsigned char> whole = readBytes(folder() + "/" + from);
    writeBytes(to, {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(std::min(bytes, whole.size()))});
}

// Files whose headers were left unfinished or that were cut short, in the formats that declare
// a length; an empty file; an MP3 file cut before its first whole frame; an Ogg file cut so that
// no frame decodes. What went wrong, or "".
std::string makeUnfinishedFiles()
{
    const std::pair<const char*, int> stereo[] = {{"second.rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16},
                                                 {"second.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                                                 {"second-rifx.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG},
                                                 {"second-extensible.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16},
                                                 {"second.au", SF_FORMAT_AU | SF_FORMAT_PCM_16},
                                                 {"second.w64", SF_FORMAT_W64 | SF_FORMAT_PCM_16},
                                                 {"second.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16}};
    for (const auto& [name, format] : stereo) {
        if (!writeSignal(name, format, 1.0)) {
            return std::string("libsndfile wrote no ") + name;
        }
    }
    if (!writeSignal("sine.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1.0, 1, false) ||
        !writeSignal("sine.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1.0, 1)) {
        return "libsndfile wrote no Ogg or MP3 file";
    }
    // Sizes of 0 to 3 bytes, less than the frame of 4.
    writePatched("second.rf64", "zero-ds64.rf64", "ds64", 16, 0, 8, false);
    writePatched("second.wav", "data1.wav", "data", 4, 1, 4, false);
    writePatched("second-rifx.wav", "data2-rifx.wav", "data", 4, 2, 4, true);
    writePatched("second-extensible.wav", "data3-extensible.wav", "data", 4, 3, 4, false);
    writePatched("second.au", "data0.au", ".snd", 8, 0, 4, true);
    writePatched("second.au", "data1.au", ".snd", 8, 1, 4, true);
    writeBytes("empty.au", {});
    // Inside the size field of the data chunk's header (16 bytes of ID, 8 of size).
    const std::vector<unsigned char> w64 = readBytes(folder() + "/second.w64");
    writeCut("second.w64", "cut-header.w64", findBytes(w64, "data") + 20);
    writeCut("second.caf", "byte-short.caf", readBytes(folder() + "/second.caf").size() - 1);
    writeCut("sine.ogg", "cut.ogg", readBytes(folder() + "/sine.ogg").size() - 1);
    writeCut("sine.mp3", "cut.mp3", 300);
    if (decodedFrames("cut.ogg") > 0) {
        return "cut.ogg decodes to " + std::to_string(decodedFrames("cut.ogg")) + " frames";
    }
    return "";
}

// Writes the cases' files; what went wrong, or "".
std::string makeFiles(sf_count_t& oggFrames)
{
    std::filesystem::create_directories(folder());
    const std::pair<const char*, int> cut[] = {{"w64", SF_FORMAT_W64 | SF_FORMAT_PCM_16},
                                              {"aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
                                              {"au", SF_FORMAT_AU | SF_FORMAT_PCM_16},
                                              {"rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16},
                                              {"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS}};
    for (const auto& [extension, format] : cut) {
        const std::string whole = std::string("whole.") + extension;
        if (!writeSignal(whole, format, 1.0)) {
            return "libsndfile wrote no " + whole;
        }
        writeFirstHalf(whole, std::string("half.") + extension);
    }
    oggFrames = decodedFrames("half.ogg");
    if (oggFrames <= 0 || oggFrames >= 44100) {
        return "half.ogg decodes to " + std::to_string(oggFrames) + " frames";
    }
    writeWav("ok.wav", 44100, 441, 441);
    writeWav("rate96k.wav", 96000, 441, 441);
    writeWav("zero.wav", 44100, 0, 2000);
    writeWav("rate0.wav", 0, 441, 441);
    writeWav("rate4e9.wav", 4000000000u, 441, 441);
    writeAu("rate0.au", 0);
    if (const std::string unfinished = makeUnfinishedFiles(); !unfinished.empty()) {
        return unfinished;
    }
    // The bundles under bare names, in this folder.
    std::filesystem::create_symlink(ZK_TEST_GAIN_MONO, folder() + "/gain.so");
#ifdef ZK_DAE_PLUGIN
    std::filesystem::create_symlink(ZK_DAE_PLUGIN, folder() + "/dae-plugin.so");
#endif
    return "";
}

std::string replaced(std::string text, const std::string& name, const std::string& by)
{
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + by.size())) {
        text.replace(at, name.size(), by);
    }
    return text;
}

class HostInput : public ::testing::TestWithParam<InputCase> {
protected:
    static void SetUpTestSuite() { filesMissing = makeFiles(oggFrames); }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder()); }
    void SetUp() override { ASSERT_EQ(filesMissing, ""); }

    static std::string filesMissing;
    static sf_count_t oggFrames;
};

std::string HostInput::filesMissing;
sf_count_t HostInput::oggFrames = 0;

TEST_P(HostInput, SaysWhatItDidWithTheInput)
{
    const InputCase& c = GetParam();
    const char* program = ZK_VST_HOST;
    if (c.host == Host::dae) {
#ifdef ZK_DAE_HOST
        program = ZK_DAE_HOST;
#else
        GTEST_SKIP() << "zk-dae-host is not part of this build";
#endif
    }
    std::string args = replaced(c.args, "{mono}", quoteArg(ZK_TEST_GAIN_MONO));
    args = replaced(args, "{stereo}", quoteArg(ZK_TEST_GAIN_STEREO));
    const std::string message = replaced(c.message, "{oggframes}", std::to_string(oggFrames));

    const std::map<std::string, std::string> before = snapshot();
    const CommandResult r = runCommand("cd " + quoteArg(folder()) + " && " + quoteArg(program) + " " + args);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(message), std::string::npos) << message << "\nnot in\n" << r.output;
    if (c.status != 0) {
        for (const char* done : {"rendered", "output:", "saved", "restored"}) {
            EXPECT_EQ(r.output.find(done), std::string::npos) << done << " in\n" << r.output;
        }
        EXPECT_TRUE(snapshot() == before) << "the folder changed:\n" << r.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostInput,
    ::testing::Values(
        // Files cut short: every format that declares its length is refused, naming both counts.
        InputCase{"vst_w64_cut_short", Host::vst, "{mono} --in half.w64 --out out.wav", 3,
                  "zk-vst-host: half.w64: the file declares 44100 frames, only "},
        InputCase{"dae_w64_cut_short", Host::dae, "--mono process half.w64 out.wav", 2,
                  "zk-dae-host: half.w64: the file declares 44100 frames, only "},
        InputCase{"vst_aiff_cut_short", Host::vst, "{mono} --in half.aiff --out out.wav", 3,
                  "half.aiff: the file declares 44100 frames, only "},
        InputCase{"dae_aiff_cut_short", Host::dae, "--mono process half.aiff out.wav", 2,
                  "half.aiff: the file declares 44100 frames, only "},
        InputCase{"vst_au_cut_short", Host::vst, "{mono} --in half.au --out out.wav", 3,
                  "half.au: the file declares 44100 frames, only "},
        InputCase{"dae_au_cut_short", Host::dae, "--mono process half.au out.wav", 2,
                  "half.au: the file declares 44100 frames, only "},
        InputCase{"vst_rf64_cut_short", Host::vst, "{mono} --in half.rf64 --out out.wav", 3,
                  "half.rf64: the file declares 44100 frames, only "},
        InputCase{"dae_rf64_cut_short", Host::dae, "--mono process half.rf64 out.wav", 2,
                  "half.rf64: the file declares 44100 frames, only "},
        // ... CAF too, and a W64 file cut inside the header of its samples.
        InputCase{"vst_caf_a_byte_short", Host::vst, "{mono} --in byte-short.caf --out out.wav", 3,
                  "zk-vst-host: byte-short.caf: the file declares 44100 frames, only 44099 found\n"},
        InputCase{"dae_caf_a_byte_short", Host::dae, "--mono process byte-short.caf out.wav", 2,
                  "zk-dae-host: byte-short.caf: the file declares 44100 frames, only 44099 found\n"},
        InputCase{"vst_w64_cut_in_data_header", Host::vst, "{mono} --in cut-header.w64 --out out.wav", 3,
                  "zk-vst-host: cut-header.w64: the file declares 176504 bytes, only 100 found\n"},
        InputCase{"dae_w64_cut_in_data_header", Host::dae, "--mono process cut-header.w64 out.wav", 2,
                  "zk-dae-host: cut-header.w64: the file declares 176504 bytes, only 100 found\n"},
        // A header that declares less than one frame while samples follow it was left unfinished.
        InputCase{"vst_rf64_ds64_declares_none", Host::vst, "{mono} --in zero-ds64.rf64 --out out.wav", 3,
                  "zero-ds64.rf64: the data chunk declares no samples, yet 176400 bytes follow it (a header left "
                  "unfinished?); not read as an empty file\n"},
        InputCase{"dae_rf64_ds64_declares_none", Host::dae, "--mono process zero-ds64.rf64 out.wav", 2,
                  "zero-ds64.rf64: the data chunk declares no samples, yet 176400 bytes follow it"},
        InputCase{"vst_wav_data_1_byte", Host::vst, "{mono} --in data1.wav --out out.wav", 3,
                  "data1.wav: the data chunk declares 1 byte, less than one frame (4 bytes), yet 176398 bytes follow "
                  "it"},
        InputCase{"dae_wav_data_1_byte", Host::dae, "--mono process data1.wav out.wav", 2,
                  "data1.wav: the data chunk declares 1 byte, less than one frame (4 bytes), yet 176398 bytes follow "
                  "it"},
        InputCase{"vst_rifx_data_2_bytes", Host::vst, "{mono} --in data2-rifx.wav --out out.wav", 3,
                  "data2-rifx.wav: the data chunk declares 2 bytes, less than one frame (4 bytes), yet 176398 bytes"},
        InputCase{"dae_rifx_data_2_bytes", Host::dae, "--mono process data2-rifx.wav out.wav", 2,
                  "data2-rifx.wav: the data chunk declares 2 bytes, less than one frame (4 bytes), yet 176398 bytes"},
        InputCase{"vst_extensible_data_3_bytes", Host::vst, "{mono} --in data3-extensible.wav --out out.wav", 3,
                  "data3-extensible.wav: the data chunk declares 3 bytes, less than one frame (4 bytes), yet 176396 "
                  "bytes"},
        InputCase{"dae_extensible_data_3_bytes", Host::dae, "--mono process data3-extensible.wav out.wav", 2,
                  "data3-extensible.wav: the data chunk declares 3 bytes, less than one frame (4 bytes), yet 176396 "
                  "bytes"},
        InputCase{"vst_au_data_0", Host::vst, "{mono} --in data0.au --out out.wav", 3,
                  "data0.au: the header declares no samples, yet 176400 bytes follow it"},
        InputCase{"dae_au_data_0", Host::dae, "--mono process data0.au out.wav", 2,
                  "data0.au: the header declares no samples, yet 176400 bytes follow it"},
        InputCase{"vst_au_data_1", Host::vst, "{mono} --in data1.au --out out.wav", 3,
                  "data1.au: the header declares 1 byte, less than one frame (4 bytes), yet 176399 bytes follow it"},
        InputCase{"dae_au_data_1", Host::dae, "--mono process data1.au out.wav", 2,
                  "data1.au: the header declares 1 byte, less than one frame (4 bytes), yet 176399 bytes follow it"},
        // An empty file is no sound of any format.
        InputCase{"vst_empty_au", Host::vst, "{mono} --in empty.au --out out.wav", 3,
                  "zk-vst-host: empty.au: the file is empty (0 bytes)\n"},
        InputCase{"dae_empty_au", Host::dae, "--mono process empty.au out.wav", 2,
                  "zk-dae-host: empty.au: the file is empty (0 bytes)\n"},
        // An Ogg file in which not one frame decodes.
        InputCase{"vst_ogg_no_frame", Host::vst, "{mono} --in cut.ogg --out out.wav", 3,
                  "cut.ogg: declares no length, and not one frame decodes from its "},
        InputCase{"dae_ogg_no_frame", Host::dae, "--mono process cut.ogg out.wav", 2,
                  "cut.ogg: declares no length, and not one frame decodes from its "},
        // A stream that declares no length is read to its end.
        InputCase{"vst_ogg_cut_short", Host::vst, "{stereo} --quiet --in half.ogg --out out.wav", 0,
                  "render: {oggframes} frames at 44100 Hz, 2 -> 2 channels"},
        InputCase{"dae_ogg_cut_short", Host::dae, "--stereo process half.ogg out.wav", 0,
                  "rendered {oggframes} frames to out.wav\n"},
        // Samples after a data chunk that declares none are not taken for an empty file.
        InputCase{"vst_samples_after_empty_data", Host::vst, "{mono} --in zero.wav --out out.wav", 3,
                  "zero.wav: the data chunk declares no samples, yet 4000 bytes follow it"},
        InputCase{"dae_samples_after_empty_data", Host::dae, "--mono process zero.wav out.wav", 2,
                  "zero.wav: the data chunk declares no samples, yet 4000 bytes follow it"},
        // Empty operands, and options without their values, change no job.
        InputCase{"vst_in_empty", Host::vst, "{mono} --in '' --out out.wav", 1,
                  "--in needs a file, not an empty argument"},
        InputCase{"vst_out_empty", Host::vst, "{mono} --out ''", 1, "--out needs a file, not an empty argument"},
        InputCase{"vst_editor_png_empty", Host::vst, "{mono} --editor-png ''", 1,
                  "--editor-png needs a file, not an empty argument"},
        InputCase{"vst_plugin_empty", Host::vst, "'' {mono}", 1, "the plug-in needs a file, not an empty argument"},
        InputCase{"vst_in_missing", Host::vst, "{mono} --in", 1, "zk-vst-host: --in needs a file\n"},
        InputCase{"vst_in_then_option", Host::vst, "{mono} --in --out out.wav", 1, "--in needs a file, not --out"},
        InputCase{"vst_signal_then_option", Host::vst, "{mono} --signal --out", 1,
                  "--signal needs a signal (sine, sweep, noise, impulse, silence), not --out"},
        InputCase{"dae_plugin_empty", Host::dae, "--plugin '' list", 1, "--plugin needs a file, not an empty argument"},
        InputCase{"dae_plugin_then_option", Host::dae, "--plugin --type sRTA list", 1,
                  "--plugin needs a file, not --type"},
        InputCase{"dae_signal_then_option", Host::dae, "--signal --seconds 1 --mono render out.wav", 1,
                  "--signal needs a signal, not --seconds"},
        InputCase{"dae_render_empty", Host::dae, "--mono render ''", 1,
                  "render: needs an output file, not an empty argument"},
        InputCase{"dae_process_empty_input", Host::dae, "--mono process '' out.wav", 1,
                  "process: needs an input file, not an empty argument"},
        InputCase{"dae_process_empty_output", Host::dae, "--mono process ok.wav ''", 1,
                  "process: needs an output file, not an empty argument"},
        InputCase{"dae_save_empty", Host::dae, "--mono save ''", 1, "save: needs a file, not an empty argument"},
        InputCase{"dae_restore_empty", Host::dae, "--mono restore ''", 1, "restore: needs a file, not an empty argument"},
        InputCase{"dae_compare_empty", Host::dae, "--mono compare ''", 1, "compare: needs a file, not an empty argument"},
        InputCase{"dae_editor_png_empty", Host::dae, "--mono editor-png ''", 1,
                  "editor-png: needs a file, not an empty argument"},
        // ... before anything runs.
        InputCase{"dae_empty_after_a_render", Host::dae, "--mono --seconds 0.1 render first.wav save ''", 1,
                  "save: needs a file, not an empty argument"},
        // The whole script is checked before any command runs: commands, operands, option
        // placement, numbers, control names and values, and the rates of the files to process.
        InputCase{"dae_unknown_command_after_a_save", Host::dae, "--mono save s.chunk frobnicate", 1,
                  "zk-dae-host: unknown command: frobnicate\n"},
        InputCase{"dae_bad_value_after_a_render", Host::dae, "--stereo --seconds 0.1 render r.wav set lMfG norm:2", 1,
                  "zk-dae-host: set: normalised value outside 0 to 1: norm:2\n"},
        InputCase{"dae_unknown_control_after_a_render", Host::dae, "--mono --seconds 0.1 render r.wav get lXXX", 1,
                  "zk-dae-host: get: no control 'lXXX' ('list' shows them)\n"},
        InputCase{"dae_option_for_an_operand", Host::dae, "--mono render --seconds 5 o.wav", 1,
                  "zk-dae-host: render: needs an output file, not --seconds\n"},
        InputCase{"dae_option_after_the_commands", Host::dae, "--mono --seconds 0.1 render r.wav --rate 48000", 1,
                  "zk-dae-host: --rate: options come before the commands\n"},
        InputCase{"dae_missing_operand_after_a_save", Host::dae, "--mono save s.chunk hit 1", 1,
                  "zk-dae-host: hit: needs X and Y, whole numbers from -32768 to 32767\n"},
        InputCase{"dae_wait_out_of_range_after_a_render", Host::dae, "--mono --seconds 0.1 render r.wav wait -1", 1,
                  "zk-dae-host: wait: needs seconds, from 0 to 86400, not -1\n"},
        InputCase{"dae_colour_out_of_range_after_a_save", Host::dae, "--mono save s.chunk highlight lLfG on 99999", 1,
                  "highlight: colour 99999 is not a colour code"},
        InputCase{"dae_unknown_signal_before_a_save", Host::dae, "--mono --signal bogus save s.chunk", 1,
                  "zk-dae-host: unknown signal: bogus\n"},
        InputCase{"dae_second_input_at_another_rate", Host::dae,
                  "--mono save s.chunk process ok.wav o.wav process rate96k.wav p.wav", 2,
                  "zk-dae-host: rate96k.wav: rate 96000 differs from the host rate 44100\n"},
        InputCase{"dae_file_named_like_an_option", Host::dae, "--mono --seconds 0.01 render ./--seconds", 0,
                  "rendered 441 frames to ./--seconds\n"},
        // Ranges named as the other options name them; a value left out is no number.
        InputCase{"dae_rate_999", Host::dae, "--rate 999 list", 1,
                  "zk-dae-host: bad value for --rate: 999 (a whole number from 1000 to 768000)\n"},
        InputCase{"dae_quantum_65537", Host::dae, "--quantum 65537 list", 1,
                  "zk-dae-host: bad value for --quantum: 65537 (a whole number from 1 to 65536)\n"},
        InputCase{"vst_set_without_a_value", Host::vst, "{mono} --set 1=", 1,
                  "zk-vst-host: --set wants INDEX=VALUE, not 1=\n"},
        // Blocks a host gives: at most 8192 frames.
        InputCase{"vst_block_8193", Host::vst, "{mono} --block 8193 --out out.wav", 1,
                  "bad value for --block: 8193 (a whole number from 1 to 8192)"},
        // A DSP type runs only at the rates of its genus.
        InputCase{"dae_mTDM_at_192k", Host::dae, "--type mTDM --rate 192000 --seconds 0.1 render out.wav", 2,
                  "'mTDM' runs only at 88200 and 96000 Hz (DSP genus \"Tovrin 1.0 96k\"), not at 192000 Hz"},
        InputCase{"dae_sTDM_at_48k", Host::dae, "--type sTDM --rate 48000 --seconds 0.1 render out.wav", 2,
                  "'sTDM' runs only at 88200 and 96000 Hz (DSP genus \"Tovrin 2.0 96k\"), not at 48000 Hz"},
        InputCase{"dae_nTDM_at_96k", Host::dae, "--type nTDM --rate 96000 --seconds 0.1 render out.wav", 2,
                  "'nTDM' runs only at 44100 and 48000 Hz (DSP genus \"Tovrin 1.0 48k\"), not at 96000 Hz"},
        InputCase{"dae_tTDM_at_a_file_rate", Host::dae, "--type tTDM process rate96k.wav out.wav", 2,
                  "'tTDM' runs only at 44100 and 48000 Hz (DSP genus \"Tovrin 2.0 48k\"), not at 96000 Hz"},
        // A bundle named bare is the file in this folder.
        InputCase{"vst_bare_bundle_name", Host::vst, "gain.so --quiet --list", 0, "effect name: \"zk test gain mono\""},
        InputCase{"dae_bare_bundle_name", Host::dae, "--plugin dae-plugin.so --mono delay", 0, "delay\t"},
        // Numbers are decimal in both hosts.
        InputCase{"vst_freq_hexadecimal", Host::vst, "{mono} --freq 0x10 --out out.wav", 1, "bad value for --freq: 0x10"},
        InputCase{"vst_set_hexadecimal", Host::vst, "{mono} --set 0=0x1p-1", 1, "--set 0=0x1p-1: 0x1p-1 is not a number"},
        InputCase{"dae_frequency_hexadecimal", Host::dae, "--mono --frequency 0x10 render out.wav", 1,
                  "bad value for --frequency: 0x10"},
        InputCase{"dae_norm_hexadecimal", Host::dae, "--mono set lLfG norm:0x0.8", 1,
                  "set: bad normalised value: norm:0x0.8"},
        // A value that rounds into range is taken.
        InputCase{"vst_level_1e_minus_400", Host::vst, "{mono} --quiet --level 1e-400 --seconds 0.01 --out out.wav", 0,
                  "peak in: -0.00 dBFS"},
        InputCase{"vst_set_1e_minus_400", Host::vst, "{mono} --quiet --set 0=1e-400", 0,
                  "    0  \"Gain\"                   0.000000"},
        InputCase{"dae_level_minus_1e_minus_400", Host::dae, "--mono --level -1e-400 --seconds 0.01 render out.wav", 0,
                  "rendered 441 frames to out.wav"},
        InputCase{"dae_wait_1e_minus_400", Host::dae, "--mono wait 1e-400 delay", 0, "delay\t"},
        // A header rate libsndfile refuses, in the hosts' own words.
        InputCase{"vst_header_rate_0", Host::vst, "{mono} --in rate0.wav --out out.wav", 3,
                  "rate0.wav: sample rate 0 Hz is outside 1 to 1536000 Hz, the rates this host takes"},
        InputCase{"dae_header_rate_0", Host::dae, "--mono process rate0.wav out.wav", 2,
                  "rate0.wav: sample rate 0 Hz is outside 1000 to 768000 Hz, the rates this host takes"},
        InputCase{"vst_header_rate_4e9", Host::vst, "{mono} --in rate4e9.wav --out out.wav", 3,
                  "rate4e9.wav: sample rate 4000000000 Hz is outside 1 to 1536000 Hz"},
        InputCase{"dae_header_rate_4e9", Host::dae, "--mono process rate4e9.wav out.wav", 2,
                  "rate4e9.wav: sample rate 4000000000 Hz is outside 1000 to 768000 Hz"},
        InputCase{"vst_au_header_rate_0", Host::vst, "{mono} --in rate0.au --out out.wav", 3,
                  "rate0.au: sample rate 0 Hz is outside 1 to 1536000 Hz"},
        // A file that does not open says why, in the same words in both hosts.
        InputCase{"vst_input_missing", Host::vst, "{mono} --in nothere.wav --out out.wav", 3,
                  "zk-vst-host: nothere.wav: cannot open: No such file or directory\n"},
        InputCase{"dae_input_missing", Host::dae, "--mono process nothere.wav out.wav", 2,
                  "zk-dae-host: nothere.wav: cannot open: No such file or directory\n"},
        InputCase{"vst_mp3_cut_before_a_frame", Host::vst, "{mono} --in cut.mp3 --out out.wav", 3,
                  "zk-vst-host: cut.mp3: cannot open: libsndfile finds no sound it can decode in its 300 bytes (a "
                  "file cut short?)\n"},
        InputCase{"dae_mp3_cut_before_a_frame", Host::dae, "--mono process cut.mp3 out.wav", 2,
                  "zk-dae-host: cut.mp3: cannot open: libsndfile finds no sound it can decode in its 300 bytes (a "
                  "file cut short?)\n"},
        InputCase{"dae_restore_missing", Host::dae, "--mono restore missing.chunk", 2,
                  "missing.chunk: cannot open: No such file or directory"},
        InputCase{"dae_compare_missing", Host::dae, "--mono compare missing.chunk", 2,
                  "missing.chunk: cannot open: No such file or directory"}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// Buffers a host cannot have end the render with a message and the host's status for a failed
// render, never an abort, and leave no file.
TEST(HostInputMemory, RunningOutIsAFailedRender)
{
#ifdef ZK_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit here";
#else
    std::filesystem::create_directories(folder());
    // 1024 channels in blocks of 8192 frames: 64 MiB for the input block alone.
    ASSERT_TRUE(writeSignal("wide.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.001, 1024));
    ASSERT_TRUE(writeSignal("narrow.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.001, 2));
    const auto render = [](const std::string& in, const std::string& out) {
        return runCommand("cd " + quoteArg(folder()) + " && ulimit -v 40000 && " + quoteArg(ZK_VST_HOST) + " " +
                          quoteArg(ZK_TEST_GAIN_STEREO) + " --quiet --block 8192 --in " + in + " --out " + out);
    };
    const CommandResult narrow = render("narrow.wav", "narrow-out.wav");
    if (narrow.status != 0) {
        std::filesystem::remove_all(folder());
        GTEST_SKIP() << "the host needs more than 40 MB of address space here:\n" << narrow.output;
    }
    const std::map<std::string, std::string> before = snapshot();
    const CommandResult wide = render("wide.wav", "wide-out.wav");
    EXPECT_EQ(wide.status, 3) << wide.output;
    EXPECT_NE(wide.output.find("zk-vst-host: out of memory\n"), std::string::npos) << wide.output;
    EXPECT_TRUE(snapshot() == before) << wide.output;
    std::filesystem::remove_all(folder());
#endif
}

}  // namespace
