/*
 * Only defaulted construction and destruction are defined here.
 */
#include "CEffectProcessMuSh.h"

CEffectProcessMuSh::CEffectProcessMuSh() = default;

CEffectProcessMuSh::~CEffectProcessMuSh() = default;
