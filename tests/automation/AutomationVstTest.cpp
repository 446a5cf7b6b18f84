// Fast automation through the VST bundles' binary interface (see AutomationChecks.h).

#include "AutomationChecks.h"
#include "HostedPlugin.h"

namespace {

using namespace automation;

// Runs one VST bundle as an automation Layer, so Check can drive it through the plugin's binary
// interface.
class VstLayer : public Layer {
public:
    VstLayer(const Case& c) : stereo(c.variant == Variant::Stereo)
    {
        // The case's rate and block size are given before load, so the bundle starts at them.
        plugin.setHostSettings(c.rate, c.block);
        plugin.setLog([](const std::string&) {});
        std::string error;
        // A failed load is reported here; MakeVst then returns nullptr, and Check's ASSERT_NE ends
        // the case.
        loaded = plugin.load(stereo ? ZK_VST_STEREO_BUNDLE : ZK_VST_MONO_BUNDLE, error);
        EXPECT_TRUE(loaded) << error;
        if (loaded)
            plugin.resume();
    }
    bool loaded = false;

    int Channels() const override { return plugin.effect()->numInputs; }
    void Set(Band band, Field field, double v) override
    {
        // Q, frequency, gain of LMF, MF, HMF, HF: mono from 13, the stereo left channel from 32
        // (the right one linked).
        const int32_t first = (stereo ? 32 : 13) + 4 * static_cast<int32_t>(band);
        plugin.setParameter(first + static_cast<int32_t>(field), static_cast<float>(v));
    }
    void Process(const std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out, int32_t frames) override
    {
        std::vector<float*> ip, op;
        for (size_t c = 0; c < in.size(); ++c) {
            ip.push_back(const_cast<float*>(in[c].data()));
            op.push_back(out[c].data());
        }
        // The interface takes float**, hence the const_cast on the inputs.
        plugin.effect()->processReplacing(plugin.effect(), ip.data(), op.data(), frames);
    }

private:
    const bool stereo;
    // This is mutable because the const Channels() calls plugin.effect().
    mutable HostedPlugin plugin;
};

std::unique_ptr<Layer> MakeVst(const Case& c)
{
    auto x = std::make_unique<VstLayer>(c);
    if (!x->loaded)
        return nullptr;
    return x;
}

class VstAutomation : public ::testing::TestWithParam<Case> {};

TEST_P(VstAutomation, FiniteBoundedAndSettled)
{
    Check(&MakeVst, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Bundles, VstAutomation, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
