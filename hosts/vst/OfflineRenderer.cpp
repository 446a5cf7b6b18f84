#include "OfflineRenderer.h"

#include "VstOpcodes.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace {

template <typename Sample>
void renderBlocks(HostedPlugin& plugin, const AudioBuffer& input, const RenderSettings& settings,
                  AudioBuffer& output)
{
    AEffect* e = plugin.effect();
    const size_t numIn = static_cast<size_t>(std::max(e->numInputs, 0));
    const size_t numOut = static_cast<size_t>(std::max(e->numOutputs, 0));
    const size_t block = static_cast<size_t>(settings.blockSize);
    std::vector<std::vector<Sample>> in(numIn, std::vector<Sample>(block));
    std::vector<std::vector<Sample>> out(numOut, std::vector<Sample>(block));
    std::vector<Sample*> inPtr(numIn + 1, nullptr);
    std::vector<Sample*> outPtr(numOut + 1, nullptr);
    for (size_t c = 0; c < numIn; ++c) {
        inPtr[c] = in[c].data();
    }
    for (size_t c = 0; c < numOut; ++c) {
        outPtr[c] = out[c].data();
    }

    const size_t total = input.frames();
    // A plug-in may only finish some meter readings when they are read, so read them as often
    // as a host's display would.
    const double pollFrames = settings.meterPollsPerSecond > 0.0 ? input.sampleRate / settings.meterPollsPerSecond : 0.0;
    double nextPoll = pollFrames;
    uint32_t seed = 0x5eed1234u;
    for (size_t position = 0; position < total;) {
        size_t frames = block;
        if (settings.varyBlocks) {
            seed = seed * 1664525u + 1013904223u;
            frames = 1 + (seed >> 8) % block;
        }
        frames = std::min(frames, total - position);
        for (size_t c = 0; c < numIn; ++c) {
            const auto& source = input.channels[std::min(c, input.channelCount() - 1)];
            for (size_t i = 0; i < frames; ++i) {
                in[c][i] = static_cast<Sample>(source[position + i]);
            }
        }
        for (auto& channel : out) {
            std::fill(channel.begin(), channel.end(), Sample(0));
        }
        if constexpr (std::is_same_v<Sample, double>) {
            e->processDoubleReplacing(e, inPtr.data(), outPtr.data(), static_cast<int32_t>(frames));
        } else {
            e->processReplacing(e, inPtr.data(), outPtr.data(), static_cast<int32_t>(frames));
        }
        for (size_t c = 0; c < numOut; ++c) {
            std::copy(out[c].begin(), out[c].begin() + static_cast<std::ptrdiff_t>(frames),
                      output.channels[c].begin() + static_cast<std::ptrdiff_t>(position));
        }
        position += frames;
        if (pollFrames > 0.0 && static_cast<double>(position) >= nextPoll) {
            plugin.meters();
            nextPoll += pollFrames;
        }
    }
}

}  // namespace

bool OfflineRenderer::checkChannels(const AEffect* effect, std::string& error)
{
    if (effect->numInputs <= kMaxChannels && effect->numOutputs <= kMaxChannels) {
        return true;
    }
    error = "the plug-in declares " + std::to_string(effect->numInputs) + " inputs and " +
            std::to_string(effect->numOutputs) + " outputs; this host renders at most " +
            std::to_string(kMaxChannels) + " each way";
    return false;
}

bool OfflineRenderer::render(HostedPlugin& plugin, const AudioBuffer& input, const RenderSettings& settings,
                             AudioBuffer& output, std::string& error)
{
    AEffect* e = plugin.effect();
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
    if (e->numInputs > 0 && input.channelCount() == 0) {
        error = "the input has no channels";
        return false;
    }
    if (settings.doublePrecision) {
        if ((e->flags & effflags::canDoubleReplacing) == 0 || e->processDoubleReplacing == nullptr) {
            error = "the plug-in does not process in double precision";
            return false;
        }
    } else if ((e->flags & effflags::canReplacing) == 0 || e->processReplacing == nullptr) {
        error = "the plug-in does not offer replacing processing";
        return false;
    }

    output.sampleRate = input.sampleRate;
    output.channels.assign(static_cast<size_t>(e->numOutputs), std::vector<double>(input.frames(), 0.0));

    plugin.dispatch(effop::setProcessPrecision, 0, settings.doublePrecision ? precision::dual : precision::single);
    plugin.resume();
    plugin.dispatch(effop::startProcess);
    if (settings.doublePrecision) {
        renderBlocks<double>(plugin, input, settings, output);
    } else {
        renderBlocks<float>(plugin, input, settings, output);
    }
    plugin.dispatch(effop::stopProcess);
    return true;
}
