#pragma once

// Pieces of the tests in a real X server: an Xvfb of the test program's own, a host's window
// for an editor, and a user acting on the real pointer and keyboard through XTest from a second
// connection while the UI thread runs the editor's idle (and the controls' drag loops).

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <functional>

typedef struct _cairo_surface cairo_surface_t;

namespace kittest {

// Starts Xvfb on a free display and points DISPLAY at it; register it once per test program
// with ::testing::AddGlobalTestEnvironment.
class XvfbEnvironment : public ::testing::Environment {
public:
    // The screen as Xvfb takes it (WIDTHxHEIGHTxDEPTH).
    explicit XvfbEnvironment(const char* screen = "800x600x24") : screenSize(screen) {}
    void SetUp() override;
    void TearDown() override;

private:
    const char* screenSize;
    pid_t serverPid = 0;
};

// The window a host makes for a plug-in's editor, shown, on a connection of its own.
class HostWindow {
public:
    HostWindow(int width, int height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    Display* display() const { return host; }
    Window window() const { return parent; }
    // As a host passes it to the editor's open.
    void* handle() const;
    // Where the window lies on the screen.
    int originX = 0;
    int originY = 0;

private:
    Display* host = nullptr;
    Window parent = 0;
};

// Runs idle on this thread while the user acts through a connection of their own, then idle
// for 150 ms more.
void actWhileIdling(const std::function<void()>& idle, const std::function<void(Display*)>& user);
void idleFor(const std::function<void()>& idle, int milliseconds);

// The user's hand: the pointer (in the host window's coordinates), buttons, keys.
void moveTo(Display* d, const HostWindow& w, int x, int y);
void button(Display* d, unsigned int b, bool down);
void key(Display* d, KeySym sym, bool shifted = false);
// A modifier (or any key) held down or let go.
void holdKey(Display* d, KeySym sym, bool down);
void pause(int milliseconds);

// A window as the X server shows it (opaque ARGB32; the caller destroys it).
cairo_surface_t* grabWindow(Display* d, Window w, int width, int height);

}  // namespace kittest
