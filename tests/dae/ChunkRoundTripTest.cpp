// A saved state comes back exactly: seeded random walks of live changes (every kind of Q value,
// type switches, link switches, Link All, right controls of linked sections, solo, touches),
// then save, restore into another instance, and compare host values, the chunk saved again,
// the render, the meters and the DSP words. Through the processes of every type and rate
// family, and through the bundle as a host loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "CDaeHostSession.h"
#include "ChunkDataParser.h"
#include "DaeTestSupport.h"
#include "MuShTestSupport.h"
#include "QTypeCoupling.h"
#include "StereoLinks.h"

namespace {

// An instance as the walk drives it: host changes, touches and releases (each followed by the
// host's token idle), the stored values, the chunk, and audio with meters.
class Instance {
public:
    virtual ~Instance() = default;
    virtual int32_t Value(int32_t index) = 0;
    virtual void Set(int32_t index, int32_t value) = 0;
    virtual void Touch(int32_t index) = 0;
    virtual void Release(int32_t index) = 0;
    virtual std::vector<unsigned char> Save() = 0;
    virtual int32_t Restore(std::vector<unsigned char>& chunk) = 0;
    virtual bool Compare(std::vector<unsigned char>& chunk) = 0;
    // A sine on the left (and a quarter of it, a sample later, on the right), then the meters.
    virtual std::vector<std::vector<float>> Render() = 0;
    virtual std::vector<int32_t> Meters() = 0;
    // The DSP side's coefficient block; empty on the host computer.
    virtual std::vector<int32_t> DspWords() { return {}; }
};

constexpr int kFrames = 2048;

float Input(int channel, int frame)
{
    const double x = 0.5 * std::sin(0.05 * static_cast<double>(frame - channel));
    return static_cast<float>(channel == 0 ? x : 0.25 * x);
}

template <class Process>
class ProcessInstance : public Instance {
public:
    explicit ProcessInstance(CEffectProcess& p) : process(p) {}
    int32_t Value(int32_t index) override { return ValueOf(process, index); }
    void Set(int32_t index, int32_t value) override
    {
        process.UpdateControlValue(index, value);
        process.DoTokenIdle();
    }
    void Touch(int32_t index) override
    {
        process.TouchControl(index);
        process.DoTokenIdle();
    }
    void Release(int32_t index) override
    {
        process.ReleaseControl(index);
        process.DoTokenIdle();
    }
    std::vector<unsigned char> Save() override { return SaveChunk(process); }
    int32_t Restore(std::vector<unsigned char>& chunk) override
    {
        const int32_t answer = process.SetChunk(CEffectProcess::kControlsChunkID, AsChunk(chunk),
                                                static_cast<int32_t>(chunk.size()));
        process.DoTokenIdle();
        return answer;
    }
    bool Compare(std::vector<unsigned char>& chunk) override
    {
        unsigned char equal = 0;
        process.CompareActiveChunk(AsChunk(chunk), &equal, static_cast<int32_t>(chunk.size()));
        return equal == 1;
    }
    std::vector<int32_t> Meters() override
    {
        std::vector<int32_t> meters(static_cast<std::size_t>(process.GetNumMeters()));
        std::unique_ptr<bool[]> clips(new bool[meters.size()]());
        process.GetMetersAndClipIndicators(meters.data(), clips.get());
        const std::size_t n = meters.size();
        for (std::size_t i = 0; i < n; ++i)
            meters.push_back(clips[i] ? 1 : 0);
        return meters;
    }

protected:
    static SFicPlugInChunk* AsChunk(std::vector<unsigned char>& bytes)
    {
        return reinterpret_cast<SFicPlugInChunk*>(bytes.data());
    }
    // Blocks of 32 frames through render(ins, outs, frames).
    template <class Render>
    std::vector<std::vector<float>> RenderBlocks(int channels, Render render)
    {
        std::vector<std::vector<float>> out(static_cast<std::size_t>(channels), std::vector<float>(kFrames));
        std::vector<std::vector<float>> in(static_cast<std::size_t>(channels), std::vector<float>(32));
        for (int done = 0; done < kFrames; done += 32) {
            float* ins[2] = {};
            float* outs[2] = {};
            for (int c = 0; c < channels; ++c) {
                for (int i = 0; i < 32; ++i)
                    in[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = Input(c, done + i);
                ins[c] = in[static_cast<std::size_t>(c)].data();
                outs[c] = out[static_cast<std::size_t>(c)].data() + done;
            }
            render(ins, outs);
        }
        return out;
    }

    CEffectProcess& process;
};

template <class Process>
class RtasInstance : public ProcessInstance<Process> {
public:
    explicit RtasInstance(std::unique_ptr<Process> p) : ProcessInstance<Process>(*p), owned(std::move(p)) {}
    std::vector<std::vector<float>> Render() override
    {
        const int channels = std::is_same<Process, CZktovrin20ProcessRTAS>::value ? 2 : 1;
        return this->RenderBlocks(channels, [&](float** ins, float** outs) { owned->RenderAudio(ins, outs, 32); });
    }

private:
    std::unique_ptr<Process> owned;
};

template <class Process>
class MuShInstance : public ProcessInstance<Process> {
public:
    MuShInstance(const char* type, int32_t rate) : MuShInstance(new MuShRig<Process>(type, rate)) {}
    std::vector<std::vector<float>> Render() override
    {
        const int channels = std::is_same<Process, CZktovrin20ProcessMuSh>::value ? 2 : 1;
        return this->RenderBlocks(channels, [&](float** ins, float** outs) { rig->dsp->Render(ins, outs, 32); });
    }
    std::vector<int32_t> DspWords() override { return rig->Block0(); }

private:
    explicit MuShInstance(MuShRig<Process>* r) : ProcessInstance<Process>(*r->p), rig(r) {}
    std::unique_ptr<MuShRig<Process>> rig;
};

// The bundle through the library's interface, as the simulated host drives it.
class BundleInstance : public Instance {
public:
    BundleInstance(const char* type, int32_t rate) : session(ZK_DAE_PLUGIN, FourCharID4(type), rate, 0) {}
    int32_t Value(int32_t index) override
    {
        DAEControlInfo info{};
        session.Instance().GetControlInfo(index, &info);
        return info.value;
    }
    void Set(int32_t index, int32_t value) override { session.SetControl(index, value); }
    void Touch(int32_t index) override { session.Touch(index); }
    void Release(int32_t index) override { session.Release(index); }
    std::vector<unsigned char> Save() override { return session.SaveChunk(); }
    int32_t Restore(std::vector<unsigned char>& chunk) override { return session.RestoreChunk(chunk); }
    bool Compare(std::vector<unsigned char>& chunk) override { return session.CompareChunk(chunk); }
    std::vector<std::vector<float>> Render() override
    {
        HostAudio in;
        in.sampleRate = session.SampleRate();
        in.channels.assign(static_cast<std::size_t>(session.Channels()), std::vector<float>(kFrames));
        for (std::size_t c = 0; c < in.channels.size(); ++c)
            for (int i = 0; i < kFrames; ++i)
                in.channels[c][static_cast<std::size_t>(i)] = Input(static_cast<int>(c), i);
        HostAudio out;
        std::string error;
        EXPECT_TRUE(session.Render(in, out, error)) << error;
        return out.channels;
    }
    std::vector<int32_t> Meters() override
    {
        std::vector<int32_t> meters(static_cast<std::size_t>(session.Instance().GetNumMeters()));
        std::unique_ptr<bool[]> clips(new bool[meters.size()]());
        session.Instance().GetMetersAndClipIndicators(meters.data(), clips.get());
        const std::size_t n = meters.size();
        for (std::size_t i = 0; i < n; ++i)
            meters.push_back(clips[i] ? 1 : 0);
        return meters;
    }
    std::vector<int32_t> DspWords() override
    {
        std::vector<int32_t> words;
        if (CSimDspInstance* dsp = session.Dsp())
            for (int32_t i = 0; i < dsp->GetBlockWords(0); ++i)
                words.push_back(dsp->Word32(0, i));
        return words;
    }

private:
    static OSType FourCharID4(const char* id)
    {
        OSType v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(id[i]);
        return v;
    }
    CDaeHostSession session;
};

using Make = std::function<std::unique_ptr<Instance>()>;

Make MonoRtas(int32_t rate)
{
    return [rate] { return std::unique_ptr<Instance>(new RtasInstance<CZktovrin10ProcessRTAS>(NewMono(rate))); };
}

Make StereoRtas(int32_t rate)
{
    return [rate] { return std::unique_ptr<Instance>(new RtasInstance<CZktovrin20ProcessRTAS>(NewStereo(rate))); };
}

template <class Process>
Make MuSh(const char* type, int32_t rate)
{
    return [type, rate] { return std::unique_ptr<Instance>(new MuShInstance<Process>(type, rate)); };
}

Make Bundle(const char* type, int32_t rate)
{
    return [type, rate] { return std::unique_ptr<Instance>(new BundleInstance(type, rate)); };
}

std::vector<int32_t> ValuesOf(Instance& instance, int32_t count)
{
    std::vector<int32_t> values;
    for (int32_t i = 1; i <= count; ++i)
        values.push_back(instance.Value(i));
    return values;
}

// Seeded random walks of live changes over one control list.
class Walk {
public:
    Walk(const ControlList& list, unsigned seed) : rows(list), random(seed) {}

