/*
 * Hands a host the record of a newly built effect, or null.
 */
#include "VstPluginEntry.h"

#include "AudioEffect.h"
#include "VstOpcodes.h"

extern "C" ZK_VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster)
{
    // The version query passes a null effect, since none exists yet.
    if (audioMaster == nullptr || audioMaster(nullptr, hostop::version, 0, 0, nullptr, 0.0f) == 0) {
        return nullptr;
    }
    try {
        AudioEffect* effect = createEffectInstance(audioMaster);
        return effect != nullptr ? effect->effectRecord() : nullptr;
    } catch (...) {
        return nullptr;
    }
}
