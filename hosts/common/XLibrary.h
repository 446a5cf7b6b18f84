#pragma once
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

// The X11 client library, loaded when a host first asks for a window rather than with the
// host. A host that draws headless never maps it; and a host whose memory runs out (libX11 and
// what it loads take a few megabytes of address space, one of them aligned to 2 MB) starts and
// says so itself instead of failing in the system's loader before any of its code runs.
struct XLibrary {
    decltype(&::XOpenDisplay) OpenDisplay;
    decltype(&::XCloseDisplay) CloseDisplay;
    decltype(&::XCreateSimpleWindow) CreateSimpleWindow;
    decltype(&::XDestroyWindow) DestroyWindow;
    decltype(&::XStoreName) StoreName;
    decltype(&::XMapWindow) MapWindow;
    decltype(&::XResizeWindow) ResizeWindow;
    decltype(&::XSync) Sync;
    decltype(&::XPending) Pending;
    decltype(&::XNextEvent) NextEvent;
    decltype(&::XWindowEvent) WindowEvent;
    decltype(&::XSelectInput) SelectInput;
    decltype(&::XInternAtom) InternAtom;
    decltype(&::XSetWMProtocols) SetWMProtocols;
    decltype(&::XAllocSizeHints) AllocSizeHints;
    decltype(&::XSetWMNormalHints) SetWMNormalHints;
    decltype(&::XFree) Free;
    decltype(&::XGrabButton) GrabButton;
    decltype(&::XUngrabPointer) UngrabPointer;

    // The library's calls, loaded once; null with the loader's reason when it cannot be loaded
    // (then a later call tries again).
    static const XLibrary* Load(std::string& error);
};
