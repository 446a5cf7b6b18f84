// The gain bundles loaded in this process the way a host loads them: what the glue does at
// the binary boundary, and what the bundles export and need.

#include "BundleChecks.h"
#include "HostTestTools.h"
#include "HostedPlugin.h"
#include "VstMeterRequest.h"
#include "VstOpcodes.h"
#include "VstStructs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Loads the stereo bundle afresh for each test, after setting a 48 kHz rate and a 64-frame block,
// and keeps the raw effect record for direct calls to its entry points.
class GainBundle : public ::testing::Test {
protected:
    void SetUp() override
    {
        plugin.setHostSettings(48000.0, 64);
        std::string error;
        ASSERT_TRUE(plugin.load(ZK_TEST_GAIN_STEREO, error)) << error;
        e = plugin.effect();
    }

    HostedPlugin plugin;
    AEffect* e = nullptr;
};

// Splits text into its non-empty lines.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            out.push_back(line);
        }
    }
    return out;
}

}  // namespace

// Each bundle's dynamic table of defined symbols must hold exactly the entry point.
TEST(VstBundleExports, OnlyTheEntryPointIsExported)
{
    for (const char* bundle : {ZK_TEST_GAIN_MONO, ZK_TEST_GAIN_STEREO}) {
        const CommandResult nm = runCommand("nm -D --defined-only " + quoteArg(bundle));
        ASSERT_EQ(nm.status, 0) << nm.output;
        EXPECT_EQ(definedSymbols(nm.output), std::set<std::string>{"VSTPluginMain"}) << bundle << "\n" << nm.output;
    }
}

TEST(VstBundleExports, NeedsOnlyTheCAndCxxRuntime)
{
#ifdef ZK_SANITIZED
    GTEST_SKIP() << "sanitizer builds leave the runtime's symbols to the host";
#else
    const std::set<std::string> allowed = {"linux-vdso.so.1", "libstdc++.so.6", "libm.so.6", "libgcc_s.so.1",
                                           "libc.so.6", "/lib64/ld-linux-x86-64.so.2"};
    for (const char* bundle : {ZK_TEST_GAIN_MONO, ZK_TEST_GAIN_STEREO}) {
        // With -r, ldd also resolves relocations and reports each unresolved one as an undefined
        // symbol line.
        const CommandResult ldd = runCommand("ldd -r " + quoteArg(bundle));
        ASSERT_EQ(ldd.status, 0) << ldd.output;
        EXPECT_EQ(ldd.output.find("undefined symbol"), std::string::npos) << ldd.output;
        // The first word of each ldd line is the library name, or the loader's path on its own
        // line, and it must be in the allowed set.
        for (const std::string& line : lines(ldd.output)) {
            std::istringstream words(line);
            std::string library;
            words >> library;
            EXPECT_EQ(allowed.count(library), 1u) << bundle << " needs " << line;
        }
    }
#endif
}

TEST_F(GainBundle, RecordAndIdentity)
{
    EXPECT_EQ(e->magic, vstFourCC("VstP"));
    // The stereo bundle carries the stereo ID and two inputs and outputs.
    EXPECT_EQ(e->uniqueID, vstFourCC("zkG2"));
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->numParams, 3);
    EXPECT_EQ(e->flags, effflags::hasEditor | effflags::canReplacing | effflags::canDoubleReplacing);
    EXPECT_EQ(plugin.text(effop::getEffectName), "zk test gain stereo");
    EXPECT_EQ(plugin.dispatch(effop::getVstVersion), 2400);
    EXPECT_EQ(plugin.dispatch(effop::getPlugCategory), plugcategory::effect);
    ERect* rect = nullptr;
    // The rectangle comes back through the pointer argument; its fields are top, left, bottom,
    // right, so the editor is 300 wide and 120 tall.
    ASSERT_EQ(plugin.dispatch(effop::editGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, 300);
    EXPECT_EQ(rect->bottom, 120);
}

