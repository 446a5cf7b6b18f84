#include "HostWindow.h"

#include <X11/Xlib.h>

#include <cstdint>

namespace {

int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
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
    XClearArea(display, static_cast<Window>(reinterpret_cast<uintptr_t>(window)), 0, 0, 0, 0, True);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
}
