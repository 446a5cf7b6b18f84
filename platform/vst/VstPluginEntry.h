#pragma once

// The plug-in side of loading. A bundle defines createEffectInstance and links the entry object
// (target zk_vst_entry, or zk_add_bundle(<target> VST ...) in CMake), which exports
// VSTPluginMain: the function a host looks up after loading the library.

#include "AEffect.h"

class AudioEffect;

// Defined by each bundle: a new effect for this host, or null.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster);

#define ZK_VST_EXPORT __attribute__((visibility("default")))

// Asks the host for its interface version first: a host that answers 0 (or offers no callback)
// gets no effect. An exception from the effect's construction is not let through to the host:
// it gets null. Otherwise the new effect's record.
extern "C" ZK_VST_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster);
