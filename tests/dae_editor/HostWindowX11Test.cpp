// The simulated DAE host's window in a real X server, driven by a real pointer and keyboard
// (XTest) while the host's idle runs: the bundle is loaded as a host loads it and knows nothing
// of the test. A drag on a knob changes the process's control and the rendered audio, a typed
// value reaches its control, the panel switch resizes the host's window, and the window's
// picture is written for looking at.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <cmath>
#include <string>

#include "CDaeEditorWindow.h"
#include "CDaeHostSession.h"
#include "HostAudio.h"
#include "X11TestSupport.h"

namespace {

// Wide enough for the whole mono window (1024 pixels) and the stereo one (530 high).
::testing::Environment* const xvfb =
    ::testing::AddGlobalTestEnvironment(new kittest::XvfbEnvironment("1280x800x24"));

// The host's window lies at the screen's origin (no window manager moves it).
void PointerTo(Display* d, int x, int y)
{
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XSync(d, False);
    kittest::pause(20);
}

void Click(Display* d, int x, int y)
{
    PointerTo(d, x, y);
    kittest::button(d, 1, true);
    kittest::button(d, 1, false);
}

int32_t Value(CDaeHostSession& s, int32_t index)
{
    int32_t value = 0;
    s.Instance().GetControlValue(index, &value);
    return value;
}

std::string Text(CDaeHostSession& s, int32_t index)
{
    unsigned char text[257];
    s.Instance().GetValueString(index, Value(s, index), text, 31);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

double Rms(const HostAudio& a)
{
    double sum = 0.0;
    for (float v : a.channels[0])
        sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(a.channels[0].size()));
}

HostAudio Render(CDaeHostSession& s)
{
    HostAudio in;
    HostAudio out;
    std::string error;
    EXPECT_TRUE(GenerateSignal("sine", 1, s.SampleRate(), 0.25, 100.0, -12.0, in));
    EXPECT_TRUE(s.Render(in, out, error)) << error;
    return out;
}

void WriteWindowPicture(CDaeEditorWindow& w, const std::string& name)
{
    Display* d = XOpenDisplay(nullptr);
    cairo_surface_t* image = kittest::grabWindow(d, w.XWindow(), w.Width(), w.Height());
    ASSERT_NE(image, nullptr);
    cairo_surface_write_to_png(image, (std::string(ZK_DAE_EDITOR_OUTPUT_DIR) + "/" + name).c_str());
    cairo_surface_destroy(image);
    XCloseDisplay(d);
}

int WindowWidth(CDaeEditorWindow& w, int* height)
{
    Display* d = XOpenDisplay(nullptr);
    Window root;
    int x, y;
    unsigned int width = 0, h = 0, border, depth;
    XGetGeometry(d, w.XWindow(), &root, &x, &y, &width, &h, &border, &depth);
    XCloseDisplay(d);
    *height = static_cast<int>(h);
    return static_cast<int>(width);
}

TEST(HostWindow, PointerDragOnAKnobChangesTheControlAndTheAudio)
{
    CDaeHostSession s(ZK_DAE_PLUGIN, FourCharID("mRTA"), 44100, 0);
    const double before = Rms(Render(s));
    const int32_t lfGain = Value(s, 15);
    CDaeEditorWindow w(s);
    std::string error;
    ASSERT_TRUE(w.ShowInWindow(error)) << error;
    ASSERT_TRUE(w.IsWindowed());
    EXPECT_EQ(w.Width(), 1024);
    EXPECT_EQ(w.Height(), 283);

    // The LF gain knob, (92, 193)-(142, 243): 60 pixels up, linear dragging.
    kittest::actWhileIdling([&] { w.RunOnce(); }, [](Display* d) {
        PointerTo(d, 117, 218);
        kittest::button(d, 1, true);
        for (int y = 208; y >= 158; y -= 10)
            PointerTo(d, 117, y);
        kittest::button(d, 1, false);
    });
    EXPECT_GT(Value(s, 15), lfGain);
    EXPECT_GT(Rms(Render(s)), before * 1.5) << "the LF gain boosts the 100 Hz tone";
    WriteWindowPicture(w, "host-window-mono.png");
}

TEST(HostWindow, TypedValueReachesItsControl)
{
    CDaeHostSession s(ZK_DAE_PLUGIN, FourCharID("mRTA"), 44100, 0);
    CDaeEditorWindow w(s);
    std::string error;
    ASSERT_TRUE(w.ShowInWindow(error)) << error;
    // The LMF gain value box, (164, 246)-(204, 260).
    kittest::actWhileIdling([&] { w.RunOnce(); }, [](Display* d) {
        Click(d, 184, 253);
        kittest::key(d, XK_minus);
        kittest::key(d, XK_3);
        kittest::key(d, XK_Return);
    });
    EXPECT_EQ(Text(s, 19), "-3.0 dB");
}

TEST(HostWindow, PanelSwitchResizesTheHostsWindow)
{
    const struct {
        const char* type;
        int switchX, hiddenX;  // where the panel switch lies, shown and hidden
        int width, height, hiddenWidth, hiddenHeight;
    } variants[] = {{"mRTA", 1011, 572, 1024, 283, 585, 283}, {"sRTA", 1011, 1011, 1024, 530, 1024, 283}};
    for (const auto& v : variants) {
        OSType type = 0;
        ParseTypeID(v.type, &type);
        CDaeHostSession s(ZK_DAE_PLUGIN, type, 44100, 0);
        CDaeEditorWindow w(s);
        std::string error;
        ASSERT_TRUE(w.ShowInWindow(error)) << error;
        int height = 0;
        EXPECT_EQ(WindowWidth(w, &height), v.width) << v.type;
        EXPECT_EQ(height, v.height) << v.type;

        kittest::actWhileIdling([&] { w.RunOnce(); }, [&](Display* d) { Click(d, v.switchX, 271); });
        EXPECT_EQ(WindowWidth(w, &height), v.hiddenWidth) << v.type;
        EXPECT_EQ(height, v.hiddenHeight) << v.type;
        EXPECT_EQ(w.Resizes(), 1) << v.type;
        WriteWindowPicture(w, std::string("host-window-") + v.type + "-hidden.png");

        kittest::actWhileIdling([&] { w.RunOnce(); }, [&](Display* d) { Click(d, v.hiddenX, 271); });
        EXPECT_EQ(WindowWidth(w, &height), v.width) << v.type;
        EXPECT_EQ(height, v.height) << v.type;
        EXPECT_EQ(w.Resizes(), 2) << v.type;
    }
}

} // namespace
