#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>

#include "CPluginControl_Discrete.h"
#include "DaeTestSupport.h"
#include "QTypeCoupling.h"
#include "StereoLinks.h"

namespace {

std::vector<int32_t> Values(CProcess& p)
{
    std::vector<int32_t> values;
    for (int32_t i = 1; i <= p.GetNumControls(); ++i)
        values.push_back(ValueOf(p, i));
    return values;
}

bool CoupledQ(const ControlRow& row)
{
    return row.role == ControlRole::Q && HasTypeSwitch(row.section);
}

// A value of the control's own kind. A coupled Q takes a value that its type switch keeps
// (a slope or peak Q, or exactly the value the "Notch"/"LoShelv" position sets).
int32_t RandomValue(CProcess& p, int32_t index, const ControlRow& row, std::mt19937& random)
{
    if (CoupledQ(row)) {
        const bool pass = row.section == ControlSection::HP || row.section == ControlSection::LP;
        if (random() % 4 == 0)
            return pass ? kNotchQ : kOff;
        const int32_t low = pass ? kNotchPassQKeptAbove + 1 : kShelfPeakQKeptFrom;
        return std::uniform_int_distribution<int32_t>(low, INT32_MAX)(random);
    }
    if (IsContinuousClass(row.kind))
        return static_cast<int32_t>(random());
    const auto* discrete = dynamic_cast<const CPluginControl_Discrete*>(p.GetControl(index));
    return discrete->ConvertDiscreteToControl(
        static_cast<int32_t>(random() % static_cast<unsigned>(discrete->GetNumValues())));
}

// Sets the controls the filter lets through, in random order, through the host's path.
template <typename Filter>
void RandomState(CEffectProcess& p, const ControlList& rows, unsigned seed, Filter keep)
{
    std::mt19937 random(seed);
    std::vector<int32_t> order;
    for (int32_t i = 2; i <= static_cast<int32_t>(rows.size()); ++i)
        if (keep(i, *ControlRowAt(rows, i)))
            order.push_back(i);
    std::shuffle(order.begin(), order.end(), random);
    for (int32_t index : order)
        p.UpdateControlValue(index, RandomValue(p, index, *ControlRowAt(rows, index), random));
}

bool NotALink(int32_t index, const ControlRow&)
{
    return index != GetStereoLinks().linkAll && !GetStereoLinks().IsLinkSwitch(index);
}

TEST(ControlsChunk, SizesOfNewInstancesWithoutMasterBypass)
{
    auto mono = NewMono();
    auto stereo = NewStereo();
    for (CEffectProcess* p : {static_cast<CEffectProcess*>(mono.get()),
                              static_cast<CEffectProcess*>(stereo.get())}) {
        const std::vector<unsigned char> bytes = SaveChunk(*p);
        const std::size_t expected = p == mono.get() ? 676 : 1576;
        EXPECT_EQ(bytes.size(), expected);
        const char mark[] = "bypa";
        EXPECT_EQ(std::search(bytes.begin(), bytes.end(), mark, mark + 4), bytes.end());
    }
}

TEST(ControlsChunk, MonoRandomStatesComeBackExactly)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        auto a = NewMono();
        RandomState(*a, MonoControlList(), seed, [](int32_t, const ControlRow&) { return true; });
        std::vector<unsigned char> chunk = SaveChunk(*a);
        auto b = NewMono();
        RandomState(*b, MonoControlList(), seed + 1000,
                    [](int32_t, const ControlRow&) { return true; });
        RestoreChunk(*b, chunk);
        EXPECT_EQ(Values(*b), Values(*a)) << seed;
        unsigned char equal = 0;
        b->CompareActiveChunk(reinterpret_cast<SFicPlugInChunk*>(chunk.data()), &equal,
                              static_cast<int32_t>(chunk.size()));
        EXPECT_EQ(equal, 1);
        EXPECT_EQ(b->Bands().mf.frequency, a->Bands().mf.frequency);
        EXPECT_EQ(b->Bands().hp.q, a->Bands().hp.q);
    }
}

