// Hosts that show a bundle's editor in a real X server (Xvfb of this program's own), close it,
// free the instance and unload the bundle, as hosts do after a scan or when an instance goes:
// the host's own X error handler is the one installed afterwards and hears an error on the
// host's connection once (a handler left behind by the bundle would be called in unmapped code).
// While editors are open, errors of the host's connection reach the host's handler (Xlib's
// default one included) even when the plug-in is reading its own connection, and errors of the
// plug-in's connection stay with the plug-in, whatever handler the host set meanwhile and
// whichever of two instances or two bundles went first.

#include "CDaeEditorWindow.h"
#include "CDaeHostSession.h"
#include "HostedPlugin.h"
#include "VstOpcodes.h"
#include "X11TestSupport.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

const ::testing::Environment* const xvfb =
    ::testing::AddGlobalTestEnvironment(new kittest::XvfbEnvironment("1280x800x24"));

struct Variant {
    const char* name;
    const char* path;
    int width, height;
    int eqX, eqY;   // the EQ switch's centre
};
const Variant kStereo{"stereo", ZK_VST_STEREO_BUNDLE, 1024, 530, 498, 255};
const Variant kMono{"mono", ZK_VST_MONO_BUNDLE, 1024, 283, 534, 244};

void PrintTo(const Variant& v, std::ostream* os)
{
    *os << v.name;
}

int hostErrors = 0;
int HostHandler(Display*, XErrorEvent*)
{
    ++hostErrors;
    return 0;
}
int replacedErrors = 0;
int ReplacedHandler(Display*, XErrorEvent*)
{
    ++replacedErrors;
    return 0;
}

XErrorHandler CurrentHandler()
{
    const XErrorHandler current = XSetErrorHandler(nullptr);
    XSetErrorHandler(current);
    return current;
}

// A request of the host's that fails: no window has the id 1.
void ProvokeError(Display* d)
{
    XMapWindow(d, 1);
    XSync(d, False);
}

void ExpectUnloaded(const char* path)
{
#ifndef ZK_SANITIZED   // the sanitizer builds' hosts keep bundles mapped for the leak report
    void* still = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(still, nullptr) << path << " is still mapped: the test would not show a handler left in it";
    if (still != nullptr)
        dlclose(still);
#else
    (void)path;
#endif
}

// A VST bundle loaded by the host with its editor open in a window of the host's.
struct Instance {
    explicit Instance(const Variant& v) : variant(v), window(v.width, v.height)
    {
        std::string error;
        EXPECT_TRUE(plugin.load(v.path, error)) << error;
        plugin.setLog([this](const std::string& line) {
            if (onAutomate && line.rfind("automate ", 0) == 0)
                onAutomate();
        });
    }
    bool open() { return plugin.dispatch(effop::editOpen, 0, 0, window.handle()) == 1; }
    void idle() { plugin.dispatch(effop::editIdle); }
    // The user clicks the EQ switch while the host idles the editor.
    void clickEqSwitch()
    {
        kittest::actWhileIdling([this] { idle(); }, [this](Display* d) {
            kittest::moveTo(d, window, variant.eqX, variant.eqY);
            kittest::button(d, 1, true);
            kittest::button(d, 1, false);
        });
    }
    // The editor's window goes before the editor is closed (as it goes with a host's window):
    // the editor's requests on it fail on the plug-in's own connection.
    void closeAfterItsWindowWent()
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        XQueryTree(window.display(), window.window(), &root, &parent, &children, &count);
        ASSERT_EQ(count, 1u);
        XDestroyWindow(window.display(), children[0]);
        XFree(children);
        XSync(window.display(), False);
        plugin.dispatch(effop::editClose);
    }

    const Variant& variant;
    kittest::HostWindow window;
    HostedPlugin plugin;
    std::function<void()> onAutomate;
};

// The host's own handler is set, and the host has a connection of its own.
class Host : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostErrors = 0;
        replacedErrors = 0;
        XSetErrorHandler(HostHandler);
        host = XOpenDisplay(nullptr);
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override
    {
        XCloseDisplay(host);
        XSetErrorHandler(nullptr);
    }

    Display* host = nullptr;
};

class Unload : public Host, public ::testing::WithParamInterface<Variant> {};

TEST_P(Unload, EditorOpenedAndClosedThenTheBundleUnloaded)
{
    const Variant& v = GetParam();
    {
        Instance a(v);
        ASSERT_TRUE(a.open());
        kittest::idleFor([&] { a.idle(); }, 100);
        ProvokeError(host);
        EXPECT_EQ(hostErrors, 1) << "an error of the host's while the editor is open";
        a.plugin.dispatch(effop::editClose);
        a.plugin.close();   // effClose, dlclose
    }
    ExpectUnloaded(v.path);
    EXPECT_EQ(CurrentHandler(), HostHandler);
    ProvokeError(host);
    EXPECT_EQ(hostErrors, 2);
}

