/*
 * Initialize builds the effect types once, before the base group's own set-up, and skips both when
 * the group is already initialized.
 */
#include "CDSPProcessGroup.h"

#include "DAETypes.h"

CDSPProcessGroup::CDSPProcessGroup() = default;

CDSPProcessGroup::~CDSPProcessGroup() = default;

int32_t CDSPProcessGroup::Initialize()
{
    if (IsInitialized())
        return kDAENoError;
    CreateEffectTypes();
    return CProcessGroup::Initialize();
}
