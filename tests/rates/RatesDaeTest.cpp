// Every host rate the simulated DAE host takes for its host-computer types, through the RTAS
// processes as the library makes them (see RateChecks.h).

#include "DaeTestSupport.h"
#include "RateChecks.h"

namespace {

using namespace rates;

// P is the RTAS process class. The adapter owns one process and drives it in fixed quanta.
template <class P>
class DaeInstance : public Instance {
public:
    // The channel count comes from the caller and is not read from the process.
    DaeInstance(std::unique_ptr<P> p, int channels) : process(std::move(p)), channels(channels) {}

    int Channels() const override { return channels; }
    // Every control but the master bypass, which would only pass the input.
    std::vector<int32_t> Controls() const override
    {
        std::vector<int32_t> all;
        // Controls are numbered from 1 up to GetNumControls inclusive.
        for (int32_t i = 1; i <= process->GetNumControls(); ++i)
            if (i != process->GetMasterBypassControlIndex())
                all.push_back(i);
        return all;
    }
    // The normalised value goes through Host before it reaches UpdateControlValue.
    void Set(int32_t control, double v) override { process->UpdateControlValue(control, Host(v)); }
    rates::Channels Process(const rates::Channels& in, bool doublePrecision) override
    {
        // Each pass copies at most 32 frames per channel; the 8192-frame noise takes 256 passes
        // and the 16384-frame impulse takes 512.
        constexpr int32_t kQuantum = 32;
        const size_t n = in[0].size();
        rates::Channels out(in.size(), std::vector<double>(n));
        // The scratch buffers are allocated once per Process call and reused by every quantum; `fo
        // = fi` gives them the same shape.
        std::vector<std::vector<float>> fi(in.size(), std::vector<float>(kQuantum)), fo = fi;
        std::vector<std::vector<double>> di(in.size(), std::vector<double>(kQuantum)), dout = di;
        for (size_t done = 0; done < n; done += kQuantum) {
            // The last quantum is shorter when the length is not a multiple of 32; for example,
            // 100 frames run as 32, 32, 32, 4.
            const int32_t frames = static_cast<int32_t>(std::min<size_t>(kQuantum, n - done));
            std::vector<float*> fip, fop;
            std::vector<double*> dip, dop;
            for (size_t c = 0; c < in.size(); ++c) {
                for (int32_t k = 0; k < frames; ++k) {
                    // Both precisions are filled on every pass whichever one runs; the float copy
                    // rounds each sample.
                    fi[c][static_cast<size_t>(k)] = static_cast<float>(in[c][done + static_cast<size_t>(k)]);
                    di[c][static_cast<size_t>(k)] = in[c][done + static_cast<size_t>(k)];
                }
                fip.push_back(fi[c].data());
                fop.push_back(fo[c].data());
                dip.push_back(di[c].data());
                dop.push_back(dout[c].data());
            }
            if (doublePrecision) {
                // The engine's double entry as RenderAudio would call it.
                process->bypass = process->IsBypassed();
                process->ProcessDoubles(dip.data(), dop.data(), frames);
            } else {
                process->RenderAudio(fip.data(), fop.data(), frames);
            }
            // Only the first `frames` entries of each scratch buffer are copied back, so stale
            // data from a longer quantum never reaches `out`.
            for (size_t c = 0; c < in.size(); ++c)
                for (int32_t k = 0; k < frames; ++k)
                    out[c][done + static_cast<size_t>(k)] =
                        doublePrecision ? dout[c][static_cast<size_t>(k)] : fo[c][static_cast<size_t>(k)];
        }
        return out;
    }

private:
    std::unique_ptr<P> process;
    int channels;
};

// The frequency and gain control numbers of the boosted band, one per channel; the stereo process
// has two of each.
const Variant kStereo{"sRTA", {37, 82}, {38, 83}};
const Variant kMono{"mRTA", {22}, {23}};

// The variant is matched by address, not by name, and any variant other than kStereo builds the
// mono process. The rate is truncated, so 11025.0 becomes 11025.
std::unique_ptr<Instance> MakeDae(const Variant& v, double rate)
{
    const int32_t r = static_cast<int32_t>(rate);
    if (&v == &kStereo)
        return std::make_unique<DaeInstance<CZktovrin20ProcessRTAS>>(NewStereo(r), 2);
    return std::make_unique<DaeInstance<CZktovrin10ProcessRTAS>>(NewMono(r), 1);
}

class DaeRates : public ::testing::TestWithParam<Case> {};

TEST_P(DaeRates, FiniteFlatAndAsAt44100)
{
    CheckRate(&MakeDae, *GetParam().variant, GetParam().rate);
}

// Two variants times seventeen rates gives 34 cases.
std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const Variant* v : {&kStereo, &kMono})
        for (double rate : {1000.0, 4000.0, 8000.0, 11025.0, 12000.0, 16000.0, 22050.0, 24000.0, 32000.0, 44100.0,
                            48000.0, 64000.0, 88200.0, 96000.0, 192000.0, 384000.0, 768000.0})
            cases.push_back({v, rate});
    return cases;
}

// Names such as "sRTAAt44100"; every listed rate is whole, so the cast to long loses nothing.
INSTANTIATE_TEST_SUITE_P(Processes, DaeRates, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(info.param.variant->name) + "At" + std::to_string(static_cast<long>(info.param.rate));
});

}  // namespace
