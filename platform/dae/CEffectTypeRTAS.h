#pragma once
#include "CEffectType.h"

// An effect type whose audio runs on the host computer.
class CEffectTypeRTAS : public CEffectType {
public:
    CEffectTypeRTAS(OSType typeID, OSType productID, int32_t gestalt21);
    ~CEffectTypeRTAS() override;
    using CEffectType::operator=;

    int32_t GetKind() const override;
};
