#pragma once

// Base of an effect's editor as the VST 2.4 dispatcher sees it. The effect owns its editor
// (AudioEffect deletes it); the editor keeps a back-pointer to its effect and, while open, the
// host's window (on Linux an X11 window id passed as a pointer). The defaults do nothing and
// take nothing; a GUI kit's editor overrides what it supports.

#include "VstStructs.h"

#include <cstdint>

class AudioEffect;

class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* effect = nullptr);
    virtual ~AEffEditor();

    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    virtual AudioEffect* getEffect() { return effect; }
    // Points *rect at the editor's rectangle; true when it did.
    virtual bool getRect(ERect** rect);
    // Shows the editor in the host's window; true when it opened.
    virtual bool open(void* ptr);
    virtual void close();
    // True while open; false after an open that could not show the editor in the host's
    // window (the dispatcher then closes it and answers the host 0).
    virtual bool isOpen() { return systemWindow != nullptr; }
    virtual void idle() {}
    // Calls of the editor's own drawing and input; no host request reaches them.
    virtual void draw(ERect* rect);
    virtual int32_t mouse(int32_t x, int32_t y);
    virtual int32_t key(int32_t keyCode);
    virtual void top() {}
    virtual void sleep() {}
    // Keys while the editor has the focus: true when taken.
    virtual bool onKeyDown(VstKeyCode& keyCode);
    virtual bool onKeyUp(VstKeyCode& keyCode);
    virtual bool onWheel(float distance);
    virtual bool setKnobMode(int32_t mode);

protected:
    AudioEffect* effect;
    void* systemWindow = nullptr;
};
