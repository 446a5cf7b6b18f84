// The host window services in a real X server: the port names the host's window, and a
// repaint exposes the whole window to its host; a window that is gone ends nothing.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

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

TEST(HostWindow, RepaintExposesTheWholeWindowToItsHost)
{
    kittest::HostWindow host(200, 100);
    Display* d = host.display();
    XSelectInput(d, host.window(), ExposureMask);
    XSync(d, False);
    XEvent event;
    while (XCheckWindowEvent(d, host.window(), ExposureMask, &event)) {
    }
    RepaintHostWindow(host.handle());
    int exposed = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (exposed < 200 * 100 && std::chrono::steady_clock::now() < until) {
        if (XCheckWindowEvent(d, host.window(), ExposureMask, &event))
            exposed += event.xexpose.width * event.xexpose.height;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(exposed, 200 * 100);
}

TEST(HostWindow, RepaintOfNoWindowEndsNothing)
{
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