    void Run(Instance& instance, int steps)
    {
        for (int step = 0; step < steps; ++step)
            Step(instance);
    }

private:
    int32_t Count() const { return static_cast<int32_t>(rows.size()); }
    const ControlRow& Row(int32_t index) const { return *ControlRowAt(rows, index); }
    bool Stereo() const { return rows.size() > 44; }
    int32_t Pick(int32_t n) { return static_cast<int32_t>(random() % static_cast<unsigned>(n)); }
    bool Coin() { return random() % 2 == 0; }

    // Every control that matches, by index.
    template <class Keep>
    int32_t AnyOf(Keep keep)
    {
        std::vector<int32_t> matches;
        for (int32_t i = 2; i <= Count(); ++i)
            if (keep(i, Row(i)))
                matches.push_back(i);
        return matches.empty() ? 0 : matches[static_cast<std::size_t>(Pick(static_cast<int32_t>(matches.size())))];
    }

    int32_t PositionValue(const ControlRow& row)
    {
        const int32_t positions = row.kind == ControlClass::List ? static_cast<int32_t>(row.items.size()) : 2;
        const int32_t p = Pick(positions);
        if (p == 0)
            return kOff;
        if (p == positions - 1)
            return kOn;
        return Host(static_cast<double>(p) / static_cast<double>(positions - 1));
    }

