#pragma once

#include "AudioEffect.h"
#include "HostedPlugin.h"

#include <cstdint>
#include <string>
#include <vector>

// One of the built bundles loaded in this process as a host loads it (dlopen, VSTPluginMain,
// open, rate and block size), with the host-side helpers the tests share. Everything goes
// through the binary interface, except `editorSide`: the effect object as the bundle's own
// editor reaches it (beginEdit, endEdit and the right-hand link button tags).
class VstTestBundle {
public:
    using Channels = std::vector<std::vector<float>>;

    VstTestBundle(const char* path, double sampleRate, int32_t blockSize);

    AEffect* e() const { return plugin.effect(); }
    HostedPlugin& host() { return plugin; }
    AudioEffect* editorSide() const;

    void setParameter(int32_t index, float value) { plugin.setParameter(index, value); }
    float getParameter(int32_t index) { return plugin.getParameter(index); }
    std::string name(int32_t index);
    std::string label(int32_t index);
    std::string display(int32_t index);

    // A text request into a buffer of `room` bytes after it has been filled with 0x7f; the
    // buffer as the effect left it.
    std::vector<unsigned char> rawText(int32_t opcode, int32_t index, size_t room);

    void setSampleRate(float rate);
    void setBlockSize(int32_t frames);
    void resume() { plugin.resume(); }
    void suspend() { plugin.suspend(); }

    // One block through processReplacing (or processDoubleReplacing); outputs start as `fill`.
    Channels process(const Channels& input, float fill = 0.0f);
    std::vector<std::vector<double>> processDouble(const std::vector<std::vector<double>>& input, double fill = 0.0);
    // In blocks of `frames`.
    Channels processInBlocks(const Channels& input, size_t frames);

    std::vector<float> meters() { return plugin.meters(); }
    // Host requests the effect made (beginEdit 29, ioChanged ...), in order.
    const std::vector<std::string>& hostLog() const { return log; }
    void clearHostLog() { log.clear(); }

    int channels() const { return e()->numInputs; }

private:
    HostedPlugin plugin;
    std::vector<std::string> log;
};

// A sine of `frames` samples at `frequency` Hz and `amplitude`, the same on every channel.
VstTestBundle::Channels Sine(int channels, size_t frames, double frequency, double rate, double amplitude);
double Peak(const std::vector<float>& x, size_t from = 0);
