/*
 * Default group: Initialize only marks it initialised and succeeds.
 */
#include "CProcessGroup.h"

#include "DAETypes.h"

CProcessGroup::CProcessGroup() = default;

CProcessGroup::~CProcessGroup() = default;

int32_t CProcessGroup::Initialize()
{
    fInitialized = true;
    return kDAENoError;
}