    // A value of the row's own kind; coupled Qs near and across their switches' thresholds.
    int32_t ValueFor(const ControlRow& row)
    {
        if (!IsContinuousClass(row.kind))
            return PositionValue(row);
        if (IsCoupledQ(row) && Coin()) {
            static const int32_t edges[] = {0,           100,        kNotchPassQKeptAbove, kNotchPassQKeptAbove + 1,
                                            214748365,   858993459,  kShelfPeakQKeptFrom - 1, kShelfPeakQKeptFrom,
                                            kOff,        kOn,        -1,                      1};
            return edges[Pick(static_cast<int32_t>(sizeof edges / sizeof edges[0]))];
        }
        switch (Pick(6)) {
        case 0: return kOff;
        case 1: return kOn;
        case 2: return Host(0.5);
        default: return static_cast<int32_t>(random());
        }
    }

    void SetRandom(Instance& instance, int32_t index)
    {
        if (index != 0)
            instance.Set(index, ValueFor(Row(index)));
    }

    void Step(Instance& instance)
    {
        const StereoLinks& links = GetStereoLinks();
        const int kind = Pick(10);
        if (kind == 0) {  // a coupled Q
            SetRandom(instance, AnyOf([](int32_t, const ControlRow& r) { return IsCoupledQ(r); }));
        } else if (kind == 1) {  // a type switch
            const int32_t index = AnyOf([](int32_t, const ControlRow& r) { return r.role == ControlRole::TypeSwitch; });
            instance.Set(index, Coin() ? kOn : kOff);
        } else if (kind == 2 && Stereo()) {  // a link switch of either side, or Link All
            const int32_t index =
                Pick(4) == 0 ? links.linkAll : links.linkSwitches[static_cast<std::size_t>(Pick(22))];
            instance.Set(index, Coin() ? kOn : kOff);
        } else if (kind == 3 && Stereo()) {  // a right control of a linked section
            SetRandom(instance, AnyOf([&](int32_t i, const ControlRow& r) {
                          const LinkSection* s = links.SectionOf(i);
                          return r.channel == 1 && s != nullptr && !links.IsLinkSwitch(i) &&
                                 instance.Value(s->leftLink) > 0;
                      }));
        } else if (kind == 4 && Stereo()) {  // solo
            instance.Set(2 + Pick(2), Coin() ? kOn : kOff);
        } else if (kind == 5) {  // a touch with changes while it is held
            // Not the auto-listen switch: switched off during a hold, it leaves the listen on
            // until that control's next release, which is engine state no chunk holds.
            const auto any = [](int32_t, const ControlRow& r) { return r.role != ControlRole::AutoListen; };
            const int32_t touched = AnyOf(any);
            instance.Touch(touched);
            for (int n = Pick(4); n > 0; --n)
                SetRandom(instance, Coin() ? touched : AnyOf(any));
            instance.Release(touched);
        } else {
            SetRandom(instance, AnyOf([](int32_t, const ControlRow&) { return true; }));
        }
    }

