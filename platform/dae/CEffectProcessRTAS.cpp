/*
 * Each process takes the host's block-size report from file-level settings when it is constructed.
 * The master bypass control's value is copied into an atomic flag before each update is passed on.
 */
#include "CEffectProcessRTAS.h"

namespace {
bool gVariableQuantum = false;
int32_t gMaximumQuantum = 0;
constexpr int32_t kFixedQuantum = 32;
} // namespace

void CEffectProcessRTAS::SetHostRTASQuantum(bool variable, int32_t maximum)
{
    gVariableQuantum = variable;
    gMaximumQuantum = maximum;
}

// The settings are copied at construction, so a later SetHostRTASQuantum call leaves existing
// processes unchanged.
CEffectProcessRTAS::CEffectProcessRTAS()
    : fVariableQuantum(gVariableQuantum), fMaximumQuantum(gMaximumQuantum)
{
}

CEffectProcessRTAS::~CEffectProcessRTAS() = default;

int32_t CEffectProcessRTAS::GetMaximumRTASQuantum() const
{
    if (fVariableQuantum && fMaximumQuantum > 0)
        return fMaximumQuantum;
    return kFixedQuantum;
}

int32_t CEffectProcessRTAS::UpdateControlValue(int32_t index, int32_t value)
{
    if (index == GetMasterBypassControlIndex() && GetControl(index) != nullptr)
        fBypassed = value > 0;
    return CEffectProcess::UpdateControlValue(index, value);
}
