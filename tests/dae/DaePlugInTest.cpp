// The bundle as a DAE host loads it: dlopen, the two entry points, the group and its six
// types, instances of each, rendered on the host computer or through the simulated DSP side.
// The renders of the RTAS and the TDM types of the same control states agree within what the
// 24-bit words allow, and a word put in the wrong place makes them disagree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "BundleChecks.h"
#include "CDaeHostSession.h"
#include "Commands.h"
#include "HostAudio.h"

namespace {

constexpr int32_t kOn = INT32_MAX;
constexpr int32_t kOff = INT32_MIN;
constexpr int32_t kTouch = 0x7FFFFFFE; // a step that touches the control instead of setting it

int32_t Norm(double v)
{
    return static_cast<int32_t>(std::floor(v * 4294967295.0 - 2147483648.0 + 0.5));
}

TEST(DaePlugIn, ExportsOnlyTheEntryPointsAndNeedsOnlyTheRuntimeAndTheKitsLibraries)
{
    const CommandResult nm = runCommand("nm -D --defined-only " + quoteArg(ZK_DAE_PLUGIN));
    ASSERT_EQ(nm.status, 0) << nm.output;
    EXPECT_EQ(definedSymbols(nm.output), (std::set<std::string>{"CloseMachOPlugIn", "NewMachOPlugIn"}));
#ifndef ZK_SANITIZED
    const CommandResult ldd = runCommand("ldd -r " + quoteArg(ZK_DAE_PLUGIN));
    ASSERT_EQ(ldd.status, 0) << ldd.output;
    EXPECT_EQ(ldd.output.find("undefined symbol"), std::string::npos) << ldd.output;
    // Straight dependencies: the C and C++ runtime, and cairo, fontconfig and Xlib for the
    // editors.
    const CommandResult dynamic = runCommand("readelf -d " + quoteArg(ZK_DAE_PLUGIN));
    ASSERT_EQ(dynamic.status, 0) << dynamic.output;
    const std::set<std::string> allowed = {"libstdc++.so.6", "libm.so.6",   "libgcc_s.so.1",     "libc.so.6",
                                           "libcairo.so.2",  "libX11.so.6", "libfontconfig.so.1"};
    for (const std::string& library : neededLibraries(dynamic.output))
        EXPECT_EQ(allowed.count(library), 1u) << "needs " << library;
#endif
}

TEST(DaePlugIn, GroupAndTypesThroughTheInterface)
{
    CDaeHostSession s(ZK_DAE_PLUGIN, FourCharID("mRTA"), 44100, 0);
    DAEGroupInfo group{};
    ASSERT_EQ(s.PlugIn().GetGroupInfo(&group), kDAENoError);
    EXPECT_STREQ(group.manufacturerNames, "Sturnvald\nStvd");
    EXPECT_EQ(group.manufacturerID, FourCharID("stvd"));
    EXPECT_EQ(group.plugInVersion, 1);
    EXPECT_EQ(group.numGestalts, 3);
    EXPECT_EQ(group.numCustomViews, 2);
    ASSERT_EQ(group.numEffectTypes, 6);
    char name[kDAENameRoom];
    s.PlugIn().GetManufacturerName(8, name);
    EXPECT_STREQ(name, "Stvd");
    s.PlugIn().GetPlugInName(6, name);
    EXPECT_STREQ(name, "zk_tov");
    const char* ids[6] = {"mRTA", "sRTA", "mTDM", "nTDM", "sTDM", "tTDM"};
    for (int t = 0; t < 6; ++t) {
        DAEEffectTypeInfo info{};
        ASSERT_EQ(s.PlugIn().GetEffectTypeInfo(t, &info), kDAENoError);
        EXPECT_EQ(TypeIDText(info.typeID), ids[t]);
        EXPECT_EQ(info.kind, t < 2 ? kDAETypeRTAS : kDAETypeMuSh);
        EXPECT_EQ(info.numGenera, t < 2 ? 0 : 1);
        s.PlugIn().GetEffectTypeName(t, 10, name);
        EXPECT_STREQ(name, t == 1 || t >= 4 ? "zk_tovrin2" : "zk_tovrin1");
    }
    IDAEInstance* none = nullptr;
    EXPECT_EQ(s.PlugIn().NewInstance(FourCharID("xTDM"), &none), kDAEUnknownType);
    EXPECT_EQ(none, nullptr);
}

TEST(DaePlugIn, UnknownTypeAndRatesTheDspGenusIsNotBuiltFor)
{
    try {
        CDaeHostSession s(ZK_DAE_PLUGIN, FourCharID("qRTA"), 44100, 0);
        FAIL() << "instantiated an unknown type";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no effect type 'qRTA'"), std::string::npos);
    }
    try {
        CDaeHostSession s("/nonexistent/dae-plugin.so", FourCharID("mRTA"), 44100, 0);
        FAIL() << "loaded nothing";
    } catch (const std::runtime_error&) {
    }
    // A DSP type is placed only at the two rates of its genus's family: beyond them its blocks
    // lack the room of the layout, or its 24-bit coefficient words the range of its sections.
    struct Row {
        const char* type;
        const char* genus;
        std::set<int32_t> rates;
        const char* ratesText;
    };
    const Row rows[] = {{"mTDM", "Tovrin 1.0 96k", {88200, 96000}, "88200 and 96000 Hz"},
                        {"sTDM", "Tovrin 2.0 96k", {88200, 96000}, "88200 and 96000 Hz"},
                        {"nTDM", "Tovrin 1.0 48k", {44100, 48000}, "44100 and 48000 Hz"},
                        {"tTDM", "Tovrin 2.0 48k", {44100, 48000}, "44100 and 48000 Hz"}};
    for (const Row& row : rows) {
        for (int32_t rate : {1000, 32000, 44100, 48000, 88200, 96000, 176400, 192000, 768000}) {
            OSType id;
            ParseTypeID(row.type, &id);
            try {
                CDaeHostSession s(ZK_DAE_PLUGIN, id, rate, 0);
                EXPECT_EQ(row.rates.count(rate), 1u) << row.type << " placed at " << rate;
                std::string error;
                EXPECT_TRUE(s.CanRender(error)) << row.type << " at " << rate << ": " << error;
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(row.rates.count(rate), 0u) << row.type << " at " << rate << ": " << e.what();
                EXPECT_EQ(e.what(), "'" + std::string(row.type) + "' runs only at " + row.ratesText +
                                        " (DSP genus \"" + row.genus + "\"), not at " + std::to_string(rate) +
                                        " Hz");
            }
        }
    }
}

// The state steps of one row, applied to a session.
struct Step {
    const char* control;
    int32_t value; // kTouch: touch the control
};

void Apply(CDaeHostSession& s, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        const int32_t index = s.FindControl(step.control);
        ASSERT_NE(index, 0) << step.control;
        if (step.value == kTouch)
            s.Touch(index);
        else
            s.SetControl(index, step.value);
    }
}

