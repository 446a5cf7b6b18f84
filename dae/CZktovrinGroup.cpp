/*
 * Defines the plug-in's process group and its six effect types. Initialize runs the base group's
 * setup and then registers the two custom view makers. CreateEffectTypes builds the mono and
 * stereo host-computer types first. It then builds each DSP-card type from a table row: it copies
 * the matching host-computer type and adds the row's own process creator, card sample rates and
 * genus.
 */
#include "CZktovrinGroup.h"

#include <memory>

#include "CEffectTypeMuSh.h"
#include "CEffectTypeRTAS.h"
#include "CGenusAdapter.h"
#include "ChipConstants.h"
#include "CZktovrin10ProcessMuSh.h"
#include "CZktovrin10ProcessRTAS.h"
#include "CZktovrin20ProcessMuSh.h"
#include "CZktovrin20ProcessRTAS.h"
#include "CZktovrin10View.h"
#include "CZktovrin20View.h"

namespace {

constexpr OSType kProductID = FourCharID("zkto");
constexpr const char* kPageTableName = "zktovrinPageTables";
// Every DSP-card type declares its row's sample-rate mask once for each of these card types.
constexpr int32_t kCardTypes[] = {29, 26, 21};

// What makes a MultiShell type out of its RTAS type.
struct MuShTypeRow {
    OSType typeID;
    bool stereo;
    int32_t sampleRateMask;
    int32_t genusNumber;
    const char* genusName;
    CCycleCount cycles;
    // Words for memory blocks 0 to 3, in the order of kBlockKinds; for sTDM these are 183, 128, 15
    // and 183.
    int32_t blockWords[4];
};

// There is one row per DSP-card type, and stereo picks the host-computer type to copy. Each 48k
// row asks for larger blocks than its 96k row, e.g. block 0 of 283 words for tTDM against 183 for
// sTDM.
const MuShTypeRow kMuShTypes[] = {
    {FourCharID("mTDM"), false, 7, 100, "Tovrin 1.0 96k", CCycleCount(11, 488, 491), {82, 60, 2, 82}},
    {FourCharID("nTDM"), false, 0, 101, "Tovrin 1.0 48k", CCycleCount(11, 1508, 1511), {132, 100, 2, 132}},
    {FourCharID("sTDM"), true, 3, 102, "Tovrin 2.0 96k", CCycleCount(11, 1205, 1208), {183, 128, 15, 183}},
    {FourCharID("tTDM"), true, 0, 103, "Tovrin 2.0 48k", CCycleCount(13, 3278, 3281), {283, 208, 15, 283}},
};

constexpr char kBlockKinds[4] = {'A', 'C', 'C', 'A'};

// Gives each chip set one species, with four 32 external memory types and the row's cycle count,
// then adds four memory blocks. The unique_ptr frees the genus if a step throws.
CGenusAdapter* NewGenus(const MuShTypeRow& row)
{
    std::unique_ptr<CGenusAdapter> genus(new CGenusAdapter(row.genusNumber, row.genusName, 1));
    for (int32_t chipSet : {static_cast<int32_t>(ChipConstants::MixAll),
                            static_cast<int32_t>(ChipConstants::GershwinAll),
                            static_cast<int32_t>(ChipConstants::TDM2GenericAll)}) {
        CSpeciesAdapter species("All IRAM", chipSet);
        for (int i = 0; i < 4; ++i)
            species.AddExternalMemoryType(32);
        species.SetCycleCount(row.cycles);
        genus->AddSpecies(species);
    }
    for (int32_t block = 0; block < 4; ++block)
        genus->AddMemBlock(CMemAdapter(block, kBlockKinds[block], row.blockWords[block]));
    return genus.release();
}

} // namespace

CProcessGroup* CProcessGroup::CreateProcessGroup()
{
    return new CZktovrinGroup();
}

CZktovrinGroup::CZktovrinGroup()
{
    DefineManufacturerNamesAndID("Sturnvald\nStvd", FourCharID("stvd"));
    DefinePlugInNamesAndVersion("zk_tovrin\nzk_tovrin\nzk_tov", 1);
    AddGestalt(14);
    AddGestalt(55);
    AddGestalt(25);
}

CZktovrinGroup::~CZktovrinGroup() = default;

int32_t CZktovrinGroup::Initialize()
{
    // The base setup runs first and its result is returned; the view names registered after it are
    // the ones the views' descriptions look up.
    const int32_t result = CDSPProcessGroup::Initialize();
    CCustomView::AddNewViewProc("zktovrin10View", CreateCZktovrin10View);
    CCustomView::AddNewViewProc("zktovrin20View", CreateCZktovrin20View);
    return result;
}

void CZktovrinGroup::CreateEffectTypes()
{
    // Each type stays in a unique_ptr until AddEffectType takes it, so a throw before then frees
    // it.
    std::unique_ptr<CEffectTypeRTAS> mono(new CEffectTypeRTAS(FourCharID("mRTA"), kProductID, 1));
    mono->DefineTypeNames("zk_tovrin 1.0\nzk_tovrin1\nzk_tov1");
    mono->DefineSampleRateSupport(6);
    for (int32_t gestalt : {8, 48, 55, 39})
        mono->AddGestalt(gestalt);
    mono->DefineRelationID(FourCharID("zkto"));
    mono->DefineStemFormats(0, 0, 0);
    mono->AttachEffectProcessCreator(NewZktovrin10ProcessRTAS);
    mono->DefinePageTableName(kPageTableName);

    std::unique_ptr<CEffectTypeRTAS> stereo(new CEffectTypeRTAS(FourCharID("sRTA"), kProductID, 1));
    stereo->DefineTypeNames("zk_tovrin 2.0\nzk_tovrin2\nzk_tov2");
    stereo->DefineSampleRateSupport(6);
    stereo->DefineRelationID(FourCharID("zkt2"));
    for (int32_t gestalt : {8, 48, 55, 39})
        stereo->AddGestalt(gestalt);
    stereo->DefineStemFormats(1, 1, 0);
    stereo->AttachEffectProcessCreator(NewZktovrin20ProcessRTAS);
    stereo->DefinePageTableName(kPageTableName);

    // Kept before release() so the loop below can still copy settings from both types after the
    // group holds them.
    const CEffectTypeRTAS& monoType = *mono;
    const CEffectTypeRTAS& stereoType = *stereo;
    AddEffectType(mono.release());
    AddEffectType(stereo.release());

    for (const MuShTypeRow& row : kMuShTypes) {
        std::unique_ptr<CEffectTypeMuSh> type(new CEffectTypeMuSh(row.typeID, kProductID, 0));
        *type = row.stereo ? stereoType : monoType;
        // After taking the matching host-computer type's settings, each DSP-card type gets the
        // DSP-card process creator for its variant.
        type->AttachEffectProcessCreator(row.stereo ? NewZktovrin20ProcessMuSh
                                                    : NewZktovrin10ProcessMuSh);
        for (int32_t cardType : kCardTypes)
            type->DefineSampleRateSupportForCardType(row.sampleRateMask, cardType);
        // The genus lives only for this pass of the loop; PushBackMuShGenus is given it by
        // reference.
        std::unique_ptr<CGenusAdapter> genus(NewGenus(row));
        type->PushBackMuShGenus(*genus);
        AddEffectType(type.release());
    }
}
