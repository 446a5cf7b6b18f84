// zk-dae-host: loads a DAE bundle and drives one of its effect types as a DAE host would.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <iostream>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "CDaeEditorWindow.h"
#include "CDaeHostSession.h"
#include "FileNames.h"
#include "HostAudio.h"
#include "HostScript.h"
#include "OutputFile.h"
#include "PictureFile.h"
#include "NumberText.h"
#include "OptionValue.h"
#include "SFicPlugInChunk.h"
#include "SoundFileCheck.h"
#include "SoundFileStream.h"
#include "StandardOutput.h"

namespace {

// Printed to standard output with status 0 for --help, and to standard error with status 1 when no
// command follows the options. It restates the ranges checked in ParseOptions and ParseScript, so
// a changed limit must be changed in both places.
const char* const kUsage =
    "usage: zk-dae-host [options] command...\n"
    "options (before the commands):\n"
    "  --plugin PATH         the DAE bundle (default: the one built beside this host)\n"
    "  --type ID             the effect type: mRTA, sRTA (host computer), mTDM, sTDM (DSP,\n"
    "                        88.2 and 96 kHz), nTDM, tTDM (DSP, 44.1 and 48 kHz); default sRTA\n"
    "  --mono | --stereo     short for --type mRTA and --type sRTA\n"
    "  --rate HZ             host sample rate, 1000 to 768000; default 44100, or the rate of\n"
    "                        the first file given to 'process' (which must lie in that range);\n"
    "                        a DSP type runs only at its two rates, any other is refused\n"
    "  --quantum N           the host reports a variable block size of at most N frames\n"
    "                        (default: fixed 32)\n"
    "  --rooms A,B,...       text rooms shown by 'list' (default 4,8,31)\n"
    "  --signal KIND         input of 'render': sine, sweep, noise, impulse, silence (sweep)\n"
    "  --frequency HZ        sine frequency, above 0 and at most 768000 (1000)\n"
    "  --level DB            peak level in dBFS, at most 0 (-12)\n"
    "  --seconds S           length of the generated input, above 0 and at most 600 (2)\n"
    "commands, run in order:\n"
    "  group                 the process group and its types, with every definition and genus\n"
    "  list                  every control: index, ID, name, kind, automatable, steps,\n"
    "                        host value, default, value texts\n"
    "  get C                 one control (C: index or four-character ID)\n"
    "  set C V               a host change; V: on, off, norm:X (X from 0 to 1), item:N or a\n"
    "                        host value\n"
    "  touch C | release C   the plug-in's touch or release, answered at the token idle\n"
    "  render OUT.wav        the generated signal through the process\n"
    "  process IN OUT.wav    a sound file through the process (a file of more channels than\n"
    "                        the process: the first ones, the others dropped, as it says)\n"
    "  meters                meter readings in the host format, and the clip state\n"
    "  delay                 the reported delay\n"
    "  dsp                   the DSP memory of a TDM instance: block:word, hexadecimal, fraction\n"
    "  save FILE             the controls chunk 'elck' to a file\n"
    "  restore FILE          a saved chunk back into the controls; a chunk that is not\n"
    "                        restored whole (some or no controls, or cut short) fails\n"
    "  compare FILE          whether a saved chunk equals the current state, and how many\n"
    "                        controls it holds (the ones compared; those missing from it\n"
    "                        count as equal); a file in which restore would find none of\n"
    "                        this type's controls fails\n"
    "the plug-in's view (the editor):\n"
    "  show                  opens it in a window of this host on the X display; while it\n"
    "                        shows, 'render' runs the audio in real time on a thread of its own\n"
    "                        and the window stays live (pointer, keys, meters, control changes)\n"
    "  wait S                keeps the window live for S seconds, at most 86400 (until it\n"
    "                        is closed)\n"
    "  hide                  closes it\n"
    "  editor-png FILE       its picture in the current state (opened without a window when\n"
    "                        it is not shown; it then stays open until 'hide' or the end)\n"
    "  highlight C on K      the host's highlight of a control in colour K (0 red, 1 blue,\n"
    "  highlight C off       2 green, 3 yellow, any other code from -32768 to 32767 white), or\n"
    "                        taken away\n"
    "  hit X Y               which control lies under a point of the view\n"
    "the whole command line is checked before any command runs: commands, operands,\n"
    "numbers, and the controls and values once the type is instantiated; an operand is\n"
    "never empty nor begins with '--' (give such a file as ./--name); file operands are\n"
    "files whatever their names ('-' too); each command sees the files as the commands\n"
    "before it left them; two commands that write one file, with none between them reading\n"
    "it, are refused; an output file takes its name only when it is complete (a FIFO gets\n"
    "the whole file then), and a command that fails leaves every file as it was; numbers are\n"
    "decimal; an option's value is never empty nor the next option\n"
    "exit status: 0 done, 1 bad command line, 2 bundle, type, render, file or view failed (a\n"
    "chunk not restored whole included) or memory ran out; the commands after the one that\n"
    "failed are not run\n";

// The host rates --rate takes; a sound file's rate must lie within them too.
constexpr int32_t kLowestRate = 1000;
// Also the upper bound of --frequency. A file given to 'process' must lie between kLowestRate and
// this too: OpenInput checks both the header rate and the opened rate against the pair.
constexpr int32_t kHighestRate = 768000;
// Upper bound of --seconds. The message in ParseOptions writes "600" as text, not from this
// constant, so the two must change together.
constexpr double kLongestSignal = 600.0;
// The host's buffers of two channels of such a block take 1 MB.
constexpr int32_t kLargestQuantum = 65536;

// Filled by ParseOptions, where a repeated option simply overwrites its field. A rate of 0 means
// --rate was not given: Run then takes the rate of the first file that 'process' opens before
// anything runs, or 44100. A quantum of 0 is passed unchanged to the session when --quantum is
// absent.
struct Options {
    std::string plugIn = ZK_DAE_PLUGIN;
    // --type, --mono and --stereo all write this field, so the last of them on the command line
    // wins.
    OSType type = FourCharID("sRTA");
    int32_t rate = 0;
    int32_t quantum = 0;
    // --rooms replaces this whole list rather than adding to it.
    std::vector<int32_t> rooms{4, 8, 31};
    std::string signal = "sweep";
    double frequency = 1000.0;
    double level = -12.0;
    double seconds = 2.0;
    // Set only by --help, which also ends option parsing at once.
    bool help = false;
};

// Writes the prefixed message to standard error and hands back the code, which Run returns as the
// exit status: 1 for a bad command line, 2 (the default) for anything that fails while the
// commands are being prepared or run.
int Fail(const std::string& message, int code = 2)
{
    std::cerr << "zk-dae-host: " << message << '\n';
    return code;
}

// A finite number that a double holds: no inf, nan, or value beyond a double's range.
bool ParseNumber(const std::string& text, double* value)
{
    // The pointer must be non-null; ParseDecimal writes straight through it.
    return ParseDecimal(text, *value);
}

// Goes through long long bounded to the int32_t range, so the cast below never truncates. On
// failure *value is left as it was.
bool ParseInt(const std::string& text, int32_t* value)
{
    // Wider than int32_t so that ParseWhole can check the bounds before the value is narrowed.
    long long v = 0;
    if (!ParseWhole(text, INT32_MIN, INT32_MAX, v))
        return false;
    *value = static_cast<int32_t>(v);
    return true;
}

// Chunks are a few kilobytes; anything far larger is not one.
constexpr std::streamsize kMaxChunkFile = 1 << 20;

// Reads no more than a chunk file may hold, whatever the file is.
bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& error)
{
    if (!CheckNotDirectory(path, error))
        return false;
    // The deleter closes the file on every return path below, the error returns included.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!in) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    // One byte more than the limit is asked for. A file of exactly 1 << 20 bytes then reads whole
    // and passes, while a file of 1,048,577 bytes or more fills the buffer and fails the size
    // check below.
    bytes.resize(static_cast<std::size_t>(kMaxChunkFile) + 1);
    // Shrinks the buffer to what fread actually returned, so a short file leaves a short vector.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in.get()));
    // ferror separates a read error from the end of the file, which also stops fread short.
    if (std::ferror(in.get()) != 0) {
        error = path + ": cannot read: " + std::strerror(errno);
        return false;
    }
    // Only a read that filled the whole buffer can reach this size.
    if (static_cast<std::streamsize>(bytes.size()) > kMaxChunkFile) {
        error = path + ": too large for a controls chunk";
        return false;
    }
    return true;
}