    const ControlList& rows;
    std::mt19937 random;
};

// What live changes never leave: mono, a type switch on beside a Q outside the range that
// position keeps; stereo, a section's two link switches apart, Link All showing otherwise than
// whether any section is linked, a linked section whose twins differ (but for the coupled Qs),
// both solos on.
void ExpectReachable(Instance& instance, const ControlList& rows)
{
    const int32_t controls = static_cast<int32_t>(rows.size());
    const std::vector<int32_t> values = ValuesOf(instance, controls);
    const auto value = [&](int32_t index) { return values[static_cast<std::size_t>(index - 1)]; };
    if (controls == 44) {
        for (int32_t i = 1; i < controls; ++i) {
            if (IsCoupledQ(*ControlRowAt(rows, i)) && value(i + 1) != kOff) {
                EXPECT_TRUE(IsKeptQ(ControlRowAt(rows, i)->section, value(i))) << i;
            }
        }
        return;
    }
    const StereoLinks& links = GetStereoLinks();
    bool anyLinked = false;
    for (const LinkSection& s : links.sections) {
        EXPECT_EQ(value(s.rightLink), value(s.leftLink)) << s.rightLink;
        if (value(s.leftLink) <= 0)
            continue;
        anyLinked = true;
        for (std::size_t i = 0; i < s.left.size(); ++i) {
            if (links.TwinOf(s.left[i]) != 0 && !IsCoupledQ(*ControlRowAt(rows, s.left[i]))) {
                EXPECT_EQ(value(s.right[i]), value(s.left[i])) << s.right[i];
            }
        }
    }
    EXPECT_EQ(value(links.linkAll) != kOff, anyLinked);
    EXPECT_FALSE(value(2) != kOff && value(3) != kOff);
}

// What a user hears and a host stores of an instance: the controls, the DSP words, a render
// from here on and the meters after it.
struct Heard {
    std::vector<int32_t> values;
    std::vector<int32_t> dsp;
    std::vector<std::vector<float>> render;
    std::vector<int32_t> meters;
};

Heard Hear(Instance& instance, int32_t controls)
{
    Heard heard;
    heard.values = ValuesOf(instance, controls);
    heard.dsp = instance.DspWords();
    heard.render = instance.Render();
    heard.meters = instance.Meters();
    return heard;
}

// After the walk: save; then restore into another instance (made after the first is gone, as
// the bundle holds one plug-in per load) and compare.
void ExpectSameAfterRestore(const Make& make, const std::function<void(Instance&)>& live,
                            const std::function<void(Instance&)>& before, int32_t controls, const std::string& what)
{
    SCOPED_TRACE(what);
    std::vector<unsigned char> chunk;
    Heard saved;
    {
        std::unique_ptr<Instance> instance = make();
        live(*instance);
        chunk = instance->Save();
        ASSERT_FALSE(chunk.empty());
        saved = Hear(*instance, controls);
    }
    std::unique_ptr<Instance> other = make();
    before(*other);
    EXPECT_EQ(other->Restore(chunk), kDAENoError);
    EXPECT_TRUE(other->Save() == chunk) << "saved again, other bytes";
    EXPECT_TRUE(other->Compare(chunk));
    const Heard restored = Hear(*other, controls);
    EXPECT_EQ(restored.values, saved.values);
    EXPECT_EQ(restored.dsp, saved.dsp);
    EXPECT_TRUE(restored.render == saved.render) << "renders differ";
    EXPECT_EQ(restored.meters, saved.meters);
}

constexpr int kSteps = 40;

// Even seeds restore into a new instance, odd seeds into one that had a walk of its own.
void RoundTrips(const ControlList& rows, unsigned firstSeed, int states, const Make& make, const std::string& what)
{
    const int32_t controls = static_cast<int32_t>(rows.size());
    for (unsigned seed = firstSeed; seed < firstSeed + static_cast<unsigned>(states); ++seed) {
        ExpectSameAfterRestore(
            make,
            [&](Instance& i) {
                Walk(rows, seed).Run(i, kSteps);
                ExpectReachable(i, rows);
            },
            [&](Instance& i) {
                if (seed % 2 == 1)
                    Walk(rows, seed + 100000).Run(i, kSteps);
            },
            controls, what + ", seed " + std::to_string(seed));
        if (::testing::Test::HasFailure())
            return;
    }
}

// 200 states of each variant over both types and both rate families.
TEST(ChunkRoundTrip, MonoProcessesOfEveryTypeAndRateFamily)
{
    RoundTrips(MonoControlList(), 1, 60, MonoRtas(44100), "mRTA 44.1 kHz");
    RoundTrips(MonoControlList(), 101, 40, MonoRtas(96000), "mRTA 96 kHz");
    RoundTrips(MonoControlList(), 201, 60, MuSh<CZktovrin10ProcessMuSh>("nTDM", 48000), "nTDM 48 kHz");
    RoundTrips(MonoControlList(), 301, 40, MuSh<CZktovrin10ProcessMuSh>("mTDM", 88200), "mTDM 88.2 kHz");
}

TEST(ChunkRoundTrip, StereoProcessesOfEveryTypeAndRateFamily)
{
    RoundTrips(StereoControlList(), 1, 60, StereoRtas(48000), "sRTA 48 kHz");
    RoundTrips(StereoControlList(), 101, 40, StereoRtas(88200), "sRTA 88.2 kHz");
    RoundTrips(StereoControlList(), 201, 60, MuSh<CZktovrin20ProcessMuSh>("tTDM", 44100), "tTDM 44.1 kHz");
    RoundTrips(StereoControlList(), 301, 40, MuSh<CZktovrin20ProcessMuSh>("sTDM", 96000), "sTDM 96 kHz");
}

// The bundle loaded with dlopen, on the host computer and on the simulated DSP side: 200 states
// of each variant again.
TEST(ChunkRoundTrip, MonoThroughTheBundleOnTheHostComputer)
{
    RoundTrips(MonoControlList(), 1001, 100, Bundle("mRTA", 44100), "mRTA through the bundle");
}

TEST(ChunkRoundTrip, MonoThroughTheBundleOnTheDsp)
{
    RoundTrips(MonoControlList(), 2001, 100, Bundle("nTDM", 48000), "nTDM through the bundle");
}

TEST(ChunkRoundTrip, StereoThroughTheBundleOnTheHostComputer)
{
    RoundTrips(StereoControlList(), 1001, 100, Bundle("sRTA", 96000), "sRTA through the bundle");
}

TEST(ChunkRoundTrip, StereoThroughTheBundleOnTheDsp)
{
    RoundTrips(StereoControlList(), 2001, 100, Bundle("sTDM", 88200), "sTDM through the bundle");
}

// Chunks made by hand, with entries in any order, some missing, values out of range and
// contradicting each other: a restore makes of each a state that live changes can reach, and
// that a save and restore then gives back exactly.
TEST(ChunkRoundTrip, StatesRestoredFromHandMadeChunksComeBackExactly)
{
    for (bool stereo : {false, true}) {
        const ControlList& rows = stereo ? StereoControlList() : MonoControlList();
        const int32_t controls = static_cast<int32_t>(rows.size());
        const Make make = stereo ? StereoRtas(44100) : MonoRtas(44100);
        std::mt19937 random(stereo ? 2 : 1);
        for (int n = 0; n < 100; ++n) {
            SCOPED_TRACE((stereo ? "stereo, chunk " : "mono, chunk ") + std::to_string(n));
            std::vector<int32_t> order;
            for (int32_t i = 2; i <= controls; ++i)
                if (random() % 10 != 0)
                    order.push_back(i);
            std::shuffle(order.begin(), order.end(), random);
            ChunkDataParser writer;
            for (int32_t index : order) {
                const ControlRow& row = *ControlRowAt(rows, index);
                const OSType id = row.id;
                const std::string name = {static_cast<char>(id >> 24), static_cast<char>(id >> 16),
                                          static_cast<char>(id >> 8), static_cast<char>(id)};
                if (IsContinuousClass(row.kind))
                    writer.AddDouble(name, std::uniform_real_distribution<double>(-0.1, 1.1)(random));
                else
                    // One position past the last now and then: a value the control lacks.
                    writer.AddLong(name, static_cast<int32_t>(random() % (row.items.empty() ? 3 : row.items.size() + 1)));
            }
            std::vector<unsigned char> handMade(kChunkHeaderSize + static_cast<std::size_t>(writer.GetDataSize()), 0);
            writer.Write(handMade.data() + kChunkHeaderSize);
            const int32_t size = static_cast<int32_t>(handMade.size());
            const uint32_t id = CEffectProcess::kControlsChunkID;
            std::memcpy(handMade.data(), &size, sizeof size);
            std::memcpy(handMade.data() + kChunkIDOffset, &id, sizeof id);

            std::unique_ptr<Instance> first = make();
            first->Restore(handMade);
            ExpectReachable(*first, rows);
            std::vector<unsigned char> chunk = first->Save();
            std::unique_ptr<Instance> second = make();
            Walk(rows, static_cast<unsigned>(n)).Run(*second, kSteps);
            EXPECT_EQ(second->Restore(chunk), kDAENoError);
            EXPECT_EQ(ValuesOf(*second, controls), ValuesOf(*first, controls));
            EXPECT_TRUE(second->Save() == chunk);
        }
    }
}

// Found by hand: with HP linked, a right Q outside the slopes is forwarded to the left Q, whose
// switch stays on "HiPass". Replaying that chunk through the couplings turned the left Q into
// the remembered slope and the right switch back to "HiPass".
TEST(ChunkRoundTrip, LinkedNotchQBesideASlopeSwitch)
{
    const int32_t lHpQ = 20, lHpS = 21, lHpF = 22, rHpQ = 65, rHpS = 66;
    const auto live = [&](Instance& i) {
        i.Set(lHpF, Host(0.4));  // 352.1 Hz
        i.Set(rHpQ, 100);
        ASSERT_EQ(i.Value(lHpQ), 100);
        ASSERT_EQ(i.Value(lHpS), kOn);
        ASSERT_EQ(i.Value(rHpQ), 100);
        ASSERT_EQ(i.Value(rHpS), kOff);
    };
    ExpectSameAfterRestore(Bundle("sRTA", 44100), live, [](Instance&) {}, static_cast<int32_t>(StereoControlList().size()),
                           "smallest case");
}

}  // namespace
