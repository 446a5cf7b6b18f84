/*
 * A MultiShell effect type reports kind kDAETypeMuSh and extends the base definitions with two
 * lists. One holds a sample-rate mask per DSP card type; it keeps definition order and has one
 * entry per card type. The other holds the genera, added with PushBackMuShGenus. FillInfo fills
 * the base record first and then appends both lists, each cut to its maximum.
 */
#include "CEffectTypeMuSh.h"

#include <algorithm>

#include "DAEPlugInInterface.h"

CEffectTypeMuSh::CEffectTypeMuSh(OSType typeID, OSType productID, int32_t gestalt21)
    : CEffectType(typeID, productID, gestalt21)
{
}

CEffectTypeMuSh::~CEffectTypeMuSh() = default;

int32_t CEffectTypeMuSh::GetKind() const
{
    return kDAETypeMuSh;
}

int32_t CEffectTypeMuSh::DefineSampleRateSupportForCardType(int32_t mask, int32_t cardType)
{
    // Example: a mask of 0x1F keeps 7 for card type 29 or 26, and 1 for card type 21. A mask of 6
    // on card type 21 keeps 0, and that 0 is still stored as a definition.
    int32_t kept;
    switch (cardType) {
    case 29:
    case 26: kept = mask & 7; break;
    case 21: kept = mask & 1; break;
    default: return kDAEBadParam;
    }
    // The search is linear; an existing entry is overwritten in place, so its position in the list
    // does not change.
    for (CardMask& m : fCardMasks) {
        if (m.cardType == cardType) {
            m.mask = kept;
            return kDAENoError;
        }
    }
    fCardMasks.push_back({cardType, kept});
    return kDAENoError;
}

int32_t CEffectTypeMuSh::GetSampleRateSupportForCardType(int32_t cardType) const
{
    for (const CardMask& m : fCardMasks)
        if (m.cardType == cardType)
            return m.mask;
    // A stored mask is never negative once the bits have been ANDed off, so -1 cannot be confused
    // with a defined mask of 0.
    return -1;
}

void CEffectTypeMuSh::PushBackMuShGenus(const CGenusAdapter& genus)
{
    fGenera.push_back(genus);
}

void CEffectTypeMuSh::FillInfo(DAEEffectTypeInfo& info) const
{
    // The base call zeroes the whole record, so it must run before the card masks and genera are
    // written, or it would erase them.
    CEffectType::FillInfo(info);
    info.numCardMasks = static_cast<int32_t>(std::min<std::size_t>(fCardMasks.size(), kDAEMaxCardMasks));
    for (int32_t i = 0; i < info.numCardMasks; ++i)
        info.cardMasks[i] = {fCardMasks[static_cast<std::size_t>(i)].cardType,
                             fCardMasks[static_cast<std::size_t>(i)].mask};
    info.numGenera = static_cast<int32_t>(std::min<std::size_t>(fGenera.size(), kDAEMaxGenera));
    for (int32_t i = 0; i < info.numGenera; ++i)
        fGenera[static_cast<std::size_t>(i)].FillInfo(info.genera[i]);
}
