// The effects' state as one chunk, through the binary interface, as a host saves and reloads a
// session: the chunk taken from one instance restores every value bit for bit and the same
// render in a fresh instance loaded after the first is gone, over any state that instance was
// in; a chunk that is not one of the bundle's changes nothing and answers 0; the editor shows a
// restored state and the host is told.

#include "VstTestBundle.h"

#include "VstEditorPictureRequest.h"
#include "VstOpcodes.h"
#include "VstStructs.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kRate = 44100.0;
constexpr int32_t kBlock = 512;
using Bytes = std::vector<unsigned char>;

struct Variant {
    const char* path;
    const char* other;   // the other variant's bundle
    int32_t parameters;
    uint32_t id;
};
const Variant kStereo{ZK_VST_STEREO_BUNDLE, ZK_VST_MONO_BUNDLE, 90, 0x7A6B7432u};
const Variant kMono{ZK_VST_MONO_BUNDLE, ZK_VST_STEREO_BUNDLE, 39, 0x7A6B7431u};

void PrintTo(const Variant& v, std::ostream* os)
{
    *os << (v.parameters == 90 ? "stereo" : "mono");
}

// The chunk as a host copies it into its session (effGetChunk: index 0 bank, 1 program).
Bytes GetChunk(VstTestBundle& b, int32_t index = 0)
{
    void* data = nullptr;
    const intptr_t size = b.host().dispatch(effop::getChunk, index, 0, &data);
    if (size <= 0 || data == nullptr)
        return {};
    const auto* p = static_cast<const unsigned char*>(data);
    return Bytes(p, p + size);
}

// effSetChunk from a buffer of the host's own.
intptr_t SetChunk(VstTestBundle& b, const Bytes& chunk, int32_t index = 0)
{
    Bytes copy = chunk;
    return b.host().dispatch(effop::setChunk, index, static_cast<intptr_t>(copy.size()),
                             copy.empty() ? nullptr : copy.data());
}

// Every value a host or the editor reads: the host parameters, and the stereo editor's
// right-hand link buttons.
std::vector<float> Values(VstTestBundle& b)
{
    std::vector<float> v;
    for (int32_t i = 0; i < b.e()->numParams; ++i)
        v.push_back(b.getParameter(i));
    if (b.e()->numParams == 90)
        for (int32_t tag = 91; tag <= 101; ++tag)
            v.push_back(b.editorSide()->getParameter(tag));
    return v;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(float) * a.size()) == 0;
}

bool SameBits(const VstTestBundle::Channels& a, const VstTestBundle::Channels& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t c = 0; c < a.size(); ++c)
        if (!SameBits(a[c], b[c]))
            return false;
    return true;
}

// Noise through the effect from its first block on.
VstTestBundle::Channels Render(VstTestBundle& b)
{
    std::mt19937 random(9);
    std::uniform_real_distribution<float> sample(-0.5f, 0.5f);
    VstTestBundle::Channels in(static_cast<size_t>(b.channels()), std::vector<float>(4096));
    for (auto& c : in)
        for (float& s : c)
            s = sample(random);
    b.resume();
    return b.processInBlocks(in, kBlock);
}

enum class Links { None, On, Off, Mixed, AllButSome };

// Values on the edges of the laws and switches: the ends, the middle, the HP and LP Q's row of
// 15 (which reads back as 0.5) and their slope rows, the auto-listen switch's thresholds, the
// last float below 1.
const float kEdgeValues[] = {0.0f, 1.0f, 0.5f, 0.52f, 0.55f, 0.6499999f, 0.95f, 0.9500001f, 0.05f, 0.99999994f};

