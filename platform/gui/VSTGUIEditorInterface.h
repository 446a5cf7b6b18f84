#pragma once
#include <cstdint>

class CFrame;

// Knob modes (AEffGUIEditor::knobMode, shared by every editor and knob of the plug-in).
enum { kCircularMode = 0, kRelativCircularMode, kLinearMode };

// What a frame asks of the editor it belongs to: edits, idle during drags, the knob mode and
// the window size. AEffGUIEditor implements it for the VST glue.
class VSTGUIEditorInterface {
public:
    virtual ~VSTGUIEditorInterface() {}

    // Runs while a control tracks the mouse.
    virtual void doIdleStuff() {}
    // A user's change of the parameter `index` starts and ends.
    virtual void beginEdit(int32_t index) { (void)index; }
    virtual void endEdit(int32_t index) { (void)index; }
    // The shared knob mode.
    virtual bool setKnobMode(int32_t mode)
    {
        knobMode = mode;
        return true;
    }
    static int32_t getKnobMode() { return knobMode; }
    // The frame asks the host for a window of this size; true when the host agreed.
    virtual bool sizeWindow(int32_t width, int32_t height)
    {
        (void)width;
        (void)height;
        return false;
    }
    virtual CFrame* getFrame() const { return frame; }

protected:
    CFrame* frame = nullptr;
    static int32_t knobMode;
};