HostAudio Render(const char* type, int32_t rate, const std::vector<Step>& steps,
                 const HostAudio& in, int swapA = -1, int swapB = -1)
{
    OSType id;
    ParseTypeID(type, &id);
    CDaeHostSession s(ZK_DAE_PLUGIN, id, rate, 0);
    Apply(s, steps);
    if (swapA >= 0) {
        const int32_t a = s.Dsp()->Word32(0, swapA);
        s.Dsp()->Poke32(0, swapA, s.Dsp()->Word32(0, swapB));
        s.Dsp()->Poke32(0, swapB, a);
    }
    HostAudio out;
    std::string error;
    EXPECT_TRUE(s.Render(in, out, error)) << error;
    return out;
}

// The TDM render against the RTAS render, which it follows by the DSP's two samples: the rms
// of the difference over the rms of the RTAS render, in dB.
double Disagreement(const HostAudio& rtas, const HostAudio& tdm)
{
    double error = 0.0, signal = 0.0;
    for (std::size_t c = 0; c < rtas.channels.size(); ++c) {
        const std::vector<float>& r = rtas.channels[c];
        const std::vector<float>& t = tdm.channels[c];
        for (std::size_t i = 0; i + 2 < r.size(); ++i) {
            const double d = static_cast<double>(t[i + 2]) - r[i];
            error += d * d;
            signal += static_cast<double>(r[i]) * r[i];
        }
    }
    if (error == 0.0)
        return -200.0;
    if (!std::isfinite(error))
        return 200.0; // the TDM render blew up
    return 10.0 * std::log10(error / signal);
}

// toleranceDb: what the 24-bit words allow for the state, the measured disagreement at its
// worst rate family with a margin of about 8 dB. Coefficient words carry 20 fractional bits
// (a quantum of 9.5e-7), and unity words are not quite 1 (a neutral set's b0 is 1 - 8.3e-7):
// states whose sections all lie well above 1 kHz agree to -89 dB or better. Sections far below the processing rate of
// 96 kHz move measurably with that quantum (the poles of a 100 Hz section lie within 0.7 % of
// z = 1): the 89 Hz bass shifter agrees to -51 dB, a 100 Hz shelf to -61 dB.
struct AgreementRow {
    const char* name;
    bool stereo;
    std::vector<Step> steps;
    double toleranceDb;
};

