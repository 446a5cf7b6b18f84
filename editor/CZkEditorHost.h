#pragma once
#include <cstdint>

// The side an editor talks to: the one place where the VST and the DAE build of the editors
// differ. Each build compiles one implementation, chosen in CMakeLists.txt:
// - CZkEditorHostVst.cpp: the VST effect. Values are its parameters, a user's change goes to it
//   (as automation where the host should record it), touches are the kit's, and the editor
//   itself follows the host's rate and meters at its idle, takes values from any thread and
//   sizes its own window;
// - CZkEditorHostDae.cpp: the DAE process through the process interface. Values cross as host
//   control values, each touch is released once, the plug-in library idles during drags, and
//   the process pushes the meters and sizes the window, always on the UI thread.
// Tags are the build's (VST parameter indices or DAE control indices).
class CZkEditorHost {
public:
    // What the host family leaves to the editor.
    struct Traits {
        bool sizesOwnWindow;   // the panel switch resizes the editor's window (else the host does)
        bool anyThread;        // values and auto-listen may arrive on any thread
        bool layoutDefaults;   // knobs and switches take the layout's default (else the host's)
    };

    explicit CZkEditorHost(const Traits& t) : traits(t) {}
    virtual ~CZkEditorHost() = default;
    CZkEditorHost(const CZkEditorHost&) = delete;
    CZkEditorHost& operator=(const CZkEditorHost&) = delete;

    // A parameter's normalised value now, and its default.
    virtual float value(long tag) = 0;
    virtual float defaultValue(long tag) = 0;
    // A user's change; automated: the host records it as automation (the DAE process takes
    // every change alike).
    virtual void send(long tag, float value, bool automated) = 0;
    // The user takes hold of a control and lets it go (a joystick: both of its tags), and the
    // host's idle while a control tracks the mouse.
    virtual void touch(int32_t tag) = 0;
    virtual void release(int32_t tag) = 0;
    virtual void idleDuringDrag() = 0;
    // The host's sample rate in whole Hz.
    virtual int32_t sampleRate() = 0;
    // The rate and count meter values, read at the editor's idle; false when there is nothing
    // to read (the DAE process pushes them).
    virtual bool pull(int32_t& rate, float* meters, int32_t count) = 0;
    // A value box takes the keyboard focus: the engine skips its next auto-listen start.
    virtual void textBoxFocused() = 0;

    const Traits traits;
};
