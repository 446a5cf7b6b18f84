/*
 * Drives GUI tests in a real X server. XvfbEnvironment starts a private Xvfb and sets DISPLAY, so
 * it must run before HostWindow or any XOpenDisplay(nullptr) here. HostWindow opens its own
 * connection, maps a top-level window and records that window's screen origin, which moveTo adds
 * to window coordinates. actWhileIdling runs the user's script on a second thread with a separate
 * connection while the calling thread keeps calling idle. The input helpers send XTest events,
 * sync, then sleep so the server and UI can catch up, and grabWindow copies a window's pixels into
 * an opaque cairo surface.
 */
#include "X11TestSupport.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

namespace kittest {

void XvfbEnvironment::SetUp()
{
    int fds[2];
    // The pipe carries the display number that Xvfb chooses and writes through -displayfd.
    ASSERT_EQ(pipe(fds), 0);
    serverPid = fork();
    ASSERT_GE(serverPid, 0);
    if (serverPid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // Xvfb's output is sent to /dev/null so it does not mix with the test output.
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screenSize, "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit skips the forked copy's atexit handlers and stdio
        // buffers.
        _exit(127);
    }
    // The parent closes its write end so that read sees end of file if Xvfb exits without
    // printing.
    close(fds[1]);
    std::string number;
    char c;
    // Reads up to a newline or end of file; an empty number means that no display was announced.
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start (is the xvfb package installed?)";
    // Later XOpenDisplay(nullptr) calls in this process reach this server.
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

void XvfbEnvironment::TearDown()
{
    if (serverPid > 0) {
        kill(serverPid, SIGTERM);
        // Reaping the child waits until the server has gone.
        waitpid(serverPid, nullptr, 0);
    }
}

HostWindow::HostWindow(int width, int height)
{
    host = XOpenDisplay(nullptr);
    // Without a display the object keeps a null connection, and the destructor then does nothing.
    if (host == nullptr)
        return;
    parent = XCreateSimpleWindow(host, DefaultRootWindow(host), 40, 30, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, 0, 0x202020);
    XSelectInput(host, parent, StructureNotifyMask);
    XMapWindow(host, parent);
    // Waits for MapNotify, which arrives because StructureNotifyMask was selected, so the window
    // is on screen before an editor opens in it or input is sent.
    for (;;) {
        XEvent e;
        XNextEvent(host, &e);
        if (e.type == MapNotify)
            break;
    }
    Window child;
    // The window's top-left corner in root coordinates, which moveTo uses as an offset.
    XTranslateCoordinates(host, parent, DefaultRootWindow(host), 0, 0, &originX, &originY, &child);
}

HostWindow::~HostWindow()
{
    if (host == nullptr)
        return;
    XDestroyWindow(host, parent);
    XCloseDisplay(host);
}

void* HostWindow::handle() const
{
    // The window id travels inside a pointer-sized integer.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(parent));
}

void idleFor(const std::function<void()>& idle, int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        idle();
        // Each call to idle is followed by about 5 ms of sleep until the deadline; a duration of
        // zero or less makes no call.
        pause(5);
    }
}

void actWhileIdling(const std::function<void()>& idle, const std::function<void(Display*)>& user)
{
    std::atomic<bool> done{false};
    std::thread driver([&]() {
        Display* d = XOpenDisplay(nullptr);
        user(d);
        // XSync makes the server take every faked event before done is set.
        XSync(d, False);
        XCloseDisplay(d);
        done = true;
    });
    // idle keeps running in 10 ms slices, so the editor handles the events as they arrive.
    while (!done)
        idleFor(idle, 10);
    driver.join();
    // The extra 150 ms lets the editor handle the last events and redraw.
    idleFor(idle, 150);
}

void moveTo(Display* d, const HostWindow& w, int x, int y)
{
    // Screen -1 selects the connection's current screen.
    XTestFakeMotionEvent(d, -1, w.originX + x, w.originY + y, CurrentTime);
    XSync(d, False);
    pause(20);
}

void button(Display* d, unsigned int b, bool down)
{
    XTestFakeButtonEvent(d, b, down ? True : False, CurrentTime);
    XSync(d, False);
    pause(40);
}

void holdKey(Display* d, KeySym sym, bool down)
{
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), down ? True : False, CurrentTime);
    XSync(d, False);
    pause(30);
}

void key(Display* d, KeySym sym, bool shifted)
{
    // Shift is held around the key so that the server reports the shifted keysym.
    const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(d, shift, True, CurrentTime);
    const KeyCode code = XKeysymToKeycode(d, sym);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(d, shift, False, CurrentTime);
    XSync(d, False);
    pause(30);
}

void pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

cairo_surface_t* grabWindow(Display* d, Window w, int width, int height)
{
    XImage* shot = XGetImage(d, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                             ZPixmap);
    if (shot == nullptr)
        return nullptr;
    // Each pixel keeps the low 24 bits of the server's value as RGB and gets alpha 255.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] =
                (static_cast<uint32_t>(XGetPixel(shot, x, y)) & 0xffffffu) | 0xff000000u;
    // Tells cairo that its data was written directly.
    cairo_surface_mark_dirty(image);
    XDestroyImage(shot);
    return image;
}

}  // namespace kittest
