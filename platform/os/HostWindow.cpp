#include "HostWindow.h"

#include <X11/Xlib.h>

#include <cstdint>

namespace {

int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

void Repaint(Display* display, Window window)
{
    XClearArea(display, window, 0, 0, 0, 0, True);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return;
    for (unsigned int i = 0; i < count; ++i)
        Repaint(display, children[i]);
    if (children != nullptr)
        XFree(children);
}

} // namespace

void* GetWindowFromPort(void* port)
{
    return port;
}

void RepaintHostWindow(void* window)
{
    if (window == nullptr)
        return;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    // A window that went away must not end the host: errors of this call are dropped.
    const XErrorHandler previous = XSetErrorHandler(IgnoreError);
    Repaint(display, static_cast<Window>(reinterpret_cast<uintptr_t>(window)));
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
}
