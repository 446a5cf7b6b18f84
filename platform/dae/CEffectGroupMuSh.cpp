/*
 * Only defaulted construction and destruction are defined here.
 */
#include "CEffectGroupMuSh.h"

CEffectGroupMuSh::CEffectGroupMuSh() = default;

CEffectGroupMuSh::~CEffectGroupMuSh() = default;
