// zk-vst-host: an offline VST 2.4 host. Loads one plug-in through its entry point, prints what
// the interface tells about it, sets parameters, renders a sound file or a generated signal
// through it and prints its meters.

#include "AudioStream.h"
#include "FileNames.h"
#include "HostOptions.h"
#include "HostedEditor.h"
#include "HostedPlugin.h"
#include "OfflineRenderer.h"
#include "PictureFile.h"
#include "PluginReport.h"
#include "SoundFileCheck.h"
#include "SoundFileStream.h"
#include "StandardOutput.h"
#include "TestSignal.h"
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

namespace {

// The render's input and output as they pass, for the peak levels printed after it.
class MeteredSource final : public AudioSource {
public:
    MeteredSource(AudioSource& source, PeakMeter& meter) : source(source), meter(meter) {}
    size_t channelCount() const override { return source.channelCount(); }
    size_t frames() const override { return source.frames(); }
    bool read(double* const* channels, size_t frames, std::string& error) override
    {
        if (!source.read(channels, frames, error)) {
            return false;
        }
        meter.take(channels, source.channelCount(), frames);
        return true;
    }

private:
    AudioSource& source;
    PeakMeter& meter;
};

class MeteredSink final : public AudioSink {
public:
    MeteredSink(WavFileWriter& file, const std::string& path, size_t channels, PeakMeter& meter)
        : sink(file, path), channels(channels), meter(meter)
    {
    }
    bool write(const double* const* block, size_t frames, std::string& error) override
    {
        meter.take(block, channels, frames);
        return sink.write(block, frames, error);
    }

private:
    WavAudioSink sink;
    size_t channels;
    PeakMeter& meter;
};

// Idle calls before the picture: enough for an editor that polls its meters to show them.
constexpr int kEditorIdles = 10;

// Opens the editor and writes its picture; the exit status (0, 3 or 4) of that part.
int editorPicture(HostedPlugin& plugin, PictureFile& picture, const std::string& path)
{
    HostedEditor editor(plugin);
    const HostedEditor::Result result = editor.writePicture(picture, path, kEditorIdles, [](const std::string& line) {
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
    case HostedEditor::Result::notSaved:
        std::fprintf(stderr, "zk-vst-host: cannot write %s: %s\n", path.c_str(), editor.fileError().c_str());
        return 3;
    }
    return 3;
}

int run(int argc, char** argv)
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
    // One file cannot hold both: the picture would replace the render.
    if (!options.outputFile.empty() && !options.editorPicture.empty() &&
        OutputsCollide(options.outputFile, options.editorPicture)) {
        std::fprintf(stderr,
                     "zk-vst-host: --out %s and --editor-png %s name one file; give each output a file of its own\n",
                     options.outputFile.c_str(), options.editorPicture.c_str());
        return 1;
    }
    for (const std::string* output : {&options.outputFile, &options.editorPicture}) {
        if (!CheckNotPlugIn(*output, options.plugin, "the plug-in", error)) {
            std::fprintf(stderr, "zk-vst-host: %s\n", error.c_str());
            return 3;
        }
    }

    // A file to render is opened and checked before the plug-in loads, then read as it renders.
    SoundFileReader inputFile;
    const bool fileInput = !options.inputFile.empty();
    if (fileInput && (!WavFile::openInput(inputFile, options.inputFile, error) ||
                      !CheckFileRate(options.inputFile, inputFile.SampleRate(), HostOptions::kLowestRate,
                                     HostOptions::kHighestRate, error))) {
        // A header rate libsndfile cannot hold is named in this host's words.
        CheckHeaderRate(options.inputFile, HostOptions::kLowestRate, HostOptions::kHighestRate, error);
        std::fprintf(stderr, "zk-vst-host: %s\n", error.c_str());
        return 3;
    }
    const int rate = options.sampleRate > 0 ? options.sampleRate : fileInput ? inputFile.SampleRate() : 44100;
    if (fileInput && inputFile.SampleRate() != rate) {
        std::fprintf(stderr, "zk-vst-host: %s is at %d Hz and is processed as %d Hz, not resampled\n",
                     options.inputFile.c_str(), inputFile.SampleRate(), rate);
    }

    // The picture's file is made now: a name it cannot have is refused before anything renders.
    PictureFile picture;
    if (!options.editorPicture.empty() &&
        !picture.Open(options.editorPicture, "cannot write " + options.editorPicture + ": ", error)) {
        std::fprintf(stderr, "zk-vst-host: %s\n", error.c_str());
        return 3;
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
        return options.editorPicture.empty() ? 0 : editorPicture(plugin, picture, options.editorPicture);
    }

    if (!OfflineRenderer::checkChannels(effect, error)) {
        std::fprintf(stderr, "zk-vst-host: %s\n", error.c_str());
        return 3;
    }
    std::unique_ptr<AudioSource> input;
    if (fileInput) {
        input.reset(new FileAudioSource(inputFile));
    } else {
        const int channels = options.channels > 0 ? options.channels : std::max(effect->numInputs, 1);
        input.reset(new TestSignal(options.signal, channels, rate, options.seconds, options.frequency,
                                   options.levelDb));
    }
    RenderSettings settings;
    settings.sampleRate = rate;
    settings.blockSize = options.blockSize;
    settings.varyBlocks = options.varyBlocks;
    settings.doublePrecision = options.doublePrecision;
    // Everything that can be told before the render is, so that a refused render writes nothing.
    const size_t outputs = static_cast<size_t>(std::max(effect->numOutputs, 0));
    WavFileWriter outputFile;
    if (!OfflineRenderer::check(effect, settings, input->channelCount(), error) ||
        !CheckWavSize(options.outputFile, static_cast<int64_t>(input->frames()), static_cast<int>(outputs),
                      error) ||
        !WavFile::openOutput(outputFile, options.outputFile, rate, outputs, error)) {
        std::fprintf(stderr, "zk-vst-host: %s\n", error.c_str());
        return 3;
    }
    PeakMeter peakIn;
    PeakMeter peakOut;
    MeteredSource meteredInput(*input, peakIn);
    MeteredSink output(outputFile, options.outputFile, outputs, peakOut);
    // A failed render leaves the output's name as it was: the writer drops what it wrote.
    if (!OfflineRenderer::render(plugin, meteredInput, settings, output, error)) {
        std::fprintf(stderr, "zk-vst-host: %s\n", error.c_str());
        return 3;
    }
    if (!outputFile.Finish()) {
        std::fprintf(stderr, "zk-vst-host: cannot write %s completely: %s\n", options.outputFile.c_str(),
                     outputFile.Reason().c_str());
        return 3;
    }
    std::printf("render: %zu frames at %d Hz, %zu -> %zu channels, block %d%s, %s precision\n", input->frames(), rate,
                input->channelCount(), outputs, options.blockSize,
                options.varyBlocks ? " (varying)" : "", options.doublePrecision ? "double" : "single");
    std::printf("latency: %d samples\n", effect->initialDelay);
    std::printf("peak in: %s, peak out: %s\n", peakIn.text().c_str(), peakOut.text().c_str());
    PluginReport::printMeters(plugin, stdout);
    // The editor still sees the render's meters: suspending sets them back.
    const int editorStatus =
        options.editorPicture.empty() ? 0 : editorPicture(plugin, picture, options.editorPicture);
    plugin.suspend();
    // The run's outputs take their names together: a picture that failed keeps the old render
    // too (the writer drops the new one).
    if (editorStatus == 3)
        return editorStatus;
    if (!outputFile.Commit()) {
        std::fprintf(stderr, "zk-vst-host: cannot write %s completely: %s\n", options.outputFile.c_str(),
                     outputFile.Reason().c_str());
        return 3;
    }
    std::printf("output: %s\n", options.outputFile.c_str());
    return editorStatus;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string reason;
    if (!OpenStandardDescriptors(reason)) {
        std::fprintf(stderr, "zk-vst-host: %s\n", reason.c_str());
        return 3;
    }
    int status;
    // Whatever asked for the memory, the render stops with a message, and what it was writing goes.
    try {
        status = run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "zk-vst-host: out of memory\n");
        status = 3;
    }
    if (!FlushStandardOutput(reason)) {
        std::fprintf(stderr, "zk-vst-host: cannot write standard output: %s\n", reason.c_str());
        return status == 0 || status == 4 ? 3 : status;
    }
    return status;
}
