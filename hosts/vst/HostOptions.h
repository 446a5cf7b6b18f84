#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The command line of zk-vst-host.
struct HostOptions {
    // The rates --rate takes; an input file's rate must lie within them too.
    static constexpr int kLowestRate = 1;
    static constexpr int kHighestRate = 1536000;
    // The highest --level: 10^(770 / 20) still fits a float, 10^(771 / 20) does not.
    static constexpr double kHighestLevel = 770.0;
    // The largest --block. Hosts give a plug-in blocks of at most a few thousand frames (8192 is
    // as large as common hosts go), and the render holds four buffers of a block for each
    // channel: at 8192 frames even 1024 channels in and out take about 256 MiB, where a block
    // of a million frames took gigabytes.
    static constexpr int32_t kLargestBlock = 8192;

    std::string plugin;
    bool list = false;
    std::vector<std::pair<int32_t, float>> sets;   // --set INDEX=VALUE, in order
    std::string inputFile;
    std::string signal = "sine";
    double frequency = 1000.0;
    double levelDb = -6.0;
    double seconds = 1.0;
    int channels = 0;          // 0: the plug-in's inputs
    int sampleRate = 0;        // 0: the input file's, else 44100
    int32_t blockSize = 512;
    bool varyBlocks = false;
    bool doublePrecision = false;
    std::string outputFile;
    std::string editorPicture;  // --editor-png FILE
    bool quiet = false;
    bool help = false;

    // False with a message for anything it cannot take.
    bool parse(int argc, const char* const* argv, std::string& error);

    static const char* usage();
};
