// What a careless or hostile host can send through the interface: blocks without resume,
// after suspend, longer than announced or empty; parameter indices and values out of range;
// repeated resume and suspend; a rate change between resumes. Nothing may crash or write out
// of bounds (this suite also runs under AddressSanitizer), and the effects behave as set.

#include "VstTestBundle.h"

#include "VstMeterRequest.h"
#include "VstOpcodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr double kRate = 44100.0;
constexpr int32_t kBlock = 64;

struct Variant {
    const char* path;
    int32_t parameters;
    size_t meters;
};

void PrintTo(const Variant& v, std::ostream* os)
{
    *os << (v.meters == 8 ? "stereo" : "mono");
}

class BadInput : public ::testing::TestWithParam<Variant> {
protected:
    VstTestBundle b{GetParam().path, kRate, kBlock};
    int channels() { return b.channels(); }
};

bool AllEqual(const VstTestBundle::Channels& x, float v)
{
    for (const auto& c : x)
        for (float s : c)
            if (!(s == v))
                return false;
    return true;
}

bool AllFinite(const VstTestBundle::Channels& x)
{
    for (const auto& c : x)
        for (float s : c)
            if (!std::isfinite(s))
                return false;
    return true;
}

}  // namespace

// Without work buffers a block writes silence, in both precisions.
TEST_P(BadInput, ProcessingBeforeResumeAndAfterSuspendWritesSilence)
{
    const auto in = Sine(channels(), kBlock, 1000.0, kRate, 0.5);
    EXPECT_TRUE(AllEqual(b.process(in, 7.0f), 0.0f));
    const std::vector<std::vector<double>> din(static_cast<size_t>(channels()), std::vector<double>(kBlock, 0.5));
    for (const auto& c : b.processDouble(din, 7.0))
        for (double s : c)
            EXPECT_EQ(s, 0.0);
    b.resume();
    const auto resumed = b.process(in, 7.0f);
    EXPECT_FALSE(AllEqual(resumed, 7.0f));
    EXPECT_FALSE(AllEqual(resumed, 0.0f));
    b.suspend();
    EXPECT_TRUE(AllEqual(b.process(in, 7.0f), 0.0f));
    const std::vector<float> meters = b.meters();
    ASSERT_EQ(meters.size(), GetParam().meters);
    for (size_t i = 0; i < meters.size(); ++i)
        EXPECT_EQ(meters[i], GetParam().meters == 8 && i >= 6 ? 0.5f : 0.0f) << i;
}

// A block longer than the announced size, and blocks of every size, give what blocks of the
// announced size give; an empty block changes nothing.
TEST_P(BadInput, BlockLengthsOutsideTheAnnouncedSize)
{
    const auto in = Sine(channels(), 1000, 3000.0, kRate, 0.5);
    VstTestBundle reference(GetParam().path, kRate, kBlock);
    reference.resume();
    reference.setParameter(channels() == 2 ? 38 : 19, 0.9f);
    const auto expected = reference.processInBlocks(in, kBlock);

    b.resume();
    b.setParameter(channels() == 2 ? 38 : 19, 0.9f);
    EXPECT_TRUE(AllEqual(b.process(VstTestBundle::Channels(static_cast<size_t>(channels())), 0.0f), 0.0f));
    const auto whole = b.process(in);
    EXPECT_EQ(whole, expected);

    VstTestBundle odd(GetParam().path, kRate, kBlock);
    odd.resume();
    odd.setParameter(channels() == 2 ? 38 : 19, 0.9f);
    EXPECT_EQ(odd.processInBlocks(in, 17), expected);

    float* nothing[2] = {nullptr, nullptr};
    b.e()->processReplacing(b.e(), nothing, nothing, 0);
    b.e()->processReplacing(b.e(), nothing, nothing, kBlock);
    b.e()->processReplacing(b.e(), nothing, nothing, -5);
}

