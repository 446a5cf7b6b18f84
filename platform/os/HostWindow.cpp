#include "HostWindow.h"

#include <X11/Xlib.h>

#include <cstdint>

namespace {

// A window that went away must not end the host: errors of the repaint's own connection are
// dropped, any other connection's go to the handler that was there.
Display* repaintDisplay = nullptr;
XErrorHandler previousHandler = nullptr;

int DropRepaintErrors(Display* display, XErrorEvent* error)
{
    return display == repaintDisplay ? 0 : previousHandler(display, error);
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
    repaintDisplay = display;
    previousHandler = XSetErrorHandler(DropRepaintErrors);
    Repaint(display, static_cast<Window>(reinterpret_cast<uintptr_t>(window)));
    XSync(display, False);
    XCloseDisplay(display);
    // Given back, unless the host set another meanwhile.
    const XErrorHandler current = XSetErrorHandler(previousHandler);
    if (current != DropRepaintErrors)
        XSetErrorHandler(current);
    repaintDisplay = nullptr;
}
