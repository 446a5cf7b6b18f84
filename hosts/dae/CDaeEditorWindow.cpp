/*
 * Shows a plug-in instance's view either in a fixed-size X11 top-level window or headless, and
 * drives the host's idle for it. ShowInWindow and ShowHeadless both hide any open view, read the
 * view's size from the instance and give the instance a port through OpenView; Hide takes the port
 * back and destroys the window. OpenView registers AnswerResize with the session, so a resize
 * request answered during the session's idle closes the view, resizes the window and reopens the
 * view at the new size. RunOnce and RunFor read X events and call the session's idle.
 */
#include "CDaeEditorWindow.h"

#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <thread>

#include "CDaeHostSession.h"
#include "XLibrary.h"

namespace {

// The port of a view shown without a window: no X server has a window of that id (client ids
// carry a non-zero resource base), so the editor draws headless.
void* const kNoWindowPort = reinterpret_cast<void*>(uintptr_t{1});

// The least time between two token idles that RunOnce runs without force.
constexpr auto kIdleInterval = std::chrono::milliseconds(15);

Display* AsDisplay(void* d)
{
    return static_cast<Display*>(d);
}

// The host's modifier keys as the event record carries them (command, shift, option,
// control), from X's (Ctrl, Shift, Alt, Super), as the GUI kit reads them.
uint16_t EventModifiers(unsigned int state)
{
    // Each X modifier sets its own bit, so combinations add up: Ctrl with Shift gives 0x0300.
    uint16_t m = 0;
    if (state & ControlMask) m |= 0x0100;
    if (state & ShiftMask) m |= 0x0200;
    if (state & Mod1Mask) m |= 0x0800;
    if (state & Mod4Mask) m |= 0x1000;
    return m;
}

// Sets both the minimum and the maximum size to the view's size, so the window manager lets the
// window neither shrink nor grow; when the hints cannot be allocated, the window is left without
// them.
void FixSize(const XLibrary& x11, Display* d, Window w, int width, int height)
{
    XSizeHints* hints = x11.AllocSizeHints();
    if (hints == nullptr)
        return;
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    x11.SetWMNormalHints(d, w, hints);
    x11.Free(hints);
}

} // namespace

CDaeEditorWindow::CDaeEditorWindow(CDaeHostSession& session) : fSession(session) {}

CDaeEditorWindow::~CDaeEditorWindow()
{
    Hide();
}

bool CDaeEditorWindow::OpenView(void* port, std::string& error)
{
    // Set before the call and cleared again on failure, so fPort names a port only while the view
    // holds it.
    fPort = port;
    const int32_t opened = fSession.Instance().SetViewPort(port);
    if (opened != kDAENoError) {
        // Only these two result codes get their own message; any other code is reported by its
        // number.
        error = opened == kDAENoMemory ? "out of memory"
                : opened == kDAENoView ? "the instance has no view"
                                       : "the view did not open (the library answered " + std::to_string(opened) + ")";
        fPort = nullptr;
        return false;
    }
    fShown = true;
    // From here on, resize requests that the session answers reach AnswerResize; Hide removes it
    // again.
    fSession.SetWindowResizer([this] { AnswerResize(); });
    // Forced, so the first token idle runs at once and answers the tokens the view dispatched
    // while it opened.
    RunOnce(true);
    return true;
}

void CDaeEditorWindow::ReadViewSize()
{
    Rect r{};
    fSession.Instance().GetViewRect(&r);
    // The window's size comes from the view's rectangle; an empty or inverted rectangle gives zero
    // or less, which ShowInWindow refuses.
    fWidth = r.right - r.left;
    fHeight = r.bottom - r.top;
}

bool CDaeEditorWindow::ShowHeadless(std::string& error)
{
    // Any earlier view and window are removed first, so at most one port and one window are held.
    Hide();
    ReadViewSize();
    return OpenView(kNoWindowPort, error);
}

bool CDaeEditorWindow::ShowInWindow(std::string& error)
{
    Hide();
    ReadViewSize();
    if (fWidth <= 0 || fHeight <= 0) {
        error = "the instance has no view";
        return false;
    }
    std::string reason;
    fX11 = XLibrary::Load(reason);
    if (fX11 == nullptr) {
        error = "the X library did not load: " + reason;
        return false;
    }
    const XLibrary& x11 = *fX11;
    Display* d = x11.OpenDisplay(nullptr);
    if (d == nullptr) {
        error = "no X display";
        return false;
    }
    const int screen = DefaultScreen(d);
    const Window w = x11.CreateSimpleWindow(d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(fWidth),
                                            static_cast<unsigned>(fHeight), 0, BlackPixel(d, screen),
                                            BlackPixel(d, screen));
    const std::string title = "zk-dae-host: " + TypeIDText(fSession.Instance().GetTypeID());
    x11.StoreName(d, w, title.c_str());
    Atom deleteAtom = x11.InternAtom(d, "WM_DELETE_WINDOW", False);
    x11.SetWMProtocols(d, w, &deleteAtom, 1);
    FixSize(x11, d, w, fWidth, fHeight);
    x11.SelectInput(d, w, ExposureMask | StructureNotifyMask);
    // Passive grabs on the host's window for buttons 1 to 3 with any modifier, so those presses
    // reach HandleEvents even over the editor's own child windows.
    for (unsigned int button : {Button1, Button2, Button3})
        x11.GrabButton(d, button, AnyModifier, w, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                       GrabModeAsync, None, None);
    x11.MapWindow(d, w);
    // Waits until the server reports the window mapped, so the instance gets the port of a window
    // that is already shown.
    XEvent event;
    do
        x11.WindowEvent(d, w, StructureNotifyMask, &event);
    while (event.type != MapNotify);
    fDisplay = d;
    fWindow = w;
    fDeleteAtom = deleteAtom;
    if (!OpenView(reinterpret_cast<void*>(static_cast<uintptr_t>(w)), error)) {
        // A view that fails to open leaves no window behind.
        CloseWindow();
        return false;
    }
    return true;
}

