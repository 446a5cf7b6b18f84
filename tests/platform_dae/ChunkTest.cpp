// The controls chunk: byte layout, restore through the control road, comparison, bad chunks.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "CChunkTestProcess.h"
#include "CPluginControl.h"
#include "CPluginControl_Continuous.h"
#include "CPluginControl_Discrete.h"
#include "ChunkDataParser.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Log = std::vector<std::string>;
// The only chunk ID the process treats as its controls chunk. The other IDs used below are refused
// or ignored.
constexpr OSType kElck = CEffectProcess::kControlsChunkID;

SFicPlugInChunk* AsChunk(Bytes& bytes)
{
    return reinterpret_cast<SFicPlugInChunk*>(bytes.data());
}

int32_t SizeField(const Bytes& bytes)
{
    int32_t size;
    // The size field is copied in native byte order, unlike the big-endian entry values.
    std::memcpy(&size, bytes.data(), sizeof size);
    return size;
}

// The bytes are taken by value, so the chunk passed in is left unchanged.
Bytes WithSizeField(Bytes bytes, int32_t size)
{
    std::memcpy(bytes.data(), &size, sizeof size);
    return bytes;
}

// A chunk around the given data, with the size field and the chunk ID the host would set.
Bytes Chunk(const Bytes& data)
{
    Bytes bytes(kChunkHeaderSize, 0);
    bytes.insert(bytes.end(), data.begin(), data.end());
    std::memcpy(bytes.data() + kChunkIDOffset, &kElck, sizeof kElck);
    return WithSizeField(bytes, static_cast<int32_t>(bytes.size()));
}

Bytes ChunkOf(CEffectProcess& process)
{
    int32_t size = 0;
    EXPECT_EQ(process.GetChunkSize(kElck, &size), kDAENoError);
    // Filled with 0xAA so bytes that GetChunk leaves unwritten stay visible. The chunk ID is then
    // written as a host would write it, because GetChunk does not set it.
    Bytes bytes(static_cast<std::size_t>(size), 0xAA);
    EXPECT_EQ(process.GetChunk(kElck, AsChunk(bytes), size), kDAENoError);
    std::memcpy(bytes.data() + kChunkIDOffset, &kElck, sizeof kElck);
    return bytes;
}

Bytes DataOf(const ChunkDataParser& writer)
{
    Bytes data(static_cast<std::size_t>(writer.GetDataSize()), 0);
    writer.Write(data.data());
    return data;
}

std::vector<int32_t> ValuesOf(const CProcess& process)
{
    std::vector<int32_t> values;
    // Controls are numbered from 1, so control i lands at index i - 1, and the bypass (control 1)
    // lands at index 0.
    for (int32_t i = 1; i <= process.GetNumControls(); ++i)
        values.push_back(process.GetControl(i)->GetValue());
    return values;
}

struct ChunkFixture : ::testing::Test {
    void SetUp() override
    {
        process.Initialize();
        // Clears the log entries made during Initialize, so each case sees only its own calls.
        process.log.clear();
    }
    int32_t Value(int32_t index) const { return process.GetControl(index)->GetValue(); }
    int32_t Restore(Bytes bytes)
    {
        return process.SetChunk(kElck, AsChunk(bytes), static_cast<int32_t>(bytes.size()));
    }
    bool Equal(Bytes bytes)
    {
        // Starts at 7, neither 0 nor 1, so the helper returns true only if CompareActiveChunk
        // actually wrote 1.
        unsigned char equal = 7;
        EXPECT_EQ(
            process.CompareActiveChunk(AsChunk(bytes), &equal, static_cast<int32_t>(bytes.size())),
            kDAENoError);
        return equal == 1;
    }
    CChunkTestProcess process;
};

using ControlsChunk = ChunkFixture;

} // namespace

