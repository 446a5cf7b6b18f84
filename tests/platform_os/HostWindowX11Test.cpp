// The host window in a real X server: the port names the host's window, and the kit's repaint of
// it (after an editor changed size) exposes the whole window to its host; a window that is gone
// ends nothing.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "CFrame.h"
#include "HostWindow.h"
#include "IPlatformFrame.h"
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
    kittest::HostWindow host(300, 100);
    Display* d = host.display();
    // The kit's frame over the host's left third, and another window of the host's beside it.
    CFrame frame(CRect(0, 0, 100, 100), host.handle(), nullptr);
    ASSERT_TRUE(frame.getPlatformFrame()->isWindowed());
    const Window other = XCreateSimpleWindow(d, host.window(), 100, 0, 100, 100, 0, 0, 0);
    XMapWindow(d, other);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    ASSERT_NE(XQueryTree(d, host.window(), &root, &parent, &children, &count), 0);
    ASSERT_EQ(count, 2u);
    const Window kit = children[0] == other ? children[1] : children[0];
    XFree(children);
    XSelectInput(d, host.window(), ExposureMask);
    XSelectInput(d, other, ExposureMask);
    XSelectInput(d, kit, ExposureMask);
    XSync(d, False);
    XEvent event;
    while (XCheckMaskEvent(d, ExposureMask, &event)) {
        // what mapping exposed
    }
    frame.repaintHostWindow();
    EXPECT_EQ(Exposed(d, {host.window()}, 100 * 100), 100 * 100) << "the host's own third";
    EXPECT_EQ(Exposed(d, {other}, 100 * 100), 100 * 100) << "the host's other window";
    EXPECT_EQ(Exposed(d, {kit}, 100 * 100), 100 * 100) << "the kit's window";
}

int hostErrors = 0;
int HostHandler(Display*, XErrorEvent*)
{
    ++hostErrors;
    return 0;
}

// The host's own handler neither hears the repaint's errors nor is replaced by the kit's.
TEST(HostWindow, RepaintOfAWindowThatWentAwayEndsNothing)
{
    XSetErrorHandler(HostHandler);
    {
        auto* host = new kittest::HostWindow(200, 100);
        CFrame frame(CRect(0, 0, 100, 100), host->handle(), nullptr);
        ASSERT_TRUE(frame.getPlatformFrame()->isWindowed());
        delete host;  // the host's window goes, and the kit's window inside it
        frame.repaintHostWindow();
        frame.repaintHostWindow();
    }
    const XErrorHandler current = XSetErrorHandler(nullptr);
    EXPECT_EQ(current, HostHandler);
    EXPECT_EQ(hostErrors, 0);
    CFrame headless(CRect(0, 0, 10, 10), nullptr, nullptr);
    headless.repaintHostWindow();
    kittest::HostWindow host(20, 20);
    EXPECT_NE(host.display(), nullptr); // still here, and the server too
}

} // namespace