INSTANTIATE_TEST_SUITE_P(Bundles, Unload, ::testing::Values(kStereo, kMono),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Host, ReplacesItsHandlerWhileTheEditorIsOpen)
{
    {
        Instance a(kStereo);
        ASSERT_TRUE(a.open());
        kittest::idleFor([&] { a.idle(); }, 100);
        XSetErrorHandler(ReplacedHandler);
        kittest::idleFor([&] { a.idle(); }, 100);
        ProvokeError(host);
        a.closeAfterItsWindowWent();
        EXPECT_EQ(replacedErrors, 1) << "the plug-in's own errors are not the host's";
        a.plugin.close();
    }
    ExpectUnloaded(kStereo.path);
    EXPECT_EQ(CurrentHandler(), ReplacedHandler);
    ProvokeError(host);
    EXPECT_EQ(replacedErrors, 2);
    EXPECT_EQ(hostErrors, 0);
}

// The host's answer to automation fails on the host's connection: the editor reads its own
// connection at that moment (it is handling the click), and the error still reaches Xlib's
// default handler, which ends the host.
TEST_F(Host, XlibsDefaultHandlerStillEndsIt)
{
    XSetErrorHandler(nullptr);
    EXPECT_EXIT(
        {
            Display* own = XOpenDisplay(nullptr);   // the parent's connection is not the child's
            Instance a(kStereo);
            if (!a.open())
                _exit(0);
            a.onAutomate = [&] { ProvokeError(own); };
            a.clickEqSwitch();
            _exit(0);
        },
        [](int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; }, "X Error of failed request");
    // The child ended in the middle of the click.
    kittest::button(host, 1, false);
}

// Two editors open; the first instance is closed and freed (and its bundle unloaded when it is
// another bundle), then the second one goes on.
struct Pair {
    const char* name;
    const Variant* first;
    const Variant* second;
};

void PrintTo(const Pair& p, std::ostream* os)
{
    *os << p.name;
}

class TwoEditors : public Host, public ::testing::WithParamInterface<Pair> {};

TEST_P(TwoEditors, TheFirstGoesTheSecondStays)
{
    const Pair& p = GetParam();
    auto first = std::make_unique<Instance>(*p.first);
    {
        Instance second(*p.second);
        ASSERT_TRUE(first->open());
        ASSERT_TRUE(second.open());
        kittest::idleFor([&] {
            first->idle();
            second.idle();
        }, 100);
        first->plugin.dispatch(effop::editClose);
        first.reset();
        if (p.first != p.second)
            ExpectUnloaded(p.first->path);

        ProvokeError(host);
        EXPECT_EQ(hostErrors, 1);
        // The host fails while the second editor handles a click.
        XErrorHandler duringClick = nullptr;
        second.onAutomate = [&] {
            duringClick = CurrentHandler();
            ProvokeError(host);
            second.onAutomate = nullptr;
        };
        second.clickEqSwitch();
        ASSERT_NE(duringClick, nullptr) << "the click reached no control";
        EXPECT_NE(duringClick, HostHandler) << "the editor was not reading its connection";
        EXPECT_EQ(hostErrors, 2);
        second.closeAfterItsWindowWent();
        EXPECT_EQ(hostErrors, 2) << "the plug-in's own errors are not the host's";
        second.plugin.close();
    }
    ExpectUnloaded(p.second->path);
    EXPECT_EQ(CurrentHandler(), HostHandler);
    ProvokeError(host);
    EXPECT_EQ(hostErrors, 3);
}

INSTANTIATE_TEST_SUITE_P(Unload, TwoEditors,
                         ::testing::Values(Pair{"TwoInstances", &kStereo, &kStereo},
                                           Pair{"StereoThenMono", &kStereo, &kMono},
                                           Pair{"MonoThenStereo", &kMono, &kStereo}),
                         [](const auto& info) { return std::string(info.param.name); });

// The DAE bundle: the view shown through the library without a window (a port that names none,
// with a display at hand) and in a window of the host's, then the instance freed,
// CloseMachOPlugIn and dlclose.
TEST_F(Host, DaeBundleUnloaded)
{
    for (const char* type : {"mRTA", "sRTA"}) {
        SCOPED_TRACE(type);
        hostErrors = 0;
        {
            OSType id = 0;
            ASSERT_TRUE(ParseTypeID(type, &id));
            CDaeHostSession s(ZK_DAE_PLUGIN, id, 44100, 0);
            CDaeEditorWindow view(s);
            std::string error;
            ASSERT_TRUE(view.ShowHeadless(error)) << error;
            const std::string picture = testing::TempDir() + "unload-dae-" + std::to_string(getpid()) + ".png";
            EXPECT_EQ(s.Instance().WriteViewPicture(picture.c_str()), kDAENoError) << "headless, as without a display";
            unlink(picture.c_str());
            ASSERT_TRUE(view.ShowInWindow(error)) << error;
            view.RunFor(0.2);
            ProvokeError(host);
            EXPECT_EQ(hostErrors, 1);
            view.Hide();
        }
        ExpectUnloaded(ZK_DAE_PLUGIN);
        EXPECT_EQ(CurrentHandler(), HostHandler);
        ProvokeError(host);
        EXPECT_EQ(hostErrors, 2);
    }
}

}  // namespace
