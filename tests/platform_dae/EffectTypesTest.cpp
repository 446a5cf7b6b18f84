// The group and type machinery, the MultiShell memory layer and the entry points of the
// library stand-in, with groups, types and memories of the tests' own.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "CCustomView.h"
#include "CCycleCount.h"
#include "CEffectGroupMuSh.h"
#include "CEffectProcessMuSh.h"
#include "CEffectProcessRTAS.h"
#include "CEffectTypeMuSh.h"
#include "CEffectTypeRTAS.h"
#include "CGenusAdapter.h"
#include "CPlugInLibrary.h"
#include "ChipConstants.h"

namespace {

TEST(EffectType, AssignmentCopiesEveryDefinitionButTheTwoIDs)
{
    // The target keeps its own type ID and product ID and stays a MultiShell type. Every other
    // definition shown is taken from the RTAS type, including the third constructor argument read
    // back by GetGestalt21. Card masks set on the target survive the assignment.
    CEffectTypeRTAS rtas(FourCharID("aRTA"), FourCharID("prod"), 1);
    rtas.DefineTypeNames("Long name\nShort");
    rtas.DefineSampleRateSupport(6);
    for (int32_t g : {8, 48})
        rtas.AddGestalt(g);
    rtas.DefineRelationID(FourCharID("rela"));
    rtas.DefineStemFormats(1, 1, 0);
    // The creator value is only compared after the copy and is never called.
    rtas.AttachEffectProcessCreator(reinterpret_cast<CEffectType::ProcessCreator>(1));
    rtas.DefinePageTableName("tables");

    CEffectTypeMuSh mush(FourCharID("aTDM"), FourCharID("othr"), 0);
    mush.DefineSampleRateSupportForCardType(7, 29);
    mush = rtas;
    EXPECT_EQ(mush.GetTypeID(), FourCharID("aTDM"));
    EXPECT_EQ(mush.GetProductID(), FourCharID("othr"));
    EXPECT_EQ(mush.GetGestalt21(), 1);
    EXPECT_EQ(mush.GetTypeNames(), "Long name\nShort");
    EXPECT_EQ(mush.GetSampleRateSupport(), 6);
    EXPECT_EQ(mush.GetGestalts(), (std::vector<int32_t>{8, 48}));
    EXPECT_EQ(mush.GetRelationID(), FourCharID("rela"));
    EXPECT_EQ(mush.GetStemFormats()[0], 1);
    EXPECT_EQ(mush.GetStemFormats()[2], 0);
    EXPECT_EQ(mush.GetCreator(), rtas.GetCreator());
    EXPECT_EQ(mush.GetPageTableName(), "tables");
    EXPECT_EQ(mush.GetKind(), kDAETypeMuSh);
    // The MultiShell part is not a definition of the copied type.
    EXPECT_EQ(mush.GetSampleRateSupportForCardType(29), 7);
}

TEST(EffectType, CardMasksKeepTheBitsTheirCardTypeHas)
{
    struct Row {
        int32_t mask, cardType, kept;
    };
    // Each card type keeps only some bits of the mask. For 29, 0xFF keeps 7; for 26, 12 keeps 4;
    // for 21 only bit 0 survives, so 6 keeps 0. An unknown card type is refused, nothing is
    // stored, and the lookup answers -1.
    const Row rows[] = {{7, 29, 7}, {0xFF, 29, 7}, {3, 26, 3}, {12, 26, 4},
                        {7, 21, 1}, {3, 21, 1},    {6, 21, 0}, {0, 21, 0}};
    for (const Row& r : rows) {
        CEffectTypeMuSh type(FourCharID("xTDM"), FourCharID("prod"), 0);
        EXPECT_EQ(type.DefineSampleRateSupportForCardType(r.mask, r.cardType), kDAENoError);
        EXPECT_EQ(type.GetSampleRateSupportForCardType(r.cardType), r.kept)
            << r.mask << " for " << r.cardType;
    }
    CEffectTypeMuSh type(FourCharID("xTDM"), FourCharID("prod"), 0);
    EXPECT_EQ(type.DefineSampleRateSupportForCardType(7, 30), kDAEBadParam);
    EXPECT_EQ(type.GetSampleRateSupportForCardType(30), -1);
    EXPECT_TRUE(type.GetCardMasks().empty());
}

TEST(EffectType, FirstNameThatFits)
{
    const std::string names = "zk_tovrin 1.0\nzk_tovrin1\nzk_tov1";
    // Returns the first newline-separated name whose length fits the room. The 13-character first
    // name fits 13, room 12 falls to the 10-character second name, and room 9 falls to the third.
    // When no name fits, the result is cut to the room, and room 0 or an empty list gives "".
    EXPECT_EQ(PickName(names, 31), "zk_tovrin 1.0");
    EXPECT_EQ(PickName(names, 13), "zk_tovrin 1.0");
    EXPECT_EQ(PickName(names, 12), "zk_tovrin1");
    EXPECT_EQ(PickName(names, 9), "zk_tov1");
    EXPECT_EQ(PickName(names, 3), "zk_");
    EXPECT_EQ(PickName(names, 0), "");
    EXPECT_EQ(PickName("single", 4), "sing");
    EXPECT_EQ(PickName("", 4), "");
}

TEST(Genus, CycleCountsAndBlockLengths)
{
    const CCycleCount cycles(13, 3278, 3281);
    // The total for n instances is n times the per-instance count plus the fixed count, so 3
    // instances take 3*3265+16 = 9811 cycles.
    EXPECT_EQ(cycles.GetCyclesPerInstance(), 3265);
    EXPECT_EQ(cycles.GetFixedCycles(), 16);
    EXPECT_EQ(cycles.GetCycles(3), 3 * 3265 + 16);
    EXPECT_EQ(cycles.GetCounter(0).count, 0);
    EXPECT_EQ(cycles.GetCounter(0).multiplier, 1);
    EXPECT_EQ(cycles.GetCounter(1).multiplier, 4);

    CGenusAdapter genus(7, "Genus", 1);
    CSpeciesAdapter species("All IRAM", ChipConstants::GershwinAll);
    species.AddExternalMemoryType(32);
    species.SetCycleCount(cycles);
    genus.AddSpecies(species);
    genus.AddMemBlock(CMemAdapter(0, 'A', 82));
    genus.AddMemBlock(CMemAdapter(1, 'C', 60));
    // Block 0 needs 82 words per instance, so 3 instances need 246. A 'C' block uses 8-byte words,
    // a negative instance count needs 0 words, and an unknown block number gives nullptr.
    EXPECT_EQ(genus.FindMemBlock(0)->GetWords(3), 246);
    EXPECT_EQ(genus.FindMemBlock(1)->GetWordBytes(), 8);
    EXPECT_EQ(genus.FindMemBlock(1)->GetWords(-1), 0);
    EXPECT_EQ(genus.FindMemBlock(2), nullptr);

    DAEGenusInfo info;
    // FillInfo flattens the genus, its species with cycle counts and its memory blocks into the
    // struct handed to the host.
    genus.FillInfo(info);
    EXPECT_EQ(info.number, 7);
    EXPECT_STREQ(info.name, "Genus");
    ASSERT_EQ(info.numSpecies, 1);
    EXPECT_STREQ(info.species[0].name, "All IRAM");
    EXPECT_EQ(info.species[0].chipSet, ChipConstants::GershwinAll);
    EXPECT_EQ(info.species[0].cyclesPerInstance, 3265);
    EXPECT_EQ(info.species[0].fixedCycles, 16);
    ASSERT_EQ(info.numMemBlocks, 2);
    EXPECT_EQ(info.memBlocks[1].kind, 'C');
    EXPECT_EQ(info.memBlocks[1].wordsPerInstance, 60);
    EXPECT_EQ(info.memBlocks[1].modulus, 0);
}

// Two blocks: block 0 of 10 32-bit words, block 1 of 4 64-bit words, and a staging block 2
// of 3 32-bit words. Records every move it is asked to make.
class FakeMemory : public IDAEDSPMemory {
public:
    // Three blocks make indices 0 to 2 valid, so block 3 and block -1 fall in the refused table.
    int32_t GetNumBlocks() override { return 3; }
    int32_t GetBlockWords(int32_t block) override
    {
        return block == 0 ? 10 : block == 1 ? 4 : block == 2 ? 3 : 0;
    }
    int32_t GetBlockWordBytes(int32_t block) override { return block == 1 ? 8 : 4; }
    // Records the move before doing it. Four-byte moves are copied into words32 whatever their
    // type, and only eight-byte moves follow the direction. Addresses index the arrays directly,
    // and the staging block is not simulated.
    int32_t MoveWords(const DAEMemoryMove& move) override
    {
        moves.push_back(move);
        if (move.wordBytes == 4)
            std::memcpy(words32 + move.address, move.words, 4 * static_cast<std::size_t>(move.count));
        else if (move.moveType == kDAEMoveWrite)
            std::memcpy(words64 + move.address, move.words, 8 * static_cast<std::size_t>(move.count));
        else
            std::memcpy(move.words, words64 + move.address, 8 * static_cast<std::size_t>(move.count));
        return kDAENoError;
    }
    std::vector<DAEMemoryMove> moves;
    int32_t words32[10] = {};
    int64_t words64[4] = {};
};

class MuShTestProcess : public CEffectProcessMuSh {
public:
    // Counts calls, and when fail is set it throws, so the process's no-throw wrapper can be seen
    // turning the exception into a result code.
    int32_t MuShInit() override
    {
        ++inits;
        if (fail)
            throw std::runtime_error("failed");
        return 0;
    }
    int inits = 0;
    bool fail = false;
};

TEST(MultiShellMemory, MovesOutsideABlockAreRefusedWhole)
{
    MuShTestProcess p;
    int32_t words[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    int64_t longs[5] = {};
    EXPECT_FALSE(p.MuShReady());
    // With no memory attached, a move is refused with kDAENoDSPInstance before any range check.
    EXPECT_EQ(p.SetMem(0, 0, words, 1, true), kDAENoDSPInstance);

    FakeMemory memory;
    p.AttachDSPMemory(&memory);
    EXPECT_TRUE(p.MuShReady());
    struct Row {
        int block, address, count;
    };
    // Each row would reach outside its block: 9+2 passes block 0's ten words, a count of 11 is too
    // many, and INT32_MAX cannot be a start. Block 1 holds 8-byte words, which a 32-bit SetMem
    // cannot address, and blocks 3 and -1 do not exist. Nothing is partly written: the move list
    // stays empty.
    const Row refused[] = {{0, 9, 2}, {0, -1, 1}, {0, 0, 11}, {0, INT32_MAX, 1}, {1, 0, 1},
                           {3, 0, 1}, {-1, 0, 1}};
    for (const Row& r : refused)
        EXPECT_EQ(p.SetMem(r.block, r.address, words, r.count, true), kDAEMemoryRange)
            << r.block << ':' << r.address << '+' << r.count;
    // A negative count or null words are bad parameters rather than range errors.
    EXPECT_EQ(p.SetMem(0, 0, words, -1, true), kDAEBadParam);
    EXPECT_EQ(p.SetMem(0, 0, nullptr, 1, true), kDAEBadParam);
    // The staging block must hold the words too.
    EXPECT_EQ(p.SetMemBuffered(0, 0, 2, 1, words, 3, true), kDAEMemoryRange);
    // Block 1 has 4 words, so 3 words from address 2 pass its end. Block 0 holds 4-byte words,
    // which this 8-byte call cannot address, and move type 0x84 is refused as a bad parameter.
    EXPECT_EQ(p.XetLMem(kDAEMoveRead, 1, 2, longs, 3, true, -1, -1), kDAEMemoryRange);
    EXPECT_EQ(p.XetLMem(kDAEMoveRead, 0, 0, longs, 1, true, -1, -1), kDAEMemoryRange);
    EXPECT_EQ(p.XetLMem(0x84, 1, 0, longs, 1, true, -1, -1), kDAEBadParam);
    EXPECT_TRUE(memory.moves.empty());

    // Four calls succeed but only three moves are recorded, so the zero-count move never reaches
    // memory.
    EXPECT_EQ(p.SetMem(0, 9, words, 0, true), kDAENoError);
    EXPECT_EQ(p.SetMem(0, 8, words, 2, true), kDAENoError);
    // The same staging block now takes all three words, where the earlier call with 1 in that
    // argument was refused.
    EXPECT_EQ(p.SetMemBuffered(0, 5, 2, 0, words, 3, true), kDAENoError);
    EXPECT_EQ(p.XetLMem(kDAEMoveWrite, 1, 3, longs, 1, true, -1, -1), kDAENoError);
    ASSERT_EQ(memory.moves.size(), 3u);
    EXPECT_EQ(memory.moves[1].moveType, kDAEMoveWriteBuffered);
    EXPECT_EQ(memory.moves[1].stagingBlock, 2);
    EXPECT_EQ(memory.moves[2].wordBytes, 8);
    // SetMem at address 8 wrote 1 and 2 into words 8 and 9, and the buffered move touched only
    // words 5 to 7, so word 9 still holds 2.
    EXPECT_EQ(memory.words32[9], 2);

    p.fail = true;
    EXPECT_EQ(p.MuShInitNoThrow(), kDAEPlugInFailed);
}

// A group of two types whose creators make a host-computer process, a MultiShell process or
// fail.
CEffectProcess* NoProcess()
{
    return nullptr;
}
// Both this throwing creator and the null-returning one end as kDAECreatorFailed in NewInstance.
CEffectProcess* ThrowingProcess()
{
    throw std::bad_alloc();
}
// A port of 1 runs the process out of memory, one of 2 fails it otherwise.
class TestRTASProcess : public CEffectProcessRTAS {
public:
    void RenderAudio(float**, float**, int32_t) override {}
    // Any other port goes to the library's own handling.
    int32_t SetViewPort(GrafPtr port) override
    {
        if (port == reinterpret_cast<GrafPtr>(1))
            throw std::bad_alloc();
        if (port == reinterpret_cast<GrafPtr>(2))
            throw std::runtime_error("failed");
        return CEffectProcessRTAS::SetViewPort(port);
    }
};
CEffectProcess* NewTestRTAS()
{
    return new TestRTASProcess();
}
CEffectProcess* NewTestMuSh()
{
    return new MuShTestProcess();
}

class TestGroup : public CEffectGroupMuSh {
public:
    TestGroup()
    {
        // Long and short names separated by a newline, from which the group picks the form that
        // fits.
        DefineManufacturerNamesAndID("Maker Name\nMkr", FourCharID("mkr "));
        DefinePlugInNamesAndVersion("Plug-In\nPI", 3);
        AddGestalt(14);
    }
    // Builds five types in this order: aRTA, nRTA, tRTA, aTDM and xRTA. xRTA gets no creator, so
    // creating it fails. The created count shows this runs once even when the plug-in is opened
    // twice.
    void CreateEffectTypes() override
    {
        ++created;
        const struct {
            OSType id;
            CEffectType::ProcessCreator creator;
        } rtas[] = {{FourCharID("aRTA"), NewTestRTAS},
                    {FourCharID("nRTA"), NoProcess},
                    {FourCharID("tRTA"), ThrowingProcess}};
        for (const auto& r : rtas) {
            auto* type = new CEffectTypeRTAS(r.id, FourCharID("prod"), 1);
            type->AttachEffectProcessCreator(r.creator);
            AddEffectType(type);
        }
        auto* mush = new CEffectTypeMuSh(FourCharID("aTDM"), FourCharID("prod"), 0);
        *mush = *GetEffectType(0);
        mush->AttachEffectProcessCreator(NewTestMuSh);
        CGenusAdapter genus(1, "g", 1);
        genus.AddMemBlock(CMemAdapter(0, 'A', 10));
        mush->PushBackMuShGenus(genus);
        AddEffectType(mush);
        AddEffectType(new CEffectTypeRTAS(FourCharID("xRTA"), FourCharID("prod"), 1));
    }
    static int created;
};
int TestGroup::created = 0;

CProcessGroup* NewTestGroup()
{
    return new TestGroup();
}
CProcessGroup* ThrowingGroup()
{
    throw std::runtime_error("no memory");
}
CProcessGroup* NullGroup()
{
    return nullptr;
}

// Hands out its single FakeMemory as DSP memory. dspInstances counts the instances handed out and
// not yet deleted, and with withDSP cleared the host refuses DSP memory.
class TestHost : public IDAEHost {
public:
    int32_t GetSampleRate() override { return 48000; }
    bool GetVariableRTASQuantum(int32_t* maximum) override
    {
        *maximum = 64;
        return true;
    }
    IDAEDSPMemory* NewDSPInstance(OSType, const DAEGenusInfo& genus) override
    {
        lastGenus = genus;
        if (!withDSP)
            return nullptr;
        ++dspInstances;
        return &memory;
    }
    void DeleteDSPInstance(IDAEDSPMemory*) override { --dspInstances; }
    int32_t DispatchToken(const void*, int32_t) override { return kDAENoError; }
    FakeMemory memory;
    DAEGenusInfo lastGenus{};
    int dspInstances = 0;
    bool withDSP = true;
};

TEST(PlugInEntry, ExceptionsAndFailuresBecomeResultCodes)
{
    TestHost host;
    IDAEPlugIn* plugIn = reinterpret_cast<IDAEPlugIn*>(1);
    // The pointer starts non-null so the test shows that a failed open writes nullptr. Closing
    // when nothing is open still reports no error.
    EXPECT_EQ(OpenDAEPlugIn(&host, &plugIn, ThrowingGroup), kDAEPlugInFailed);
    EXPECT_EQ(plugIn, nullptr);
    EXPECT_EQ(OpenDAEPlugIn(&host, &plugIn, NullGroup), kDAEPlugInFailed);
    EXPECT_EQ(OpenDAEPlugIn(nullptr, &plugIn, NewTestGroup), kDAEBadParam);
    EXPECT_EQ(CloseDAEPlugIn(), kDAENoError);

    TestGroup::created = 0;
    ASSERT_EQ(OpenDAEPlugIn(&host, &plugIn, NewTestGroup), kDAENoError);
    IDAEPlugIn* again = nullptr;
    // A second open returns the plug-in already open and does not build the types again.
    EXPECT_EQ(OpenDAEPlugIn(&host, &again, NewTestGroup), kDAENoError);
    EXPECT_EQ(again, plugIn);
    EXPECT_EQ(TestGroup::created, 1);

    DAEGroupInfo group;
    ASSERT_EQ(plugIn->GetGroupInfo(&group), kDAENoError);
    EXPECT_EQ(group.manufacturerID, FourCharID("mkr "));
    EXPECT_EQ(group.plugInVersion, 3);
    EXPECT_EQ(group.numEffectTypes, 5);
    char name[32];
    // Room 4 cannot hold the 10-character long name, so the short "Mkr" is chosen.
    plugIn->GetManufacturerName(4, name);
    EXPECT_STREQ(name, "Mkr");
    plugIn->GetPlugInName(31, name);
    EXPECT_STREQ(name, "Plug-In");
    DAEEffectTypeInfo info;
    // Five types give valid indices 0 to 4.
    EXPECT_EQ(plugIn->GetEffectTypeInfo(5, &info), kDAEBadIndex);
    EXPECT_EQ(plugIn->GetEffectTypeInfo(-1, &info), kDAEBadIndex);

    IDAEInstance* instance = reinterpret_cast<IDAEInstance*>(1);
    EXPECT_EQ(plugIn->NewInstance(FourCharID("none"), &instance), kDAEUnknownType);
    // A failed NewInstance clears the output pointer.
    EXPECT_EQ(instance, nullptr);
    EXPECT_EQ(plugIn->NewInstance(FourCharID("nRTA"), &instance), kDAECreatorFailed);
    EXPECT_EQ(plugIn->NewInstance(FourCharID("tRTA"), &instance), kDAECreatorFailed);
    EXPECT_EQ(plugIn->NewInstance(FourCharID("xRTA"), &instance), kDAECreatorFailed);
    EXPECT_EQ(plugIn->NewInstance(FourCharID("aRTA"), nullptr), kDAEBadParam);

    ASSERT_EQ(plugIn->NewInstance(FourCharID("aRTA"), &instance), kDAENoError);
    int32_t frames = 0;
    EXPECT_EQ(instance->GetMaximumRTASQuantum(&frames), kDAENoError);
    EXPECT_EQ(frames, 64);
    // 65 frames is more than the 64 the host allows per quantum.
    EXPECT_EQ(instance->RenderAudio(nullptr, nullptr, 65), kDAEBadParam);
    EXPECT_EQ(instance->GetControlInfo(1, nullptr), kDAEBadIndex);
    // A process without a view of its own: the view calls say so, the others answer as the
    // library's process does.
    int32_t reference = 0;
    EXPECT_EQ(instance->GetHostReference(&reference), kDAENoError);
    EXPECT_GT(reference, 0);
    EXPECT_EQ(instance->DrawView(nullptr), kDAENoView);
    EXPECT_EQ(instance->ViewMouseDown(1, 1, 0), kDAENoView);
    EXPECT_EQ(instance->WriteViewPicture("x.png"), kDAENoView);
    Rect view{1, 1, 1, 1};
    EXPECT_EQ(instance->GetViewRect(&view), kDAENoError);
    // With no view, the rectangle is overwritten with an empty one.
    EXPECT_EQ(view.right, 0);
    int32_t hit = 3;
    EXPECT_EQ(instance->ChooseControl(5, 5, &hit), kDAENoError);
    // Hit 0 means no control was chosen, and the sentinel 3 is overwritten.
    EXPECT_EQ(hit, 0);
    EXPECT_EQ(instance->ChooseControl(5, 5, nullptr), kDAEBadParam);
    // Memory running out in the plug-in's code is told from other failures.
    EXPECT_EQ(instance->SetViewPort(reinterpret_cast<void*>(1)), kDAENoMemory);
    EXPECT_EQ(instance->SetViewPort(reinterpret_cast<void*>(2)), kDAEPlugInFailed);
    instance->Delete();

    host.withDSP = false;
    // With no DSP memory available, the MultiShell instance is refused before it exists.
    EXPECT_EQ(plugIn->NewInstance(FourCharID("aTDM"), &instance), kDAENoDSPInstance);
    host.withDSP = true;
    ASSERT_EQ(plugIn->NewInstance(FourCharID("aTDM"), &instance), kDAENoError);
    int32_t next = 0;
    instance->GetHostReference(&next);
    EXPECT_GT(next, reference); // every instance has its own
    // The genus the host received is the one defined on the aTDM type.
    EXPECT_EQ(host.lastGenus.memBlocks[0].wordsPerInstance, 10);
    EXPECT_EQ(host.dspInstances, 1);
    // A MultiShell instance refuses calls meant for host-computer processing.
    EXPECT_EQ(instance->RenderAudio(nullptr, nullptr, 1), kDAEWrongKind);
    EXPECT_EQ(instance->GetMaximumRTASQuantum(&frames), kDAEWrongKind);

    // Closing deletes what the host left, and gives the DSP memory back.
    EXPECT_EQ(CloseDAEPlugIn(), kDAENoError);
    // Closing the plug-in deleted the MultiShell instance, and its DSP memory went back to the
    // host.
    EXPECT_EQ(host.dspInstances, 0);
}

TEST(CustomView, RegisteredCreatorsByName)
{
    // The registry outlives this test, so it is emptied before and after.
    CCustomView::RemoveAllViewProcs();
    static int made = 0;
    CCustomView::AddNewViewProc("one", [] { return static_cast<CCustomView*>(nullptr); });
    CCustomView::AddNewViewProc("two", [] {
        ++made;
        return new CCustomView();
    });
    CCustomView::AddNewViewProc("one", [] { return static_cast<CCustomView*>(nullptr); });
    // Adding "one" a second time does not create a second entry, so there are two names, counted
    // from 0. An index past the end gives an empty name.
    EXPECT_EQ(CCustomView::GetNumViewProcs(), 2);
    EXPECT_EQ(CCustomView::GetViewProcName(1), "two");
    EXPECT_EQ(CCustomView::GetViewProcName(2), "");
    // A creator that returns null and an unregistered name both give nullptr. Only "two" runs its
    // creator, once.
    EXPECT_EQ(CCustomView::NewView("one"), nullptr);
    EXPECT_EQ(CCustomView::NewView("three"), nullptr);
    delete CCustomView::NewView("two");
    EXPECT_EQ(made, 1);
    CCustomView::RemoveAllViewProcs();
}

} // namespace