// Both process entries run the same engine: double precision agrees with single precision to
// the float's resolution.
TEST_P(BadInput, BothPrecisionsAgree)
{
    const auto in = Sine(channels(), 2048, 700.0, kRate, 0.5);
    std::vector<std::vector<double>> din;
    for (const auto& c : in)
        din.emplace_back(c.begin(), c.end());
    VstTestBundle other(GetParam().path, kRate, kBlock);
    for (VstTestBundle* x : {&b, &other}) {
        x->setParameter(channels() == 2 ? 38 : 19, 0.8f);
        x->resume();
    }
    const auto single = b.process(in);
    const auto dual = other.processDouble(din);
    for (size_t c = 0; c < single.size(); ++c)
        for (size_t i = 0; i < single[c].size(); ++i)
            ASSERT_NEAR(single[c][i], dual[c][i], 1e-6) << c << " " << i;
    EXPECT_GT(Peak(single[0], 1024), 0.5);
}

TEST_P(BadInput, ParameterIndicesOutOfRangeChangeNothing)
{
    const int32_t n = GetParam().parameters;
    std::vector<float> before;
    for (int32_t i = 0; i < n; ++i)
        before.push_back(b.getParameter(i));
    // The editor side also accepts the stereo right-hand link tags 91..101, so 102 is its
    // first index beyond.
    for (int32_t index : {-1, n, 102, 1000, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        b.setParameter(index, 0.123f);
        b.editorSide()->setParameter(index, 0.123f);
        EXPECT_EQ(b.getParameter(index), 0.0f) << index;
        EXPECT_EQ(b.label(index), "") << index;
        EXPECT_EQ(b.display(index), "") << index;
        EXPECT_EQ(b.name(index), "") << index;
        EXPECT_EQ(b.host().dispatch(effop::canBeAutomated, index), 0);
        b.editorSide()->beginEdit(index);
        b.editorSide()->endEdit(index);
    }
    for (int32_t i = 0; i < n; ++i)
        EXPECT_EQ(b.getParameter(i), before[static_cast<size_t>(i)]) << i;
}

// NaN and out-of-range values through every parameter: texts stay within their room, blocks
// run, and sane values afterwards bring sane audio back.
TEST_P(BadInput, NaNAndOutOfRangeValues)
{
    const int32_t n = GetParam().parameters;
    std::vector<float> defaults;
    for (int32_t i = 0; i < n; ++i)
        defaults.push_back(b.getParameter(i));
    b.resume();
    const auto in = Sine(channels(), kBlock, 1000.0, kRate, 0.5);
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), -1.0f, 2.0f, 1e30f, -1e30f,
                         std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float v : bad) {
        for (int32_t i = 0; i < n; ++i) {
            b.setParameter(i, v);
            for (int32_t op : {effop::getParamLabel, effop::getParamDisplay, effop::getParamName}) {
                const auto text = b.rawText(op, i, 32);
                EXPECT_EQ(text[9], 0x7f) << "index " << i << " value " << v << " request " << op;
            }
            const float read = b.getParameter(i);
            EXPECT_TRUE(std::isnan(read) || (read >= 0.0f && read <= 1.0f)) << i << " " << v;
        }
        b.process(in);
        b.meters();
        for (int32_t i = 0; i < n; ++i)
            b.setParameter(i, defaults[static_cast<size_t>(i)]);
        // Huge but finite gains leave huge filter states behind, which decay.
        b.process(Sine(channels(), 44100, 1000.0, kRate, 0.5));
        EXPECT_TRUE(AllFinite(b.process(in))) << v;
        for (int32_t i = 0; i < n; ++i) {
            if (i != 3 && !(channels() == 2 && i <= 16)) {   // mode and links are exact
                EXPECT_NEAR(b.getParameter(i), defaults[static_cast<size_t>(i)], 1e-5f) << i << " after " << v;
            }
        }
    }
}

