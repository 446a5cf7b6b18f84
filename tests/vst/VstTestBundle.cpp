/*
 * Host-side helpers for the tests. The constructor hands the rate and block size to the
 * HostedPlugin, then loads the bundle, and collects the effect's host requests into `log`.
 * Parameter texts go through the plugin's text opcodes. The process methods copy their inputs and
 * pre-fill outputs with `fill`, so a test sees exactly what the effect wrote. processInBlocks
 * feeds process one slice at a time. Sine and Peak build and measure test signals.
 */
#include "VstTestBundle.h"

#include "VstOpcodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

VstTestBundle::VstTestBundle(const char* path, double sampleRate, int32_t blockSize)
{
    plugin.setHostSettings(sampleRate, blockSize);
    // Each host request the effect makes is appended to `log`, which hostLog returns in order.
    plugin.setLog([this](const std::string& line) { log.push_back(line); });
    std::string error;
    // ADD_FAILURE is non-fatal, so the test goes on with a plugin that did not load.
    if (!plugin.load(path, error))
        ADD_FAILURE() << error;
}

AudioEffect* VstTestBundle::editorSide() const
{
    // The AEffect's object pointer, taken as the AudioEffect the bundle's own editor calls.
    return static_cast<AudioEffect*>(e()->object);
}

std::string VstTestBundle::name(int32_t index)
{
    return plugin.text(effop::getParamName, index);
}

std::string VstTestBundle::label(int32_t index)
{
    return plugin.text(effop::getParamLabel, index);
}

std::string VstTestBundle::display(int32_t index)
{
    return plugin.text(effop::getParamDisplay, index);
}

std::vector<unsigned char> VstTestBundle::rawText(int32_t opcode, int32_t index, size_t room)
{
    // Bytes still 0x7f afterwards are ones the effect did not write.
    std::vector<unsigned char> buffer(room, 0x7f);
    plugin.dispatch(opcode, index, 0, buffer.data());
    return buffer;
}

void VstTestBundle::setSampleRate(float rate)
{
    plugin.dispatch(effop::setSampleRate, 0, 0, nullptr, rate);
}

void VstTestBundle::setBlockSize(int32_t frames)
{
    plugin.dispatch(effop::setBlockSize, 0, frames);
}

VstTestBundle::Channels VstTestBundle::process(const Channels& input, float fill)
{
    // The frame count comes from channel 0, so every channel must be as long; empty input gives
    // zero frames.
    const size_t frames = input.empty() ? 0 : input[0].size();
    // A copy, because processReplacing takes non-const pointers; the caller's input stays
    // untouched.
    Channels in = input;
    // A sample the effect never writes still reads `fill`.
    Channels out(input.size(), std::vector<float>(frames, fill));
    std::vector<float*> inPtr, outPtr;
    for (size_t c = 0; c < input.size(); ++c) {
        inPtr.push_back(in[c].data());
        outPtr.push_back(out[c].data());
    }
    e()->processReplacing(e(), inPtr.data(), outPtr.data(), static_cast<int32_t>(frames));
    return out;
}

std::vector<std::vector<double>> VstTestBundle::processDouble(const std::vector<std::vector<double>>& input,
                                                              double fill)
{
    const size_t frames = input.empty() ? 0 : input[0].size();
    std::vector<std::vector<double>> in = input;
    std::vector<std::vector<double>> out(input.size(), std::vector<double>(frames, fill));
    std::vector<double*> inPtr, outPtr;
    for (size_t c = 0; c < input.size(); ++c) {
        inPtr.push_back(in[c].data());
        outPtr.push_back(out[c].data());
    }
    e()->processDoubleReplacing(e(), inPtr.data(), outPtr.data(), static_cast<int32_t>(frames));
    return out;
}

VstTestBundle::Channels VstTestBundle::processInBlocks(const Channels& input, size_t frames)
{
    // Needs at least one channel and `frames` above zero. For example, total 1000 with frames 256
    // gives blocks of 256, 256, 256 and 232.
    const size_t total = input[0].size();
    Channels out(input.size());
    for (size_t start = 0; start < total; start += frames) {
        const size_t n = std::min(frames, total - start);
        Channels block(input.size());
        for (size_t c = 0; c < input.size(); ++c)
            block[c].assign(input[c].begin() + static_cast<long>(start), input[c].begin() + static_cast<long>(start + n));
        const Channels result = process(block);
        for (size_t c = 0; c < input.size(); ++c)
            out[c].insert(out[c].end(), result[c].begin(), result[c].end());
    }
    return out;
}

VstTestBundle::Channels Sine(int channels, size_t frames, double frequency, double rate, double amplitude)
{
    const double pi = 3.141592653589793;
    VstTestBundle::Channels x(static_cast<size_t>(channels), std::vector<float>(frames));
    for (size_t i = 0; i < frames; ++i) {
        // For example, with frequency at a quarter of rate, the samples run 0, amplitude, 0,
        // -amplitude.
        const float v = static_cast<float>(amplitude * std::sin(2.0 * pi * frequency * static_cast<double>(i) / rate));
        for (auto& c : x)
            c[i] = v;
    }
    return x;
}

double Peak(const std::vector<float>& x, size_t from)
{
    // Stays 0.0 when `from` is at or past the end.
    double p = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        p = std::max(p, std::fabs(static_cast<double>(x[i])));
    return p;
}