TEST(ControlsChunk, StereoRandomStatesWithLinksOffComeBackExactly)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        auto a = NewStereo();
        a->UpdateControlValue(6, kOff);
        RandomState(*a, StereoControlList(), seed, NotALink);
        std::vector<unsigned char> chunk = SaveChunk(*a);
        auto b = NewStereo();
        b->UpdateControlValue(6, kOff);
        RandomState(*b, StereoControlList(), seed + 1000, NotALink);
        b->UpdateControlValue(6, kOn);
        RestoreChunk(*b, chunk);
        EXPECT_EQ(Values(*b), Values(*a)) << seed;
        EXPECT_EQ(b->Bands(1).hmf.q, a->Bands(1).hmf.q);
    }
}

// With every section linked, the coupled Qs and type switches left alone (their couplings are
// per channel), every control comes back too.
TEST(ControlsChunk, StereoRandomStatesWithLinksOnComeBackExactly)
{
    const auto keep = [](int32_t index, const ControlRow& row) {
        return NotALink(index, row) && !CoupledQ(row) && row.role != ControlRole::TypeSwitch;
    };
    for (unsigned seed = 1; seed <= 20; ++seed) {
        auto a = NewStereo();
        RandomState(*a, StereoControlList(), seed, keep);
        std::vector<unsigned char> chunk = SaveChunk(*a);
        auto b = NewStereo();
        RestoreChunk(*b, chunk);
        EXPECT_EQ(Values(*b), Values(*a)) << seed;
    }
}

// A hand-made chunk that stores links on over values that differ: a linked section's right
// controls take their left twins' values, but for the coupled Qs and the type switches, which
// keep their own (a type switch can move one side's Q alone while linked).
TEST(ControlsChunk, LinkedSectionsOfAHandMadeChunkFollowTheLeft)
{
    auto a = NewStereo();
    a->UpdateControlValue(6, kOff);
    RandomState(*a, StereoControlList(), 7, NotALink);
    const std::vector<int32_t> stored = Values(*a);
    const StereoLinks& links = GetStereoLinks();

    for (bool all : {true, false}) {
        SCOPED_TRACE(all ? "Link All" : "LMF only");
        std::vector<unsigned char> chunk = SaveChunk(*a);
        if (all) {
            ASSERT_TRUE(PatchLongEntry(chunk, "AllL", 1));
            for (const char* id : {"lInL", "lOuL", "rInL", "rOuL", "lHpL", "lLfL", "lLmL", "lMfL",
                                   "lHmL", "lHfL", "lLpL", "lBsL", "lPsL", "rHpL", "rLfL", "rLmL",
                                   "rMfL", "rHmL", "rHfL", "rLpL", "rBsL", "rPsL"})
                ASSERT_TRUE(PatchLongEntry(chunk, id, 1));
        } else {
            ASSERT_TRUE(PatchLongEntry(chunk, "lLmL", 1));
            ASSERT_TRUE(PatchLongEntry(chunk, "rLmL", 1));
        }
        auto b = NewStereo();
        RestoreChunk(*b, chunk);
        for (const LinkSection& s : links.sections) {
            const bool linked = all || s.section == ControlSection::LMF;
            EXPECT_EQ(ValueOf(*b, s.leftLink), linked ? kOn : kOff);
            EXPECT_EQ(ValueOf(*b, s.rightLink), linked ? kOn : kOff);
            for (std::size_t i = 0; i < s.left.size(); ++i) {
                const int32_t l = s.left[i];
                const int32_t r = s.right[i];
                const bool own = links.TwinOf(l) == 0 || CoupledQ(*ControlRowAt(StereoControlList(), l));
                EXPECT_EQ(ValueOf(*b, l), stored[static_cast<std::size_t>(l - 1)]) << l;
                EXPECT_EQ(ValueOf(*b, r), stored[static_cast<std::size_t>((linked && !own ? l : r) - 1)]) << r;
            }
        }
        EXPECT_EQ(ValueOf(*b, 6), kOn);  // a link on shows Link All on
    }
}

