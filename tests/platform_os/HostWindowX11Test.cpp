// The host window services in a real X server: the port names the host's window, and a
// repaint exposes the whole window to its host; a window that is gone ends nothing.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "HostWindow.h"
#include "X11TestSupport.h"

namespace {

::testing::Environment* const xvfb = ::testing::AddGlobalTestEnvironment(new kittest::XvfbEnvironment);

TEST(HostWindow, PortIsTheHostsWindow)
{
    kittest::HostWindow host(200, 100);
    EXPECT_EQ(GetWindowFromPort(host.handle()), host.handle());
    EXPECT_EQ(GetWindowFromPort(nullptr), nullptr);
}

// The area exposed to this connection in windows, until it reaches `area` or a second passes.
int Exposed(Display* d, const std::vector<Window>& windows, int area)
{
    int exposed = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (exposed < area && std::chrono::steady_clock::now() < until) {
        XEvent event;
        bool any = false;
        for (Window w : windows) {
            if (XCheckWindowEvent(d, w, ExposureMask, &event)) {
                exposed += event.xexpose.width * event.xexpose.height;
                any = true;
            }
        }
        if (!any)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return exposed;
}

TEST(HostWindow, RepaintExposesTheWindowAndWhatLiesInIt)
{
    kittest::HostWindow host(200, 100);
    Display* d = host.display();
    // An editor's window over the host's right half.
    const Window editor = XCreateSimpleWindow(d, host.window(), 100, 0, 100, 100, 0, 0, 0);
    XMapWindow(d, editor);
    XSelectInput(d, host.window(), ExposureMask);
    XSelectInput(d, editor, ExposureMask);
    XSync(d, False);
    XEvent event;
    while (XCheckMaskEvent(d, ExposureMask, &event)) {
        // what mapping exposed
    }
    RepaintHostWindow(host.handle());
    EXPECT_EQ(Exposed(d, {host.window()}, 100 * 100), 100 * 100) << "the host's own half";
    EXPECT_EQ(Exposed(d, {editor}, 100 * 100), 100 * 100) << "the editor's window";
}

int hostErrors = 0;
int HostHandler(Display*, XErrorEvent*)
{
    ++hostErrors;
    return 0;
}

// The host's own handler neither hears the repaint's errors nor is replaced by its handler.
TEST(HostWindow, RepaintOfNoWindowEndsNothing)
{
    XSetErrorHandler(HostHandler);
    RepaintHostWindow(reinterpret_cast<void*>(uintptr_t{1}));
    const XErrorHandler current = XSetErrorHandler(nullptr);
    EXPECT_EQ(current, HostHandler);
    EXPECT_EQ(hostErrors, 0);
    RepaintHostWindow(reinterpret_cast<void*>(uintptr_t{1}));
    RepaintHostWindow(nullptr);
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    RepaintHostWindow(reinterpret_cast<void*>(uintptr_t{1}));
    setenv("DISPLAY", display.c_str(), 1);
    kittest::HostWindow host(20, 20);
    EXPECT_NE(host.display(), nullptr); // still here, and the server too
}

} // namespace
