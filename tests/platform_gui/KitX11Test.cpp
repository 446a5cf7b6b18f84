// The kit in a real X server: a host-like parent window, a kit frame opened in it through the
// editor, and the real pointer and keyboard driven through XTest from a second connection (as
// a user would, while the UI thread runs the editor's idle and the controls' drag loops).
// Starts its own Xvfb.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CFrame.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CTextEdit.h"
#include "IPlatformFrame.h"
#include "KitTestSupport.h"
#include "X11TestSupport.h"
#include "ValueTexts.h"
#include "VstOpcodes.h"

using namespace kittest;

namespace {

// Registered during static initialisation, so the Xvfb environment is set up before any test runs.
const ::testing::Environment* const xvfb = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

// The editor a host would open: a knob, a switch, a value box and a menu.
class XEditor : public AEffGUIEditor {
public:
    // The rect's size, 300 x 200, is also the frame's size. The controls are the knob (tag 1) at
    // (20, 20)-(60, 60), the switch (tag 2) centred on (86, 36), the value box (tag 3) at (20,
    // 100)-(100, 116) and the menu (tag 4) at (150, 20)-(200, 34).
    XEditor(AudioEffect* effect, CControlListener* listener) : AEffGUIEditor(effect), listener(listener)
    {
        rect.right = 300;
        rect.bottom = 200;
    }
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
        box->setStringConvert(dB2string);
        box->setValue(0.5f);
        box->setFont(kNormalFontSmaller);
        frame->addView(box);
        menu = new COptionMenu(CRect(150, 20, 200, 34), listener, 4, nullptr, nullptr, kCheckStyle);
        for (const char* e : {"Q - -", "- f -", "- - G", "Q f G"})
            menu->addEntry(e);
        menu->setFont(kNormalFontSmaller);
        frame->addView(menu);
        // The controls were built with the bitmaps, so the editor drops its own references here.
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
    void valueChanged(CDrawContext* context, CControl* control) override
    {
        RecordingListener::valueChanged(context, control);
        // Tag 3 is the value box; the -100 start value shows whether it was ever parsed.
        if (control->getTag() == 3)
            parsed = string2dB(control);
    }
    float parsed = -100.0f;
};

class X11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resource 20 holds 21 knob frames, so the knob's value of 0.5 shows frame 0.5 x 20 = 10.
        folder.writeStrip(20, 40, 40, 21, frameColours(21));
        folder.writeStrip(25, 12, 12, 2, frameColours(2));
        // The host window, 320 x 220, is larger than the 300 x 200 editor it holds.
        window = std::make_unique<HostWindow>(320, 220);
        host = window->display();
        ASSERT_NE(host, nullptr);
        parent = window->window();
        hostCalls.clear();
        effect = new TestEffect;
        editor = new XEditor(effect, &listener);
        ASSERT_TRUE(editor->open(window->handle()));
        // The frame must have a real X window; otherwise, the tests below would run headless.
        ASSERT_TRUE(editor->getFrame()->getPlatformFrame()->isWindowed());
        // In linear mode, the drag test's 50 pixels up add 0.25.
        editor->setKnobMode(kLinearMode);
        // 100 ms of idles let the window be mapped and drawn before any test looks at it.
        pump(100);
    }
    void TearDown() override
    {
        // The editor is closed before the effect it uses is deleted and before its parent window
        // is destroyed.
        editor->close();
        delete effect;
        window.reset();
    }

    // Runs the host's editor idle (UI thread) while `user` acts on the pointer and keyboard.
    void act(const std::function<void(Display*)>& user)
    {
        // `user` receives the second connection `d`, while the UI thread keeps calling the
        // editor's idle.
        actWhileIdling([this]() { editor->idle(); }, user);
    }
    void pump(int milliseconds)
    {
        idleFor([this]() { editor->idle(); }, milliseconds);
    }
    // Pointer moves in the parent window's coordinates.
    void moveTo(Display* d, int x, int y) { kittest::moveTo(d, *window, x, y); }

    ResourceFolder folder;
    std::unique_ptr<HostWindow> window;
    Display* host = nullptr;
    Window parent = 0;
    TestEffect* effect = nullptr;
    XEditor* editor = nullptr;
    Listener listener;
};

