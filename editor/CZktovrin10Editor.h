#pragma once
#include "CZkVariantEditor.h"

// The mono variant's editor window, 1024 x 283: gains and polarity, the seven band sections and
// the two shifters, the meters, auto-listen and EQ switches, the response curve and its scales
// with the sample-rate mask, the panel switch that folds the display away (585 pixels), and the
// info pages. Its layout is the mono layout table; what it does is the editor base's, driven by
// the mono description (CZktovrin10Editor.cpp).
class CZktovrin10Editor : public CZkVariantEditor {
public:
#if ZK_EDITOR_DAE
    CZktovrin10Editor(IZktovrinProcess* process, AudioEffect* effect);
#else
    explicit CZktovrin10Editor(AudioEffect* effect);
#endif
    ~CZktovrin10Editor() override;
};