const std::vector<AgreementRow>& AgreementRows()
{
    static const std::vector<AgreementRow> rows = {
        {"defaults", false, {}, -80.0},
        {"HP", false, {{"lHpF", Norm(0.3)}}, -73.0},
        {"HP notch", false, {{"lHpF", Norm(0.4)}, {"lHpS", kOff}}, -63.0},
        {"LF shelf", false, {{"lLfG", Norm(0.75)}}, -53.0},
        {"LF peak", false, {{"lLfG", Norm(0.3)}, {"lLoS", kOn}}, -74.0},
        {"bass shifter", false, {{"lBsG", Norm(0.8)}}, -43.0},
        {"LMF", false, {{"lLmG", Norm(0.2)}}, -65.0},
        {"MF", false, {{"lMfG", Norm(0.75)}}, -80.0},
        {"HMF", false, {{"lHmG", Norm(0.6)}}, -80.0},
        {"presence shifter", false, {{"lPsG", Norm(0.3)}}, -80.0},
        {"HF", false, {{"lHfG", Norm(0.9)}}, -80.0},
        {"LP", false, {{"lLpF", Norm(0.6)}}, -67.0},
        {"gains and polarity", false, {{"lInG", Norm(0.7)}, {"lOuG", Norm(0.3)}, {"phRv", kOn}}, -80.0},
        {"EQ off", false, {{"lMfG", Norm(0.75)}, {"eqOn", kOff}}, -80.0},
        {"bypass", false, {{"lMfG", Norm(0.75)}, {"bypa", kOn}}, -85.0},
        {"listen to a frequency", false, {{"lMfG", Norm(0.75)}, {"lMfF", kTouch}}, -62.0},
        {"listen to a raised Q", false, {{"lLfG", Norm(0.75)}, {"lLfQ", kTouch}}, -45.0},
        {"stereo defaults", true, {}, -80.0},
        {"every section, unlinked",
         true,
         {{"AllL", kOff}, {"lHpF", Norm(0.3)}, {"lLfG", Norm(0.7)}, {"lBsG", Norm(0.7)},
          {"lLmG", Norm(0.3)}, {"lMfG", Norm(0.7)}, {"lHmG", Norm(0.3)}, {"lPsG", Norm(0.7)},
          {"lHfG", Norm(0.3)}, {"lLpF", Norm(0.6)}, {"rMfG", Norm(0.2)}, {"rHfG", Norm(0.8)},
          {"rInG", Norm(0.6)}, {"rOuG", Norm(0.4)}}, -52.0},
        {"Mono-Maker", true, {{"MoMk", Norm(0.5)}}, -71.0},
        {"Mono-Maker, EQ off", true, {{"MoMk", Norm(0.5)}, {"lMfG", Norm(0.75)}, {"eqOn", kOff}}, -71.0},
        {"width 150 %", true, {{"StWi", Norm(0.75)}}, -80.0},
        {"width 50 % and Mono-Maker", true, {{"StWi", Norm(0.25)}, {"MoMk", Norm(0.6)}}, -69.0},
        {"width off", true, {{"StWi", Norm(0.75)}, {"StWO", kOff}}, -80.0},
        {"solo left", true, {{"lMfG", Norm(0.75)}, {"lSol", kOn}}, -80.0},
        {"solo right", true, {{"AllL", kOff}, {"rMfG", Norm(0.75)}, {"rSol", kOn}}, -80.0},
        {"bypass", true, {{"lMfG", Norm(0.75)}, {"MoMk", Norm(0.5)}, {"bypa", kOn}}, -84.0},
        {"listen to an unlinked right frequency", true,
         {{"AllL", kOff}, {"rMfG", Norm(0.75)}, {"rMfF", kTouch}}, -62.0},
        {"listen to a linked gain", true, {{"lMfG", Norm(0.75)}, {"lHfG", Norm(0.75)}, {"lMfG", kTouch}}, -80.0},
    };
    return rows;
}


TEST(DaePlugIn, RtasAndTdmRendersAgree)
{
    double worst = -200.0;
    for (int32_t rate : {48000, 96000}) {
        HostAudio mono, stereo;
        GenerateSignal("noise", 1, rate, 0.25, 1000.0, -12.0, mono);
        GenerateSignal("noise", 2, rate, 0.25, 1000.0, -12.0, stereo);
        for (const AgreementRow& row : AgreementRows()) {
            const char* rtas = row.stereo ? "sRTA" : "mRTA";
            const char* tdm = row.stereo ? (rate < 64000 ? "tTDM" : "sTDM")
                                         : (rate < 64000 ? "nTDM" : "mTDM");
            const HostAudio& in = row.stereo ? stereo : mono;
            const double db = Disagreement(Render(rtas, rate, row.steps, in),
                                           Render(tdm, rate, row.steps, in));
            std::printf("agreement %-6d %-40s %8.1f dB\n", rate, row.name, db);
            EXPECT_LT(db, row.toleranceDb) << row.name << " at " << rate << " Hz";
            worst = std::max(worst, db);
        }
    }
    std::printf("agreement worst %.1f dB\n", worst);
}

