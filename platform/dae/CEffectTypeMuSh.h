#pragma once
#include <cstdint>
#include <vector>

#include "CEffectType.h"
#include "CGenusAdapter.h"

// An effect type whose audio runs on the host's DSP cards as a MultiShell instance: besides
// the definitions of every type it holds the sample rates per DSP card type and the genera
// (DSP code descriptions) it can run as.
class CEffectTypeMuSh : public CEffectType {
public:
    struct CardMask {
        int32_t cardType;
        int32_t mask;
    };

    CEffectTypeMuSh(OSType typeID, OSType productID, int32_t gestalt21);
    ~CEffectTypeMuSh() override;
    using CEffectType::operator=;

    int32_t GetKind() const override;

    // The card types the library knows keep only the mask bits they have: the low three for
    // card types 29 and 26, the lowest for card type 21. Another card type is refused
    // (kDAEBadParam). A second definition for a card type replaces the first.
    int32_t DefineSampleRateSupportForCardType(int32_t mask, int32_t cardType);
    // -1 for a card type without a definition.
    int32_t GetSampleRateSupportForCardType(int32_t cardType) const;
    const std::vector<CardMask>& GetCardMasks() const { return fCardMasks; }

    void PushBackMuShGenus(const CGenusAdapter& genus);
    const std::vector<CGenusAdapter>& GetGenera() const { return fGenera; }

    void FillInfo(DAEEffectTypeInfo& info) const override;

private:
    std::vector<CardMask> fCardMasks;
    std::vector<CGenusAdapter> fGenera;
};
