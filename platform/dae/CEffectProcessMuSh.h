#pragma once
#include "CEffectProcess.h"
#include "CMultiShellProcess.h"

// An effect process whose audio runs on the host's DSP cards: the effect process with the
// MultiShell memory layer. It has no audio callback; control changes, the DSP set-up and the
// meter reads come on the host's main thread.
class CEffectProcessMuSh : public virtual CEffectProcess, public CMultiShellProcess {
public:
    CEffectProcessMuSh();
    ~CEffectProcessMuSh() override;
};