// A random state through the host's setParameter. Stereo: the links as asked, every other value
// in a random order (so that linked twins follow the last one set); in the mixed case links are
// also switched on afterwards from either side, which copies one side onto the other. One value
// in four lies on an edge.
void RandomState(VstTestBundle& b, Links links, std::mt19937& random)
{
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    const auto value = [&](std::mt19937& r) {
        return r() % 4 == 0 ? kEdgeValues[r() % std::size(kEdgeValues)] : uniform(r);
    };
    const int32_t n = b.e()->numParams;
    const bool stereo = n == 90;
    if (stereo) {
        b.setParameter(5, links == Links::On || links == Links::AllButSome ? 1.0f : 0.0f);
        if (links == Links::Mixed || links == Links::AllButSome)
            for (int32_t i = 6; i <= 16; ++i)
                if (random() % 2 == 0)
                    b.setParameter(i, links == Links::Mixed ? 1.0f : 0.0f);
    }
    std::vector<int32_t> order;
    for (int32_t i = 0; i < n; ++i)
        if (!stereo || i < 5 || i > 16)
            order.push_back(i);
    std::shuffle(order.begin(), order.end(), random);
    for (int32_t i : order) {
        VstParameterProperties p{};
        b.host().dispatch(effop::getParameterProperties, i, 0, &p);
        const bool isSwitch = i == n - 1 || (p.flags & paramflags::isSwitch) != 0;
        b.setParameter(i, isSwitch ? static_cast<float>(random() % 2) : value(random));
    }
    if (links == Links::Mixed) {
        for (int k = 0; k < 11; ++k) {
            if (random() % 3 == 0)
                b.setParameter(6 + k, 1.0f);
            else if (random() % 3 == 0)
                b.editorSide()->setParameter(91 + k, 1.0f);   // the editor's right-hand button
        }
    }
}

struct RoundTrip {
    const char* name;
    Variant variant;
    Links links;
    bool overOtherState;   // the fresh instance is given a state of its own before the chunk
    int32_t getIndex, setIndex;   // bank (0) or program (1)
};

void PrintTo(const RoundTrip& c, std::ostream* os)
{
    *os << c.name;
}

class ChunkRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

}  // namespace

