// The delay an RTAS process reports against where its impulse response peaks, at every rate.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DaeTestSupport.h"
#include "LatencyTable.h"

namespace {

constexpr int32_t kQuantum = 256;
constexpr int32_t kImpulseAt = 37;

template <typename Process>
void ExpectDelays(Process& p, int channels, const LatencyCase& c)
{
    std::vector<std::vector<float>> in(static_cast<size_t>(channels), std::vector<float>(kQuantum, 0.0f));
    std::vector<std::vector<float>> out = in;
    std::vector<float*> inPtr, outPtr;
    for (int c = 0; c < channels; ++c) {
        in[static_cast<size_t>(c)][kImpulseAt] = 0.5f;
        inPtr.push_back(in[static_cast<size_t>(c)].data());
        outPtr.push_back(out[static_cast<size_t>(c)].data());
    }
    long peakAt = -1;
    float peak = 0.0f;
    for (int block = 0; block < 4; ++block) {
        p.RenderAudio(inPtr.data(), outPtr.data(), kQuantum);
        for (int32_t i = 0; i < kQuantum; ++i) {
            const float v = std::fabs(out[0][static_cast<size_t>(i)]);
            if (v > peak) {
                peak = v;
                peakAt = block * kQuantum + i;
            }
        }
        for (auto& c : in)
            c[kImpulseAt] = 0.0f;
    }
    int32_t delay = -1;
    EXPECT_EQ(p.GetDelaySamplesLong(&delay), 0);
    EXPECT_EQ(delay, ReportedLatency(c.rate));
    EXPECT_EQ(peakAt - kImpulseAt, c.peak);
}

}  // namespace

TEST(DaeLatency, ReportedDelayAndThePeakOfTheImpulseResponse)
{
    for (const LatencyCase& c : kLatencyCases) {
        SCOPED_TRACE(c.rate);
        auto mono = NewMono(c.rate, kQuantum);
        ExpectDelays(*mono, 1, c);
        auto stereo = NewStereo(c.rate, kQuantum);
        ExpectDelays(*stereo, 2, c);
    }
}
