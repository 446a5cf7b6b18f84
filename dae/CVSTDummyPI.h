#pragma once
#include <cstdint>

#include "AudioEffectX.h"

// The effect a DAE build's editor belongs to: the editor is written for a VST host and needs
// an effect, which owns it (and deletes it). It processes nothing; the editor reaches its
// process through the process interface, never through this effect.
class CVSTDummyPI : public AudioEffectX {
public:
    // One program and one parameter, one input and one output, an effect (no synth) that
    // processes in place, unique ID 'gain'.
    explicit CVSTDummyPI(audioMasterCallback callback);
    ~CVSTDummyPI() override;

    void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;
};
