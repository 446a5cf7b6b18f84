#pragma once

#include <cstddef>
#include <vector>

// Planar audio at one sample rate, in double precision.
struct AudioBuffer {
    int sampleRate = 44100;
    std::vector<std::vector<double>> channels;

    size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
    size_t channelCount() const { return channels.size(); }
};
