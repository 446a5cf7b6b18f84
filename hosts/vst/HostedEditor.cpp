/*
 * Opens a plug-in's editor as a host would. When a display can be reached the editor opens inside
 * an X11 window of this process, and otherwise it gets a window id that no display resolves. The
 * editor is then idled, asked to write its picture and closed again. openWindow records the
 * display and window that resizeWindow and closeWindow use, and while the editor is open the
 * plug-in's size requests reach resizeWindow through the sizer set on the plug-in.
 */
#include "HostedEditor.h"

#include "PictureFile.h"

#include "VstEditorPictureRequest.h"
#include "VstOpcodes.h"
#include "VstStructs.h"
#include "XLibrary.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// What the editor is given without a display: no X server has a window of that id (client ids
// carry a non-zero resource base), and no X call of the plug-in can reach one anyway.
constexpr uintptr_t kNoWindow = 1;

// The display is stored untyped in the object; this gives it back its X type.
Display* xDisplay(void* d)
{
    return static_cast<Display*>(d);
}

std::string rectText(const ERect* r)
{
    if (r == nullptr)
        return "none";
    char text[64];
    // Width is right minus left and height is bottom minus top: left 0, right 400, top 0, bottom
    // 300 reads "400 x 300".
    std::snprintf(text, sizeof text, "%d x %d", r->right - r->left, r->bottom - r->top);
    return text;
}

std::string editorRect(HostedPlugin& plugin, int& width, int& height)
{
    ERect* r = nullptr;
    // A zero answer means there is no rectangle, whatever the plug-in left in r, and width and
    // height then stay as they were.
    if (plugin.dispatch(effop::editGetRect, 0, 0, &r) == 0)
        r = nullptr;
    if (r != nullptr) {
        width = r->right - r->left;
        height = r->bottom - r->top;
    }
    return rectText(r);
}

}  // namespace

HostedEditor::HostedEditor(HostedPlugin& p) : plugin(p) {}

HostedEditor::~HostedEditor()
{
    closeWindow();
}

bool HostedEditor::openWindow(int width, int height)
{
    // Without a display named there is none to reach, and no X library to load.
    const char* name = std::getenv("DISPLAY");
    // An unset or empty DISPLAY leaves the reason at its initial "no X display".
    if (name == nullptr || name[0] == '\0')
        return false;
    std::string error;
    x11 = XLibrary::Load(error);
    if (x11 == nullptr) {
        windowless = "the X library did not load: " + error;
        return false;
    }
    Display* d = x11->OpenDisplay(nullptr);
    if (d == nullptr)
        return false;
    const int screen = DefaultScreen(d);
    // A plug-in that gave no size yields 0 x 0, which becomes a 1 x 1 window here.
    const Window w = x11->CreateSimpleWindow(d, RootWindow(d, screen), 0, 0,
                                             static_cast<unsigned>(std::max(width, 1)),
                                             static_cast<unsigned>(std::max(height, 1)), 0, BlackPixel(d, screen),
                                             BlackPixel(d, screen));
    x11->StoreName(d, w, "zk-vst-host");
    x11->MapWindow(d, w);
    // Synchronising makes the window exist on the server before its id is handed to the plug-in.
    x11->Sync(d, False);
    display = d;
    window = w;
    return true;
}

bool HostedEditor::resizeWindow(int width, int height)
{
    // With no window or a non-positive size the request is declined, and the plug-in sees a 0
    // answer to sizeWindow.
    if (display == nullptr || width <= 0 || height <= 0)
        return false;
    x11->ResizeWindow(xDisplay(display), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    x11->Sync(xDisplay(display), False);
    return true;
}

void HostedEditor::closeWindow()
{
    if (display == nullptr)
        return;
    x11->DestroyWindow(xDisplay(display), window);
    x11->CloseDisplay(xDisplay(display));
    // Clearing both fields makes a second call, such as the destructor's after writePicture, do
    // nothing.
    display = nullptr;
    window = 0;
}

HostedEditor::Result HostedEditor::writePicture(PictureFile& picture, const std::string& name, int idles,
                                               const HostedPlugin::LogFunction& log)
{
    AEffect* e = plugin.effect();
    if (e == nullptr || (e->flags & effflags::hasEditor) == 0)
        return Result::noEditor;

    int width = 0, height = 0;
    const std::string before = editorRect(plugin, width, height);
    const bool windowed = openWindow(width, height);
    // The sizer is set before editOpen because an editor may ask for a new size while it opens.
    plugin.setWindowSizer([this](int32_t w, int32_t h) { return resizeWindow(w, h); });
    void* parent = windowed ? reinterpret_cast<void*>(static_cast<uintptr_t>(window)) : reinterpret_cast<void*>(kNoWindow);
    const intptr_t opened = plugin.dispatch(effop::editOpen, 0, reinterpret_cast<intptr_t>(display), parent);
    const std::string after = editorRect(plugin, width, height);
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", window);
    const std::string where = windowed ? "in an X11 window of the host (" + std::string(id) + ")"
                                       : "without a window (" + windowless + ")";
    log("editor: rectangle " + before + " before open, " + after + " after open; opened " + where);
    if (opened == 0) {
        plugin.setWindowSizer(nullptr);
        closeWindow();
        return Result::openFailed;
    }
    // The rectangle after opening can differ from the one before, so the window follows it.
    if (windowed && width > 0 && height > 0)
        resizeWindow(width, height);
    for (int i = 0; i < idles; ++i) {
        plugin.dispatch(effop::editIdle);
        if (display != nullptr) {
            // Draining the queue on each idle keeps X events from piling up unread while the
            // editor runs.
            while (x11->Pending(xDisplay(display)) > 0) {
                XEvent event;
                x11->NextEvent(xDisplay(display), &event);
            }
        }
    }
    // Only an answer of exactly 1 counts. Commit then puts the file in its place and records the
    // system's reason when that fails.
    const bool answered = plugin.dispatch(effop::vendorSpecific, kEditorPictureRequest, 0,
                                          const_cast<char*>(picture.PlugInPath().c_str())) == 1;
    const bool saved = answered && picture.Commit(fileFailure);
    plugin.dispatch(effop::editClose);
    plugin.setWindowSizer(nullptr);
    closeWindow();
    log("editor: " + std::to_string(idles) + " idle calls, " +
        (saved ? "picture written to " + name : answered ? "picture not written to " + name : std::string("no picture")));
    return saved ? Result::written : answered ? Result::notSaved : Result::notWritten;
}
