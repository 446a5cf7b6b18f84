// What a host sees of each bundle: exports, identity, texts at their exact lengths, the
// program name, the reported latency over resume and suspend, and where the stereo balance
// and correlation meters start.

#include "VstTestBundle.h"

#include "BundleChecks.h"
#include "Commands.h"
#include "VstOpcodes.h"
#include "VstStructs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

namespace {

struct Variant {
    const char* path;
    const char* effectName;
    int32_t id;
    int32_t channels;
    int32_t parameters;
    int32_t longNameIndex;   // a parameter whose short label fills all 7 characters
};

void PrintTo(const Variant& v, std::ostream* os)
{
    *os << v.effectName;
}

const Variant kStereo{ZK_VST_STEREO_BUNDLE, "zk_tovrin 2.0", vstFourCC("zkt2"), 2, 90, 7};
const Variant kMono{ZK_VST_MONO_BUNDLE, "zk_tovrin 1.0", vstFourCC("zkt1"), 1, 39, 1};

// Bytes [from, to) of a raw text all equal to value.
bool All(const std::vector<unsigned char>& b, size_t from, size_t to, unsigned char value)
{
    for (size_t i = from; i < to; ++i)
        if (b[i] != value)
            return false;
    return true;
}

class Identity : public ::testing::TestWithParam<Variant> {};

}  // namespace

TEST_P(Identity, RecordAndStrings)
{
    const Variant& v = GetParam();
    VstTestBundle b(v.path, 44100.0, 512);
    AEffect* e = b.e();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->uniqueID, v.id);
    EXPECT_EQ(e->numInputs, v.channels);
    EXPECT_EQ(e->numOutputs, v.channels);
    EXPECT_EQ(e->numParams, v.parameters);
    EXPECT_EQ(e->numPrograms, 1);
    EXPECT_EQ(e->flags, effflags::hasEditor | effflags::canReplacing | effflags::programChunks |
                            effflags::canDoubleReplacing);
    EXPECT_EQ(b.host().dispatch(effop::getVendorVersion), 1090);
    EXPECT_EQ(b.host().dispatch(effop::getPlugCategory), plugcategory::mastering);
    EXPECT_EQ(b.host().dispatch(effop::getVstVersion), 2400);
    EXPECT_EQ(b.host().text(effop::getProgramName), "Default");

    // The effect name fills 33 bytes: the name, zeros, and nothing beyond.
    auto name = b.rawText(effop::getEffectName, 0, 40);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name.data())), v.effectName);
    EXPECT_TRUE(All(name, 13, 33, 0));
    EXPECT_TRUE(All(name, 33, 40, 0x7f));
    auto vendor = b.rawText(effop::getVendorString, 0, 80);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(vendor.data())), "Sturnvald Audio GmbH");
    EXPECT_TRUE(All(vendor, 20, 65, 0));
    EXPECT_TRUE(All(vendor, 65, 80, 0x7f));
    auto product = b.rawText(effop::getProductString, 0, 80);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(product.data())), "zk_tovrin");
    EXPECT_TRUE(All(product, 9, 65, 0));
    EXPECT_TRUE(All(product, 65, 80, 0x7f));
    EXPECT_EQ(b.host().dispatch(effop::getEffectName, 0, 0, nullptr), 0);
}

TEST_P(Identity, ParameterNamesFitEightBytes)
{
    const Variant& v = GetParam();
    VstTestBundle b(v.path, 44100.0, 512);
    auto full = b.rawText(effop::getParamName, v.longNameIndex, 16);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(full.data())).size(), 7u);
    EXPECT_EQ(full[7], 0);
    EXPECT_TRUE(All(full, 8, 16, 0x7f));
    // The panel switch has no name.
    auto panel = b.rawText(effop::getParamName, v.parameters - 1, 16);
    EXPECT_TRUE(All(panel, 0, 8, 0));
    EXPECT_TRUE(All(panel, 8, 16, 0x7f));
}

TEST_P(Identity, ProgramNameKeepsTwentyFourCharacters)
{
    const Variant& v = GetParam();
    VstTestBundle b(v.path, 44100.0, 512);
    char name[] = "abcdefghijklmnopqrstuvwxyz1234";   // 30 characters
    b.host().dispatch(effop::setProgramName, 0, 0, name);
    auto stored = b.rawText(effop::getProgramName, 0, 32);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(stored.data())), "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(stored[24], 0);
    EXPECT_TRUE(All(stored, 25, 32, 0x7f));

    char shortName[] = "Mix";
    b.host().dispatch(effop::setProgramName, 0, 0, shortName);
    auto padded = b.rawText(effop::getProgramName, 0, 32);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(padded.data())), "Mix");
    EXPECT_TRUE(All(padded, 3, 25, 0));
}