// Restore and compare refuse a file shorter than a chunk header in these words; empty for a
// longer one.
std::string NotAChunk(const std::vector<unsigned char>& chunk, const std::string& file)
{
    // Empty means the file is long enough; restore and compare both test for emptiness before
    // doing anything else.
    if (chunk.size() >= static_cast<std::size_t>(kChunkHeaderSize))
        return {};
    return file + ": not a controls chunk: " + std::to_string(chunk.size()) +
           " bytes, less than a chunk header (" + std::to_string(kChunkHeaderSize) + ")";
}

// The chunk's size field beside the file's size, for the messages about a chunk.
std::string Sizes(const std::vector<unsigned char>& chunk)
{
    // The size field is copied in host byte order from kChunkSizeOffset. The callers must only
    // pass a chunk that NotAChunk has accepted.
    int32_t declared = 0;
    std::memcpy(&declared, chunk.data() + kChunkSizeOffset, sizeof declared);
    return " (size field " + std::to_string(declared) + ", file " + std::to_string(chunk.size()) +
           " bytes)";
}

// What a restore that did not take the whole chunk did, from the library's answer; empty for a
// whole restore. Only a whole restore is reported as "restored".
std::string RestoreProblem(int32_t answer, const std::vector<unsigned char>& chunk,
                           const std::string& file, int32_t controls)
{
    // Only kDAENoError counts as a whole restore; every other answer produces a message.
    if (answer == kDAENoError)
        return {};
    // A file shorter than a header is named as such before the size field is read. A short buffer
    // therefore never reaches the memcpy below.
    if (!NotAChunk(chunk, file).empty())
        return NotAChunk(chunk, file);
    // Only the cut-short message uses the declared size as a number of its own; the other messages
    // append it through Sizes.
    int32_t declared = 0;
    std::memcpy(&declared, chunk.data() + kChunkSizeOffset, sizeof declared);
    const std::string sizes = Sizes(chunk);
    switch (answer) {
    // The controls the chunk names are set from it; the controls it does not name keep their
    // values.
    case kDAEChunkPartlyRestored:
        return file + ": restore incomplete: some controls were set from it; the others are "
                      "missing from it and keep their values" + sizes;
    case kDAEChunkNotRestored:
        // The count comes from the instance's number of controls, as passed in by the caller.
        return file + ": no control set: none of this type's controls found in it; all " +
               std::to_string(controls) + " keep their values" + sizes;
    // For example, a 100-byte file whose size field says 400 reads "holds 100 of the 400 bytes".
    case kDAEChunkCutShort:
        return file + ": cut short: the file holds " + std::to_string(chunk.size()) + " of the " +
               std::to_string(declared) +
               " bytes its size field declares (every control was set from what is there)";
    default:
        // Any answer this switch does not know is reported with its number.
        return file + ": restore failed (the library answered " + std::to_string(answer) + ")";
    }
}

