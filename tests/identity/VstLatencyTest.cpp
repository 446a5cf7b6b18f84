// The latency a bundle reports against where its impulse response peaks, at every rate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HostedPlugin.h"
#include "LatencyTable.h"

namespace {

constexpr int32_t kBlock = 256;
constexpr int32_t kImpulseAt = 37;

// Index of the largest magnitude after the impulse's own position, over a few blocks.
long PeakDelay(HostedPlugin& plugin, int channels)
{
    AEffect* e = plugin.effect();
    std::vector<std::vector<float>> in(static_cast<size_t>(channels), std::vector<float>(kBlock, 0.0f));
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
        e->processReplacing(e, inPtr.data(), outPtr.data(), kBlock);
        for (int32_t i = 0; i < kBlock; ++i) {
            const float v = std::fabs(out[0][static_cast<size_t>(i)]);
            if (v > peak) {
                peak = v;
                peakAt = block * kBlock + i;
            }
        }
        for (auto& c : in)
            c[kImpulseAt] = 0.0f;
    }
    return peakAt - kImpulseAt;
}

}  // namespace

TEST(VstLatency, ReportedDelayAndThePeakOfTheImpulseResponse)
{
    const std::pair<const char*, int> bundles[] = {{ZK_VST_MONO_BUNDLE, 1}, {ZK_VST_STEREO_BUNDLE, 2}};
    for (const auto& bundle : bundles) {
        for (const LatencyCase& c : kLatencyCases) {
            SCOPED_TRACE(std::string(bundle.first) + " at " + std::to_string(c.rate));
            HostedPlugin plugin;
            plugin.setHostSettings(c.rate, kBlock);
            std::string error;
            ASSERT_TRUE(plugin.load(bundle.first, error)) << error;
            plugin.resume();
            EXPECT_EQ(PeakDelay(plugin, bundle.second), c.peak);
            EXPECT_EQ(plugin.effect()->initialDelay, ReportedLatency(c.rate));
        }
    }
}
