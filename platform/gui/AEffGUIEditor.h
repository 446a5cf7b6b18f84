#pragma once
#include "AEffEditor.h"
#include "VSTGUIEditorInterface.h"
#include "VstEditorPictureRequest.h"

class CFrame;

// An effect's editor built on the kit. It registers itself with its effect, keeps the editor
// rectangle and, while open, the frame that the variant editor's open builds on the host's
// window (on Linux an X11 window id). The host's idle takes the window's input and redraws
// the dirty views; beginEdit and endEdit reach the effect (which tells the host); the knob mode
// is one value shared by every editor of the plug-in; a frame's setSize asks the host for the
// window size through the effect. A host's picture request is answered with the open frame
// drawn headless.
class AEffGUIEditor : public AEffEditor, public VSTGUIEditorInterface, public EditorPictureWriter {
public:
    explicit AEffGUIEditor(AudioEffect* effect);
    ~AEffGUIEditor() override;

    // A parameter changed on the effect's side: the editor shows it.
    virtual void setParameter(int32_t index, float value);

    bool getRect(ERect** rect) override;
    // Keeps the window; the variant editor builds its frame on it.
    bool open(void* ptr) override;
    // Deletes the frame (when the variant editor has not) and forgets the window.
    void close() override;
    // Not open when its frame found a display without the host's window.
    bool isOpen() override;
    // Input of the window, then the dirty views drawn and shown.
    void idle() override;
    // The whole frame (null) or the rectangle drawn and shown now.
    void draw(ERect* rect) override;
    // A press at (x, y) of the frame, the buttons read from the pointer.
    int32_t mouse(int32_t x, int32_t y) override;
    bool onKeyDown(VstKeyCode& keyCode) override;
    bool onKeyUp(VstKeyCode& keyCode) override;
    bool onWheel(float distance) override;
    bool setKnobMode(int32_t val) override;
    using VSTGUIEditorInterface::getKnobMode;

    void beginEdit(int32_t index) override;
    void endEdit(int32_t index) override;
    // While a control tracks the mouse: yields briefly for input, redraws the dirty views, and
    // at most every 100 ms runs the editor's idle and the host's.
    void doIdleStuff() override;
    bool sizeWindow(int32_t width, int32_t height) override;
    CFrame* getFrame() const override { return frame; }

    // The open frame as a PNG file; false while closed.
    bool writeEditorPicture(const char* path) override;

    // Milliseconds of the frame's clock (a monotonic clock without a frame).
    unsigned long getTicks();
    void wait(unsigned long milliseconds);

protected:
    ERect rect{0, 0, 0, 0};
    unsigned long lastTicks = 0;
    bool inIdleStuff = false;
};
