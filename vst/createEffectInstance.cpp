/*
 * Hands the host a new instance of the variant class chosen at build time, allocated with new and
 * not freed here.
 */
#include "VstPluginEntry.h"

// Each bundle is built for one variant.
#if defined(ZK_VST_STEREO)
#include "CZktovrin20VST.h"
using Effect = CZktovrin20VST;
#elif defined(ZK_VST_MONO)
#include "CZktovrin10VST.h"
using Effect = CZktovrin10VST;
#else
#error "define ZK_VST_STEREO or ZK_VST_MONO"
#endif

AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    return new Effect(audioMaster);
}