TEST_F(ControlsChunk, ByteLayout)
{
    process.SetControlValue(CChunkTestProcess::kLevel, INT32_MIN);
    process.SetControlValue(CChunkTestProcess::kSwitch, 5); // reads as on
    int32_t size = 0;
    ASSERT_EQ(process.GetChunkSize(kElck, &size), kDAENoError);
    // Six entries (the master bypass is left out): three "l_" of 12 bytes, three "d_" of 16.
    EXPECT_EQ(size, 56 + 4 + 3 * 12 + 3 * 16);

    // The buffer is 8 bytes longer than needed. The size field must hold the chunk's size, not the
    // buffer's, and the bytes past the chunk must stay 0xAA.
    Bytes bytes(static_cast<std::size_t>(size) + 8, 0xAA);
    ASSERT_EQ(process.GetChunk(kElck, AsChunk(bytes), size + 8), kDAENoError);
    EXPECT_EQ(SizeField(bytes), size);
    // Only the size field of the bytes before the data is written. The other host fields keep
    // their 0xAA fill.
    for (std::size_t i = 4; i < 56; ++i)
        ASSERT_EQ(bytes[i], 0xAA) << "host field " << i;
    for (std::size_t i = static_cast<std::size_t>(size); i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], 0xAA) << "past the chunk " << i;

    const unsigned char* d = bytes.data() + 56;
    const Bytes mark(d, d + 4);
    EXPECT_EQ(mark, (Bytes{1, 1, 1, 1}));
    const struct {
        std::size_t offset;
        Bytes head; // prefix, name, NUL
        Bytes value;
    } entries[] = {
        {4, {'l', '_', 's', 'w', 'c', 'h', 0}, {0, 0, 0, 1}},
        {16, {'l', '_', 'l', 'i', 's', 't', 0}, {0, 0, 0, 2}},
        {28, {'d', '_', 'g', 'a', 'i', 'n', 0}, {}},
        {44, {'d', '_', 'f', 'r', 'e', 'q', 0}, {}},
        {60, {'d', '_', 'l', 'e', 'v', 'l', 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {76, {'l', '_', 'm', 'o', 'd', 'e', 0}, {0, 0, 0, 6}},
    };
    for (const auto& e : entries) {
        EXPECT_EQ(Bytes(d + e.offset, d + e.offset + 7), e.head) << e.offset;
        EXPECT_EQ(d[e.offset + 7], 0xAA) << "padding is left unwritten";
        if (!e.value.empty()) {
            EXPECT_EQ(Bytes(d + e.offset + 8, d + e.offset + 8 + e.value.size()), e.value);
        }
    }
    // The "d_" value is the control's continuous value, big-endian: 1000 Hz here.
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | d[44 + 8 + i];
    double freq;
    std::memcpy(&freq, &bits, sizeof freq);
    const auto* control = dynamic_cast<const CPluginControl_Continuous*>(
        process.GetControl(CChunkTestProcess::kFreq));
    EXPECT_EQ(freq, control->GetContinuous());
    EXPECT_NEAR(freq, 1000.0, 1e-5);
    // The bypass name "bypa" appears nowhere in the buffer.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes.data()), bytes.size()).find("bypa"),
              std::string::npos);
}

TEST_F(ControlsChunk, SizeIsKeptBufferMustHoldIt)
{
    int32_t first = 0;
    int32_t again = 0;
    process.GetChunkSize(kElck, &first);
    process.SetControlValue(CChunkTestProcess::kList, 0);
    process.GetChunkSize(kElck, &again);
    // The size does not depend on the control values.
    EXPECT_EQ(first, again);

    Bytes small(static_cast<std::size_t>(first) - 1, 0xAA);
    EXPECT_EQ(process.GetChunk(kElck, AsChunk(small), first - 1), kDAEChunkTooSmall);
    // A buffer too small for the chunk is refused before any byte is written.
    EXPECT_EQ(small, Bytes(small.size(), 0xAA));
    EXPECT_EQ(process.GetChunk(kElck, nullptr, 1000), kDAEBadParam);
    EXPECT_EQ(process.GetChunkSize(kElck, nullptr), kDAEBadParam);

    // Other chunk IDs are not this chunk.
    EXPECT_EQ(process.GetChunkSize(FourCharID("abcd"), &again), kDAEUnknownChunk);
    EXPECT_EQ(process.GetChunk(FourCharID("abcd"), AsChunk(small), first), kDAEUnknownChunk);
    Bytes bytes = ChunkOf(process);
    process.SetControlValue(CChunkTestProcess::kList, INT32_MAX);
    process.log.clear();
    // A chunk with another ID is accepted without error but restores nothing: no log entries, and
    // the list keeps INT32_MAX.
    EXPECT_EQ(
        process.SetChunk(FourCharID("abcd"), AsChunk(bytes), static_cast<int32_t>(bytes.size())),
        kDAENoError);
    EXPECT_TRUE(process.log.empty());
    EXPECT_EQ(Value(CChunkTestProcess::kList), INT32_MAX);
}