TEST_F(X11Test, TheEditorWindowIsAChildOfTheHostsWindow)
{
    Window root, up, *children = nullptr;
    unsigned int n = 0;
    ASSERT_TRUE(XQueryTree(host, parent, &root, &up, &children, &n));
    ASSERT_EQ(n, 1u);
    const Window child = children[0];
    XFree(children);
    XWindowAttributes a;
    XGetWindowAttributes(host, child, &a);
    // The only child of the host window is the editor's window, at the editor's size and visible.
    EXPECT_EQ(a.width, 300);
    EXPECT_EQ(a.height, 200);
    EXPECT_EQ(a.map_state, IsViewable);
    // The window shows the frame's picture: the knob's frame 10 at value 0.5.
    const CColor expected = frameColour(10);
    auto knobPixel = [&]() {
        cairo_surface_t* image = grabWindow(host, child, 300, 200);
        const CColor c = pixel(image, 40, 40);
        cairo_surface_destroy(image);
        return c;
    };
    // The window grab is compared with the frame colour at full alpha.
    EXPECT_EQ(knobPixel(), CColor(expected.red, expected.green, expected.blue, 255));
    cairo_surface_t* image = grabWindow(host, child, 300, 200);
    std::filesystem::create_directories(ZK_GUI_OUTPUT_DIR);
    cairo_surface_write_to_png(image, ZK_GUI_OUTPUT_DIR "/x11-window.png");
    cairo_surface_destroy(image);
    // Hidden and shown again by the host, it is repainted without an idle of the editor.
    XUnmapWindow(host, parent);
    XMapWindow(host, parent);
    XSync(host, False);
    pause(50);
    EXPECT_EQ(knobPixel(), CColor(expected.red, expected.green, expected.blue, 255));
}

TEST_F(X11Test, DraggingTheKnobMovesItAndCallsTheListener)
{
    // Ten moves of 5 pixels go 50 up from the knob's centre, so 0.5 becomes about 0.75. The 200 ms
    // pause lets the UI thread take the last motion before the release.
    act([&](Display* d) {
        moveTo(d, 40, 40);
        button(d, 1, true);
        for (int i = 1; i <= 10; ++i)
            moveTo(d, 40, 40 - 5 * i);   // 50 pixels up
        pause(200);
        button(d, 1, false);
    });
    EXPECT_NEAR(editor->knob->getValue(), 0.75f, 0.011f);
    ASSERT_FALSE(listener.changes.empty());
    EXPECT_EQ(listener.changes.back().tag, 1);
    EXPECT_NEAR(listener.changes.back().value, editor->knob->getValue(), 1e-6f);
    EXPECT_EQ(hostOpcodes(), (std::vector<int32_t>{hostop::beginEdit, hostop::endEdit}));
    EXPECT_FALSE(editor->knob->isDirty()) << "drawn";
    // The wheel.
    listener.changes.clear();
    const float before = editor->knob->getValue();
    act([&](Display* d) {
        moveTo(d, 40, 40);
        // X button 4 is one wheel notch up, which adds the 0.1 step.
        button(d, 4, true);
        button(d, 4, false);
    });
    EXPECT_NEAR(editor->knob->getValue(), before + 0.1f, 1e-5f);
}

TEST_F(X11Test, ClickingTheSwitchTogglesIt)
{
    act([&](Display* d) {
        // (86, 36) is the centre of the switch.
        moveTo(d, 86, 36);
        button(d, 1, true);
        button(d, 1, false);
    });
    EXPECT_FLOAT_EQ(editor->button->getValue(), 1.0f);
    ASSERT_EQ(listener.changes.size(), 1u);
    EXPECT_EQ(listener.changes[0].tag, 2);
}

TEST_F(X11Test, TypedKeysInAValueBoxReachTheParser)
{
    // The focus is read before the edit, during it and after it. It must move to the editor's
    // window while the box edits and then return.
    Window focusBefore = None;
    Window focusWhileEditing = None;
    int revert = 0;
    XGetInputFocus(host, &focusBefore, &revert);
    act([&](Display* d) {
        // (60, 108) lies inside the value box.
        moveTo(d, 60, 108);
        button(d, 1, true);
        button(d, 1, false);
        pause(100);
        int r = 0;
        XGetInputFocus(d, &focusWhileEditing, &r);
        key(d, XK_minus);
        key(d, XK_6);
        key(d, XK_Return);
    });
    ASSERT_EQ(listener.changes.size(), 1u);
    EXPECT_EQ(listener.changes[0].tag, 3);
    EXPECT_EQ(listener.changes[0].text, "-6");
    // A separate box holding "-6" gives string2dB's reading of the same text, for comparison.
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
        // (280, 190) is far from the pop-up under the menu, so the value stays 2.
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
    // setSize must resize the child window to 200 x 120 and send the host exactly one sizeWindow
    // call.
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

// Headless both ways; only a display without the window tells the window is missing.
TEST_F(X11Test, BadWindowFallsBackToHeadless)
{
    // A handle for which the frame reports that the host window is missing.
    void* const missing = reinterpret_cast<void*>(static_cast<uintptr_t>(0x7fffff0));
    {
        CFrame frame(CRect(0, 0, 10, 10), missing, nullptr);
        EXPECT_FALSE(frame.getPlatformFrame()->isWindowed());
        EXPECT_TRUE(frame.isHostWindowMissing());
    }
    EXPECT_FALSE(editor->getFrame()->isHostWindowMissing());
    // DISPLAY is saved and set back afterwards, so later tests still reach Xvfb.
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    {
        // With no display to connect to, the frame is headless but does not report a missing
        // window.
        CFrame frame(CRect(0, 0, 10, 10), missing, nullptr);
        EXPECT_FALSE(frame.getPlatformFrame()->isWindowed());
        EXPECT_FALSE(frame.isHostWindowMissing()) << "no display";
    }
    setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
