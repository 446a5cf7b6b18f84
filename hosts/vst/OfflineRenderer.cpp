/*
 * Pushes a whole input through a plug-in, block by block. render first calls check, which calls
 * checkChannels before anything else. It then sets the process precision, resumes the plug-in,
 * starts processing and hands the work to renderBlocks for float or double samples, sending stop
 * whatever the result. renderBlocks owns every buffer: it copies source channels into the
 * plug-in's inputs, calls the replacing process function, widens the outputs to double for the
 * sink and reads the meters at the set rate. The plug-in, source and sink are only borrowed.
 */
#include "OfflineRenderer.h"

#include "VstOpcodes.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Sample is float or double, matching the process function that check accepted. Buffers are sized
// once to blockSize, so a shorter block uses only their first frames.
template <typename Sample>
bool renderBlocks(HostedPlugin& plugin, AudioSource& input, const RenderSettings& settings, AudioSink& output,
                  std::string& error)
{
    AEffect* e = plugin.effect();
    // Negative channel counts from the record are treated as zero.
    const size_t numIn = static_cast<size_t>(std::max(e->numInputs, 0));
    const size_t numOut = static_cast<size_t>(std::max(e->numOutputs, 0));
    const size_t block = static_cast<size_t>(settings.blockSize);
    const size_t sourceChannels = input.channelCount();
    std::vector<std::vector<double>> source(sourceChannels, std::vector<double>(block));
    std::vector<std::vector<Sample>> in(numIn, std::vector<Sample>(block));
    std::vector<std::vector<Sample>> out(numOut, std::vector<Sample>(block));
    std::vector<std::vector<double>> rendered(numOut, std::vector<double>(block));
    // Each pointer array has one null slot past its channels, so it ends in null and data() is a
    // valid pointer even when there are no channels.
    std::vector<double*> sourcePtr(sourceChannels + 1, nullptr);
    std::vector<Sample*> inPtr(numIn + 1, nullptr);
    std::vector<Sample*> outPtr(numOut + 1, nullptr);
    std::vector<const double*> renderedPtr(numOut + 1, nullptr);
    for (size_t c = 0; c < sourceChannels; ++c) {
        sourcePtr[c] = source[c].data();
    }
    for (size_t c = 0; c < numIn; ++c) {
        inPtr[c] = in[c].data();
    }
    for (size_t c = 0; c < numOut; ++c) {
        outPtr[c] = out[c].data();
        renderedPtr[c] = rendered[c].data();
    }

    const size_t total = input.frames();
    // A plug-in may only finish some meter readings when they are read, so read them as often
    // as a host's display would.
    const double pollFrames = settings.meterPollsPerSecond > 0.0 ? settings.sampleRate / settings.meterPollsPerSecond : 0.0;
    double nextPoll = pollFrames;
    uint32_t seed = 0x5eed1234u;
    for (size_t position = 0; position < total;) {
        size_t frames = block;
        if (settings.varyBlocks) {
            seed = seed * 1664525u + 1013904223u;
            // Each step of the fixed linear congruential sequence gives a length from 1 to block,
            // for example 1 to 512. The seed is fixed, so every run splits the input alike.
            frames = 1 + (seed >> 8) % block;
        }
        // The last block is cut to the frames that remain.
        frames = std::min(frames, total - position);
        if (!input.read(sourcePtr.data(), frames, error)) {
            return false;
        }
        for (size_t c = 0; c < numIn; ++c) {
            // Inputs beyond the source's channels repeat its last channel. check makes sure there
            // is at least one source channel whenever the plug-in has inputs.
            const auto& from = source[std::min(c, sourceChannels - 1)];
            for (size_t i = 0; i < frames; ++i) {
                in[c][i] = static_cast<Sample>(from[i]);
            }
        }
        // Cleared so that any output the plug-in leaves untouched comes out silent instead of
        // holding the previous block.
        for (auto& channel : out) {
            std::fill(channel.begin(), channel.end(), Sample(0));
        }
        if constexpr (std::is_same_v<Sample, double>) {
            e->processDoubleReplacing(e, inPtr.data(), outPtr.data(), static_cast<int32_t>(frames));
        } else {
            e->processReplacing(e, inPtr.data(), outPtr.data(), static_cast<int32_t>(frames));
        }
        for (size_t c = 0; c < numOut; ++c) {
            std::copy(out[c].begin(), out[c].begin() + static_cast<std::ptrdiff_t>(frames), rendered[c].begin());
        }
        if (!output.write(renderedPtr.data(), frames, error)) {
            return false;
        }
        position += frames;
        // There is at most one meter read per block. When the interval is shorter than a block,
        // nextPoll falls behind and every block reads.
        if (pollFrames > 0.0 && static_cast<double>(position) >= nextPoll) {
            plugin.meters();
            nextPoll += pollFrames;
        }
    }
    return true;
}

}  // namespace

bool OfflineRenderer::checkChannels(const AEffect* effect, std::string& error)
{
    // Negative counts pass here; check rejects a plug-in without outputs.
    if (effect->numInputs <= kMaxChannels && effect->numOutputs <= kMaxChannels) {
        return true;
    }
    error = "the plug-in declares " + std::to_string(effect->numInputs) + " inputs and " +
            std::to_string(effect->numOutputs) + " outputs; this host renders at most " +
            std::to_string(kMaxChannels) + " each way";
    return false;
}

bool OfflineRenderer::check(const AEffect* e, const RenderSettings& settings, size_t inputChannels,
                            std::string& error)
{
    // The tests run in this order and the first failure sets the message, so a null plug-in is
    // reported before its record is read.
    if (e == nullptr) {
        error = "no plug-in loaded";
        return false;
    }
    if (!checkChannels(e, error)) {
        return false;
    }
    if (settings.blockSize <= 0) {
        error = "the block size must be positive";
        return false;
    }
    if (e->numOutputs <= 0) {
        error = "the plug-in has no outputs";
        return false;
    }
    if (e->numInputs > 0 && inputChannels == 0) {
        error = "the input has no channels";
        return false;
    }
    // Each precision needs both its flag and its function pointer, because renderBlocks calls the
    // pointer without testing it.
    if (settings.doublePrecision) {
        if ((e->flags & effflags::canDoubleReplacing) == 0 || e->processDoubleReplacing == nullptr) {
            error = "the plug-in does not process in double precision";
            return false;
        }
    } else if ((e->flags & effflags::canReplacing) == 0 || e->processReplacing == nullptr) {
        error = "the plug-in does not offer replacing processing";
        return false;
    }
    return true;
}

bool OfflineRenderer::render(HostedPlugin& plugin, AudioSource& input, const RenderSettings& settings,
                             AudioSink& output, std::string& error)
{
    if (!check(plugin.effect(), settings, input.channelCount(), error)) {
        return false;
    }
    // check runs first, so a refused render sends the plug-in nothing. Precision is set before
    // resume and start.
    plugin.dispatch(effop::setProcessPrecision, 0, settings.doublePrecision ? precision::dual : precision::single);
    plugin.resume();
    plugin.dispatch(effop::startProcess);
    const bool rendered = settings.doublePrecision ? renderBlocks<double>(plugin, input, settings, output, error)
                                                   : renderBlocks<float>(plugin, input, settings, output, error);
    // Stop is sent after a failure too, but no suspend follows, so the plug-in stays resumed and
    // its meters can still be read.
    plugin.dispatch(effop::stopProcess);
    return rendered;
}
