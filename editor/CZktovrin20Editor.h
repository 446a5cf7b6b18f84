#pragma once
#include "CZktovrinEditor.h"

// The stereo variant's editor window, 1024 x 530. The upper part (283 pixels high) holds the
// switches, the gains with their links, Mono-Maker and Stereo-Width and both band sets with
// their link switches; the lower part the two response curves (left under right) with their
// scales and sample-rate mask, the meters, balance and correlation. The panel switch folds the
// lower part away. Its layout is the stereo layout table; what it does is the editor base's,
// driven by the stereo description (CZktovrin20Editor.cpp). The VST build's right-hand link
// switches have tags of their own.
class CZktovrin20Editor : public CZktovrinEditor {
public:
#if ZK_EDITOR_DAE
    CZktovrin20Editor(IZktovrinProcess* process, AudioEffect* effect);
    // The DAE host's highlighting of a control: the text element that stands for it (its value
    // box, section button or label) takes the host's colour, which it keeps through closing and
    // opening. Nothing while the editor is closed.
    void SetControlHighlight(int32_t controlIndex, int16_t on, int16_t colour);
    // The DAE host's question which control lies under a point of the window: the views tested
    // in a fixed order; 0 for none. While closed, *controlIndex is left alone.
    void GetControlIndexFromPoint(int32_t x, int32_t y, int32_t* controlIndex);
#else
    explicit CZktovrin20Editor(AudioEffect* effect);
#endif
    ~CZktovrin20Editor() override;

    bool open(void* window) override;
    void close() override;
    void idle() override;
    // A value from the host side. VST build: from any thread; other threads' values are shown
    // at the UI thread's next idle.
    void setParameter(int32_t tag, float value) override;
    void SetTextBoxAsCurrentControl() override;
    // Closed, the size the next open makes (VST: as the panel switch says); open, the window's.
    bool getRect(ERect** rect) override;

    virtual void Initialize();
    void valueChanged(CDrawContext* context, CControl* control) override;
    virtual void DrawAutoListen(bool on, int control);
#if !ZK_EDITOR_DAE
    virtual void HidePanel(bool hide);
#endif
    // The eight meter values (input L, R, output mid, side, L, R, balance, correlation); the
    // levels linear unless isDb.
    virtual void SetMeters(float* meterValues, bool isDb);
};
