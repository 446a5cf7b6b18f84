#pragma once
#include <cstdint>

#include "CZktovrinEditor.h"

// The operations the mono and the stereo editor share, written once: each forwards to the editor
// base's body for them, which follows the variant's description (CZkEditorVariant). The two
// variant editors add only their constructors and their description.
class CZkVariantEditor : public CZktovrinEditor {
public:
#if ZK_EDITOR_DAE
    CZkVariantEditor(const CZkEditorVariant& description, IZktovrinProcess* process, AudioEffect* effect);
    // The DAE host's highlighting of a control: the text element that stands for it (its value
    // box, section button or label) takes the host's colour, which it keeps through closing and
    // opening. Nothing while the editor is closed.
    void SetControlHighlight(int32_t controlIndex, int16_t on, int16_t colour);
    // The DAE host's question which control lies under a point of the window: the views tested
    // in a fixed order; 0 for none. While closed, *controlIndex is left alone.
    void GetControlIndexFromPoint(int32_t x, int32_t y, int32_t* controlIndex);
#else
    CZkVariantEditor(const CZkEditorVariant& description, AudioEffect* effect);
#endif
    ~CZkVariantEditor() override;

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
    // The variant's meter values in its order (mono: input, output; stereo: input L, R, output
    // mid, side, L, R, balance, correlation); the levels linear unless isDb.
    virtual void SetMeters(float* meterValues, bool isDb);
};
