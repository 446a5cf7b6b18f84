#pragma once
#include "CProcessGroup.h"

// A process group whose set-up builds its effect types: Initialize calls CreateEffectTypes
// once.
class CDSPProcessGroup : public CProcessGroup {
public:
    CDSPProcessGroup();
    ~CDSPProcessGroup() override;

    int32_t Initialize() override;
    virtual void CreateEffectTypes() = 0;
};
