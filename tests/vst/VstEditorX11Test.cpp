// Each bundle loaded as a host loads it (dlopen, VSTPluginMain) opens its editor in a real X11
// window of the host's (Xvfb of this program's own): the window shows the whole editor before
// any idle; the user's hand through XTest drags a knob and clicks a switch while the host idles
// the editor, and the host hears automation with the right index and value inside one
// beginEdit/endEdit pair; the panel switch resizes the host's window through the host. A window
// id that names no window opens nothing.

#include "PictureCompare.h"
#include "VstTestBundle.h"
#include "X11TestSupport.h"

#include "VstEditorPictureRequest.h"
#include "VstOpcodes.h"
#include "VstStructs.h"

#include <X11/Xlib.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

const ::testing::Environment* const xvfb =
    ::testing::AddGlobalTestEnvironment(new kittest::XvfbEnvironment("1280x720x24"));

struct Point {
    int x, y;
};
struct Variant {
    const char* path;
    int width, height, hiddenWidth, hiddenHeight;
    Point knob;      // the LF gain knob's centre (50 x 50 view)
    int knobIndex;
    Point eqSwitch;  // the EQ switch's centre
    int eqIndex;
    Point panelSwitch;
    int panelIndex;
};
const Variant kStereo{ZK_VST_STEREO_BUNDLE, 1024, 530, 1024, 283, {117, 218}, 30, {498, 255}, 4, {1011, 271}, 89};
const Variant kMono{ZK_VST_MONO_BUNDLE, 1024, 283, 585, 283, {117, 218}, 11, {534, 244}, 2, {1011, 271}, 38};

// The child window the editor made in the host's window.
Window editorWindow(Display* d, Window parent)
{
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(d, parent, &root, &up, &children, &count);
    const Window child = count > 0 ? children[0] : 0;
    if (children != nullptr)
        XFree(children);
    return child;
}

std::pair<int, int> sizeOf(Display* d, Window w)
{
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    return {a.width, a.height};
}

void PrintTo(const Variant& v, std::ostream* os)
{
    *os << (v.width == v.hiddenWidth ? "stereo" : "mono");
}

class X11Editor : public ::testing::TestWithParam<Variant> {
protected:
    void idle() { bundle->host().dispatch(effop::editIdle); }
    // The automation the host heard for an index, in order, and where the edits of it lie in the log.
    std::vector<float> automation(int index) const
    {
        std::vector<float> values;
        const std::string prefix = "automate " + std::to_string(index) + " = ";
        for (const std::string& line : bundle->hostLog())
            if (line.rfind(prefix, 0) == 0)
                values.push_back(std::stof(line.substr(prefix.size())));
        return values;
    }
    // The log's lines about this index, with every automation line folded into "automate".
    std::vector<std::string> edits(int index) const
    {
        std::vector<std::string> lines;
        const std::string n = std::to_string(index);
        for (const std::string& line : bundle->hostLog()) {
            std::string kind;
            if (line == "beginEdit " + n)
                kind = "begin";
            else if (line == "endEdit " + n)
                kind = "end";
            else if (line.rfind("automate " + n + " = ", 0) == 0)
                kind = "automate";
            if (!kind.empty() && (lines.empty() || lines.back() != kind || kind != "automate"))
                lines.push_back(kind);
        }
        return lines;
    }

    std::unique_ptr<VstTestBundle> bundle;
};

TEST_P(X11Editor, OpensInTheHostsWindowAndTakesTheUsersHand)
{
    const Variant& v = GetParam();
    bundle = std::make_unique<VstTestBundle>(v.path, 44100.0, 512);
    kittest::HostWindow host(v.width, v.height);
    ASSERT_NE(host.display(), nullptr);
    bundle->host().setWindowSizer([&](int32_t width, int32_t height) {
        XResizeWindow(host.display(), host.window(), static_cast<unsigned>(width), static_cast<unsigned>(height));
        XSync(host.display(), False);
        return true;
    });
    ASSERT_EQ(bundle->host().dispatch(effop::editOpen, 0, 0, host.handle()), 1);

    // The editor's window, in the host's, shows the whole editor although the host has not
    // idled it yet (as the plug-in draws it for itself).
    XSync(host.display(), False);
    kittest::pause(100);
    const Window child = editorWindow(host.display(), host.window());
    ASSERT_NE(child, 0u);
    EXPECT_EQ(sizeOf(host.display(), child), std::make_pair(v.width, v.height));
    cairo_surface_t* shown = kittest::grabWindow(host.display(), child, v.width, v.height);
    const std::string path = testing::TempDir() + "x11-editor-" + std::to_string(getpid()) + ".png";
    ASSERT_EQ(bundle->host().dispatch(effop::vendorSpecific, kEditorPictureRequest, 0, const_cast<char*>(path.c_str())), 1);
    cairo_surface_t* drawn = cairo_image_surface_create_from_png(path.c_str());
    unlink(path.c_str());
    EXPECT_LT(kittest::differingShare(shown, drawn), 0.005);
    cairo_surface_destroy(shown);
    cairo_surface_destroy(drawn);

    // A drag of 40 pixels up on the LF gain knob (linear, 200 pixels for the range).
    const float before = bundle->getParameter(v.knobIndex);
    bundle->clearHostLog();
    kittest::actWhileIdling([&] { idle(); }, [&](Display* d) {
        kittest::moveTo(d, host, v.knob.x, v.knob.y);
        kittest::button(d, 1, true);
        for (int step = 1; step <= 8; ++step)
            kittest::moveTo(d, host, v.knob.x, v.knob.y - 5 * step);
        kittest::button(d, 1, false);
    });
    const std::vector<float> values = automation(v.knobIndex);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back(), before + 0.2f, 0.002f);
    EXPECT_NEAR(bundle->getParameter(v.knobIndex), values.back(), 1e-5f);
    EXPECT_EQ(edits(v.knobIndex), (std::vector<std::string>{"begin", "automate", "end"}));

    // A click on the EQ switch (on by default): automation of the switch to 0.
    bundle->clearHostLog();
    kittest::actWhileIdling([&] { idle(); }, [&](Display* d) {
        kittest::moveTo(d, host, v.eqSwitch.x, v.eqSwitch.y);
        kittest::button(d, 1, true);
        kittest::button(d, 1, false);
    });
    EXPECT_EQ(automation(v.eqIndex), std::vector<float>{0.0f});
    EXPECT_EQ(bundle->getParameter(v.eqIndex), 0.0f);

    // The panel switch: the editor asks the host for its new size, the host resizes its window
    // and the editor's window follows.
    bundle->clearHostLog();
    kittest::actWhileIdling([&] { idle(); }, [&](Display* d) {
        kittest::moveTo(d, host, v.panelSwitch.x, v.panelSwitch.y);
        kittest::button(d, 1, true);
        kittest::button(d, 1, false);
    });
    EXPECT_EQ(bundle->getParameter(v.panelIndex), 1.0f);
    EXPECT_EQ(sizeOf(host.display(), host.window()), std::make_pair(v.hiddenWidth, v.hiddenHeight));
    EXPECT_EQ(sizeOf(host.display(), child), std::make_pair(v.hiddenWidth, v.hiddenHeight));

    EXPECT_EQ(bundle->host().dispatch(effop::editClose), 1);
    bundle.reset();
}