TEST_F(ControlsChunk, RestoreRunsEveryControlButTheBypassThroughTheHost)
{
    Bytes bytes = ChunkOf(process);
    EXPECT_EQ(Restore(bytes), kDAENoError);
    // Each of controls 2 to 7 is first requested from the host and then passed to the algorithm.
    // The bypass, control 1, is never restored.
    EXPECT_EQ(process.log, (Log{"load", "restore 2 0", "algo 2", "restore 3 0", "algo 3",
                                "restore 4 0", "algo 4", "restore 5 0", "algo 5", "restore 6 0",
                                "algo 6", "restore 7 0", "algo 7"}));

    // A host that answers later gets the requests in index order.
    process.SetHostAnswersAtOnce(false);
    process.log.clear();
    Restore(bytes);
    // With a deferred host, all six requests are queued in index order and no "algo" step has run
    // yet.
    EXPECT_EQ(process.PendingHostRequests().size(), 6u);
    EXPECT_EQ(process.PendingHostRequests().front().index, 2);
    EXPECT_EQ(process.log.back(), "restore 7 0");
}

TEST_F(ControlsChunk, RoundTripOfRandomStates)
{
    // The fixed seed makes the 50 rounds the same on every run.
    std::mt19937 random(5);
    std::uniform_int_distribution<int32_t> anyValue(INT32_MIN, INT32_MAX);
    for (int round = 0; round < 50; ++round) {
        for (int32_t i = 1; i <= process.GetNumControls(); ++i) {
            int32_t value = anyValue(random);
            if (round % 10 == 0)
                value = (round / 10) % 2 ? INT32_MAX : INT32_MIN;
            // Switches and lists store their position, so only their positions come back.
            if (auto* d = dynamic_cast<CPluginControl_Discrete*>(process.GetControl(i)))
                value = d->ConvertDiscreteToControl(d->ConvertControlToDiscrete(value));
            process.SetControlValue(i, value);
        }
        const std::vector<int32_t> saved = ValuesOf(process);
        Bytes bytes = ChunkOf(process);
        // A chunk just taken from the process must compare equal to that process.
        EXPECT_TRUE(Equal(bytes));

        CChunkTestProcess other;
        other.Initialize();
        // The bypass is not in the chunk, so it is copied over by hand for the whole value vector
        // to match.
        other.SetControlValue(CChunkTestProcess::kBypass, saved[0]);
        ASSERT_EQ(other.SetChunk(kElck, AsChunk(bytes), static_cast<int32_t>(bytes.size())),
                  kDAENoError);
        EXPECT_EQ(ValuesOf(other), saved) << "round " << round;
    }
}

TEST_F(ControlsChunk, EntriesInAnyOrderAreFound)
{
    const int32_t freq = Value(CChunkTestProcess::kFreq);
    ChunkDataParser writer;
    // The entries are written in a different order from the process's own chunk, and freq is left
    // out.
    writer.AddLong("mode", 1);
    writer.AddDouble("levl", 1.0);
    writer.AddDouble("gain", -12.0);
    writer.AddLong("list", 0);
    writer.AddLong("swch", 0);
    Restore(Chunk(DataOf(writer)));
    // A stored position 0 reads back as INT32_MIN, and a level of 1.0 as INT32_MAX.
    EXPECT_EQ(Value(CChunkTestProcess::kSwitch), INT32_MIN);
    EXPECT_EQ(Value(CChunkTestProcess::kList), INT32_MIN);
    EXPECT_EQ(Value(CChunkTestProcess::kGain), INT32_MIN);
    EXPECT_EQ(Value(CChunkTestProcess::kLevel), INT32_MAX);
    EXPECT_EQ(Value(CChunkTestProcess::kMode), -1431655765); // 1/6 of the range
    EXPECT_EQ(Value(CChunkTestProcess::kFreq), freq);        // missing: kept
}

