/*
 * A host-computer effect type: it adds nothing to the base type except reporting kind
 * kDAETypeRTAS.
 */
#include "CEffectTypeRTAS.h"

#include "DAEPlugInInterface.h"

CEffectTypeRTAS::CEffectTypeRTAS(OSType typeID, OSType productID, int32_t gestalt21)
    : CEffectType(typeID, productID, gestalt21)
{
}

CEffectTypeRTAS::~CEffectTypeRTAS() = default;

int32_t CEffectTypeRTAS::GetKind() const
{
    return kDAETypeRTAS;
}
