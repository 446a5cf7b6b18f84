/*
 * Turns the host's command line into HostOptions. Each argument is matched against the known
 * options in turn, and an option that takes a value gets it through TakeOptionValue and checks it
 * against its range. The first problem stops the parse with a message naming the option and what
 * it wants. The one bare argument is the plug-in; after the loop a missing plug-in is an error
 * unless help was asked for, and without --out the command only lists.
 */
#include "HostOptions.h"

#include "NumberText.h"
#include "OptionValue.h"
#include "TestSignal.h"

#include <cmath>
#include <limits>

namespace {

// Parses a whole number from min to max inclusive through ParseWhole and leaves out untouched when
// it fails, so callers must check the result before using out.
bool toInt(const std::string& text, long min, long max, long& out)
{
    long long v = 0;
    if (!ParseWhole(text, min, max, v)) {
        return false;
    }
    out = static_cast<long>(v);
    return true;
}

// What each option that takes a value needs, for the message when it has none.
const char* valueNeeded(const std::string& option)
{
    if (option == "--set") {
        return "INDEX=VALUE";
    }
    if (option == "--signal") {
        return "a signal (sine, sweep, noise, impulse, silence)";
    }
    if (option == "--freq" || option == "--rate") {
        return "a number of Hz";
    }
    if (option == "--level") {
        return "a number of dBFS";
    }
    if (option == "--seconds") {
        return "a number of seconds";
    }
    if (option == "--channels") {
        return "a number of channels";
    }
    if (option == "--block") {
        return "a number of frames";
    }
    // The options that reach this fallback are --in, --out and --editor-png, each of which takes a
    // file name.
    return "a file";
}

}  // namespace

// Returns one literal whose stated ranges match the checks in parse and the constants in
// HostOptions, so a change to one needs the other.
const char* HostOptions::usage()
{
    return "usage: zk-vst-host PLUGIN.so [options]\n"
           "  --list               print identity, channels, flags, latency, parameters\n"
           "                       (the default without --out)\n"
           "  --set INDEX=VALUE    set a parameter to a normalised value first (repeatable; any\n"
           "                       number a float holds goes to the plug-in as it is)\n"
           "  --out FILE.wav       render through the plug-in and write 32-bit float WAV (a\n"
           "                       plug-in of at most 1024 inputs and 1024 outputs, the most\n"
           "                       a WAV file holds, and at most 4 GiB of samples); written\n"
           "                       beside its name as it renders and moved over it when\n"
           "                       complete: a render that fails leaves the name as it was\n"
           "                       (a FIFO gets the whole file once it is complete)\n"
           "  --in FILE            input sound file (else a generated signal)\n"
           "  --signal KIND        sine (default), sweep, noise, impulse, silence\n"
           "  --freq HZ            sine frequency, above 0 and at most 1536000 (default 1000)\n"
           "  --level DB           generated peak level in dBFS, at most 770 (default -6)\n"
           "  --seconds S          generated length, above 0 and at most 3600 (default 1)\n"
           "  --channels N         generated channels (default: the plug-in's inputs)\n"
           "  --rate HZ            sample rate, 1 to 1536000 (default: the input file's, which\n"
           "                       must lie in that range, else 44100)\n"
           "  --block N            block size, 1 to 8192 (default 512)\n"
           "  --vary-blocks        blocks of varying length, 1 to the block size\n"
           "  --double             process in double precision\n"
           "  --editor-png FILE    after the parameters and the render, open the plug-in's editor\n"
           "                       (in a window of this host when an X display can be reached,\n"
           "                       else without one), let it idle and write its picture\n"
           "  --quiet              do not log the plug-in's calls to the host\n"
           "numbers are decimal; an option's value is never empty nor the next option; --out\n"
           "and --editor-png name two files\n"
           "exit status: 0 done, 1 bad command line, 2 plug-in not loaded, 3 render, file or\n"
           "editor picture failed or memory ran out, 4 the plug-in has no editor (everything\n"
           "else was done)\n";
}

