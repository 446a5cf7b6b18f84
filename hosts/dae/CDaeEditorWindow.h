#pragma once
#include <chrono>
#include <string>

#include "DAETypes.h"

class CDaeHostSession;
struct XLibrary;

// The plug-in window of the simulated DAE host, which shows the instance's view the way a DAE
// host does: it asks for the view's size, makes a window of it and gives the instance its port
// (the window's X11 id); a null port closes the view again. Without a display the port names
// no window and the view draws without one (its picture can still be written).
//
// While the view is shown, RunOnce is the host's idle on the user-interface thread:
// - presses of the three pointer buttons anywhere in the window go to the view through the
//   library (ViewMouseDown): the host holds those buttons on its window, as a DAE host takes
//   its window's clicks, and lets the pointer go at once so the editor can follow the drag;
// - the wheel and the keys reach the editor's own window through the X server (the editor
//   takes the keyboard while a value box edits);
// - exposed parts of the window are drawn by the view; the window's close button hides it;
// - the token idle runs about every 15 ms (it lets the editor redraw and pushes the meters),
//   and after it the host answers the instance's window-resize requests: it resizes the window
//   to the view's new size and gives the view its port again, so the editor is built anew at
//   that size.
class CDaeEditorWindow {
public:
    explicit CDaeEditorWindow(CDaeHostSession& session);
    ~CDaeEditorWindow();
    CDaeEditorWindow(const CDaeEditorWindow&) = delete;
    CDaeEditorWindow& operator=(const CDaeEditorWindow&) = delete;

    // Opens the view in a top-level window on the X display; false with a message when no
    // display can be reached or the instance has no view. An open view is hidden first.
    bool ShowInWindow(std::string& error);
    // Opens the view without a window; false with a message when the instance has no view.
    bool ShowHeadless(std::string& error);
    void Hide();

    bool IsShown() const { return fShown; }
    bool IsWindowed() const { return fWindow != 0; }
    // The window's size (the view's size when it was last opened or resized).
    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    unsigned long XWindow() const { return fWindow; }
    // How many window-resize requests were answered.
    int Resizes() const { return fResizes; }

    // One pass of the host's idle: waiting window events, then the token idle when about
    // 15 ms have passed since the last one (always, with force).
    void RunOnce(bool force = false);
    // The host's idle for that long, or until the user closes the window.
    void RunFor(double seconds);

private:
    bool OpenView(void* port, std::string& error);
    void ReadViewSize();
    void AnswerResize();
    void HandleEvents();
    void CloseWindow();

    CDaeHostSession& fSession;
    const XLibrary* fX11 = nullptr;
    void* fDisplay = nullptr;   // Display*
    unsigned long fWindow = 0;  // Window
    unsigned long fDeleteAtom = 0;
    void* fPort = nullptr;
    bool fShown = false;
    int fWidth = 0;
    int fHeight = 0;
    int fResizes = 0;
    std::chrono::steady_clock::time_point fLastIdle{};
};
