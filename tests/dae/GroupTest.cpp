// The process group and its six effect types as tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CCustomView.h"
#include "CEffectTypeMuSh.h"
#include "CEffectTypeRTAS.h"
#include "ChipConstants.h"
#include "CZktovrin10ProcessMuSh.h"
#include "CZktovrin10ProcessRTAS.h"
#include "CZktovrin20ProcessMuSh.h"
#include "CZktovrin20ProcessRTAS.h"
#include "CZktovrin10View.h"
#include "CZktovrin20View.h"
#include "CZktovrinGroup.h"

namespace {

// Clearing the view registry first means the two view procs counted below can only come from the
// group's Initialize. The group reports no effect types until Initialize runs, and the second
// Initialize call must leave both counts unchanged.
TEST(ZktovrinGroup, IdentityAndCustomViews)
{
    CCustomView::RemoveAllViewProcs();
    // CreateProcessGroup hands back a base-class pointer that unique_ptr then owns, and the
    // dynamic_cast checks that the concrete class is the Zktovrin group.
    std::unique_ptr<CProcessGroup> created(CProcessGroup::CreateProcessGroup());
    auto* group = dynamic_cast<CZktovrinGroup*>(created.get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetManufacturerNames(), "Sturnvald\nStvd");
    EXPECT_EQ(group->GetManufacturerID(), FourCharID("stvd"));
    EXPECT_EQ(group->GetPlugInNames(), "zk_tovrin\nzk_tovrin\nzk_tov");
    EXPECT_EQ(group->GetPlugInVersion(), 1);
    EXPECT_EQ(group->GetGestalts(), (std::vector<int32_t>{14, 55, 25}));
    EXPECT_EQ(group->GetNumEffectTypes(), 0);

    group->Initialize();
    group->Initialize(); // the set-up runs once
    EXPECT_EQ(group->GetNumEffectTypes(), 6);
    ASSERT_EQ(CCustomView::GetNumViewProcs(), 2);
    EXPECT_EQ(CCustomView::GetViewProcName(0), "zktovrin10View");
    EXPECT_EQ(CCustomView::GetViewProcName(1), "zktovrin20View");
    // NewView builds a view through the creator registered under that name, and each dynamic_cast
    // confirms that the name leads to its own view class.
    const std::unique_ptr<CCustomView> mono(CCustomView::NewView("zktovrin10View"));
    const std::unique_ptr<CCustomView> stereo(CCustomView::NewView("zktovrin20View"));
    EXPECT_NE(dynamic_cast<CZktovrin10View*>(mono.get()), nullptr);
    EXPECT_NE(dynamic_cast<CZktovrin20View*>(stereo.get()), nullptr);
    // The registry is static, so it is emptied again to keep these registrations out of later
    // tests.
    CCustomView::RemoveAllViewProcs();
}

// Each row describes one effect type in the order the group returns them. The fields from cardMask
// on are compared only for MultiShell rows.
struct TypeRow {
    const char* id;
    bool stereo;
    CEffectType::ProcessCreator creator;
    // MultiShell types only (genus 0: an RTAS type).
    int32_t cardMask;
    // A nonzero genus marks a MultiShell row. It decides both the expected kind and whether the
    // genus checks run.
    int32_t genus;
    const char* genusName;
    // These are expected as the start, end of instance part and end of each species' cycle count.
    int32_t positions[3];
    int32_t cycles, fixed;
    // These are words per instance for memory blocks 0 to 3, in block order.
    int32_t blocks[4];
};

// The row order must match GetEffectType(0..5). For example, row 2, "mTDM", is a mono MultiShell
// type with card mask 7 and genus 100.
const TypeRow kTypes[] = {
    {"mRTA", false, NewZktovrin10ProcessRTAS, 0, 0, "", {0, 0, 0}, 0, 0, {0, 0, 0, 0}},
    {"sRTA", true, NewZktovrin20ProcessRTAS, 0, 0, "", {0, 0, 0}, 0, 0, {0, 0, 0, 0}},
    {"mTDM", false, NewZktovrin10ProcessMuSh, 7, 100, "Tovrin 1.0 96k", {11, 488, 491}, 477, 14, {82, 60, 2, 82}},
    {"nTDM", false, NewZktovrin10ProcessMuSh, 0, 101, "Tovrin 1.0 48k", {11, 1508, 1511}, 1497, 14, {132, 100, 2, 132}},
    {"sTDM", true, NewZktovrin20ProcessMuSh, 3, 102, "Tovrin 2.0 96k", {11, 1205, 1208}, 1194, 14, {183, 128, 15, 183}},
    {"tTDM", true, NewZktovrin20ProcessMuSh, 0, 103, "Tovrin 2.0 48k", {13, 3278, 3281}, 3265, 16, {283, 208, 15, 283}},
};

// Packs four characters with the first in the top byte. Each is cast to unsigned char before
// widening, so a byte above 0x7F is not sign-extended into the higher bits.
OSType ID(const char* s)
{
    return (static_cast<OSType>(static_cast<unsigned char>(s[0])) << 24) |
           (static_cast<OSType>(static_cast<unsigned char>(s[1])) << 16) |
           (static_cast<OSType>(static_cast<unsigned char>(s[2])) << 8) |
           static_cast<OSType>(static_cast<unsigned char>(s[3]));
}

TEST(ZktovrinGroup, SixTypesInOrderWithEveryDefinition)
{
    CZktovrinGroup group;
    group.Initialize();
    ASSERT_EQ(group.GetNumEffectTypes(), 6);
    for (int position = 0; position < 6; ++position) {
        const TypeRow& row = kTypes[position];
        // Tagging each failure with the row's id shows which of the six types broke.
        SCOPED_TRACE(row.id);
        const CEffectType* type = group.GetEffectType(position);
        EXPECT_EQ(type->GetTypeID(), ID(row.id));
        EXPECT_EQ(type->GetProductID(), FourCharID("zkto"));
        EXPECT_EQ(type->GetGestalt21(), 1);
        EXPECT_EQ(type->GetTypeNames(), row.stereo ? "zk_tovrin 2.0\nzk_tovrin2\nzk_tov2"
                                                   : "zk_tovrin 1.0\nzk_tovrin1\nzk_tov1");
        EXPECT_EQ(type->GetSampleRateSupport(), 6);
        EXPECT_EQ(type->GetGestalts(), (std::vector<int32_t>{8, 48, 55, 39}));
        EXPECT_EQ(type->GetRelationID(), FourCharID(row.stereo ? "zkt2" : "zkto"));
        // The first two stem formats are 1 for stereo types and 0 for mono. The third is 0 for
        // every type.
        EXPECT_EQ(type->GetStemFormats()[0], row.stereo ? 1 : 0);
        EXPECT_EQ(type->GetStemFormats()[1], row.stereo ? 1 : 0);
        EXPECT_EQ(type->GetStemFormats()[2], 0);
        EXPECT_EQ(type->GetPageTableName(), "zktovrinPageTables");
        EXPECT_EQ(type->GetCreator(), row.creator);
        EXPECT_EQ(type->GetCreatorUserData(), nullptr);
        // Only MultiShell types cast to CEffectTypeMuSh. RTAS rows end the loop body after the
        // kind check.
        const auto* mush = dynamic_cast<const CEffectTypeMuSh*>(type);
        EXPECT_EQ(mush != nullptr, row.genus != 0);
        EXPECT_EQ(type->GetKind(), row.genus != 0 ? kDAETypeMuSh : kDAETypeRTAS);
        if (mush == nullptr)
            continue;
        // Card type 21 is expected to get only bit 0 of the row's mask. Mask 7 gives 1, mask 3
        // gives 1, and mask 0 gives 0. Card types 29 and 26 get the whole mask.
        const int32_t card21 = row.cardMask & 1;
        EXPECT_EQ(mush->GetSampleRateSupportForCardType(29), row.cardMask);
        EXPECT_EQ(mush->GetSampleRateSupportForCardType(26), row.cardMask);
        EXPECT_EQ(mush->GetSampleRateSupportForCardType(21), card21);
        ASSERT_EQ(mush->GetCardMasks().size(), 3u);
        EXPECT_EQ(mush->GetCardMasks()[0].cardType, 29);
        EXPECT_EQ(mush->GetCardMasks()[2].cardType, 21);
        ASSERT_EQ(mush->GetGenera().size(), 1u);
        const CGenusAdapter& genus = mush->GetGenera()[0];
        EXPECT_EQ(genus.GetNumber(), row.genus);
        EXPECT_EQ(genus.GetName(), row.genusName);
        EXPECT_EQ(genus.GetFlag(), 1);
        ASSERT_EQ(genus.GetSpecies().size(), 3u);
        // Each genus has three species, one for each of these chip sets in this order. All three
        // share the row's cycle count.
        const int32_t chips[3] = {ChipConstants::MixAll, ChipConstants::GershwinAll,
                                  ChipConstants::TDM2GenericAll};
        for (int s = 0; s < 3; ++s) {
            const CSpeciesAdapter& species = genus.GetSpecies()[static_cast<std::size_t>(s)];
            EXPECT_EQ(species.GetName(), "All IRAM");
            EXPECT_EQ(species.GetChipSet(), chips[s]);
            EXPECT_EQ(species.GetExternalMemoryTypes(), (std::vector<int32_t>{32, 32, 32, 32}));
            const CCycleCount& c = species.GetCycleCount();
            EXPECT_EQ(c.GetStart(), row.positions[0]);
            EXPECT_EQ(c.GetEndOfInstancePart(), row.positions[1]);
            EXPECT_EQ(c.GetEnd(), row.positions[2]);
            EXPECT_EQ(c.GetCyclesPerInstance(), row.cycles);
            EXPECT_EQ(c.GetFixedCycles(), row.fixed);
            EXPECT_EQ(c.GetCounter(0).count, 0);
            EXPECT_EQ(c.GetCounter(1).count, 0);
        }
        ASSERT_EQ(genus.GetMemBlocks().size(), 4u);
        // Block kinds run A, C, C, A. Fixed words are 0, so GetWords(2) must equal twice the
        // per-instance count. For mTDM block 0 that is 2 × 82 = 164.
        const char kinds[4] = {'A', 'C', 'C', 'A'};
        for (int b = 0; b < 4; ++b) {
            const CMemAdapter& block = genus.GetMemBlocks()[static_cast<std::size_t>(b)];
            EXPECT_EQ(block.GetBlock(), b);
            EXPECT_EQ(block.GetKind(), kinds[b]);
            EXPECT_EQ(block.GetWordsPerInstance(), row.blocks[b]);
            EXPECT_EQ(block.GetFixedWords(), 0);
            EXPECT_EQ(block.GetModulus(), 0);
            EXPECT_EQ(block.GetName(), "");
            EXPECT_EQ(block.GetWords(2), 2 * row.blocks[b]);
        }
    }
}

TEST(ZktovrinGroup, CreatorsMakeProcessesOfTheirType)
{
    // The host sample rate is set before any creator runs. Every process built below is
    // initialized with it.
    CProcess::SetHostSampleRate(48000);
    for (const TypeRow& row : kTypes) {
        std::unique_ptr<CEffectProcess> p(row.creator());
        ASSERT_NE(p, nullptr) << row.id;
        p->Initialize();
        EXPECT_EQ(p->GetNumControls(), row.stereo ? 110 : 44) << row.id;
        // Each creator's product must derive from exactly the process base that matches its row:
        // MultiShell for a nonzero genus, RTAS otherwise.
        EXPECT_EQ(dynamic_cast<CEffectProcessMuSh*>(p.get()) != nullptr, row.genus != 0);
        EXPECT_EQ(dynamic_cast<CEffectProcessRTAS*>(p.get()) != nullptr, row.genus == 0);
    }
}

} // namespace