bool HostOptions::parse(int argc, const char* const* argv, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Captures i by reference so that TakeOptionValue works on the current position; the
        // option itself chooses the wording of the message when its value is missing.
        auto value = [&](std::string& out) { return TakeOptionValue(argc, argv, i, valueNeeded(arg), out, error); };
        std::string v;
        long n = 0;
        if (arg == "-h" || arg == "--help") {
            help = true;
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--vary-blocks") {
            varyBlocks = true;
        } else if (arg == "--double") {
            doublePrecision = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--set") {
            if (!value(v)) {
                return false;
            }
            // The index runs from 0 to the largest int32_t, and something must follow the '='. For
            // example "3=0.5" gives index 3, while "3=" or a "3" with no '=' is refused.
            const size_t eq = v.find('=');
            if (eq == std::string::npos || eq + 1 == v.size() ||
                !toInt(v.substr(0, eq), 0, std::numeric_limits<int32_t>::max(), n)) {
                error = "--set wants INDEX=VALUE, not " + v;
                return false;
            }
            // Values outside 0 to 1 go to the plug-in as they are: what it makes of them is its
            // own affair. A value no float holds cannot go at all.
            const std::string text = v.substr(eq + 1);
            double d = 0.0;
            // Checking the magnitude against the largest float keeps the cast below in range; the
            // second message is chosen when the text is well formed and only its size is the
            // problem.
            if (!ParseDecimal(text, d) || std::fabs(d) > std::numeric_limits<float>::max()) {
                error = "--set " + v + ": " + text +
                        (IsDecimalNumber(text) ? " is outside the range of a parameter value (a finite float)"
                                               : " is not a number");
                return false;
            }
            // Kept in command-line order, duplicates included.
            sets.emplace_back(static_cast<int32_t>(n), static_cast<float>(d));
        } else if (arg == "--in") {
            if (!value(inputFile)) {
                return false;
            }
        } else if (arg == "--out") {
            if (!value(outputFile)) {
                return false;
            }
        } else if (arg == "--editor-png") {
            if (!value(editorPicture)) {
                return false;
            }
        } else if (arg == "--signal") {
            if (!value(signal)) {
                return false;
            }
            // An unknown kind fails the parse, and the message shows the name as given.
            if (!TestSignal::isKnown(signal)) {
                error = "unknown signal " + signal;
                return false;
            }
        } else if (arg == "--freq" || arg == "--level" || arg == "--seconds") {
            // Only --level may be zero or below: --level -20 is taken, while --freq 0 or --seconds
            // 0 is refused, and --seconds 3600 is the longest accepted. After the checks, the
            // nested conditional picks the member that receives the value, so a new option in this
            // branch needs a place there as well.
            double d = 0.0;
            if (!value(v)) {
                return false;
            }
            // Beyond the highest rate a sine is no more than an alias of a lower one; beyond the
            // highest level its samples overflow a float.
            if (!ParseDecimal(v, d) || (arg != "--level" && d <= 0.0) || (arg == "--seconds" && d > 3600.0) ||
                (arg == "--freq" && d > kHighestRate) || (arg == "--level" && d > kHighestLevel)) {
                error = "bad value for " + arg + ": " + v +
                        (arg == "--freq"    ? " (a number of Hz above 0, at most 1536000)"
                         : arg == "--level" ? " (a number of dBFS, at most 770)"
                                            : " (above 0, at most 3600)");
                return false;
            }
            (arg == "--freq" ? frequency : arg == "--level" ? levelDb : seconds) = d;
        } else if (arg == "--channels" || arg == "--rate" || arg == "--block") {
            if (!value(v)) {
                return false;
            }
            // The range depends on the option: --channels 1 to 64, --rate 1 to 1536000, --block 1
            // to 8192. For instance --block 0 is refused with "a whole number from 1 to 8192".
            const long max = arg == "--channels" ? 64 : arg == "--rate" ? HostOptions::kHighestRate : kLargestBlock;
            if (!toInt(v, arg == "--rate" ? HostOptions::kLowestRate : 1, max, n)) {
                error = "bad value for " + arg + ": " + v + " (a whole number from " +
                        std::to_string(arg == "--rate" ? HostOptions::kLowestRate : 1) + " to " + std::to_string(max) +
                        ")";
                return false;
            }
            if (arg == "--channels") {
                channels = static_cast<int>(n);
            } else if (arg == "--rate") {
                sampleRate = static_cast<int>(n);
            } else {
                blockSize = static_cast<int32_t>(n);
            }
        } else if (!arg.empty() && arg[0] == '-') {
            // Every unmatched argument that starts with '-' lands here, a bare "-" included,
            // before the plug-in branch could take it as a path.
            error = "unknown option " + arg;
            return false;
        } else if (arg.empty()) {
            error = "the plug-in needs a file, not an empty argument";
            return false;
        } else if (plugin.empty()) {
            // The first argument that is not an option becomes the plug-in; a second one is an
            // error, not a replacement.
            plugin = arg;
        } else {
            error = "more than one plug-in: " + arg;
            return false;
        }
    }
    // Help alone needs no plug-in, so "--help" by itself parses.
    if (!help && plugin.empty()) {
        error = "no plug-in given";
        return false;
    }
    // With nothing to render, listing is the only work left, whatever --list said.
    if (outputFile.empty()) {
        list = true;
    }
    return true;
}
