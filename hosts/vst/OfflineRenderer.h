#pragma once

#include "AudioStream.h"
#include "HostedPlugin.h"

#include <cstdint>
#include <string>

struct RenderSettings {
    int sampleRate = 44100;        // the rate the plug-in runs at (the input is not resampled)
    int32_t blockSize = 512;
    bool varyBlocks = false;       // lengths 1 .. blockSize from a fixed pseudo-random sequence
    bool doublePrecision = false;  // processDoubleReplacing instead of processReplacing
    double meterPollsPerSecond = 30.0;  // meter reads during the render, as a host display makes
};

// Runs a whole input through a loaded plug-in, block by block, the way a host's audio thread
// does: resumed, process started, replacing process calls with the plug-in's channel counts.
// Plug-in input c reads input channel c, or the last one when the input has fewer; a plug-in
// without inputs reads nothing. Output buffers are cleared before every block.
class OfflineRenderer {
public:
    // The most inputs, and the most outputs, a plug-in may declare for a render: libsndfile
    // reads and writes WAV files of at most 1024 channels, so more could never be rendered from
    // a file or written to one.
    static constexpr int32_t kMaxChannels = 1024;

    // False with a message when the plug-in declares more channels than that; checked before
    // anything is allocated for them.
    static bool checkChannels(const AEffect* effect, std::string& error);

    // False with render's message when the plug-in cannot render this way from an input of
    // that many channels.
    static bool check(const AEffect* effect, const RenderSettings& settings, size_t inputChannels,
                      std::string& error);

    // The input is taken, rendered and given to the output a block at a time (the plug-in's
    // outputs as channels), so memory does not grow with its length. The plug-in is left
    // resumed (so that its meters can still be read); false with a message when the plug-in
    // cannot process this way or the input or output fails.
    static bool render(HostedPlugin& plugin, AudioSource& input, const RenderSettings& settings,
                       AudioSink& output, std::string& error);
};