TEST_F(ControlsChunk, ComparisonByTextAndHostValue)
{
    Bytes bytes = ChunkOf(process);
    EXPECT_TRUE(Equal(bytes));

    // One host step of the gain keeps its text "0.0 dB": equal.
    process.SetControlValue(CChunkTestProcess::kGain, Value(CChunkTestProcess::kGain) + 1);
    // The comparison goes by the control's text, so host values that print alike count as equal.
    EXPECT_TRUE(Equal(bytes));
    process.SetControlValue(CChunkTestProcess::kGain, INT32_MAX);
    EXPECT_FALSE(Equal(bytes));
    process.SetControlValue(CChunkTestProcess::kGain, 0);

    // A switch compares by position: any host value that reads as on equals the stored on.
    process.SetControlValue(CChunkTestProcess::kSwitch, 12345);
    EXPECT_TRUE(Equal(bytes));
    process.SetControlValue(CChunkTestProcess::kSwitch, -12345);
    EXPECT_FALSE(Equal(bytes));
    process.SetControlValue(CChunkTestProcess::kSwitch, INT32_MAX);

    // The master bypass is no part of the state.
    process.SetControlValue(CChunkTestProcess::kBypass, INT32_MAX);
    EXPECT_TRUE(Equal(bytes));

    // Another chunk ID, a chunk with no entries, or no chunk at all: equal.
    process.SetControlValue(CChunkTestProcess::kList, INT32_MIN);
    // The state now differs, yet the chunks below still compare equal, because comparison reports
    // equal for any chunk it does not read as its own.
    EXPECT_FALSE(Equal(bytes));
    Bytes other = bytes;
    const OSType id = FourCharID("abcd");
    std::memcpy(other.data() + kChunkIDOffset, &id, sizeof id);
    EXPECT_TRUE(Equal(other));
    EXPECT_TRUE(Equal(Chunk({1, 1, 1, 1})));
    // Thirty zero bytes is shorter than the data offset of 56 that these cases use.
    EXPECT_TRUE(Equal(Bytes(30, 0)));
    unsigned char equal = 0;
    EXPECT_EQ(process.CompareActiveChunk(nullptr, &equal, 0), kDAENoError);
    EXPECT_EQ(equal, 1);
    // A null result pointer is refused even when the chunk is readable.
    EXPECT_EQ(process.CompareActiveChunk(AsChunk(bytes), nullptr, 100), kDAEBadParam);
}