TEST(DaePlugIn, AWordInTheWrongPlaceMakesThemDisagree)
{
    const int32_t rate = 96000; // B = 0, R = 79, T = 158
    HostAudio in;
    GenerateSignal("noise", 2, rate, 0.1, 1000.0, -12.0, in);
    const std::vector<Step> steps = {{"AllL", kOff}, {"lHpF", Norm(0.3)}, {"lMfG", Norm(0.75)},
                                     {"lOuG", Norm(0.3)}};
    const HostAudio rtas = Render("sRTA", rate, steps, in);
    ASSERT_LT(Disagreement(rtas, Render("sTDM", rate, steps, in)), -60.0);
    struct Swap {
        const char* what;
        int a, b;
    };
    const Swap swaps[] = {{"b2 and b1 of the left high-pass", 4, 5},
                          {"a2 and a1 of the left MF", 41, 42},
                          {"input gain and attack", 0, 1},
                          {"left and right output gains", 169, 170}};
    for (const Swap& swap : swaps) {
        const double db = Disagreement(rtas, Render("sTDM", rate, steps, in, swap.a, swap.b));
        std::printf("swapped %-34s %8.1f dB\n", swap.what, db);
        EXPECT_GT(db, -30.0) << swap.what;
    }
}

struct EndToEndRow {
    const char* type;
    int32_t rate;
    int32_t chunkBytes;
    int32_t delay;
};

TEST(DaePlugIn, EveryTypeEndToEnd)
{
    const EndToEndRow rows[] = {{"mRTA", 44100, 676, 4}, {"sRTA", 88200, 1576, 0},
                                {"mTDM", 96000, 676, 2}, {"nTDM", 44100, 676, 6},
                                {"sTDM", 88200, 1576, 2}, {"tTDM", 48000, 1576, 6}};
    for (const EndToEndRow& row : rows) {
        SCOPED_TRACE(row.type);
        OSType id;
        ParseTypeID(row.type, &id);
        CDaeHostSession s(ZK_DAE_PLUGIN, id, row.rate, 0);
        EXPECT_EQ(s.IsDSPType(), row.type[1] == 'T');
        EXPECT_EQ(s.Dsp() != nullptr, s.IsDSPType());
        Apply(s, {{"lMfG", Norm(0.75)}, {"lHpF", Norm(0.3)}});
        HostAudio in, out;
        GenerateSignal("sine", s.Channels(), row.rate, 0.2, 3150.0, -6.0, in);
        std::string error;
        ASSERT_TRUE(s.Render(in, out, error)) << error;
        double energy = 0.0;
        bool finite = true;
        for (const auto& channel : out.channels)
            for (float v : channel) {
                finite = finite && std::isfinite(v);
                energy += static_cast<double>(v) * v;
            }
        EXPECT_TRUE(finite);
        // MF +6 dB at its 3150 Hz: the sine comes out about twice as loud as it went in.
        const double rms = std::sqrt(energy / (out.channels.size() * out.channels[0].size()));
        EXPECT_NEAR(20.0 * std::log10(rms / (0.5 / std::sqrt(2.0))), 6.0, 0.5);

        const int32_t n = s.Instance().GetNumMeters();
        ASSERT_EQ(n, s.IsStereo() ? 8 : 2);
        std::vector<int32_t> meters(static_cast<std::size_t>(n));
        std::unique_ptr<bool[]> clips(new bool[static_cast<std::size_t>(n)]());
        s.Instance().GetMetersAndClipIndicators(meters.data(), clips.get());
        // Input level of the -6 dBFS sine, and the output about 6 dB above it.
        EXPECT_NEAR(meters[0] / 2147483648.0, 0.5, 0.02);
        EXPECT_NEAR(meters[s.IsStereo() ? 4 : 1] / 2147483648.0, 1.0, 0.06);
        int32_t delay = -1;
        s.Instance().GetDelaySamples(&delay);
        EXPECT_EQ(delay, row.delay);
        const std::vector<unsigned char> chunk = s.SaveChunk();
        EXPECT_EQ(static_cast<int32_t>(chunk.size()), row.chunkBytes);
        std::vector<unsigned char> copy = chunk;
        EXPECT_TRUE(s.CompareChunk(copy));
        int32_t frames = 0;
        EXPECT_EQ(s.Instance().GetMaximumRTASQuantum(&frames),
                  s.IsDSPType() ? static_cast<int32_t>(kDAEWrongKind) : kDAENoError);
    }
}

} // namespace
