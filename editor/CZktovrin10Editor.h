#pragma once
#include "CZktovrinEditor.h"

// The mono variant's editor window, 1024 x 283: gains and polarity, the seven band sections and
// the two shifters, the meters, auto-listen and EQ switches, the response curve and its scales
// with the sample-rate mask, the panel switch that folds the display away (585 pixels), and the
// info pages. Its layout is the mono layout table; what it does is the editor base's, driven by
// the mono description (CZktovrin10Editor.cpp).
class CZktovrin10Editor : public CZktovrinEditor {
public:
#if ZK_EDITOR_DAE
    CZktovrin10Editor(IZktovrinProcess* process, AudioEffect* effect);
    // The DAE host's highlighting of a control: the text element that stands for it (its value
    // box, section button or label) takes the host's colour, which it keeps through closing and
    // opening. Nothing while the editor is closed.
    void SetControlHighlight(int32_t controlIndex, int16_t on, int16_t colour);
    // The DAE host's question which control lies under a point of the window: the views tested
    // in a fixed order; 0 for none. While closed, *controlIndex is left alone.
    void GetControlIndexFromPoint(int32_t x, int32_t y, int32_t* controlIndex);
#else
    explicit CZktovrin10Editor(AudioEffect* effect);
#endif
    ~CZktovrin10Editor() override;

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
    // Input and output level; linear unless isDb.
    virtual void SetMeters(float* meterValues, bool isDb);
};