// 4 samples while the engine oversamples (below 64 kHz), 0 at 64 kHz and above; the engine
// sees a new rate only at the next resume.
TEST_P(Identity, LatencyFollowsTheRateAtResume)
{
    const Variant& v = GetParam();
    VstTestBundle b(v.path, 44100.0, 256);
    EXPECT_EQ(b.e()->initialDelay, 0);
    b.resume();
    EXPECT_EQ(b.e()->initialDelay, 4);
    EXPECT_EQ(b.hostLog(), std::vector<std::string>{"ioChanged (initialDelay 4)"});
    b.suspend();
    EXPECT_EQ(b.e()->initialDelay, 4);

    b.setSampleRate(96000.0f);
    EXPECT_EQ(b.e()->initialDelay, 4);
    b.resume();
    EXPECT_EQ(b.e()->initialDelay, 0);
    b.suspend();
    b.setSampleRate(63999.0f);
    b.resume();
    EXPECT_EQ(b.e()->initialDelay, 4);

    VstTestBundle fast(v.path, 96000.0, 256);
    fast.resume();
    EXPECT_EQ(fast.e()->initialDelay, 0);
    EXPECT_TRUE(fast.hostLog().empty());
}

INSTANTIATE_TEST_SUITE_P(Bundles, Identity, ::testing::Values(kStereo, kMono),
                         [](const auto& info) { return info.param.channels == 2 ? "Stereo" : "Mono"; });

// Balance and correlation start at the centre, where a suspend puts them: before any block, and
// while the signal has not yet moved them (the correlation until its first window of half a
// second closes). Read as a host reads them, after every block. The same sine on both channels,
// a sine on the right only, silence.
TEST(VstStereoMeters, BalanceAndCorrelationStartAtTheCentre)
{
    constexpr double kRate = 44100.0;
    constexpr int32_t kBlock = 512;
    auto readings = [&](const VstTestBundle::Channels& in) {
        VstTestBundle b(ZK_VST_STEREO_BUNDLE, kRate, kBlock);
        b.resume();
        std::vector<float> m = b.meters();
        EXPECT_EQ(m[6], 0.5f);
        EXPECT_EQ(m[7], 0.5f);
        VstTestBundle::Channels block(2, std::vector<float>(kBlock));
        for (size_t done = 0; done < in[0].size(); done += kBlock) {
            for (int c = 0; c < 2; ++c)
                std::copy(in[c].begin() + done, in[c].begin() + done + kBlock, block[c].begin());
            b.process(block);
            m = b.meters();
        }
        return std::make_pair(m[6], m[7]);
    };
    const size_t tenth = 4096 + 512;   // 0.104 s
    const VstTestBundle::Channels same = Sine(2, tenth, 1000.0, kRate, 0.5);
    auto [balance, correlation] = readings(same);
    EXPECT_NEAR(balance, 0.5f, 1e-6f);
    EXPECT_NEAR(correlation, 0.5f, 1e-6f);
    VstTestBundle::Channels right = same;
    std::fill(right[0].begin(), right[0].end(), 0.0f);
    std::tie(balance, correlation) = readings(right);
    EXPECT_GT(balance, 0.6f) << "right of the centre from the first moment";
    EXPECT_NEAR(correlation, 0.5f, 1e-6f);
    std::tie(balance, correlation) = readings(VstTestBundle::Channels(2, std::vector<float>(44032)));
    EXPECT_EQ(balance, 0.5f);
    EXPECT_EQ(correlation, 0.5f);
}

TEST(VstExports, OnlyTheEntryPointIsExportedAndOnlyTheRuntimeNeeded)
{
    for (const char* bundle : {ZK_VST_STEREO_BUNDLE, ZK_VST_MONO_BUNDLE}) {
        const CommandResult nm = runCommand("nm -D --defined-only " + quoteArg(bundle));
        ASSERT_EQ(nm.status, 0) << nm.output;
        EXPECT_EQ(definedSymbols(nm.output), std::set<std::string>{"VSTPluginMain"}) << bundle;
#ifndef ZK_SANITIZED
        const CommandResult ldd = runCommand("ldd -r " + quoteArg(bundle));
        ASSERT_EQ(ldd.status, 0) << ldd.output;
        EXPECT_EQ(ldd.output.find("undefined symbol"), std::string::npos) << ldd.output;
        // Straight dependencies: the C++ runtime, and cairo, fontconfig and Xlib for the editor.
        const CommandResult dynamic = runCommand("readelf -d " + quoteArg(bundle));
        ASSERT_EQ(dynamic.status, 0) << dynamic.output;
        const std::set<std::string> allowed = {"libstdc++.so.6", "libm.so.6",     "libgcc_s.so.1",     "libc.so.6",
                                               "libcairo.so.2",  "libX11.so.6",   "libfontconfig.so.1"};
        for (const std::string& library : neededLibraries(dynamic.output))
            EXPECT_EQ(allowed.count(library), 1u) << bundle << " needs " << library;
#endif
    }
}
