// Every host rate through the VST bundles' binary interface (see RateChecks.h): any positive
// rate a host may pick, up to the offline host's highest.

#include "HostedPlugin.h"
#include "RateChecks.h"
#include "VstOpcodes.h"

namespace {

using namespace rates;

// This is the block size given to the host and the chunk size Process uses; 8192 frames run as 16
// blocks.
constexpr int32_t kBlock = 512;

class VstInstance : public Instance {
public:
    // The host settings go in before load, so the bundle starts at this rate and block size.
    VstInstance(const char* path, double rate)
    {
        plugin.setHostSettings(rate, kBlock);
        // A no-op logger keeps the plug-in's log out of the test output.
        plugin.setLog([](const std::string&) {});
        std::string error;
        loaded = plugin.load(path, error);
        // A failed load is reported as a test failure, but construction finishes: `loaded` stays
        // false, resume is skipped and MakeVst returns null, which CheckRate asserts against.
        EXPECT_TRUE(loaded) << error;
        if (loaded)
            plugin.resume();
    }
    bool loaded = false;

    // The channel count is the effect's input count.
    int Channels() const override { return plugin.effect()->numInputs; }
    // Every parameter index from 0 to numParams - 1; none is left out.
    std::vector<int32_t> Controls() const override
    {
        std::vector<int32_t> all;
        for (int32_t i = 0; i < plugin.effect()->numParams; ++i)
            all.push_back(i);
        return all;
    }
    // The normalised value is narrowed to float.
    void Set(int32_t control, double v) override { plugin.setParameter(control, static_cast<float>(v)); }
    rates::Channels Process(const rates::Channels& in, bool doublePrecision) override
    {
        // Audio goes straight through the AEffect function pointers rather than through
        // HostedPlugin.
        AEffect* e = plugin.effect();
        const size_t n = in[0].size();
        rates::Channels out(in.size(), std::vector<double>(n));
        for (size_t done = 0; done < n; done += kBlock) {
            // The last block is shorter when the length is not a multiple of 512; 1000 frames run
            // as 512 and then 488.
            const int32_t frames = static_cast<int32_t>(std::min<size_t>(kBlock, n - done));
            if (doublePrecision) {
                // The buffers are sized to exactly this block's frames and are rebuilt for every
                // block.
                std::vector<std::vector<double>> i(in.size()), o(in.size(), std::vector<double>(static_cast<size_t>(frames)));
                std::vector<double*> ip, op;
                for (size_t c = 0; c < in.size(); ++c) {
                    // This copies the slice from `done` to `done + frames` of each channel.
                    i[c].assign(in[c].begin() + static_cast<long>(done), in[c].begin() + static_cast<long>(done) + frames);
                    ip.push_back(i[c].data());
                    op.push_back(o[c].data());
                }
                e->processDoubleReplacing(e, ip.data(), op.data(), frames);
                for (size_t c = 0; c < in.size(); ++c)
                    std::copy(o[c].begin(), o[c].end(), out[c].begin() + static_cast<long>(done));
            } else {
                std::vector<std::vector<float>> i(in.size()), o(in.size(), std::vector<float>(static_cast<size_t>(frames)));
                std::vector<float*> ip, op;
                for (size_t c = 0; c < in.size(); ++c) {
                    for (int32_t k = 0; k < frames; ++k)
                        i[c].push_back(static_cast<float>(in[c][done + static_cast<size_t>(k)]));
                    ip.push_back(i[c].data());
                    op.push_back(o[c].data());
                }
                e->processReplacing(e, ip.data(), op.data(), frames);
                for (size_t c = 0; c < in.size(); ++c)
                    std::copy(o[c].begin(), o[c].end(), out[c].begin() + static_cast<long>(done));
            }
        }
        return out;
    }

private:
    // This is mutable so the const members Channels and Controls can call `effect()`.
    mutable HostedPlugin plugin;
};

// The bundle path serves as the variant's name. These control numbers are the bundles' own and
// differ from the DAE ones.
const Variant kStereo{ZK_VST_STEREO_BUNDLE, {37, 69}, {38, 70}};
const Variant kMono{ZK_VST_MONO_BUNDLE, {18}, {19}};

// Returns null when the bundle failed to load.
std::unique_ptr<Instance> MakeVst(const Variant& v, double rate)
{
    auto x = std::make_unique<VstInstance>(v.name, rate);
    if (!x->loaded)
        return nullptr;
    return x;
}

class VstRates : public ::testing::TestWithParam<Case> {};

TEST_P(VstRates, FiniteFlatAndAsAt44100)
{
    CheckRate(&MakeVst, *GetParam().variant, GetParam().rate);
}

// Two variants times twenty rates gives 40 cases. At 1 Hz the flat range is empty because 0.4 Hz
// is below 30, and the boost check is skipped because 721 Hz exceeds 0.2 Hz.
std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const Variant* v : {&kStereo, &kMono})
        for (double rate : {1.0, 1000.0, 4000.0, 8000.0, 11025.0, 12000.0, 16000.0, 22050.0, 24000.0, 32000.0,
                            44100.0, 48000.0, 64000.0, 88200.0, 96000.0, 176400.0, 192000.0, 384000.0, 768000.0,
                            1536000.0})
            cases.push_back({v, rate});
    return cases;
}

// The name is chosen by address, because the variant name is a path.
INSTANTIATE_TEST_SUITE_P(Bundles, VstRates, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(info.param.variant == &kStereo ? "Stereo" : "Mono") + "At" +
           std::to_string(static_cast<long>(info.param.rate));
});

}  // namespace
