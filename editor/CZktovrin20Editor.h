#pragma once
#include "CZkVariantEditor.h"

// The stereo variant's editor window, 1024 x 530. The upper part (283 pixels high) holds the
// switches, the gains with their links, Mono-Maker and Stereo-Width and both band sets with
// their link switches; the lower part the two response curves (left under right) with their
// scales and sample-rate mask, the meters, balance and correlation. The panel switch folds the
// lower part away. Its layout is the stereo layout table; what it does is the editor base's,
// driven by the stereo description (CZktovrin20Editor.cpp). The VST build's right-hand link
// switches have tags of their own.
class CZktovrin20Editor : public CZkVariantEditor {
public:
#if ZK_EDITOR_DAE
    CZktovrin20Editor(IZktovrinProcess* process, AudioEffect* effect);
#else
    explicit CZktovrin20Editor(AudioEffect* effect);
#endif
    ~CZktovrin20Editor() override;
};