// Every request with null pointers and indices out of range, then sane requests still work.
TEST_F(GainBundle, BadInputNeitherCrashesNorWrites)
{
    // Every opcode up to 80 except close and mainsChanged gets each bad index twice, once with
    // zero values and once with negative ones, always with a null pointer.
    for (int32_t opcode = 0; opcode <= 80; ++opcode) {
        if (opcode == effop::close || opcode == effop::mainsChanged) {
            continue;
        }
        // Index 3 is one past the last parameter.
        for (int32_t index : {-1, 3, 1000, INT32_MIN}) {
            plugin.dispatch(opcode, index, 0, nullptr, 0.0f);
            plugin.dispatch(opcode, index, -1, nullptr, -1.0f);
        }
    }
    char text[64];
    for (int32_t opcode : {effop::getParamName, effop::getParamLabel, effop::getParamDisplay}) {
        for (int32_t index : {-1, 3, 1000}) {
            // The buffer is filled with 'x', so a terminator in the first byte and an untouched
            // second byte show that an empty string was written and nothing more.
            std::memset(text, 'x', sizeof text);
            plugin.dispatch(opcode, index, 0, text);
            EXPECT_EQ(text[0], '\0') << "opcode " << opcode << " index " << index;
            EXPECT_EQ(text[1], 'x');
        }
    }
    VstParameterProperties properties;
    // Index 3 is past the last parameter and input 2 is past the stereo inputs, so both requests
    // return 0.
    EXPECT_EQ(plugin.dispatch(effop::getParameterProperties, 3, 0, &properties), 0);
    VstPinProperties pin;
    EXPECT_EQ(plugin.dispatch(effop::getInputProperties, 2, 0, &pin), 0);
    // Writes to bad indices must leave the parameters alone, which the gain still reading 0.5
    // confirms below.
    plugin.setParameter(-1, 1.0f);
    plugin.setParameter(3, 1.0f);
    EXPECT_EQ(plugin.getParameter(3), 0.0f);
    EXPECT_EQ(plugin.getParameter(-1), 0.0f);
    // A negative rate and block size are sent before resuming; the unity block at the end shows
    // the effect still processes afterwards.
    plugin.dispatch(effop::setSampleRate, 0, 0, nullptr, -1.0f);
    plugin.dispatch(effop::setBlockSize, 0, -5);

    // Blocks of no frames or without buffers leave the outputs alone.
    plugin.resume();
    float in[2][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}};
    float out[2][4] = {{7, 7, 7, 7}, {7, 7, 7, 7}};
    float* ins[2] = {in[0], in[1]};
    float* outs[2] = {out[0], out[1]};
    float* missing[2] = {out[0], nullptr};
    // Zero and negative frame counts, missing input or output arrays, and a missing output channel
    // must each leave the outputs at 7.
    e->processReplacing(e, ins, outs, 0);
    e->processReplacing(e, ins, outs, -4);
    e->processReplacing(e, nullptr, outs, 4);
    e->processReplacing(e, ins, nullptr, 4);
    e->processReplacing(e, ins, missing, 4);
    EXPECT_EQ(out[0][0], 7.0f);
    EXPECT_EQ(out[1][3], 7.0f);

    EXPECT_EQ(plugin.getParameter(0), 0.5f);
    EXPECT_EQ(plugin.text(effop::getParamName, 0), "Gain");
    // Gain 0.5 is a factor of 1.0, so the input 1 comes out unchanged.
    e->processReplacing(e, ins, outs, 4);
    EXPECT_EQ(out[0][0], 1.0f);
}

TEST_F(GainBundle, ProgramNameKeepsTwentyFourCharacters)
{
    // The 30-character name is cut to its first 24 characters.
    char name[] = "abcdefghijklmnopqrstuvwxyz0123";   // 30 characters
    plugin.dispatch(effop::setProgramName, 0, 0, name);
    EXPECT_EQ(plugin.text(effop::getProgramName), "abcdefghijklmnopqrstuvwx");
}

TEST_F(GainBundle, ParameterTexts)
{
    // Each gain display is 2v in dB, cut to eight characters: 1.0 gives 6.0206 dB, 0.25 gives
    // -6.0206 shown as -6.02060, and 0 gives -oo.
    EXPECT_EQ(plugin.text(effop::getParamDisplay, 0), "0.000000");   // gain 1.0
    EXPECT_EQ(plugin.text(effop::getParamLabel, 0), "dB");
    plugin.setParameter(0, 1.0f);
    EXPECT_EQ(plugin.text(effop::getParamDisplay, 0), "6.020600");
    plugin.setParameter(0, 0.25f);
    EXPECT_EQ(plugin.text(effop::getParamDisplay, 0), "-6.02060");
    plugin.setParameter(0, 0.0f);
    EXPECT_EQ(plugin.text(effop::getParamDisplay, 0), "-oo");
    plugin.setParameter(1, 1.0f);
    EXPECT_EQ(plugin.text(effop::getParamLabel, 1), "on");
    // The effect writes no display text for Invert, so it reads as empty.
    EXPECT_EQ(plugin.text(effop::getParamDisplay, 1), "");
    plugin.setParameter(2, 0.427f);
    // 0.427 x 100 = 42.7, which rounds to 43.
    EXPECT_EQ(plugin.text(effop::getParamDisplay, 2), "43");
    EXPECT_EQ(plugin.dispatch(effop::canBeAutomated, 1), 1);
    EXPECT_EQ(plugin.dispatch(effop::canBeAutomated, 2), 0);

    VstParameterProperties p;
    // Filled with 0x55 so any field left unset would show; the effect only ORs in the switch flag
    // and never writes the category label.
    std::memset(&p, 0x55, sizeof p);
    ASSERT_EQ(plugin.dispatch(effop::getParameterProperties, 1, 0, &p), 1);
    EXPECT_EQ(p.flags, paramflags::isSwitch);   // the glue clears the record first
    EXPECT_STREQ(p.label, "Invert");
    EXPECT_STREQ(p.shortLabel, "Invert");
    EXPECT_EQ(p.categoryLabel[0], '\0');
}

