// The latency a bundle reports against where its impulse response peaks, at every rate.
#include <gtest/gtest.h>

#include <string>

#include "HostedPlugin.h"
#include "LatencyTable.h"

// A plugin is loaded fresh for each bundle and rate at a 256-frame block. The sample at which the
// impulse response peaks must equal the table's peak for that rate. The initialDelay the effect
// reports must equal ReportedLatency for that rate.
TEST(VstLatency, ReportedDelayAndThePeakOfTheImpulseResponse)
{
    constexpr int32_t kBlock = 256;
    const std::pair<const char*, int> bundles[] = {{ZK_VST_MONO_BUNDLE, 1}, {ZK_VST_STEREO_BUNDLE, 2}};
    for (const auto& bundle : bundles) {
        for (const LatencyCase& c : kLatencyCases) {
            // Names the bundle and the rate in any failure inside the loop.
            SCOPED_TRACE(std::string(bundle.first) + " at " + std::to_string(c.rate));
            HostedPlugin plugin;
            plugin.setHostSettings(c.rate, kBlock);
            std::string error;
            ASSERT_TRUE(plugin.load(bundle.first, error)) << error;
            plugin.resume();
            AEffect* e = plugin.effect();
            EXPECT_EQ(ImpulsePeakDelay(bundle.second, kBlock,
                                       [e](float** in, float** out, int32_t n) { e->processReplacing(e, in, out, n); }),
                      c.peak);
            EXPECT_EQ(e->initialDelay, ReportedLatency(c.rate));
        }
    }
}
