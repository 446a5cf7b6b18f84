// The kit in a real X server: a host-like parent window, a kit frame opened in it through the
// editor, and the real pointer and keyboard driven through XTest from a second connection (as
// a user would, while the UI thread runs the editor's idle and the controls' drag loops).
// Starts its own Xvfb.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>

#include <atomic>
#include <filesystem>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CFrame.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CTextEdit.h"
#include "IPlatformFrame.h"
#include "KitTestSupport.h"
#include "ValueTexts.h"
#include "VstOpcodes.h"

using namespace kittest;

namespace {

// Process id of the Xvfb child. It stays 0 if the fork never happened, so TearDown then signals
// nothing.
pid_t serverPid = 0;

// Starts Xvfb on a free display and points DISPLAY at it.
class XvfbEnvironment : public ::testing::Environment {
public:
    // Forks Xvfb with -displayfd pointing at a pipe's write end. Xvfb writes the display number it
    // chose followed by a newline, and the parent reads it byte by byte, so "1\n" gives DISPLAY
    // ":1".
    void SetUp() override
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        serverPid = fork();
        ASSERT_GE(serverPid, 0);
        if (serverPid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // Xvfb's output is silenced; if /dev/null cannot be opened, the output is simply left
            // where it was.
            const int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            // Reached only when exec fails; _exit keeps the child from running the parent's exit
            // handlers.
            _exit(127);
        }
        // The parent must drop its copy of the write end; otherwise the read below would block
        // forever if Xvfb died without writing, instead of seeing end of file.
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start (is the xvfb package installed?)";
        // Overwriting DISPLAY makes every XOpenDisplay(nullptr) in the tests connect to this
        // server.
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    void TearDown() override
    {
        // SIGTERM stops the server, and waitpid reaps it so no zombie outlives the run.
        if (serverPid > 0) {
            kill(serverPid, SIGTERM);
            waitpid(serverPid, nullptr, 0);
        }
    }
};

// Registration at static initialisation makes gtest run SetUp before the first test and TearDown
// after the last one.
const ::testing::Environment* const xvfb = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

// The editor a host would open: a knob, a switch, a value box and a menu.
class XEditor : public AEffGUIEditor {
public:
    // The 300 × 200 size is read by open() for the frame and checked against the child window in
    // the tests.
    XEditor(AudioEffect* effect, CControlListener* listener) : AEffGUIEditor(effect), listener(listener)
    {
        rect.right = 300;
        rect.bottom = 200;
    }
    // Builds the frame inside the host's window with four controls, tags 1 to 4, all reporting to
    // the same listener. Bitmaps 20 and 25 are the strips X11Test::SetUp writes; once the controls
    // have them, open() drops its own references.
    bool open(void* window) override
    {
        AEffGUIEditor::open(window);
        frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), window, this);
        auto* strip = new CBitmap(20);
        auto* key = new CBitmap(25);
        knob = new CAnimKnob(CRect(20, 20, 60, 60), listener, 1, strip);
        knob->setValue(0.5f);
        frame->addView(knob);
        button = new COnOffButton(CRect(80, 30, 92, 42), listener, 2, key);
        frame->addView(button);
        box = new CTextEdit(CRect(20, 100, 100, 116), listener, 3);
        // The box shows its value through dB2string; Listener reads edits back with string2dB.
        box->setStringConvert(dB2string);
        box->setValue(0.5f);
        box->setFont(kNormalFontSmaller);
        frame->addView(box);
        menu = new COptionMenu(CRect(150, 20, 200, 34), listener, 4, nullptr, nullptr, kCheckStyle);
        for (const char* e : {"Q - -", "- f -", "- - G", "Q f G"})
            menu->addEntry(e);
        menu->setFont(kNormalFontSmaller);
        frame->addView(menu);
        strip->forget();
        key->forget();
        return true;
    }
    CControlListener* listener;
    CAnimKnob* knob = nullptr;
    COnOffButton* button = nullptr;
    CTextEdit* box = nullptr;
    COptionMenu* menu = nullptr;
};

// Writes down changes, and what the dB parser reads from a value box.
class Listener : public RecordingListener {
public:
    // Records the change the way the base class does, and for the value box (tag 3) also keeps
    // what string2dB reads from it.
    void valueChanged(CDrawContext* context, CControl* control) override
    {
        RecordingListener::valueChanged(context, control);
        if (control->getTag() == 3)
            parsed = string2dB(control);
    }
    // Stays at −100 until the box reports a change.
    float parsed = -100.0f;
};

