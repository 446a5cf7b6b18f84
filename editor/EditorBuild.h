#pragma once

// The host family this editor is compiled for: the DAE build talks to its process through the
// process interface, the VST builds to their effect. The kit's flavour sets exactly one.
#if defined(ZK_BUILD_DAE) && ZK_BUILD_DAE
#define ZK_EDITOR_DAE 1
#elif defined(ZK_BUILD_VST) && ZK_BUILD_VST
#define ZK_EDITOR_DAE 0
#else
#error "the editor is built either for the DAE host (ZK_BUILD_DAE) or for VST hosts (ZK_BUILD_VST)"
#endif