// A failed Write short-circuits, so Commit is reached only after every byte was written. The usage
// promises that an output takes its name only once complete.
bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error)
{
    OutputFile out;
    // The prefix given here becomes the start of Open's own error message.
    if (!out.Open(path, path + ": cannot write: ", error))
        return false;
    std::string reason;
    if (!out.Write(bytes.data(), bytes.size(), reason) || !out.Commit(reason)) {
        error = path + ": cannot write: " + reason;
        return false;
    }
    return true;
}

// What each option needs, for the message when it has no value; null for no option of this host.
const char* ValueNeeded(const std::string& option)
{
    // Doubles as the list of options that take a value: ParseOptions calls any word starting with
    // "--" a bad option when this returns null.
    if (option == "--plugin")
        return "a file";
    if (option == "--type")
        return "a type ID";
    if (option == "--rate" || option == "--frequency")
        return "a number of Hz";
    if (option == "--quantum")
        return "a number of frames";
    if (option == "--rooms")
        return "a list of rooms";
    if (option == "--signal")
        return "a signal";
    if (option == "--level")
        return "a number of dBFS";
    if (option == "--seconds")
        return "a number of seconds";
    return nullptr;
}

// Returns 0 with *first at the index of the first command word, or a nonzero exit status after a
// message. Options end at the first word that does not start with "--", so a word with a single
// dash is treated as the first command.
int ParseOptions(int argc, char** argv, Options& o, int* first)
{
    std::string error;
    // Index 0 is the program name.
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        // Tests for the "--" prefix only; rfind from position 0 looks nowhere else in the word.
        if (a.rfind("--", 0) != 0)
            break;
        if (a == "--help") {
            o.help = true;
            *first = argc;
            return 0;
        }
        if (a == "--mono" || a == "--stereo") {
            o.type = FourCharID(a == "--stereo" ? "sRTA" : "mRTA");
            continue;
        }
        // Checked before taking a value, so an unknown option is reported under its own name.
        if (ValueNeeded(a) == nullptr)
            return Fail("bad option: " + a, 1);
        std::string v;
        // Takes the option's value from the words that follow it; the wording of ValueNeeded goes
        // into the message when no value is there.
        if (!TakeOptionValue(argc, argv, i, ValueNeeded(a), v, error))
            return Fail(error, 1);
        // Shared scratch for the options that take a decimal number.
        double number = 0.0;
        if (a == "--plugin") {
            o.plugIn = v;
        } else if (a == "--type") {
            if (!ParseTypeID(v, &o.type))
                return Fail("bad type: " + v, 1);
        } else if (a == "--rate") {
            // Short-circuits: a range test only runs on a parsed number. An out-of-range rate
            // briefly stays in o.rate, but the function returns at once.
            if (!ParseInt(v, &o.rate) || o.rate < kLowestRate || o.rate > kHighestRate)
                return Fail("bad value for --rate: " + v + " (a whole number from " + std::to_string(kLowestRate) +
                                " to " + std::to_string(kHighestRate) + ")",
                            1);
        } else if (a == "--quantum") {
            // 1 to 65536 frames; 0 stays reserved for "not given".
            if (!ParseInt(v, &o.quantum) || o.quantum < 1 || o.quantum > kLargestQuantum)
                return Fail("bad value for --quantum: " + v + " (a whole number from 1 to " +
                                std::to_string(kLargestQuantum) + ")",
                            1);
        } else if (a == "--rooms") {
            // Each comma-separated field must be a whole number from 0 to 255. For example, "4,8"
            // gives {4, 8}, and "300" fails as a bad room.
            o.rooms.clear();
            std::stringstream list(v);
            std::string room;
            while (std::getline(list, room, ',')) {
                int32_t r = 0;
                if (!ParseInt(room, &r) || r < 0 || r > 255)
                    return Fail("bad room: " + room, 1);
                o.rooms.push_back(r);
            }
        } else if (a == "--signal") {
            // Only the kinds that SignalSource knows are accepted, so 'render' cannot meet an
            // unknown signal later.
            if (!SignalSource::IsKnown(v))
                return Fail("unknown signal: " + v, 1);
            o.signal = v;
        } else if (a == "--frequency") {
            // Beyond the highest rate a sine is no more than an alias of a lower one.
            if (!ParseNumber(v, &number) || number <= 0.0 || number > kHighestRate)
                return Fail("bad value for --frequency: " + v + " (a number of Hz above 0, at most " +
                                std::to_string(kHighestRate) + ")",
                            1);
            o.frequency = number;
        } else if (a == "--level") {
            // Any finite level at or below 0 dBFS passes; there is no lower bound.
            if (!ParseNumber(v, &number) || number > 0.0)
                return Fail("bad value for --level: " + v + " (a number of dBFS, at most 0)", 1);
            o.level = number;
        } else if (a == "--seconds") {
            if (!ParseNumber(v, &number) || number <= 0.0 || number > kLongestSignal)
                return Fail("bad value for --seconds: " + v + " (above 0, at most 600)", 1);
            o.seconds = number;
        }
    }
    *first = i;
    return 0;
}

