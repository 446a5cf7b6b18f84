// zk-vst-host: an offline VST 2.4 host. Loads one plug-in through its entry point, prints what
// the interface tells about it, sets parameters, renders a sound file or a generated signal
// through it and prints its meters.

#include "AudioBuffer.h"
#include "HostOptions.h"
#include "HostedEditor.h"
#include "HostedPlugin.h"
#include "OfflineRenderer.h"
#include "PluginReport.h"
#include "SoundFileCheck.h"
#include "TestSignal.h"
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string peakDb(const AudioBuffer& buffer)
{
    double peak = 0.0;
    for (const auto& channel : buffer.channels) {
        for (double v : channel) {
            peak = std::max(peak, std::fabs(v));
        }
    }
    if (!(peak > 0.0)) {
        return std::isnan(peak) ? "nan" : "-inf dBFS";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f dBFS", 20.0 * std::log10(peak));
    return text;
}

// Idle calls before the picture: enough for an editor that polls its meters to show them.
constexpr int kEditorIdles = 10;

// Opens the editor and writes its picture; the exit status (0, 3 or 4) of that part.
int editorPicture(HostedPlugin& plugin, const std::string& path)
{
    HostedEditor editor(plugin);
    const HostedEditor::Result result = editor.writePicture(path, kEditorIdles, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    switch (result) {
    case HostedEditor::Result::written:
        std::printf("editor picture: %s\n", path.c_str());
        return 0;
    case HostedEditor::Result::noEditor:
        std::printf("editor: none (the plug-in claims no editor); %s not written\n", path.c_str());
        return 4;
    case HostedEditor::Result::openFailed:
        std::fprintf(stderr, "zk-vst-host: the plug-in's editor did not open\n");
        return 3;
    case HostedEditor::Result::notWritten:
        std::fprintf(stderr, "zk-vst-host: the plug-in's editor did not write %s (no answer to the picture request)\n",
                     path.c_str());
        return 3;
    }
    return 3;
}

}  // namespace

int main(int argc, char** argv)
{
    HostOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "zk-vst-host: %s\n%s", error.c_str(), HostOptions::usage());
        return 1;
    }
    if (options.help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }

    AudioBuffer input;
    const bool fileInput = !options.inputFile.empty();
    if (fileInput && (!WavFile::read(options.inputFile, input, error) ||
                      !CheckFileRate(options.inputFile, input.sampleRate, HostOptions::kLowestRate,
                                     HostOptions::kHighestRate, error))) {
        std::fprintf(stderr, "zk-vst-host: %s\n", error.c_str());
        return 3;
    }
    const int rate = options.sampleRate > 0 ? options.sampleRate : fileInput ? input.sampleRate : 44100;
    if (fileInput && input.sampleRate != rate) {
        std::fprintf(stderr, "zk-vst-host: %s is at %d Hz and is processed as %d Hz, not resampled\n",
                     options.inputFile.c_str(), input.sampleRate, rate);
        input.sampleRate = rate;
    }

    HostedPlugin plugin;
    plugin.setHostSettings(rate, options.blockSize);
    if (!options.quiet) {
        plugin.setLog([](const std::string& line) {
            std::printf("host: %s\n", line.c_str());
            std::fflush(stdout);
        });
    }
    if (!plugin.load(options.plugin, error)) {
        std::fprintf(stderr, "zk-vst-host: %s\n", error.c_str());
        return 2;
    }
    AEffect* effect = plugin.effect();
    for (const auto& [index, value] : options.sets) {
        if (index >= effect->numParams) {
            std::fprintf(stderr, "zk-vst-host: no parameter %d (the plug-in has %d)\n", index, effect->numParams);
            return 1;
        }
        plugin.setParameter(index, value);
    }
    if (options.list) {
        PluginReport::print(plugin, options.plugin.c_str(), stdout);
    }
    if (options.outputFile.empty()) {
        PluginReport::printMeters(plugin, stdout);
        return options.editorPicture.empty() ? 0 : editorPicture(plugin, options.editorPicture);
    }

    if (!OfflineRenderer::checkChannels(effect, error)) {
        std::fprintf(stderr, "zk-vst-host: %s\n", error.c_str());
        return 3;
    }
    if (!fileInput) {
        const int channels = options.channels > 0 ? options.channels : std::max(effect->numInputs, 1);
        input = TestSignal::generate(options.signal, channels, rate, options.seconds, options.frequency,
                                     options.levelDb);
    }
    RenderSettings settings;
    settings.blockSize = options.blockSize;
    settings.varyBlocks = options.varyBlocks;
    settings.doublePrecision = options.doublePrecision;
    AudioBuffer output;
    if (!OfflineRenderer::render(plugin, input, settings, output, error)) {
        std::fprintf(stderr, "zk-vst-host: %s\n", error.c_str());
        return 3;
    }
    std::printf("render: %zu frames at %d Hz, %zu -> %zu channels, block %d%s, %s precision\n", input.frames(), rate,
                input.channelCount(), output.channelCount(), options.blockSize,
                options.varyBlocks ? " (varying)" : "", options.doublePrecision ? "double" : "single");
    std::printf("latency: %d samples\n", effect->initialDelay);
    std::printf("peak in: %s, peak out: %s\n", peakDb(input).c_str(), peakDb(output).c_str());
    PluginReport::printMeters(plugin, stdout);
    // The editor still sees the render's meters: suspending sets them back.
    const int editorStatus = options.editorPicture.empty() ? 0 : editorPicture(plugin, options.editorPicture);
    plugin.suspend();
    if (!WavFile::write(options.outputFile, output, error)) {
        std::fprintf(stderr, "zk-vst-host: %s\n", error.c_str());
        return 3;
    }
    std::printf("output: %s\n", options.outputFile.c_str());
    return editorStatus;
}