namespace {

// Noise at -6 dBFS, the same on every channel of one call.
VstTestBundle::Channels Noise(int channels, size_t frames, uint32_t seed)
{
    VstTestBundle::Channels x(static_cast<size_t>(channels), std::vector<float>(frames));
    for (size_t i = 0; i < frames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float v = 0.5f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
        for (auto& c : x)
            c[i] = v;
    }
    return x;
}

struct Settled {
    std::vector<float> values;
    std::vector<std::string> displays;
    VstTestBundle::Channels output;
};

// Every parameter's value and display, then what noise sounds like, after `set`.
template <typename Set>
Settled Settle(const char* path, Set set)
{
    VstTestBundle b(path, kRate, 4096);
    set(b);
    Settled s;
    for (int32_t i = 0; i < b.e()->numParams; ++i) {
        s.values.push_back(b.getParameter(i));
        s.displays.push_back(b.display(i));
    }
    b.resume();
    s.output = b.process(Noise(b.channels(), 4096, 7));
    return s;
}

void ExpectSame(const Settled& a, const Settled& b)
{
    EXPECT_EQ(a.values, b.values);
    EXPECT_EQ(a.displays, b.displays);
    EXPECT_TRUE(AllFinite(a.output));
    ASSERT_EQ(a.output.size(), b.output.size());
    for (size_t c = 0; c < a.output.size(); ++c)
        EXPECT_EQ(0, std::memcmp(a.output[c].data(), b.output[c].data(), sizeof(float) * a.output[c].size()))
            << "channel " << c;
}

}  // namespace

// A value outside 0..1, from the host, the editor's right-hand link buttons or Link All, is
// taken as the nearest value inside: what plays, what getParameter and the display report and
// what the host saves are the same as for that value. (The first six rows broke the sound or
// played another value than the one saved.)
TEST(VstBadValues, ValuesOutsideAreTakenAsTheNearestInside)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* path;
        int32_t index;
        float value;
        bool fromEditor;
    } cases[] = {
        {ZK_VST_STEREO_BUNDLE, 26, 3.0f, false},   // HP L frequency: infinite output
        {ZK_VST_MONO_BUNDLE, 7, 3.0f, false},      // HP frequency
        {ZK_VST_STEREO_BUNDLE, 38, 2.0f, false},   // MF L gain: played +36 dB, read 1
        {ZK_VST_STEREO_BUNDLE, 17, 4.0f, false},   // input L gain
        {ZK_VST_STEREO_BUNDLE, 23, 5.0f, false},   // Stereo-Width
        {ZK_VST_STEREO_BUNDLE, 37, 5.0f, false},   // MF L frequency: "Huge!"
        {ZK_VST_STEREO_BUNDLE, 37, -5.0f, false},
        {ZK_VST_STEREO_BUNDLE, 45, inf, false},
        {ZK_VST_STEREO_BUNDLE, 5, 3.0f, false},    // Link All
        {ZK_VST_STEREO_BUNDLE, 9, -1.0f, false},   // LF link
        {ZK_VST_STEREO_BUNDLE, 94, 3.0f, true},    // the editor's right-hand LF link button
        {ZK_VST_STEREO_BUNDLE, 3, 7.0f, false},    // Auto mode
        {ZK_VST_MONO_BUNDLE, 3, -inf, false},      // input gain
        {ZK_VST_MONO_BUNDLE, 5, 2.0f, false},      // Phase Rev.
        {ZK_VST_MONO_BUNDLE, 25, 9.0f, false},     // HF Q
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + "=" + std::to_string(c.value));
        const float inside = std::min(1.0f, std::max(0.0f, c.value));
        auto setter = [&](float v) {
            return [&c, v](VstTestBundle& b) {
                // Unlinked first, so that a link's copy shows.
                if (c.index == 9 || c.index == 94)
                    b.setParameter(9, 0.0f), b.setParameter(61, 0.9f);
                if (c.fromEditor)
                    b.editorSide()->setParameter(c.index, v);
                else
                    b.setParameter(c.index, v);
            };
        };
        ExpectSame(Settle(c.path, setter(c.value)), Settle(c.path, setter(inside)));
    }
}

