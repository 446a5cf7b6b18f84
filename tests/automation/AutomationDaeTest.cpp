// Fast automation through the DAE processes (see AutomationChecks.h): the host-computer
// processes as the library makes them, and the DSP processes with the simulated DSP side
// rendering from the words they write (at the DSP types' rates).

#include "AutomationChecks.h"
#include "MuShTestSupport.h"

namespace {

using automation::Case;
using automation::Check;
using automation::Layer;
using automation::Variant;
// The engine has a Band of its own.
using Band = automation::Band;
using Field = automation::Field;

// The control index of a band's field on the left channel (the stereo links carry it right).
int32_t IndexOf(CProcess& p, Band band, Field field)
{
    static const char* const kBands[] = {"Lm", "Mf", "Hm", "Hf"};
    static const char kFields[] = {'Q', 'F', 'G'};
    const std::string id = std::string("l") + kBands[static_cast<int>(band)] + kFields[static_cast<int>(field)];
    const OSType want = MuShRig<CZktovrin10ProcessMuSh>::IDOf(id.c_str());
    for (int32_t i = 1; i <= p.GetNumControls(); ++i)
        if (p.GetControl(i)->GetID() == want)
            return i;
    ADD_FAILURE() << "no control " << id;
    return 0;
}

template <class P>
class RtasLayer : public Layer {
public:
    RtasLayer(std::unique_ptr<P> p, int channels) : process(std::move(p)), channels(channels) {}

    int Channels() const override { return channels; }
    void Set(Band band, Field field, double v) override
    {
        process->UpdateControlValue(IndexOf(*process, band, field), Host(v));
    }
    void Process(const std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out, int32_t frames) override
    {
        std::vector<float*> ip, op;
        for (size_t c = 0; c < in.size(); ++c) {
            ip.push_back(const_cast<float*>(in[c].data()));
            op.push_back(out[c].data());
        }
        process->RenderAudio(ip.data(), op.data(), frames);
    }

private:
    std::unique_ptr<P> process;
    int channels;
};

std::unique_ptr<Layer> MakeRtas(const Case& c)
{
    const int32_t rate = static_cast<int32_t>(c.rate);
    if (c.variant == Variant::Stereo)
        return std::make_unique<RtasLayer<CZktovrin20ProcessRTAS>>(NewStereo(rate, c.block), 2);
    return std::make_unique<RtasLayer<CZktovrin10ProcessRTAS>>(NewMono(rate, c.block), 1);
}

template <class P>
class DspLayer : public Layer {
public:
    DspLayer(const char* type, double rate) : rig(type, static_cast<int32_t>(rate)) {}

    int Channels() const override { return rig.dsp->IsStereo() ? 2 : 1; }
    void Set(Band band, Field field, double v) override
    {
        rig.p->UpdateControlValue(IndexOf(*rig.p, band, field), Host(v));
    }
    void Process(const std::vector<std::vector<float>>& in, std::vector<std::vector<float>>& out, int32_t frames) override
    {
        std::vector<const float*> ip;
        std::vector<float*> op;
        for (size_t c = 0; c < in.size(); ++c) {
            ip.push_back(in[c].data());
            op.push_back(out[c].data());
        }
        EXPECT_TRUE(rig.dsp->Render(ip.data(), op.data(), frames));
    }

private:
    MuShRig<P> rig;
};

// The types of the 96 kHz family and of the 48 kHz one (oversampling).
std::unique_ptr<Layer> MakeDsp(const Case& c)
{
    const bool high = c.rate >= 64000.0;
    if (c.variant == Variant::Stereo)
        return std::make_unique<DspLayer<CZktovrin20ProcessMuSh>>(high ? "sTDM" : "tTDM", c.rate);
    return std::make_unique<DspLayer<CZktovrin10ProcessMuSh>>(high ? "mTDM" : "nTDM", c.rate);
}

class RtasAutomation : public ::testing::TestWithParam<Case> {};

TEST_P(RtasAutomation, FiniteBoundedAndSettled)
{
    Check(&MakeRtas, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Processes, RtasAutomation, ::testing::ValuesIn(automation::Cases()),
                         [](const auto& info) { return automation::Name(info.param); });

// The DSP types run at 44.1, 48, 88.2 and 96 kHz.
std::vector<Case> DspCases()
{
    std::vector<Case> cases;
    for (const Case& c : automation::Cases())
        if (c.rate == 44100.0 || c.rate == 48000.0 || c.rate == 88200.0 || c.rate == 96000.0)
            cases.push_back(c);
    return cases;
}

class DspAutomation : public ::testing::TestWithParam<Case> {};

TEST_P(DspAutomation, FiniteBoundedAndSettled)
{
    Check(&MakeDsp, GetParam());
}

INSTANTIATE_TEST_SUITE_P(DspSide, DspAutomation, ::testing::ValuesIn(DspCases()),
                         [](const auto& info) { return automation::Name(info.param); });

}  // namespace
