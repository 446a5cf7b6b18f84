#pragma once
#include <cstddef>

#include "CZkEditorWindow.h"
#include "ControlHighlighting.h"
#include "EditorLayout.h"

// What tells the mono editor from the stereo editor: its layout table and the few numbers and
// rules around it. The editor base does the rest once, for both (CZktovrin10Editor.cpp and
// CZktovrin20Editor.cpp each hold one description). Tags are given for both builds.
struct CZkEditorVariant {
    static constexpr int kMaxMeters = 8;

    // The views, the pictures they use, the curves (1 or 2).
    CZkEditorWindow::Layout layout;
    long background;   // the window's picture
    int width;         // the whole window
    int height;

    // The panel switch folds the window along one axis: the mono editor's right-hand panel (the
    // width), the stereo editor's lower part (the height).
    enum class Fold { Width, Height };
    Fold fold;
    int folded;                       // the window's extent along that axis, folded
    zk::layout::Tag panelTag;         // the panel switch (and the mono panel edge)
    zk::layout::Tag lastTag;          // the highest tag setParameter takes
    // Folding the width moves the panel switch and the info button with the window's right edge
    // (from these table rectangles) and the info pages to one of two left edges.
    zk::layout::Box panelSwitch;
    zk::layout::Box infoButton;
    int shownPageLeft;
    int foldedPageLeft;

    // VST build: the controls whose changes the effect takes as plain values, not automation.
    const zk::layout::Tag* plainTags;
    size_t plainTagCount;
    // Two curves: the auto-listen controls of the left band set fill the left curve.
    zk::layout::Tag leftListenFirst;
    zk::layout::Tag leftListenLast;
    // The meter values the editor reads at its idle (VST build), as they start.
    int meterCount;
    const float* idleMeters;

    // The DAE host's highlighting and hit testing (ControlHighlighting.h).
    int (*highlightEntry)(long controlIndex);
    const zk::highlighting::HitStep* (*hitOrder)(size_t* count);
};
