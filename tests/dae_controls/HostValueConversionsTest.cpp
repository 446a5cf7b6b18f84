// ConvertToVSTValue and ConvertToDigiValue: the ends, NaN, rounding half up, the float collapse.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ConvertToDigiValue.h"
#include "ConvertToVSTValue.h"

// The normalised 0..1 range maps onto INT32_MIN..INT32_MAX. Anything at or below zero (-0,
// negatives, -inf, the smallest denormal) pins to INT32_MIN, anything above one pins to INT32_MAX,
// and NaN of either sign also goes to INT32_MAX.
TEST(ConvertToDigiValue, EndsNaNAndRounding)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float v;
        int32_t host;
    } cases[] = {
        {0.0f, INT32_MIN},
        {1.0f, INT32_MAX},
        {0.5f, 0}, // -0.5 rounds half up to 0
        {0.25f, -1073741824},
        {0.75f, 1073741823},
        {nan, INT32_MAX},
        {-nan, INT32_MAX},
        {-0.0f, INT32_MIN},
        {-0.1f, INT32_MIN},
        {-inf, INT32_MIN},
        {1.5f, INT32_MAX},
        {inf, INT32_MAX},
        {std::nextafter(1.0f, 2.0f), INT32_MAX},
        {std::numeric_limits<float>::denorm_min(), INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertToDigiValue(c.v), c.host) << c.v;
}

// A float has a 24-bit significand, so between 0.5 and 1 it steps by 2^-24, which is 256 host
// units. Host 16777216 = 2^24 gives 0.5 + 2^24 / 2^32 = 0.50390625, and 16777217 collapses onto
// the same float. INT32_MIN + 1 rounds to 0.
TEST(ConvertToVSTValue, EndsAndTheFloatCollapse)
{
    const struct {
        int32_t host;
        float v;
    } cases[] = {
        {INT32_MIN, 0.0f},       {INT32_MAX, 1.0f},     {0, 0.5f},
        {1073741824, 0.75f},     {-1073741824, 0.25f},  {16777216, 0.50390625f},
        {16777217, 0.50390625f}, {INT32_MIN + 1, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertToVSTValue(c.host), c.v) << c.host;
    // The bottom end must give +0, not -0.
    EXPECT_FALSE(std::signbit(ConvertToVSTValue(INT32_MIN)));
}

TEST(HostValueConversions, RoundTripWithinFloatPrecision)
{
    for (int i = 0; i <= 10000; ++i) {
        const float v = static_cast<float>(i) / 10000.0f;
        // 6e-8 is just over 2^-24 (about 5.96e-8), the float spacing just below 1.
        EXPECT_NEAR(ConvertToVSTValue(ConvertToDigiValue(v)), v, 6e-8) << v;
    }
    for (int32_t host : {INT32_MIN, -1, 0, 1, 858993459, INT32_MAX}) {
        const int32_t back = ConvertToDigiValue(ConvertToVSTValue(host));
        // 256 host units equal one float step in [0.5, 1) (2^-24 times 2^32), so a round trip may
        // move by that much.
        EXPECT_NEAR(static_cast<double>(back), static_cast<double>(host), 256.0) << host;
    }
}