TEST_F(ControlsChunk, BadChunksRestoreOnlyWhatIsValid)
{
    // A saved state that differs from the defaults in every control.
    CChunkTestProcess saved;
    saved.Initialize();
    // Indexed by control number minus 1. Entry 0, the bypass, is never applied, because the loops
    // start at control 2.
    const int32_t savedValues[] = {0, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN, 123456, 0};
    for (int32_t i = 2; i <= CChunkTestProcess::kNumControls; ++i)
        saved.SetControlValue(i, savedValues[i - 1]);
    const Bytes good = ChunkOf(saved);
    const int32_t goodSize = static_cast<int32_t>(good.size());
    const std::vector<int32_t> defaults = ValuesOf(process);
    std::vector<int32_t> all = defaults;
    for (int32_t i = 2; i <= CChunkTestProcess::kNumControls; ++i)
        all[static_cast<std::size_t>(i - 1)] = savedValues[i - 1];
    // The first k controls after the bypass restored, the others at their defaults.
    auto firstRestored = [&](int32_t k) {
        std::vector<int32_t> v = defaults;
        for (int32_t i = 2; i < 2 + k; ++i)
            v[static_cast<std::size_t>(i - 1)] = savedValues[i - 1];
        return v;
    };

    Bytes otherMark = good;
    // Byte 56 is the first mark byte.
    otherMark[56] = 2;
    Bytes cut = good; // the block ends inside the value of the third entry ("gain")
    // The mark plus swch and list take 28 bytes. The next 10 bytes are gain's 8-byte name field
    // and 2 of its 8 value bytes, so gain cannot be read.
    cut.resize(56 + 28 + 10);
    const int32_t twoEntries = 56 + 28; // mark, "swch", "list"

    ChunkDataParser wrongTypes;
    wrongTypes.AddDouble("swch", 0.0);
    wrongTypes.AddDouble("list", 0.0);
    wrongTypes.AddLong("gain", 1);
    wrongTypes.AddLong("freq", 0);
    wrongTypes.AddLong("levl", 0);
    wrongTypes.AddDouble("mode", 0.0);
    ChunkDataParser wrongIDs;
    // Each name differs from a real one: by case, by length, by one extra character, or by naming
    // the bypass. None of these entries restores anything.
    wrongIDs.AddLong("SWCH", 0);
    wrongIDs.AddLong("lis", 0);
    wrongIDs.AddLong("bypa", 1);
    wrongIDs.AddDouble("gainX", 0.0);
    ChunkDataParser badPositions;
    // Positions that a switch, list or mode control does not have are ignored. NaN and 1e300 are
    // still applied, as the lowest value and clamped to the highest.
    badPositions.AddLong("swch", 2);
    badPositions.AddLong("list", -1);
    badPositions.AddLong("mode", 7);
    badPositions.AddDouble("levl", std::numeric_limits<double>::quiet_NaN());
    badPositions.AddDouble("gain", 1e300);

    std::vector<int32_t> nanAndHuge = defaults;
    nanAndHuge[CChunkTestProcess::kLevel - 1] = INT32_MIN; // NaN reads as the lowest value
    nanAndHuge[CChunkTestProcess::kGain - 1] = INT32_MAX;  // clamped

    // The name field never ends in a NUL before the data runs out.
    Bytes noNul = Chunk({1, 1, 1, 1, 'l', '_', 's', 'w', 'c', 'h', 'x', 'x', 'x'});

    constexpr int32_t kAll = kDAENoError;
    constexpr int32_t kSome = kDAEChunkPartlyRestored;
    constexpr int32_t kNone = kDAEChunkNotRestored;
    constexpr int32_t kCut = kDAEChunkCutShort;
    const struct {
        const char* what;
        Bytes bytes;
        int32_t blockBytes; // -1: the whole vector
        std::vector<int32_t> expected;
        int32_t answer; // what SetChunk says it restored
    } cases[] = {
        {"good", good, -1, all, kAll},
        {"mark only", Chunk({1, 1, 1, 1}), -1, defaults, kNone},
        {"data under 5 bytes", Chunk({1, 1, 1}), -1, defaults, kNone},
        {"header only", Chunk({}), -1, defaults, kNone},
        {"other mark", otherMark, -1, defaults, kNone},
        {"block shorter than its size field", cut, -1, firstRestored(2), kSome},
        {"size field shorter than the block", WithSizeField(good, twoEntries), -1,
         firstRestored(2), kSome},
        {"size field far too large", WithSizeField(good, INT32_MAX), -1, all, kCut},
        {"size field too large for a cut block", WithSizeField(good, goodSize), twoEntries + 16,
         firstRestored(3), kSome},
        {"size field negative", WithSizeField(good, INT32_MIN), -1, defaults, kNone},
        {"size field inside the header", WithSizeField(good, 20), -1, defaults, kNone},
        {"block shorter than the header", good, 40, defaults, kNone},
        {"block length negative", good, -5, defaults, kNone},
        {"wrong types", Chunk(DataOf(wrongTypes)), -1, defaults, kNone},
        {"wrong IDs", Chunk(DataOf(wrongIDs)), -1, defaults, kNone},
        {"positions a control lacks, NaN, huge", Chunk(DataOf(badPositions)), -1, nanAndHuge,
         kSome},
        {"name without NUL", noNul, -1, defaults, kNone},
    };
    for (const auto& c : cases) {
        CChunkTestProcess fresh;
        fresh.Initialize();
        Bytes bytes = c.bytes;
        const int32_t block =
            c.blockBytes == -1 ? static_cast<int32_t>(bytes.size()) : c.blockBytes;
        // Each case starts from a newly initialized process, so values restored in one case cannot
        // carry into the next.
        EXPECT_EQ(fresh.SetChunk(kElck, AsChunk(bytes), block), c.answer) << c.what;
        EXPECT_EQ(ValuesOf(fresh), c.expected) << c.what;
        unsigned char equal = 0;
        fresh.CompareActiveChunk(AsChunk(bytes), &equal, block);
        // Comparing the same bytes right after SetChunk must report equal, whether everything,
        // part or nothing was restored.
        EXPECT_EQ(equal, 1) << c.what << ": a restored chunk compares equal";
    }
    // A null chunk pointer with a positive size is refused outright.
    EXPECT_EQ(process.SetChunk(kElck, nullptr, 100), kDAEBadParam);
}