// A value that is not a number changes nothing: no switch, link, mode or setting moves, and the
// sound is that of an effect never told.
TEST(VstBadValues, NotANumberChangesNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const char* path : {ZK_VST_STEREO_BUNDLE, ZK_VST_MONO_BUNDLE}) {
        SCOPED_TRACE(path);
        const Settled untouched = Settle(path, [](VstTestBundle&) {});
        const Settled told = Settle(path, [nan](VstTestBundle& b) {
            for (int32_t i = 0; i < b.e()->numParams; ++i)
                b.setParameter(i, nan);
            if (b.channels() == 2)
                for (int32_t i = 91; i <= 101; ++i)
                    b.editorSide()->setParameter(i, nan);
        });
        ExpectSame(told, untouched);
    }
}

// Resume twice, suspend twice, change the rate between resumes: one set of buffers at a time
// (a leak or a stale buffer shows under AddressSanitizer), processing at the new rate.
TEST_P(BadInput, RepeatedResumeSuspendAndRateChanges)
{
    const auto in = Sine(channels(), kBlock, 1000.0, kRate, 0.5);
    auto resume = [&] { b.host().dispatch(effop::mainsChanged, 0, 1); };
    auto suspend = [&] { b.host().dispatch(effop::mainsChanged, 0, 0); };
    resume();
    resume();
    EXPECT_TRUE(AllFinite(b.process(in)));
    suspend();
    suspend();
    EXPECT_TRUE(AllEqual(b.process(in, 3.0f), 0.0f));

    for (float rate : {96000.0f, 22050.0f, 192000.0f, 8000.0f, 44100.0f}) {
        b.setSampleRate(rate);
        b.setBlockSize(rate > 64000.0f ? 37 : 300);
        resume();
        EXPECT_EQ(b.e()->initialDelay, rate < 64000.0f ? 4 : 0) << rate;
        const auto big = Sine(channels(), 1200, 1000.0, rate, 0.5);
        const auto out = b.process(big);
        EXPECT_TRUE(AllFinite(out)) << rate;
        EXPECT_GT(Peak(out[0], 600), 0.4) << rate;
        if (rate == 96000.0f)
            resume();   // again without suspend
        suspend();
    }
    // Bad rates and block sizes never reach the effect.
    b.setSampleRate(std::numeric_limits<float>::quiet_NaN());
    b.setSampleRate(-44100.0f);
    b.setSampleRate(0.0f);
    b.setBlockSize(0);
    b.setBlockSize(-64);
    resume();
    EXPECT_TRUE(AllFinite(b.process(in)));
}

TEST_P(BadInput, MeterRequestRespectsTheHostsRoom)
{
    b.resume();
    b.process(Sine(channels(), 2048, 1000.0, kRate, 0.9));
    float values[10];
    std::fill(values, values + 10, -3.0f);
    EXPECT_EQ(b.host().dispatch(effop::vendorSpecific, kMeterRequest, 1, values), 1);
    EXPECT_GT(values[0], 0.5f);
    EXPECT_EQ(values[1], -3.0f);
    EXPECT_EQ(b.host().dispatch(effop::vendorSpecific, kMeterRequest, 0, values), 0);
    EXPECT_EQ(b.host().dispatch(effop::vendorSpecific, kMeterRequest, 10, nullptr), 0);
    EXPECT_EQ(b.host().dispatch(effop::vendorSpecific, kMeterRequest, 10, values),
              static_cast<intptr_t>(GetParam().meters));
    EXPECT_EQ(values[GetParam().meters], -3.0f);
    const std::vector<float> m = b.meters();
    ASSERT_EQ(m.size(), GetParam().meters);
    EXPECT_GT(m[0], 0.5f);   // input level
}

INSTANTIATE_TEST_SUITE_P(Bundles, BadInput,
                         ::testing::Values(Variant{ZK_VST_STEREO_BUNDLE, 90, 8}, Variant{ZK_VST_MONO_BUNDLE, 39, 2}),
                         [](const auto& info) { return info.param.meters == 8 ? "Stereo" : "Mono"; });