class X11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Writes the two strips open() loads, 21 frames for the knob and 2 for the switch, each
        // frame in its own colour so that a sampled pixel shows which frame is on screen.
        folder.writeStrip(20, 40, 40, 21, frameColours(21));
        folder.writeStrip(25, 12, 12, 2, frameColours(2));
        host = XOpenDisplay(nullptr);
        ASSERT_NE(host, nullptr);
        // The host's window, as a host makes it for a plug-in's editor.
        parent = XCreateSimpleWindow(host, DefaultRootWindow(host), 40, 30, 320, 220, 0, 0, 0x202020);
        // StructureNotifyMask is selected only to receive MapNotify. The loop waits for it so the
        // window is mapped before its coordinates are read and before the editor opens in it.
        XSelectInput(host, parent, StructureNotifyMask);
        XMapWindow(host, parent);
        for (;;) {
            XEvent e;
            XNextEvent(host, &e);
            if (e.type == MapNotify)
                break;
        }
        Window child;
        // These are the root coordinates of the parent's origin; moveTo adds them to turn window
        // coordinates into the screen coordinates XTest needs.
        XTranslateCoordinates(host, parent, DefaultRootWindow(host), 0, 0, &originX, &originY, &child);
        // Clearing here means hostOpcodes() only sees calls made by this test.
        hostCalls.clear();
        effect = new TestEffect;
        editor = new XEditor(effect, &listener);
        // The X window id travels through the void* the editor API takes.
        ASSERT_TRUE(editor->open(reinterpret_cast<void*>(static_cast<uintptr_t>(parent))));
        ASSERT_TRUE(editor->getFrame()->getPlatformFrame()->isWindowed());
        editor->setKnobMode(kLinearMode);
        // 100 ms of idles let the first paint reach the window before any test looks at it.
        pump(100);
    }
    void TearDown() override
    {
        // The editor is closed before the effect it refers to is deleted and before its parent
        // window is destroyed.
        editor->close();
        delete effect;
        XDestroyWindow(host, parent);
        XCloseDisplay(host);
    }

    // Runs the host's editor idle (UI thread) while `user` acts on the pointer and keyboard.
    void act(const std::function<void(Display*)>& user)
    {
        std::atomic<bool> done{false};
        std::thread driver([&]() {
            Display* d = XOpenDisplay(nullptr);
            user(d);
            // XSync flushes every faked event to the server before the connection closes.
            XSync(d, False);
            XCloseDisplay(d);
            done = true;
        });
        while (!done)
            pump(10);
        driver.join();
        pump(150);
    }
    void pump(int milliseconds)
    {
        // Calls idle every 5 ms until the time is up; any positive duration gets at least one
        // call.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < until) {
            editor->idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Pointer moves and clicks in the parent window's coordinates.
    void moveTo(Display* d, int x, int y)
    {
        // A screen of −1 means the current screen; the position is made absolute with the parent's
        // origin.
        XTestFakeMotionEvent(d, -1, originX + x, originY + y, CurrentTime);
        XSync(d, False);
        pause(20);
    }
    static void button(Display* d, unsigned int b, bool down)
    {
        // X numbers buttons so that 1 is the left button and 4 is wheel up.
        XTestFakeButtonEvent(d, b, down ? True : False, CurrentTime);
        XSync(d, False);
        pause(40);
    }
    static void key(Display* d, KeySym sym, bool shifted = false)
    {
        // Keycodes come from the server's current keymap, and Shift is held around the key only
        // when asked.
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
    static void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    ResourceFolder folder;
    Display* host = nullptr;
    Window parent = 0;
    int originX = 0;
    int originY = 0;
    TestEffect* effect = nullptr;
    XEditor* editor = nullptr;
    Listener listener;
};

// The editor's window as the X server shows it, written for looking at.
cairo_surface_t* grabWindow(Display* d, Window w, int width, int height)
{
    // Reads the window's pixels from the server; a null result, for example when the window cannot
    // be read, yields a null surface.
    XImage* shot = XGetImage(d, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                             AllPlanes, ZPixmap);
    if (shot == nullptr)
        return nullptr;
    // Each pixel keeps its low 24 bits as RGB and alpha is forced to 255, which fits the 24-bit
    // screen Xvfb is started with. mark_dirty tells cairo the data was written directly.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = (static_cast<uint32_t>(XGetPixel(shot, x, y)) & 0xffffffu) | 0xff000000u;
    cairo_surface_mark_dirty(image);
    XDestroyImage(shot);
    return image;
}

TEST_F(X11Test, TheEditorWindowIsAChildOfTheHostsWindow)
{
    Window root, up, *children = nullptr;
    unsigned int n = 0;
    ASSERT_TRUE(XQueryTree(host, parent, &root, &up, &children, &n));
    // The editor's window must be the parent's only child, sized like the editor's rectangle.
    ASSERT_EQ(n, 1u);
    const Window child = children[0];
    XFree(children);
    XWindowAttributes a;
    XGetWindowAttributes(host, child, &a);
    EXPECT_EQ(a.width, 300);
    EXPECT_EQ(a.height, 200);
    EXPECT_EQ(a.map_state, IsViewable);
    // The window shows the frame's picture: the knob's frame 10 at value 0.5.
    const CColor expected = frameColour(10);
    // (40, 40) is the middle of the knob's 20–60 rectangle. The expected alpha is 255 because
    // grabWindow makes every pixel opaque.
    auto knobPixel = [&]() {
        cairo_surface_t* image = grabWindow(host, child, 300, 200);
        const CColor c = pixel(image, 40, 40);
        cairo_surface_destroy(image);
        return c;
    };
    EXPECT_EQ(knobPixel(), CColor(expected.red, expected.green, expected.blue, 255));
    cairo_surface_t* image = grabWindow(host, child, 300, 200);
    // The output folder may not exist yet when this test runs first.
    std::filesystem::create_directories(ZK_GUI_OUTPUT_DIR);
    cairo_surface_write_to_png(image, ZK_GUI_OUTPUT_DIR "/x11-window.png");
    cairo_surface_destroy(image);
    // Hidden and shown again by the host, it is repainted without an idle of the editor.
    XUnmapWindow(host, parent);
    XMapWindow(host, parent);
    XSync(host, False);
    // Only a sleep, not pump(), runs here, so no editor idle can take part in the repaint checked
    // next.
    pause(50);
    EXPECT_EQ(knobPixel(), CColor(expected.red, expected.green, expected.blue, 255));
}

TEST_F(X11Test, DraggingTheKnobMovesItAndCallsTheListener)
{
    // In kLinearMode, set in SetUp, the expectation below means 50 pixels up moves the knob from
    // 0.5 by a quarter of its range, to 0.75.
    act([&](Display* d) {
        moveTo(d, 40, 40);
        button(d, 1, true);
        for (int i = 1; i <= 10; ++i)
            moveTo(d, 40, 40 - 5 * i);   // 50 pixels up
        // The hold before release gives the UI thread's drag loop time to take the last position.
        pause(200);
        button(d, 1, false);
    });
    EXPECT_NEAR(editor->knob->getValue(), 0.75f, 0.011f);
    ASSERT_FALSE(listener.changes.empty());
    EXPECT_EQ(listener.changes.back().tag, 1);
    EXPECT_NEAR(listener.changes.back().value, editor->knob->getValue(), 1e-6f);
    // The whole drag yields a single beginEdit/endEdit pair to the host.
    EXPECT_EQ(hostOpcodes(), (std::vector<int32_t>{hostop::beginEdit, hostop::endEdit}));
    // A knob that is no longer dirty has been drawn with its new value.
    EXPECT_FALSE(editor->knob->isDirty()) << "drawn";
    // The wheel.
    listener.changes.clear();
    const float before = editor->knob->getValue();
    act([&](Display* d) {
        moveTo(d, 40, 40);
        // One step of wheel up is expected to add 0.1.
        button(d, 4, true);
        button(d, 4, false);
    });
    EXPECT_NEAR(editor->knob->getValue(), before + 0.1f, 1e-5f);
}

TEST_F(X11Test, ClickingTheSwitchTogglesIt)
{
    act([&](Display* d) {
        // (86, 36) is inside the switch's rectangle, 80–92 × 30–42.
        moveTo(d, 86, 36);
        button(d, 1, true);
        button(d, 1, false);
    });
    EXPECT_FLOAT_EQ(editor->button->getValue(), 1.0f);
    // A press and release together make exactly one change.
    ASSERT_EQ(listener.changes.size(), 1u);
    EXPECT_EQ(listener.changes[0].tag, 2);
}

TEST_F(X11Test, TypedKeysInAValueBoxReachTheParser)
{
    Window focusBefore = None;
    Window focusWhileEditing = None;
    int revert = 0;
    // Focus is read from the host's connection before the click, for comparison after editing
    // ends.
    XGetInputFocus(host, &focusBefore, &revert);
    act([&](Display* d) {
        // (60, 108) is inside the value box's rectangle, 20–100 × 100–116.
        moveTo(d, 60, 108);
        button(d, 1, true);
        button(d, 1, false);
        pause(100);
        int r = 0;
        // Focus is read on the driver's connection while the box is still editing.
        XGetInputFocus(d, &focusWhileEditing, &r);
        key(d, XK_minus);
        key(d, XK_6);
        key(d, XK_Return);
    });
    ASSERT_EQ(listener.changes.size(), 1u);
    EXPECT_EQ(listener.changes[0].tag, 3);
    EXPECT_EQ(listener.changes[0].text, "-6");
    // A fresh box holding "-6" gives the expected parse without depending on the edited box.
    CTextEdit typed(CRect(0, 0, 10, 10), nullptr, 0, "-6");
    EXPECT_FLOAT_EQ(listener.parsed, string2dB(&typed));
    EXPECT_LT(listener.parsed, 0.5f) << "-6 dB lies below the middle of the gain law";
    EXPECT_FALSE(editor->box->isEditing());
    EXPECT_EQ(hostOpcodes(), (std::vector<int32_t>{hostop::beginEdit, hostop::endEdit}));
    Window focusAfter = None;
    XGetInputFocus(host, &focusAfter, &revert);
    EXPECT_EQ(focusAfter, focusBefore) << "the keyboard goes back where it was";
    Window root, up, *children = nullptr;
    unsigned int n = 0;
    XQueryTree(host, parent, &root, &up, &children, &n);
    ASSERT_EQ(n, 1u);
    EXPECT_EQ(focusWhileEditing, children[0]) << "the value box had the keyboard";
    XFree(children);
}

TEST_F(X11Test, MenuPopsUpAndTheChoiceIsReported)
{
    act([&](Display* d) {
        moveTo(d, 170, 27);
        button(d, 1, true);
        button(d, 1, false);
        pause(150);
        // The pop-up opens under the control: rows of 9 + 8 pixels after a 1-pixel border.
        moveTo(d, 160, 34 + 1 + 2 * 17 + 8);
        moveTo(d, 162, 34 + 1 + 2 * 17 + 8);
        button(d, 1, true);
        button(d, 1, false);
    });
    EXPECT_FLOAT_EQ(editor->menu->getValue(), 2.0f);
    ASSERT_EQ(listener.changes.size(), 1u);
    EXPECT_EQ(listener.changes[0].tag, 4);
    // A click outside a new pop-up chooses nothing.
    listener.changes.clear();
    act([&](Display* d) {
        moveTo(d, 170, 27);
        button(d, 1, true);
        button(d, 1, false);
        pause(150);
        // (280, 190) lies far right of and below the pop-up that opens under the menu at x = 150.
        moveTo(d, 280, 190);
        button(d, 1, true);
        button(d, 1, false);
    });
    EXPECT_TRUE(listener.changes.empty());
    EXPECT_FLOAT_EQ(editor->menu->getValue(), 2.0f);
}

TEST_F(X11Test, ResizingTheFrameResizesTheWindowAndAsksTheHost)
{
    hostCalls.clear();
    // Resizing the frame is expected to resize the child window to 200 × 120 and to ask the host
    // exactly once, with sizeWindow.
    EXPECT_TRUE(editor->getFrame()->setSize(200, 120));
    pump(50);
    Window root, up, *children = nullptr;
    unsigned int n = 0;
    ASSERT_TRUE(XQueryTree(host, parent, &root, &up, &children, &n));
    ASSERT_EQ(n, 1u);
    XWindowAttributes a;
    XGetWindowAttributes(host, children[0], &a);
    XFree(children);
    EXPECT_EQ(a.width, 200);
    EXPECT_EQ(a.height, 120);
    EXPECT_EQ(hostOpcodes(), std::vector<int32_t>{hostop::sizeWindow});
}

TEST_F(X11Test, BadWindowFallsBackToHeadless)
{
    // A window id this test never created; the frame must come up without a window instead of
    // failing.
    CFrame frame(CRect(0, 0, 10, 10), reinterpret_cast<void*>(static_cast<uintptr_t>(0x7fffff0)), nullptr);
    EXPECT_FALSE(frame.getPlatformFrame()->isWindowed());
}

}  // namespace