void CDaeEditorWindow::Hide()
{
    if (fShown) {
        // The view is closed through a null port before the window it draws in is destroyed.
        fSession.Instance().SetViewPort(nullptr);
        fSession.SetWindowResizer(nullptr);
        fShown = false;
        fPort = nullptr;
    }
    CloseWindow();
}

void CDaeEditorWindow::CloseWindow()
{
    if (fDisplay == nullptr)
        return;
    fX11->DestroyWindow(AsDisplay(fDisplay), fWindow);
    fX11->CloseDisplay(AsDisplay(fDisplay));
    fDisplay = nullptr;
    fWindow = 0;
}

// With its port taken away, the instance reports its new rectangle; the window is resized to it;
// then the same port is given back, which builds the editor anew. Headless, only the view is
// reopened.
void CDaeEditorWindow::AnswerResize()
{
    if (!fShown)
        return;
    void* port = fPort;
    fSession.Instance().SetViewPort(nullptr);
    ReadViewSize();
    if (fDisplay != nullptr && fWidth > 0 && fHeight > 0) {
        // The fixed size hints are moved to the new size first; left at the old size, they would
        // hold the window to it.
        FixSize(*fX11, AsDisplay(fDisplay), fWindow, fWidth, fHeight);
        fX11->ResizeWindow(AsDisplay(fDisplay), fWindow, static_cast<unsigned>(fWidth),
                           static_cast<unsigned>(fHeight));
        // Waits until the server has applied the resize before the view gets its port again.
        fX11->Sync(AsDisplay(fDisplay), False);
    }
    fSession.Instance().SetViewPort(port);
    ++fResizes;
}

void CDaeEditorWindow::HandleEvents()
{
    Display* d = AsDisplay(fDisplay);
    // fDisplay is checked on each turn, because the close button's Hide closes the display in the
    // middle of this loop.
    while (fDisplay != nullptr && fX11->Pending(d) > 0) {
        XEvent event;
        fX11->NextEvent(d, &event);
        if (event.xany.window != fWindow)
            continue;
        switch (event.type) {
        case ButtonPress:
            if (event.xbutton.button < Button1 || event.xbutton.button > Button3)
                break;
            // The editor follows the drag itself: the pointer is let go before the press is
            // passed on.
            fX11->UngrabPointer(d, CurrentTime);
            // The sync makes the ungrab reach the server before the view starts following the
            // pointer.
            fX11->Sync(d, False);
            fSession.Instance().ViewMouseDown(static_cast<int16_t>(event.xbutton.x),
                                              static_cast<int16_t>(event.xbutton.y),
                                              EventModifiers(event.xbutton.state));
            break;
        case Expose: {
            // Rect is filled as top, left, bottom, right, the order ReadViewSize reads; an
            // exposure at x 10, y 20, 30 wide and 40 high gives 20, 10, 60, 40.
            const Rect area{static_cast<int16_t>(event.xexpose.y), static_cast<int16_t>(event.xexpose.x),
                            static_cast<int16_t>(event.xexpose.y + event.xexpose.height),
                            static_cast<int16_t>(event.xexpose.x + event.xexpose.width)};
            fSession.Instance().DrawView(&area);
            break;
        }
        case ClientMessage:
            if (static_cast<unsigned long>(event.xclient.data.l[0]) == fDeleteAtom) {
                Hide();
                // Returns at once: Hide has closed the display, and d no longer names an open one.
                return;
            }
            break;
        default:
            break;
        }
    }
}

void CDaeEditorWindow::RunOnce(bool force)
{
    if (!fShown)
        return;
    HandleEvents();
    const auto now = std::chrono::steady_clock::now();
    // fShown is checked again, because HandleEvents may have hidden the view.
    if (fShown && (force || now - fLastIdle >= kIdleInterval)) {
        fLastIdle = now;
        fSession.Idle();
    }
}

void CDaeEditorWindow::RunFor(double seconds)
{
    // The deadline is counted in microseconds: 0.5 seconds runs until 500000 µs after the start.
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
    while (fShown && std::chrono::steady_clock::now() < until) {
        RunOnce();
        if (fDisplay != nullptr) {
            // Waits at most 5 ms for X input and wakes early when an event arrives; headless, a
            // plain 5 ms sleep sets the pace.
            pollfd fd{ConnectionNumber(AsDisplay(fDisplay)), POLLIN, 0};
            poll(&fd, 1, 5);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}