// Both precisions give the input times the gain; a block longer than the block size of the
// resume reaches the effect in slices no longer than that.
TEST_F(GainBundle, ProcessesBothPrecisionsInSlices)
{
    // Gain 0.75 is a factor of 1.5, and the inversion makes it -1.5.
    plugin.setParameter(0, 0.75f);   // gain 1.5
    plugin.setParameter(1, 1.0f);    // inverted
    // After a 64-frame resume, a 1000-frame block handed over whole would be skipped by the
    // effect, leaving the outputs unwritten.
    plugin.dispatch(effop::setBlockSize, 0, 64);
    plugin.resume();
    constexpr int32_t frames = 1000;
    std::vector<float> inL(frames), inR(frames), outL(frames), outR(frames);
    std::vector<double> dInL(frames), dInR(frames), dOutL(frames), dOutR(frames);
    for (int32_t i = 0; i < frames; ++i) {
        inL[i] = static_cast<float>(i) / frames;
        inR[i] = -inL[i];
        // The tiny offset makes the double input differ from the float one, so the double path
        // cannot pass by processing the float data.
        dInL[i] = inL[i] + 1e-12;
        dInR[i] = inR[i];
    }
    float* ins[2] = {inL.data(), inR.data()};
    float* outs[2] = {outL.data(), outR.data()};
    e->processReplacing(e, ins, outs, frames);
    double* dIns[2] = {dInL.data(), dInR.data()};
    double* dOuts[2] = {dOutL.data(), dOutR.data()};
    e->processDoubleReplacing(e, dIns, dOuts, frames);
    for (int32_t i = 0; i < frames; ++i) {
        // The expectation is formed as the effect forms it, in double and then rounded to float,
        // so the comparison can be exact.
        ASSERT_EQ(outL[i], static_cast<float>(static_cast<double>(inL[i]) * -1.5)) << i;
        ASSERT_EQ(outR[i], static_cast<float>(static_cast<double>(inR[i]) * -1.5)) << i;
        ASSERT_EQ(dOutL[i], dInL[i] * -1.5) << i;
        ASSERT_EQ(dOutR[i], dInR[i] * -1.5) << i;
    }
    // Stereo meters are two peaks, then the longest block, then the buffer length.
    const std::vector<float> meters = plugin.meters();
    ASSERT_EQ(meters.size(), 4u);
    EXPECT_EQ(meters[2], 64.0f);   // longest block handed to the effect
    EXPECT_EQ(meters[3], 64.0f);   // its buffer, sized in resume
}

// Meters are requested through the vendor-specific opcode, with kMeterRequest as the index, the
// capacity as the value and the destination as the pointer; the mono bundle returns one peak plus
// the two diagnostics.
TEST(VstBundleMeters, CapacityIsRespected)
{
    HostedPlugin plugin;
    std::string error;
    ASSERT_TRUE(plugin.load(ZK_TEST_GAIN_MONO, error)) << error;
    float values[4] = {9, 9, 9, 9};
    // Capacity 2 writes two values and leaves the third slot at 9.
    EXPECT_EQ(plugin.dispatch(effop::vendorSpecific, kMeterRequest, 2, values), 2);
    EXPECT_EQ(values[2], 9.0f);
    EXPECT_EQ(plugin.dispatch(effop::vendorSpecific, kMeterRequest, 0, values), 0);
    // A null destination yields nothing, even with room for four claimed.
    EXPECT_EQ(plugin.dispatch(effop::vendorSpecific, kMeterRequest, 4, nullptr), 0);
    EXPECT_EQ(plugin.meters().size(), 3u);
}