// A host window id that names no window on the display: the editor says it did not open and
// leaves nothing open; the host's real window opens it afterwards.
TEST_P(X11Editor, AWindowThatDoesNotExistOpensNothing)
{
    const Variant& v = GetParam();
    bundle = std::make_unique<VstTestBundle>(v.path, 44100.0, 512);
    const std::string path = testing::TempDir() + "x11-missing-" + std::to_string(getpid()) + ".png";
    char* const picture = const_cast<char*>(path.c_str());
    EXPECT_EQ(bundle->host().dispatch(effop::editOpen, 0, 0, reinterpret_cast<void*>(uintptr_t{1})), 0);
    EXPECT_EQ(bundle->host().dispatch(effop::vendorSpecific, kEditorPictureRequest, 0, picture), 0) << "nothing open";
    idle();
    kittest::HostWindow host(v.width, v.height);
    ASSERT_EQ(bundle->host().dispatch(effop::editOpen, 0, 0, host.handle()), 1);
    EXPECT_NE(editorWindow(host.display(), host.window()), 0u);
    EXPECT_EQ(bundle->host().dispatch(effop::vendorSpecific, kEditorPictureRequest, 0, picture), 1);
    unlink(picture);
    EXPECT_EQ(bundle->host().dispatch(effop::editClose), 1);
    bundle.reset();
}

// A host thread sets switches to values between 0 and 1 while the host idles the editor in its
// window: the window shows what the effect does with them (auto-listen off below 0.05, a link
// only at exactly 1), as the editor closed and opened again in the same window shows it.
TEST_P(X11Editor, SwitchValuesFromAHostThreadShowAsReopened)
{
    const Variant& v = GetParam();
    const bool stereo = v.width == v.hiddenWidth;
    bundle = std::make_unique<VstTestBundle>(v.path, 44100.0, 512);
    kittest::HostWindow host(v.width, v.height);
    ASSERT_EQ(bundle->host().dispatch(effop::editOpen, 0, 0, host.handle()), 1);
    const std::vector<std::pair<int32_t, float>> values =
        stereo ? std::vector<std::pair<int32_t, float>>{{2, 0.02f}, {10, 0.5f}}
               : std::vector<std::pair<int32_t, float>>{{0, 0.02f}};
    std::thread automation([&] {
        for (const auto& [index, value] : values)
            bundle->setParameter(index, value);
    });
    automation.join();
    kittest::idleFor([&] { idle(); }, 300);
    auto grab = [&] {
        XSync(host.display(), False);
        kittest::pause(100);
        return kittest::grabWindow(host.display(), editorWindow(host.display(), host.window()), v.width, v.height);
    };
    cairo_surface_t* live = grab();
    EXPECT_EQ(bundle->host().dispatch(effop::editClose), 1);
    ASSERT_EQ(bundle->host().dispatch(effop::editOpen, 0, 0, host.handle()), 1);
    kittest::idleFor([&] { idle(); }, 300);
    cairo_surface_t* reopened = grab();
    const long differing = kittest::differingPixels(live, reopened);
    EXPECT_EQ(differing, 0);
    if (differing != 0) {
        const std::string stem = testing::TempDir() + "x11-switch-" + (stereo ? "stereo-" : "mono-");
        cairo_surface_write_to_png(live, (stem + "live.png").c_str());
        cairo_surface_write_to_png(reopened, (stem + "reopened.png").c_str());
    }
    for (const auto& [index, value] : values)
        EXPECT_EQ(bundle->getParameter(index), 0.0f) << index;
    cairo_surface_destroy(live);
    cairo_surface_destroy(reopened);
    EXPECT_EQ(bundle->host().dispatch(effop::editClose), 1);
    bundle.reset();
}

INSTANTIATE_TEST_SUITE_P(Bundles, X11Editor, ::testing::Values(kStereo, kMono),
                         [](const auto& info) { return info.param.width == info.param.hiddenWidth ? "Stereo" : "Mono"; });

}  // namespace
