#pragma once
#include <cstdint>

#include "CEffectGroupMuSh.h"

// The plug-in's process group: maker and plug-in names, and the six effect types, for each
// variant one on the host computer and two on the host's DSP cards (a genus for 88.2 and
// 96 kHz and one for 44.1 and 48 kHz, where the engine oversamples and the DSP memory needs
// more room).
class CZktovrinGroup : public CEffectGroupMuSh {
public:
    CZktovrinGroup();
    ~CZktovrinGroup() override;

    int32_t Initialize() override;
    void CreateEffectTypes() override;
};