// Stored values that no live change leaves side by side end as the rules say (the processes'
// ReconcileRestore); everything else comes back as stored.
TEST(ControlsChunk, ContradictionsOfHandMadeChunksEndInAReachableState)
{
    struct Patch {
        const char* id;
        int32_t value;
    };
    const struct {
        const char* what;
        bool stereo;
        std::vector<Patch> patches;
        std::vector<std::pair<int32_t, int32_t>> expected;  // index, host value
    } cases[] = {
        {"mono: HP switch on beside a notch Q", false, {{"lHpS", 1}}, {{9, kOff}, {8, 100}}},
        {"mono: LF switch on beside a shelf Q", false, {{"lLoS", 1}}, {{13, kOff}, {12, kOff}}},
        {"left link on, right off", true, {{"lLmL", 1}, {"rLmL", 0}}, {{34, kOn}, {79, kOn}, {6, kOn}, {77, Host(0.7)}}},
        {"left link off, right on", true, {{"lLmL", 0}, {"rLmL", 1}}, {{34, kOff}, {79, kOff}, {6, kOff}, {77, Host(0.2)}}},
        {"Link All on, no link", true, {{"AllL", 1}}, {{6, kOff}, {77, Host(0.2)}}},
        {"Link All off, HP linked", true, {{"AllL", 0}, {"lHpL", 1}, {"rHpL", 1}}, {{6, kOn}, {23, kOn}, {68, kOn}}},
        {"both solos", true, {{"lSol", 1}, {"rSol", 1}}, {{2, kOff}, {3, kOn}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CEffectProcess> a;
        if (c.stereo) {
            auto s = NewStereo();
            s->UpdateControlValue(6, kOff);   // every link off
            s->UpdateControlValue(32, Host(0.7));  // left and right LMF frequency apart
            s->UpdateControlValue(77, Host(0.2));
            a = std::move(s);
        } else {
            auto m = NewMono();
            m->UpdateControlValue(8, 100);    // a notch Q: the switch goes to "Notch"
            m->UpdateControlValue(13, kOff);  // "LoShelv": the LF Q to its lowest
            a = std::move(m);
        }
        std::vector<unsigned char> chunk = SaveChunk(*a);
        for (const Patch& p : c.patches)
            ASSERT_TRUE(PatchLongEntry(chunk, p.id, p.value)) << p.id;
        std::unique_ptr<CEffectProcess> b;
        if (c.stereo)
            b = NewStereo();
        else
            b = NewMono();
        RestoreChunk(*b, chunk);
        for (const auto& e : c.expected)
            EXPECT_EQ(ValueOf(*b, e.first), e.second) << e.first;
    }
}

// A restored Q that its switch's slope or peak position keeps is remembered, as a live change
// of it is; a restored notch or shelf Q leaves the memory as it was.
TEST(ControlsChunk, RestoredQsAreRememberedAsLiveOnes)
{
    const int32_t slope24 = Host(0.85);
    auto a = NewMono();
    a->UpdateControlValue(8, slope24);
    std::vector<unsigned char> slope = SaveChunk(*a);
    a->UpdateControlValue(8, 100);
    std::vector<unsigned char> notch = SaveChunk(*a);

    auto b = NewMono();
    RestoreChunk(*b, slope);
    EXPECT_EQ(b->lastHpQ, slope24);
    b->UpdateControlValue(9, kOff);
    b->UpdateControlValue(9, kOn);
    EXPECT_EQ(ValueOf(*b, 8), slope24);

    const int32_t slope6 = Host(0.6);
    auto c = NewMono();
    c->UpdateControlValue(8, slope6);
    RestoreChunk(*c, notch);
    EXPECT_EQ(ValueOf(*c, 8), 100);
    c->UpdateControlValue(9, kOn);
    EXPECT_EQ(ValueOf(*c, 8), slope6);

    auto d = NewStereo();
    auto e = NewStereo();
    e->UpdateControlValue(68, kOff);  // HP unlinked
    e->UpdateControlValue(65, slope24);
    std::vector<unsigned char> right = SaveChunk(*e);
    RestoreChunk(*d, right);
    EXPECT_EQ(d->lastHpQR, slope24);
    EXPECT_EQ(d->lastHpQL, e->lastHpQL);
}

// A sine on the left and a quarter of it on the right, through the process in blocks of 32.
std::vector<std::vector<float>> RenderStereo(CZktovrin20ProcessRTAS& p)
{
    std::vector<std::vector<float>> out(2);
    std::vector<float> in[2] = {std::vector<float>(32), std::vector<float>(32)};
    std::vector<float> block[2] = {std::vector<float>(32), std::vector<float>(32)};
    for (int b = 0; b < 64; ++b) {
        for (std::size_t i = 0; i < 32; ++i) {
            in[0][i] = static_cast<float>(0.5 * std::sin(0.1 * static_cast<double>(32 * b) +
                                                         0.1 * static_cast<double>(i)));
            in[1][i] = 0.25f * in[0][i];
        }
        float* ins[] = {in[0].data(), in[1].data()};
        float* outs[] = {block[0].data(), block[1].data()};
        p.RenderAudio(ins, outs, 32);
        for (std::size_t c = 0; c < 2; ++c)
            out[c].insert(out[c].end(), block[c].begin(), block[c].end());
    }
    return out;
}

// The library restores "lSol" before "rSol": the right switch's off must not clear a restored
// solo left. Each solo state, restored over each other one, renders as it did live.
TEST(ControlsChunk, StereoSoloStatesComeBackAndSoundAsSaved)
{
    const char* const states[] = {"no solo", "solo left", "solo right"};
    for (int saved = 0; saved < 3; ++saved) {
        auto a = NewStereo();
        a->UpdateControlValue(11, kOff);  // output gains unlinked and apart
        a->UpdateControlValue(14, Host(0.3));
        if (saved != 0)
            a->UpdateControlValue(1 + saved, kOn);
        std::vector<unsigned char> chunk = SaveChunk(*a);
        const auto played = RenderStereo(*a);
        EXPECT_EQ(played[0] == played[1], saved != 0) << states[saved];

        for (int before = 0; before < 3; ++before) {
            SCOPED_TRACE(std::string(states[saved]) + " restored over " + states[before]);
            auto b = NewStereo();
            if (before != 0)
                b->UpdateControlValue(1 + before, kOn);
            RestoreChunk(*b, chunk);
            EXPECT_EQ(Values(*b), Values(*a));
            EXPECT_EQ(b->SoloMode(), saved);
            EXPECT_TRUE(RenderStereo(*b) == played);
        }
    }
}

// A notch Q is not the notch position's own Q: it comes back as it was, not as that Q.
TEST(ControlsChunk, MonoNotchQComesBackAsSaved)
{
    auto a = NewMono();
    a->UpdateControlValue(8, 100);
    ASSERT_EQ(ValueOf(*a, 9), kOff);
    std::vector<unsigned char> chunk = SaveChunk(*a);
    auto b = NewMono();
    RestoreChunk(*b, chunk);
    EXPECT_EQ(ValueOf(*b, 8), 100);
    EXPECT_EQ(ValueOf(*b, 9), kOff);
    EXPECT_EQ(b->Bands().hp.q, a->Bands().hp.q);
}

TEST(ControlsChunk, ComparisonSeesAChangedControl)
{
    auto a = NewStereo();
    a->UpdateControlValue(38, Host(0.8));
    std::vector<unsigned char> chunk = SaveChunk(*a);
    unsigned char equal = 0;
    a->CompareActiveChunk(reinterpret_cast<SFicPlugInChunk*>(chunk.data()), &equal,
                          static_cast<int32_t>(chunk.size()));
    EXPECT_EQ(equal, 1);
    a->UpdateControlValue(38, Host(0.2));
    a->CompareActiveChunk(reinterpret_cast<SFicPlugInChunk*>(chunk.data()), &equal,
                          static_cast<int32_t>(chunk.size()));
    EXPECT_EQ(equal, 0);
}

} // namespace