// A file to process, opened and checked; null with a message when it cannot be processed.
std::unique_ptr<SoundFileReader> OpenInput(const std::string& path, std::string& error)
{
    // Allocated here and handed to the caller on success; every return of nullptr frees it.
    std::unique_ptr<SoundFileReader> file(new SoundFileReader);
    // When Open fails, CheckHeaderRate may replace the error with one naming this host's rate
    // range.
    if (!file->Open(path, error)) {
        // A header rate libsndfile cannot hold is named in this host's words.
        CheckHeaderRate(path, kLowestRate, kHighestRate, error);
        return nullptr;
    }
    // A file of zero channels counts as no audio. Zero frames pass this check; only a negative
    // frame count fails.
    if (file->Channels() < 1 || file->Frames() < 0) {
        error = path + ": no audio";
        return nullptr;
    }
    // The frame count the header declares is checked first, then the rate against the range --rate
    // accepts.
    if (!file->CheckDeclaredFrames(error) ||
        !CheckFileRate(path, file->SampleRate(), kLowestRate, kHighestRate, error))
        return nullptr;
    return file;
}

// A file to process at the host's rate, and its render within what a WAV file holds.
bool CheckInput(const SoundFileReader& file, int32_t rate, const std::string& output, int channels,
                std::string& error)
{
    // The rate must match exactly, as nothing here converts rates. Without --rate the host takes
    // the first file's rate, so a second file of 44100 Hz after one of 48000 Hz fails here.
    if (file.SampleRate() != rate) {
        error = file.Path() + ": rate " + std::to_string(file.SampleRate()) + " differs from the host rate " +
                std::to_string(rate);
        return false;
    }
    // Sized with the process's channel count, not the file's, because the output holds what the
    // process produces.
    return CheckWavSize(output, file.Frames(), channels, error);
}

