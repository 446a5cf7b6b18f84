/*
 * Sets up the editor's host effect in its constructor; its processing leaves every buffer as it
 * is.
 */
#include "CVSTDummyPI.h"

CVSTDummyPI::CVSTDummyPI(audioMasterCallback callback) : AudioEffectX(callback, 1, 1)
{
    setNumInputs(1);
    setNumOutputs(1);
    isSynth(false);
    canProcessReplacing(true);
    setUniqueID(static_cast<int32_t>(vstFourCC("gain")));
}

CVSTDummyPI::~CVSTDummyPI() = default;

void CVSTDummyPI::processReplacing(float**, float**, int32_t) {}
