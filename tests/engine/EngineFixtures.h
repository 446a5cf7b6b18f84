#pragma once
#include <cmath>
#include <vector>

#include "CZktovrin10SignalProcessing.h"
#include "CZktovrin20SignalProcessing.h"

// Work buffers as a host layer installs them: room for hostFrames at the processing rate.
inline void InstallBuffers(CZktovrin10SignalProcessing& e, long hostFrames)
{
    const long len = e.oversampling ? 2 * hostFrames : hostFrames;
    e.SetWorkBuffer(new double[static_cast<size_t>(len)](), len);
}

inline void InstallBuffers(CZktovrin20SignalProcessing& e, long hostFrames)
{
    const long len = e.oversampling ? 2 * hostFrames : hostFrames;
    e.SetWorkBuffers(new double[static_cast<size_t>(len)](), new double[static_cast<size_t>(len)](), len);
}

template <typename Sample>
struct StereoBlock {
    std::vector<Sample> inL, inR, outL, outR;
    Sample* in[2];
    Sample* out[2];
    explicit StereoBlock(size_t n) : inL(n), inR(n), outL(n), outR(n)
    {
        in[0] = inL.data(); in[1] = inR.data();
        out[0] = outL.data(); out[1] = outR.data();
    }
};

template <typename Sample>
struct MonoBlock {
    std::vector<Sample> input, output;
    Sample* in[1];
    Sample* out[1];
    explicit MonoBlock(size_t n) : input(n), output(n)
    {
        in[0] = input.data();
        out[0] = output.data();
    }
};

inline double Sine(double f, double fs, size_t i, double amp = 0.5)
{
    return amp * std::sin(2.0 * 3.141592653589793 * f * static_cast<double>(i) / fs);
}