// "channel 1", "channels 1 and 2", "channels 3 to 64".
std::string ChannelRange(int first, int last)
{
    // For example, (3, 64) gives "channels 3 to 64", (1, 2) gives "channels 1 and 2" and (2, 2)
    // gives "channel 2".
    if (first == last)
        return "channel " + std::to_string(first);
    return "channels " + std::to_string(first) + (last == first + 1 ? " and " : " to ") +
           std::to_string(last);
}

// Every step that can fail runs in a fixed order: options, script, the outputs check, opening the
// inputs, the session, the controls, the input checks. Only after all of them does any command
// run, and the first failing command ends the run with its status.
int Run(int argc, char** argv)
{
    Options o;
    int first = 0;
    if (const int failed = ParseOptions(argc, argv, o, &first))
        return failed;
    if (o.help) {
        std::cout << kUsage;
        return 0;
    }
    if (first >= argc) {
        std::cerr << kUsage;
        return 1;
    }
    // The whole script is checked before any command runs: a wrong word late in it leaves
    // nothing half done.
    std::vector<ScriptCommand> script;
    std::string error;
    // Both failures are command-line errors, exit status 1, and nothing has been loaded yet.
    if (!ParseScript(std::vector<std::string>(argv + first, argv + argc), script, error) ||
        !CheckOutputsKept(script, error))
        return Fail(error, 1);

    // The files to process are opened and checked before anything runs; without --rate the host
    // runs at the rate of the first of them. A file that a command before writes is read as that
    // command leaves it: it is opened when its turn comes. No command writes the bundle.
    std::vector<std::unique_ptr<SoundFileReader>> inputs;
    // The outputs of the commands seen so far, in script order.
    std::vector<std::string> written;
    // A process's input is compared only with the outputs of earlier commands, and its own output
    // is added afterwards. `process a.wav a.wav` therefore opens a.wav now, as it is before the
    // run.
    for (const ScriptCommand& c : script) {
        if (c.name == "process") {
            const std::string& path = *c.Input();
            bool writtenBefore = false;
            for (const std::string& output : written)
                writtenBefore = writtenBefore || NamesSameFile(path, output);
            std::unique_ptr<SoundFileReader> file;
            // A file written earlier stays null here and is opened when its turn comes. The null
            // is still pushed, so inputs holds one entry per process command, in order.
            if (!writtenBefore && !(file = OpenInput(path, error)))
                return Fail(error);
            // Only a file actually opened now can set the rate; a later file's rate is then
            // checked against it.
            if (o.rate == 0 && file)
                o.rate = file->SampleRate();
            inputs.push_back(std::move(file));
        }
        if (const std::string* output = c.Output()) {
            // No command may write over the bundle that is about to be loaded.
            if (!CheckNotPlugIn(*output, o.plugIn, "the bundle", error))
                return Fail(error);
            written.push_back(*output);
        }
    }
    // No --rate and no file opened before the run: the documented default.
    if (o.rate == 0)
        o.rate = 44100;

    std::unique_ptr<CDaeHostSession> created;
    try {
        // A session that cannot be built throws; its message is reported with status 2.
        created.reset(new CDaeHostSession(o.plugIn, o.type, o.rate, o.quantum));
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    CDaeHostSession& session = *created;
    // Needs the instantiated type to know its controls and values; a failure counts as a bad
    // command line, status 1.
    if (!ResolveControls(session, script, error))
        return Fail(error, 1);
    // What the files opened now tell is checked now too.
    std::size_t nextInput = 0;
    // Walks the process commands in the same order as the first pass, so nextInput finds each
    // one's entry in inputs.
    for (const ScriptCommand& c : script) {
        if (c.name != "process")
            continue;
        const SoundFileReader* file = inputs[nextInput++].get();
        // Now the session's channel count is known, so the output size can be checked. A null
        // entry is checked later, when the file is opened.
        if (file != nullptr && !CheckInput(*file, o.rate, *c.Output(), session.Channels(), error))
            return Fail(error);
    }
    // Rewound so that the command loop walks inputs from the start again.
    nextInput = 0;

    session.SetLog(&std::cout);
    CDaeEditorWindow view(session);
    // A view command on a view that is not open opens it without a window.
    const auto openView = [&](std::string& error) { return view.IsShown() || view.ShowHeadless(error); };
    // Each failure returns at once, so the commands after it never run and the files they would
    // write are left untouched.
    for (const ScriptCommand& c : script) {
        const std::string& command = c.name;
        const std::vector<std::string>& operand = c.operands;
        if (command == "group") {
            session.ListGroup(std::cout);
        } else if (command == "dsp") {
            session.PrintDspMemory(std::cout);
        } else if (command == "list") {
            session.ListControls(std::cout, o.rooms);
        } else if (command == "get") {
            session.PrintControl(std::cout, c.control);
        } else if (command == "set") {
            // The value was resolved to a host value by ResolveControls; the control is printed
            // back as it now stands.
            session.SetControl(c.control, c.value);
            session.PrintControl(std::cout, c.control);
        } else if (command == "touch") {
            session.Touch(c.control);
        } else if (command == "release") {
            session.Release(c.control);
        } else if (command == "render" || command == "process") {
            const std::string& out = *c.Output();
            std::unique_ptr<HostAudioSource> in;
            // 'render' builds its input from the signal options; 'process' uses the reader opened
            // before, or opens one now.
            if (command == "render") {
                in.reset(new SignalSource(o.signal, session.Channels(), o.rate, o.seconds, o.frequency,
                                          o.level));
            } else {
                // A reference into inputs: a file opened now is kept there and outlives the
                // SoundFileSource made from it.
                std::unique_ptr<SoundFileReader>& opened = inputs[nextInput++];
                // Reached for a file an earlier command wrote, so it is read as that command left
                // it and gets the same checks as the files opened before.
                if (!opened && (!(opened = OpenInput(operand[0], error)) ||
                                !CheckInput(*opened, o.rate, out, session.Channels(), error)))
                    return Fail(error);
                SoundFileReader& file = *opened;
                // For example, a 4-channel file into a stereo process prints "takes channels 1 and
                // 2 and drops channels 3 and 4".
                if (file.Channels() > session.Channels())
                    std::cout << "process: " << operand[0] << " has " << file.Channels()
                              << " channels: the " << (session.IsStereo() ? "stereo" : "mono")
                              << " process takes " << ChannelRange(1, session.Channels())
                              << " and drops " << ChannelRange(session.Channels() + 1, file.Channels())
                              << '\n';
                in.reset(new SoundFileSource(file));
            }
            // Asked after the input is built and before the output is opened, so a refusal leaves
            // no file behind.
            if (!session.CanRender(error))
                return Fail(command + ": " + error);
            // Checked again with the source's own frame count, which for 'render' is known only
            // now.
            if (!CheckWavSize(out, in->Frames(), session.Channels(), error))
                return Fail(error);
            // An output that is also a file to process is read as it was: the output takes its
            // name only once it is complete.
            WavFileWriter file;
            // The writer is opened only after every check above has passed.
            if (!file.Open(out, o.rate, session.Channels(), false, out + ": cannot write: ", error))
                return Fail(error);
            WavFileSink sink(file, out);
            // Stays empty unless the view has a window. While the window is shown, each idle call
            // runs it for 5 ms; once it has closed, the call sleeps 5 ms instead.
            std::function<void()> uiIdle;
            if (view.IsWindowed())
                uiIdle = [&] {
                    if (view.IsShown())
                        view.RunFor(0.005);
                    else
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                };
            // A failed render leaves the output's name as it was: the writer drops what it wrote.
            if (!session.Render(*in, sink, error, uiIdle))
                return Fail(command + ": " + error);
            // The file is complete only after Close succeeds; a failure here is reported with the
            // writer's reason.
            if (!file.Close())
                return Fail(out + ": cannot write: " + file.Reason());
            std::cout << "rendered " << in->Frames() << " frames to " << out << '\n';
        } else if (command == "meters") {
            session.PrintMeters(std::cout);
        } else if (command == "delay") {
            session.PrintDelay(std::cout);
        } else if (command == "save" || command == "restore" || command == "compare") {
            const std::string& file = operand[0];
            std::vector<unsigned char> chunk;
            if (command == "save") {
                // An empty chunk is reported as "no chunk", and WriteFile is never called for it.
                chunk = session.SaveChunk();
                if (chunk.empty() || !WriteFile(file, chunk, error))
                    return Fail(chunk.empty() ? "no chunk" : error);
                std::cout << "saved " << chunk.size() << " bytes to " << file << '\n';
            } else {
                // ReadFile caps the size at kMaxChunkFile, so a large file is refused before it
                // reaches the library.
                if (!ReadFile(file, chunk, error))
                    return Fail(error);
                if (command == "restore") {
                    // The instance's control count is passed only for the message about a chunk
                    // that set no control.
                    const std::string problem =
                        RestoreProblem(session.RestoreChunk(chunk), chunk, file,
                                       session.Instance().GetNumControls());
                    if (!problem.empty())
                        return Fail(problem);
                    std::cout << "restored " << file << '\n';
                } else {
                    // What restore refuses as no chunk, or as none of this type's, is compared
                    // with nothing: no answer, rather than an "equal" that means nothing.
                    if (!NotAChunk(chunk, file).empty())
                        return Fail(NotAChunk(chunk, file));
                    // Filled by CompareChunk; held is the number of controls actually compared.
                    int32_t held = 0;
                    int32_t restorable = 0;
                    const bool equal = session.CompareChunk(chunk, &held, &restorable);
                    // No control compared while this type has controls to restore means nothing
                    // was compared, so no verdict is given.
                    if (held == 0 && restorable > 0)
                        return Fail(file + ": nothing compared: none of this type's controls found in it" +
                                    Sizes(chunk));
                    std::cout << (equal ? "equal" : "not equal") << " (";
                    // For example, held 5 and restorable 7 prints "5 of 7 controls compared; the
                    // other 2 are missing from the chunk and count as equal".
                    if (held == restorable)
                        std::cout << held << " controls compared)\n";
                    else if (restorable - held == 1)
                        std::cout << held << " of " << restorable << " controls compared; the other one "
                                  << "is missing from the chunk and counts as equal)\n";
                    else
                        std::cout << held << " of " << restorable << " controls compared; the other "
                                  << restorable - held << " are missing from the chunk and count as equal)\n";
                }
            }
        } else if (command == "show") {
            // Opens a window of this host; per the usage, 'render' then runs in real time and the
            // window stays live.
            if (!view.ShowInWindow(error))
                return Fail("show: " + error);
            std::cout << "shown in a window of " << view.Width() << " x " << view.Height() << '\n';
        } else if (command == "hide") {
            view.Hide();
        } else if (command == "wait") {
            // The number of seconds was checked by ParseScript.
            view.RunFor(c.seconds);
        } else if (command == "editor-png") {
            // Opened before the view, so a file that cannot be written fails before the editor is
            // opened.
            PictureFile picture;
            if (!picture.Open(operand[0], operand[0] + ": cannot write: ", error))
                return Fail("editor-png: " + error);
            if (!openView(error))
                return Fail("editor-png: " + error);
            // Idle as a host does before its window shows, so that the meters are up.
            for (int n = 0; n < 10; ++n)
                view.RunOnce(true);
            // The plug-in writes the picture to the path the PictureFile gives it; the picture
            // takes its real name only through Commit below.
            if (session.Instance().WriteViewPicture(picture.PlugInPath().c_str()) != kDAENoError)
                return Fail("editor-png: no picture written to " + operand[0]);
            if (!picture.Commit(error))
                return Fail("editor-png: " + operand[0] + ": cannot write: " + error);
            std::cout << "editor picture (" << view.Width() << " x " << view.Height() << ") written to "
                      << operand[0] << '\n';
        } else if (command == "highlight") {
            if (!openView(error))
                return Fail("highlight: " + error);
            // Any answer other than kDAENoError counts as a refusal and stops the run.
            if (session.Highlight(c.control, c.on, c.colour) != kDAENoError)
                return Fail("highlight: refused");
            // One idle pass, run after the highlight is set.
            view.RunOnce(true);
            std::cout << "highlight " << c.control << " (" << session.ControlName(c.control) << ") "
                      << (c.on ? "on, colour " + std::to_string(c.colour) : std::string("off")) << '\n';
        } else if (command == "hit") {
            if (!openView(error))
                return Fail("hit: " + error);
            int32_t hit = 0;
            // The narrowing casts rely on ParseScript having kept x and y within their ranges.
            session.HitTest(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), &hit);
            std::cout << "hit " << c.x << ' ' << c.y << ": ";
            // A hit of 0 is read as no control under the point.
            if (hit == 0)
                std::cout << "no control\n";
            else
                std::cout << hit << " (" << session.ControlName(hit) << ")\n";
        }
    }
    // Every command ran.
    return 0;
}

} // namespace

// Standard descriptors come first, then the run, then a flush of standard output whose failure
// also sets the exit status.
int main(int argc, char** argv)
{
    std::string reason;
    // Fails with status 2 before any option is looked at.
    if (!OpenStandardDescriptors(reason))
        return Fail(reason);
    int status;
    // Whatever asked for the memory, the host stops with a message, and what it was writing goes.
    try {
        status = Run(argc, argv);
    } catch (const std::bad_alloc&) {
        // An allocation failure anywhere in Run ends it with status 2 instead of an uncaught
        // exception.
        status = Fail("out of memory");
    }
    if (!FlushStandardOutput(reason))
        return Fail("cannot write standard output: " + reason, status == 0 ? 2 : status);
    return status;
}