// A host of our own saves a session by chunk, closes the plug-in, opens a fresh instance
// later and gives it the chunk: every value reads back bit for bit and the render is the same
// sample for sample.
TEST_P(ChunkRoundTrip, FreshInstanceReadsAndPlaysAsTheSavedOne)
{
    const RoundTrip& c = GetParam();
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        Bytes chunk;
        std::vector<float> values;
        VstTestBundle::Channels played;
        {
            auto saved = std::make_unique<VstTestBundle>(c.variant.path, kRate, kBlock);
            RandomState(*saved, c.links, random);
            values = Values(*saved);
            chunk = GetChunk(*saved, c.getIndex);
            ASSERT_EQ(chunk.size(), 16u + 4u * static_cast<size_t>(c.variant.parameters));
            // Bank and program alike.
            EXPECT_EQ(GetChunk(*saved, 1 - c.getIndex), chunk);
            played = Render(*saved);
        }

        VstTestBundle reloaded(c.variant.path, kRate, kBlock);
        if (c.overOtherState)
            RandomState(reloaded, Links::Mixed, random);
        reloaded.clearHostLog();
        ASSERT_EQ(SetChunk(reloaded, chunk, c.setIndex), 1);
        EXPECT_EQ(reloaded.hostLog(), std::vector<std::string>{"updateDisplay"});
        EXPECT_TRUE(SameBits(Values(reloaded), values));
        EXPECT_EQ(GetChunk(reloaded), chunk);
        EXPECT_TRUE(SameBits(Render(reloaded), played));
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, ChunkRoundTrip,
    ::testing::Values(RoundTrip{"StereoLinked", kStereo, Links::On, false, 0, 0},
                      RoundTrip{"StereoUnlinked", kStereo, Links::Off, false, 1, 1},
                      RoundTrip{"StereoMixedLinks", kStereo, Links::Mixed, false, 0, 1},
                      RoundTrip{"StereoLinkAllButSome", kStereo, Links::AllButSome, false, 1, 0},
                      RoundTrip{"StereoLinkedOverUnlinked", kStereo, Links::On, true, 0, 0},
                      RoundTrip{"StereoUnlinkedOverMixed", kStereo, Links::Off, true, 0, 0},
                      RoundTrip{"StereoMixedOverMixed", kStereo, Links::Mixed, true, 1, 1},
                      RoundTrip{"Mono", kMono, Links::None, false, 0, 0},
                      RoundTrip{"MonoOverOther", kMono, Links::None, true, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The session: links off, left and right apart; reloaded three times over fresh
// instances, each comes back whole.
TEST(StateChunk, UnlinkedLeftAndRightComeBackEveryTime)
{
    const std::pair<int32_t, float> settings[] = {{38, 1.0f}, {37, 0.3f}, {30, 0.8f}, {18, 0.6f}, {26, 0.3f},
                                                  {70, 0.2f}, {69, 0.6f}, {62, 0.1f}, {20, 0.4f}, {58, 0.5f},
                                                  {78, 0.9f}, {23, 0.7f}, {46, 0.5f}};
    Bytes chunk;
    std::vector<float> values;
    {
        VstTestBundle live(ZK_VST_STEREO_BUNDLE, kRate, kBlock);
        for (int32_t i = 5; i <= 16; ++i)
            live.setParameter(i, 0.0f);
        for (const auto& [index, value] : settings)
            live.setParameter(index, value);
        values = Values(live);
        chunk = GetChunk(live);
    }
    for (int reload = 0; reload < 3; ++reload) {
        VstTestBundle b(ZK_VST_STEREO_BUNDLE, kRate, kBlock);
        ASSERT_EQ(SetChunk(b, chunk), 1);
        EXPECT_TRUE(SameBits(Values(b), values)) << reload;
        for (const auto& [index, value] : settings)
            EXPECT_NEAR(b.getParameter(index), value, 1e-6f) << index;
    }
}

// The layout a host stores: magic, version, variant, count, then each value's bits, all
// big-endian.
TEST(StateChunk, LayoutOfTheStoredBytes)
{
    for (const Variant& v : {kStereo, kMono}) {
        VstTestBundle b(v.path, kRate, kBlock);
        const Bytes chunk = GetChunk(b);
        ASSERT_EQ(chunk.size(), 16u + 4u * static_cast<size_t>(v.parameters));
        const auto word = [&](size_t at) {
            return (uint32_t{chunk[at]} << 24) | (uint32_t{chunk[at + 1]} << 16) | (uint32_t{chunk[at + 2]} << 8) |
                   uint32_t{chunk[at + 3]};
        };
        EXPECT_EQ(std::string(chunk.begin(), chunk.begin() + 4), "zkst");
        EXPECT_EQ(word(4), 1u);
        EXPECT_EQ(word(8), v.id);
        EXPECT_EQ(word(12), static_cast<uint32_t>(v.parameters));
        for (int32_t i = 0; i < v.parameters; ++i) {
            const float value = b.getParameter(i);
            uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            EXPECT_EQ(word(16 + 4 * static_cast<size_t>(i)), bits) << i;
        }
    }
}

// The chunk's memory stays the effect's, unchanged, until its next getChunk: whatever else the
// host does meanwhile (a restore included).
TEST(StateChunk, MemoryStaysUntilTheNextGetChunk)
{
    VstTestBundle b(ZK_VST_STEREO_BUNDLE, kRate, kBlock);
    std::mt19937 random(3);
    RandomState(b, Links::Mixed, random);
    const Bytes other = GetChunk(b);
    RandomState(b, Links::Off, random);
    void* data = nullptr;
    const intptr_t size = b.host().dispatch(effop::getChunk, 0, 0, &data);
    ASSERT_GT(size, 0);
    const Bytes copy(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    RandomState(b, Links::On, random);
    Render(b);
    ASSERT_EQ(SetChunk(b, other), 1);
    EXPECT_EQ(Bytes(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size), copy);
    // The effect's own memory given back is a chunk like any other.
    EXPECT_EQ(b.host().dispatch(effop::setChunk, 0, size, data), 1);
    EXPECT_EQ(GetChunk(b), copy);
}

namespace {

struct BadChunk {
    std::string name;
    Bytes bytes;
    bool nullData = false;
};

// Every kind of chunk that is not one of variant v's, made from a good one.
std::vector<BadChunk> MakeBadChunks(const Variant& v, const Bytes& good, const Bytes& otherVariant)
{
    std::vector<BadChunk> bad;
    bad.push_back({"empty", {}});
    bad.push_back({"null data", good, true});
    bad.push_back({"one byte", {good[0]}});
    for (size_t n = 1; n < good.size(); ++n)
        bad.push_back({"cut at " + std::to_string(n), Bytes(good.begin(), good.begin() + static_cast<long>(n))});
    Bytes longer = good;
    longer.push_back(0);
    bad.push_back({"one byte more", longer});
    Bytes megabyte = good;
    megabyte.resize(1 << 20, 0);
    bad.push_back({"a megabyte", megabyte});
    const auto changed = [&](const std::string& name, size_t at, unsigned char byte) {
        Bytes b = good;
        b[at] = byte;
        bad.push_back({name, b});
    };
    changed("other magic", 0, 'Z');
    changed("version 2", 7, 2);
    changed("version 0", 7, 0);
    changed("other variant's ID", 11, static_cast<unsigned char>(v.id == kStereo.id ? '1' : '2'));
    changed("count one less", 15, static_cast<unsigned char>(v.parameters - 1));
    bad.push_back({"other variant's chunk", otherVariant});
    // The other variant's chunk, cut or padded to this variant's size.
    Bytes fitted = otherVariant;
    fitted.resize(good.size(), 0);
    bad.push_back({"other variant's chunk at this size", fitted});
    // Values a setter would clamp or drop, first and last.
    const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::signaling_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::nextafter(1.0f, 2.0f),
                            2.0f,
                            -0.5f,
                            -std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max()};
    for (float x : values) {
        uint32_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        for (int32_t index : {0, v.parameters - 1}) {
            Bytes b = good;
            for (int k = 0; k < 4; ++k)
                b[16 + 4 * static_cast<size_t>(index) + static_cast<size_t>(k)] =
                    static_cast<unsigned char>(bits >> (24 - 8 * k));
            bad.push_back({"value " + std::to_string(x) + " at " + std::to_string(index), b});
        }
    }
    std::mt19937 random(17);
    for (int k = 0; k < 16; ++k) {
        Bytes noise(k < 8 ? good.size() : random() % 2048);
        for (auto& byte : noise)
            byte = static_cast<unsigned char>(random());
        if (k % 4 == 0)   // a good header before the noise
            std::copy(good.begin(), good.begin() + 16, noise.begin());
        if (!noise.empty())
            bad.push_back({"random bytes " + std::to_string(k), noise});
    }
    return bad;
}

class Chunk : public ::testing::TestWithParam<Variant> {};

}  // namespace

// Each bad chunk answers 0 and leaves every value as it was; the host is not told of a change.
TEST_P(Chunk, BadOnesChangeNothingAndAnswerZero)
{
    const Variant& v = GetParam();
    Bytes otherVariant;
    {
        VstTestBundle other(v.other, kRate, kBlock);
        otherVariant = GetChunk(other);
    }
    VstTestBundle b(v.path, kRate, kBlock);
    std::mt19937 random(5);
    RandomState(b, Links::Mixed, random);
    const Bytes good = GetChunk(b);
    RandomState(b, Links::Off, random);
    const std::vector<float> before = Values(b);
    const Bytes stateBefore = GetChunk(b);
    b.clearHostLog();
    for (const BadChunk& bad : MakeBadChunks(v, good, otherVariant)) {
        Bytes copy = bad.bytes;
        void* data = bad.nullData || copy.empty() ? nullptr : copy.data();
        EXPECT_EQ(b.host().dispatch(effop::setChunk, 0, static_cast<intptr_t>(copy.size()), data), 0) << bad.name;
        EXPECT_TRUE(SameBits(Values(b), before)) << bad.name;
    }
    // A size of 0 with data, and a negative one.
    EXPECT_EQ(b.host().dispatch(effop::setChunk, 0, 0, const_cast<unsigned char*>(good.data())), 0);
    EXPECT_EQ(b.host().dispatch(effop::setChunk, 0, -1, const_cast<unsigned char*>(good.data())), 0);
    EXPECT_TRUE(b.hostLog().empty());
    EXPECT_EQ(GetChunk(b), stateBefore);
    // The good chunk is still taken.
    EXPECT_EQ(SetChunk(b, good), 1);
    EXPECT_EQ(GetChunk(b), good);
}

// Values at the ends of 0..1 are values: minus zero and the smallest subnormal are taken, as a
// host's setter takes them.
TEST_P(Chunk, ValuesAtTheEndsAreTaken)
{
    const Variant& v = GetParam();
    VstTestBundle b(v.path, kRate, kBlock);
    Bytes chunk = GetChunk(b);
    for (float x : {-0.0f, std::numeric_limits<float>::denorm_min(), 1.0f}) {
        uint32_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        for (int k = 0; k < 4; ++k)
            chunk[16 + 4 * static_cast<size_t>(v.parameters - 2) + static_cast<size_t>(k)] =
                static_cast<unsigned char>(bits >> (24 - 8 * k));
        EXPECT_EQ(SetChunk(b, chunk), 1) << x;
    }
}


namespace {

// The open editor's picture (headless: no display): its width and its pixels.
struct Picture {
    int width = 0;
    std::vector<uint32_t> pixels;
};

Picture EditorPicture(VstTestBundle& b, const std::string& name)
{
    const std::string path = testing::TempDir() + name + "-" + std::to_string(getpid()) + ".png";
    if (b.host().dispatch(effop::vendorSpecific, kEditorPictureRequest, 0, const_cast<char*>(path.c_str())) != 1)
        return {};
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    cairo_surface_flush(image);
    Picture p;
    p.width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
    cairo_surface_destroy(image);
    unlink(path.c_str());
    return p;
}

// Where two pictures differ: "" when they do not, else the box of differing pixels.
std::string Difference(const Picture& a, const Picture& b)
{
    if (a.width != b.width || a.pixels.size() != b.pixels.size())
        return "sizes differ";
    int x0 = a.width, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] == b.pixels[i])
            continue;
        const int x = static_cast<int>(i % static_cast<size_t>(a.width)), y = static_cast<int>(i / static_cast<size_t>(a.width));
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    return x1 < 0 ? "" : "(" + std::to_string(x0) + ", " + std::to_string(y0) + ")-(" + std::to_string(x1) + ", " +
                             std::to_string(y1) + ")";
}

void* const kWindow = reinterpret_cast<void*>(uintptr_t{0x2a});

}  // namespace

// A state restored while the editor is open shows as the editor of an instance opened after
// the restore shows it: every knob, switch, curve and the panel.
TEST_P(Chunk, OpenEditorShowsTheRestoredState)
{
    unsetenv("DISPLAY");
    const Variant& v = GetParam();
    for (Links links : {Links::Off, Links::On, Links::AllButSome}) {
        Bytes chunk;
        {
            VstTestBundle saved(v.path, kRate, kBlock);
            std::mt19937 random(static_cast<unsigned>(links) + 21);
            RandomState(saved, links, random);
            // The stereo panel hidden. The mono editor keeps its panel: hidden by the host while
            // open, it draws its panel-edge corner otherwise than when it opens hidden, restore
            // or not.
            saved.setParameter(v.parameters - 1, v.parameters == 90 ? 1.0f : 0.0f);
            chunk = GetChunk(saved);
        }
        VstTestBundle open(v.path, kRate, kBlock);
        ASSERT_EQ(open.host().dispatch(effop::editOpen, 0, 0, kWindow), 1);
        open.host().dispatch(effop::editIdle);
        ASSERT_EQ(SetChunk(open, chunk), 1);
        open.host().dispatch(effop::editIdle);

        VstTestBundle later(v.path, kRate, kBlock);
        ASSERT_EQ(SetChunk(later, chunk), 1);
        ASSERT_EQ(later.host().dispatch(effop::editOpen, 0, 0, kWindow), 1);
        later.host().dispatch(effop::editIdle);

        const Picture shown = EditorPicture(open, "chunk-open");
        ASSERT_FALSE(shown.pixels.empty());
        EXPECT_EQ(Difference(shown, EditorPicture(later, "chunk-later")), "") << static_cast<int>(links);
        open.host().dispatch(effop::editClose);
        later.host().dispatch(effop::editClose);
    }
}

// A host that ignores the chunk and stores plain values restores them in its own order, as
// before; in index order the links come before the values they hold.
TEST(StateChunk, HostsStoringPlainValuesRestoreAsBefore)
{
    std::mt19937 random(8);
    for (const Variant& v : {kStereo, kMono}) {
        VstTestBundle saved(v.path, kRate, kBlock);
        RandomState(saved, v.parameters == 90 ? Links::Off : Links::None, random);
        VstTestBundle restored(v.path, kRate, kBlock);
        for (int32_t i = 0; i < v.parameters; ++i)
            restored.setParameter(i, saved.getParameter(i));
        EXPECT_TRUE(SameBits(Values(restored), Values(saved)));
        EXPECT_EQ(GetChunk(restored), GetChunk(saved));
    }
}

INSTANTIATE_TEST_SUITE_P(Bundles, Chunk, ::testing::Values(kStereo, kMono),
                         [](const auto& info) { return info.param.parameters == 90 ? "Stereo" : "Mono"; });
