// The delay an RTAS process reports against where its impulse response peaks, at every rate.
#include <gtest/gtest.h>

#include "DaeTestSupport.h"
#include "LatencyTable.h"

namespace {

// Frames per block, used both to create each process and for each call during the impulse
// measurement.
constexpr int32_t kQuantum = 256;

template <typename Process>
void ExpectDelays(Process& p, int channels, const LatencyCase& c)
{
    EXPECT_EQ(ImpulsePeakDelay(channels, kQuantum, [&p](float** in, float** out, int32_t n) { p.RenderAudio(in, out, n); }),
              c.peak);
    // Starts at -1 so an unwritten delay fails. The call must return 0 and report 4 below 64 kHz,
    // else 0.
    int32_t delay = -1;
    EXPECT_EQ(p.GetDelaySamplesLong(&delay), 0);
    EXPECT_EQ(delay, ReportedLatency(c.rate));
}

}  // namespace

TEST(DaeLatency, ReportedDelayAndThePeakOfTheImpulseResponse)
{
    // Each rate builds fresh mono and stereo processes, so no state carries over between cases.
    for (const LatencyCase& c : kLatencyCases) {
        SCOPED_TRACE(c.rate);
        auto mono = NewMono(c.rate, kQuantum);
        ExpectDelays(*mono, 1, c);
        auto stereo = NewStereo(c.rate, kQuantum);
        ExpectDelays(*stereo, 2, c);
    }
}
