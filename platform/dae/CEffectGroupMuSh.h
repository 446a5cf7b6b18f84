#pragma once
#include "CEffectGroup.h"

// A group that may offer MultiShell types besides host-computer ones.
class CEffectGroupMuSh : public virtual CEffectGroup {
public:
    CEffectGroupMuSh();
    ~CEffectGroupMuSh() override;
};
