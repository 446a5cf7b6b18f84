// The X11 platform frame: the editor's window is a child of the host's window, on a display
// connection of its own. Everything here runs on the UI thread, entered from the frame (idle,
// drag loops, text editing, menus); no thread of its own.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <cairo.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "CButtonState.h"
#include "CFrame.h"
#include "COptionMenu.h"
#include "IPlatformFrame.h"
#include "KitKeys.h"
#include "VstStructs.h"

namespace {

// X errors on the kit's own connections (a host window that went away, focus refused) must not
// end the host: they are noted and dropped; errors of other connections go to the handler that
// was there before. The kit's handler is in place only while an X11 frame's entry runs (every
// read of the kit's connections happens inside one) and is given back after it, unless the host
// set another meanwhile: a handler left in place would outlive the bundle when the host unloads
// it, also as the handler another bundle found and passes errors on to.
std::vector<Display*>& kitDisplays()
{
    // Created on first use. It holds each display opened by createX11Frame from registration until
    // that frame's destructor removes it.
    static std::vector<Display*> displays;
    return displays;
}

// The handler found when the outermost scope began; it is given back when that scope ends.
XErrorHandler previousHandler = nullptr;
// The number of KitErrorScope objects alive now; only the change between 0 and 1 touches the
// installed handler.
int handlerDepth = 0;
// The error code of the latest error on a kit connection, or 0. requestsFailed zeroes it before
// syncing.
int lastKitError = 0;

// Returning 0 for kit connections lets Xlib carry on instead of treating the error as fatal.
int kitErrorHandler(Display* display, XErrorEvent* error)
{
    const auto& mine = kitDisplays();
    if (std::find(mine.begin(), mine.end(), display) != mine.end()) {
        lastKitError = error->error_code;
        return 0;
    }
    return previousHandler(display, error);
}

// The outermost of nested entries installs the handler and gives it back.
class KitErrorScope {
public:
    KitErrorScope()
    {
        // The post-increment means only the scope that finds the depth at 0 installs the handler.
        if (handlerDepth++ == 0)
            previousHandler = XSetErrorHandler(kitErrorHandler);
    }
    ~KitErrorScope()
    {
        if (--handlerDepth > 0)
            return;
        // Setting the previous handler returns the one in place. If it is not the kit's, the host
        // replaced it during the scope, so the host's handler is put back.
        const XErrorHandler current = XSetErrorHandler(previousHandler);
        if (current != kitErrorHandler)
            XSetErrorHandler(current);
    }
    KitErrorScope(const KitErrorScope&) = delete;
    KitErrorScope& operator=(const KitErrorScope&) = delete;
};

void registerDisplay(Display* display)
{
    kitDisplays().push_back(display);
}

void unregisterDisplay(Display* display)
{
    auto& mine = kitDisplays();
    // Erase-remove drops every copy of the display from the list.
    mine.erase(std::remove(mine.begin(), mine.end(), display), mine.end());
}

// Waits for the requests so far and answers whether any failed.
bool requestsFailed(Display* display)
{
    // Zeroing first means only errors from requests sent up to this XSync count. The handler
    // records them only while a KitErrorScope is alive, and every caller here has one.
    lastKitError = 0;
    XSync(display, False);
    return lastKitError != 0;
}

unsigned long nowMilliseconds()
{
    using namespace std::chrono;
    // A steady clock, so a change of the wall clock cannot stretch or cut the double-click wait.
    return static_cast<unsigned long>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

long kitModifiers(unsigned int state)
{
    long b = 0;
    if (state & ShiftMask) b |= kShift;
    if (state & ControlMask) b |= kControl;
    // Mod1 is taken as Alt and Mod4 as the kit's kApple flag.
    if (state & Mod1Mask) b |= kAlt;
    if (state & Mod4Mask) b |= kApple;
    return b;
}

// The X state is from just before the event, so a button's own press or release is not in it yet.
long kitButtonsFromState(unsigned int state)
{
    long b = kitModifiers(state);
    if (state & Button1Mask) b |= kLButton;
    if (state & Button2Mask) b |= kMButton;
    if (state & Button3Mask) b |= kRButton;
    return b;
}

long kitButton(unsigned int button)
{
    // Only the three main buttons map; wheel buttons 4 and 5 and any others give 0.
    switch (button) {
    case Button1: return kLButton;
    case Button2: return kMButton;
    case Button3: return kRButton;
    default: return 0;
    }
}

VstKeyCode kitKey(XKeyEvent& event)
{
    char text[8] = {};
    KeySym sym = NoSymbol;
    // One byte less than the buffer is offered, so the zero-filled text stays terminated.
    XLookupString(&event, text, sizeof(text) - 1, &sym, nullptr);
    VstKeyCode key{};
    if (event.state & ShiftMask) key.modifier |= kitkey::modShift;
    if (event.state & Mod1Mask) key.modifier |= kitkey::modAlternate;
    // Control maps to modCommand and Mod4 to modControl, a different pairing from kitModifiers.
    if (event.state & ControlMask) key.modifier |= kitkey::modCommand;
    if (event.state & Mod4Mask) key.modifier |= kitkey::modControl;
    switch (sym) {
    case XK_BackSpace: key.virt = kitkey::back; break;
    case XK_Tab:
    case XK_ISO_Left_Tab: key.virt = kitkey::tab; break;
    case XK_Return: key.virt = kitkey::returnKey; break;
    case XK_KP_Enter: key.virt = kitkey::enter; break;
    case XK_Escape: key.virt = kitkey::escape; break;
    case XK_space: key.virt = kitkey::space; key.character = ' '; break;
    case XK_End:
    case XK_KP_End: key.virt = kitkey::end; break;
    case XK_Home:
    case XK_KP_Home: key.virt = kitkey::home; break;
    case XK_Left:
    case XK_KP_Left: key.virt = kitkey::left; break;
    case XK_Up:
    case XK_KP_Up: key.virt = kitkey::up; break;
    case XK_Right:
    case XK_KP_Right: key.virt = kitkey::right; break;
    case XK_Down:
    case XK_KP_Down: key.virt = kitkey::down; break;
    case XK_Page_Up: key.virt = kitkey::pageUp; break;
    case XK_Page_Down: key.virt = kitkey::pageDown; break;
    case XK_Delete:
    case XK_KP_Delete: key.virt = kitkey::deleteKey; break;
    default:
        // Keysyms from space to tilde equal their ASCII codes, so they serve as the character
        // directly.
        if (sym >= XK_space && sym <= XK_asciitilde)
            key.character = static_cast<int32_t>(sym);
        else if (static_cast<unsigned char>(text[0]) >= 32 && static_cast<unsigned char>(text[0]) < 127)
            key.character = text[0];   // keypad digits and the like
        break;
    }
    return key;
}

// A window whose picture lives in a server-side pixmap set as its background: the X server
// repaints exposed parts by itself.
//
// Where the window's visual stores pixels as the frame's image does (32-bit words, red, green
// and blue in the low three bytes: the usual 24- and 32-bit TrueColor visuals), the image is put
// into the pixmap as it is. Only other visuals go through cairo's Xlib surface, which converts:
// its shared-memory uploads leave records behind when the connection closes right after one
// (cairo 1.16 frees the queue of them but not what is queued).
struct PixmapWindow {
    Display* display = nullptr;
    Window window = 0;
    Pixmap pixmap = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    // True when the image is uploaded with XPutImage through gc; otherwise surface converts via
    // cairo. After makePixmap exactly one of gc and surface is set.
    bool direct = false;
    cairo_surface_t* surface = nullptr;
    int width = 0;
    int height = 0;

    // Any old pixmap is released first. Sizes are kept at least 1, because X rejects zero-sized
    // pixmaps. Setting the pixmap as background is what lets the server repaint exposures unaided.
    void makePixmap(int w, int h)
    {
        releasePixmap();
        width = std::max(w, 1);
        height = std::max(h, 1);
        pixmap = XCreatePixmap(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height),
                               static_cast<unsigned>(depth));
        direct = storesPixelsAsImage();
        if (direct)
            gc = XCreateGC(display, pixmap, 0, nullptr);
        else
            surface = cairo_xlib_surface_create(display, pixmap, visual, width, height);
        XSetWindowBackgroundPixmap(display, window, pixmap);
    }
    void releasePixmap()
    {
        if (surface != nullptr) {
            cairo_surface_destroy(surface);
            surface = nullptr;
        }
        if (gc != nullptr) {
            XFreeGC(display, gc);
            gc = nullptr;
        }
        if (pixmap != 0) {
            XFreePixmap(display, pixmap);
            pixmap = 0;
        }
    }
    bool storesPixelsAsImage() const
    {
        const uint32_t probe = 1;
        // The byte-order probe: the image holds native-endian 32-bit words, so the server's image
        // byte order must match this machine's.
        const bool littleEndian = *reinterpret_cast<const unsigned char*>(&probe) == 1;
        if (visual == nullptr || visual->c_class != TrueColor || (depth != 24 && depth != 32) ||
            visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 || visual->blue_mask != 0xff ||
            ImageByteOrder(display) != (littleEndian ? LSBFirst : MSBFirst))
            return false;
        int count = 0;
        XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
        bool words = false;
        // The last format listed for the window's depth decides; a depth that is not listed gives
        // false.
        for (int i = 0; i < count; ++i)
            if (formats[i].depth == depth)
                words = formats[i].bits_per_pixel == 32;
        if (formats != nullptr)
            XFree(formats);
        return words;
    }
    // Copies area of the image into the pixmap and lets the server show it.
    void show(cairo_surface_t* image, int x, int y, int w, int h)
    {
        // Nothing is drawn before makePixmap has made a gc or surface.
        if (window == 0 || (surface == nullptr && gc == nullptr))
            return;
        // The flush puts pending cairo drawing into the pixel data before it is read.
        cairo_surface_flush(image);
        if (direct) {
            const uint32_t probe = 1;
            const int order = *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
            // The XImage is only a header on the stack over cairo's pixels; no copy is made and
            // the data stays with the cairo surface.
            XImage picture{};
            picture.width = cairo_image_surface_get_width(image);
            picture.height = cairo_image_surface_get_height(image);
            picture.format = ZPixmap;
            picture.data = reinterpret_cast<char*>(cairo_image_surface_get_data(image));
            picture.byte_order = order;
            picture.bitmap_unit = 32;
            picture.bitmap_bit_order = order;
            picture.bitmap_pad = 32;
            picture.depth = depth;
            picture.bytes_per_line = cairo_image_surface_get_stride(image);
            picture.bits_per_pixel = 32;
            picture.red_mask = 0xff0000;
            picture.green_mask = 0xff00;
            picture.blue_mask = 0xff;
            if (picture.data == nullptr || !XInitImage(&picture))
                return;
            // The area is clipped to both the image and the pixmap. With x 100, w 300, image width
            // 350 and pixmap width 320, right is 320, so 220 columns are put.
            const int right = std::min(x + w, std::min(picture.width, width));
            const int bottom = std::min(y + h, std::min(picture.height, height));
            if (right <= x || bottom <= y)
                return;
            XPutImage(display, pixmap, gc, &picture, x, y, x, y, static_cast<unsigned>(right - x),
                      static_cast<unsigned>(bottom - y));
        } else {
            cairo_t* cr = cairo_create(surface);
            // SOURCE replaces the pixmap's pixels, alpha included, instead of blending over the
            // old picture.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(cr, image, 0, 0);
            cairo_rectangle(cr, x, y, w, h);
            cairo_fill(cr);
            cairo_destroy(cr);
            cairo_surface_flush(surface);
        }
        // With exposures off, the server repaints the area from the new background pixmap without
        // sending Expose events.
        XClearArea(display, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), False);
    }
};

class CX11Frame : public IPlatformFrame {
public:
    CX11Frame(CFrame* frame, Display* display, Window parent) : frame(frame), display(display), parent(parent) {}
    ~CX11Frame() override;

    bool openWindow();

    bool isWindowed() const override { return true; }
    void present(const CRect& area) override;
    void resize(CCoord width, CCoord height) override;
    void repaintHost() override;
    void processEvents() override;
    long getMouseButtons() override;
    CPoint getMouseLocation() override;
    void waitForInput(int milliseconds) override;
    bool waitDoubleClick() override;
    unsigned long getTicks() override { return nowMilliseconds(); }
    void beginPointerDrag() override;
    void endPointerDrag() override;
    void setKeyboardFocus(bool take) override;
    long popupMenu(COptionMenu* menu, const CRect& anchor) override;

private:
    void dropPointerEvents();
    void handle(XEvent& event);

    CFrame* frame;
    Display* display;
    Window parent;
    PixmapWindow view;
    // The pointer position and buttons last seen, from events or queries.
    CPoint location;
    long buttons = 0;
    // The nesting depth of beginPointerDrag calls; only the outermost grabs and ungrabs.
    int dragDepth = 0;
    bool grabbed = false;
    bool focused = false;
    // The focus holder and revert mode saved when focus is taken, so they can be given back.
    Window focusBefore = None;
    int revertBefore = RevertToParent;
};

// It is called inside createX11Frame's error scope, so requestsFailed sees errors from these
// requests.
bool CX11Frame::openWindow()
{
    XWindowAttributes parentAttributes;
    lastKitError = 0;
    const Status known = XGetWindowAttributes(display, parent, &parentAttributes);
    if (known == 0 || requestsFailed(display))
        return false;
    CRect size;
    frame->getSize(size);
    XSetWindowAttributes attributes{};
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask
                          | KeyPressMask | KeyReleaseMask | StructureNotifyMask | FocusChangeMask;
    attributes.background_pixmap = None;
    view.display = display;
    // The child takes the parent's visual and depth, which the X server requires unless a colormap
    // of its own is given.
    view.visual = parentAttributes.visual;
    view.depth = parentAttributes.depth;
    view.window = XCreateWindow(display, parent, 0, 0, static_cast<unsigned>(std::max<CCoord>(size.width(), 1)),
                                static_cast<unsigned>(std::max<CCoord>(size.height(), 1)), 0,
                                parentAttributes.depth, InputOutput, parentAttributes.visual,
                                CWEventMask | CWBackPixmap, &attributes);
    // On any false return the window made so far is left to the destructor, which createX11Frame
    // reaches by deleting the frame.
    if (requestsFailed(display) || view.window == 0)
        return false;
    view.makePixmap(static_cast<int>(size.width()), static_cast<int>(size.height()));
    XMapWindow(display, view.window);
    if (requestsFailed(display))
        return false;
    return true;
}

CX11Frame::~CX11Frame()
{
    // Focus and grab are given back while the window still exists. The sync collects errors before
    // the connection closes, and unregistering after the close keeps errors raised while closing
    // counted as the kit's.
    const KitErrorScope errors;
    if (focused)
        setKeyboardFocus(false);
    if (grabbed)
        XUngrabPointer(display, CurrentTime);
    view.releasePixmap();
    if (view.window != 0)
        XDestroyWindow(display, view.window);
    requestsFailed(display);
    XCloseDisplay(display);
    unregisterDisplay(display);
}

void CX11Frame::present(const CRect& area)
{
    const KitErrorScope errors;
    view.show(frame->getBackBuffer(), static_cast<int>(area.left), static_cast<int>(area.top),
              static_cast<int>(area.width()), static_cast<int>(area.height()));
    // XFlush sends the upload without waiting for the server.
    XFlush(display);
}

void CX11Frame::resize(CCoord width, CCoord height)
{
    const KitErrorScope errors;
    if (view.window == 0)
        return;
    XResizeWindow(display, view.window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // A new pixmap of the new size replaces the old one, and the whole back buffer is shown into
    // it.
    view.makePixmap(static_cast<int>(width), static_cast<int>(height));
    view.show(frame->getBackBuffer(), 0, 0, static_cast<int>(width), static_cast<int>(height));
    XFlush(display);
}

void CX11Frame::handle(XEvent& event)
{
    // Events for other windows are ignored here; popupMenu reads its own window's events itself.
    if (event.xany.window != view.window)
        return;
    switch (event.type) {
    case ButtonPress: {
        location = CPoint(event.xbutton.x, event.xbutton.y);
        const long modifiers = kitModifiers(event.xbutton.state);
        // Buttons 4 and 5 are wheel steps: 4 gives +1 and 5 gives -1, with no mouse-down.
        if (event.xbutton.button == Button4 || event.xbutton.button == Button5) {
            buttons = kitButtonsFromState(event.xbutton.state);
            frame->platformWheel(location, event.xbutton.button == Button4 ? 1.0f : -1.0f);
            break;
        }
        const long pressed = kitButton(event.xbutton.button);
        if (pressed == 0)
            break;
        // The pressed button is added because the event state predates the press.
        buttons = kitButtonsFromState(event.xbutton.state) | pressed;
        frame->platformMouseDown(location, kitMouseButtons(pressed | modifiers));
        break;
    }
    case ButtonRelease:
        location = CPoint(event.xbutton.x, event.xbutton.y);
        // The released button is removed for the same reason: the state still holds it.
        buttons = kitButtonsFromState(event.xbutton.state) & ~kitButton(event.xbutton.button);
        break;
    case MotionNotify:
        location = CPoint(event.xmotion.x, event.xmotion.y);
        buttons = kitButtonsFromState(event.xmotion.state);
        break;
    case KeyPress: {
        VstKeyCode key = kitKey(event.xkey);
        frame->platformKeyDown(key);
        break;
    }
    case KeyRelease: {
        VstKeyCode key = kitKey(event.xkey);
        frame->platformKeyUp(key);
        break;
    }
    case DestroyNotify:
        // Every method that tests view.window stops using the window once it is 0.
        view.window = 0;   // the host's window went away with ours
        break;
    default:
        break;   // exposures are repainted by the server from the pixmap
    }
}

namespace {
void repaintTree(Display* display, Window window)
{
    // Zero width and height clear the whole window, and exposures set to True make the server send
    // Expose events, so each of the host's windows redraws.
    XClearArea(display, window, 0, 0, 0, 0, True);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // A window that is already gone ends this branch of the walk.
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return;
    for (unsigned int i = 0; i < count; ++i)
        repaintTree(display, children[i]);
    if (children != nullptr)
        XFree(children);
}
}  // namespace

void CX11Frame::repaintHost()
{
    const KitErrorScope errors;
    repaintTree(display, parent);
    // The sync gathers errors from windows that vanished during the walk, so they are dropped, not
    // left pending.
    requestsFailed(display);
}

void CX11Frame::processEvents()
{
    const KitErrorScope errors;
    // Every queued event is handled before returning; XPending also flushes and reads from the
    // connection.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        handle(event);
    }
}

void CX11Frame::dropPointerEvents()
{
    XEvent event;
    // Only queued pointer events are thrown away during a drag; key and other events stay queued.
    while (XCheckMaskEvent(display, PointerMotionMask | ButtonPressMask | ButtonReleaseMask, &event)) {
    }
}

long CX11Frame::getMouseButtons()
{
    const KitErrorScope errors;
    if (view.window == 0)
        return 0;
    if (dragDepth > 0)
        dropPointerEvents();   // the live state below says it all
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    // XQueryPointer fails when the pointer is on another screen; the last known position and
    // buttons are kept then.
    if (XQueryPointer(display, view.window, &root, &child, &rootX, &rootY, &x, &y, &mask)) {
        location = CPoint(x, y);
        buttons = kitButtonsFromState(mask);
    }
    return kitMouseButtons(buttons);
}

CPoint CX11Frame::getMouseLocation()
{
    const KitErrorScope errors;
    if (view.window != 0) {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        if (XQueryPointer(display, view.window, &root, &child, &rootX, &rootY, &x, &y, &mask))
            location = CPoint(x, y);
    }
    return location;
}

void CX11Frame::waitForInput(int milliseconds)
{
    const KitErrorScope errors;
    if (dragDepth > 0)
        dropPointerEvents();
    // poll would return at once while events sit in Xlib's queue, so the caller's time is slept
    // instead.
    if (XPending(display) > 0) {
        // Other input waits for the idle after the drag; do not spin on it.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    // poll only waits for data on the connection's socket or the timeout; it reads no events.
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, milliseconds);
}

bool CX11Frame::waitDoubleClick()
{
    const KitErrorScope errors;
    // The second click must come within 400 ms, checked every 5 ms. A press found is taken off the
    // queue.
    const unsigned long until = nowMilliseconds() + 400;
    while (nowMilliseconds() < until) {
        XEvent event;
        if (XCheckTypedWindowEvent(display, view.window, ButtonPress, &event))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void CX11Frame::beginPointerDrag()
{
    const KitErrorScope errors;
    // The depth rises even without a window, so endPointerDrag stays balanced.
    if (dragDepth++ > 0 || view.window == 0)
        return;
    const int result = XGrabPointer(display, view.window, False,
                                    ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                    GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    // A failed grab leaves grabbed false, so endPointerDrag does not ungrab.
    grabbed = result == GrabSuccess;
}

void CX11Frame::endPointerDrag()
{
    const KitErrorScope errors;
    if (--dragDepth > 0)
        return;
    if (grabbed) {
        XUngrabPointer(display, CurrentTime);
        // The flush lets the ungrab reach the server at once instead of with the next request.
        XFlush(display);
        grabbed = false;
    }
}

void CX11Frame::setKeyboardFocus(bool take)
{
    const KitErrorScope errors;
    if (view.window == 0 || take == focused)
        return;
    if (take) {
        XGetInputFocus(display, &focusBefore, &revertBefore);
        XSetInputFocus(display, view.window, RevertToParent, CurrentTime);
        // Focus counts as taken only when the server reported no error for the request.
        focused = !requestsFailed(display);
    } else {
        focused = false;
        if (focusBefore != None)
            XSetInputFocus(display, focusBefore, revertBefore, CurrentTime);
        requestsFailed(display);
    }
}

long CX11Frame::popupMenu(COptionMenu* menu, const CRect& anchor)
{
    const KitErrorScope errors;
    if (menu == nullptr || view.window == 0)
        return -1;
    // The pop-up's picture, drawn by the kit.
    long hover = -1;
    // A hover of -1 draws the menu with no entry highlighted. The popup's size is taken from this
    // first image.
    cairo_surface_t* image = menu->createPopupImage(hover);
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    auto render = [&]() {
        cairo_surface_destroy(image);
        image = menu->createPopupImage(hover);
    };

    // Below the control, kept on the screen.
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, view.window, root, static_cast<int>(anchor.left),
                          static_cast<int>(anchor.bottom), &x, &y, &child);
    const int screenW = DisplayWidth(display, screen);
    const int screenH = DisplayHeight(display, screen);
    // If the menu does not fit below the control, it goes above it. With the anchor 20 high, its
    // bottom at screen y 1000, h 200 and a 1080 screen, y becomes 780, so the menu ends at the
    // anchor's top.
    if (y + h > screenH)
        y = std::max(0, y - h - static_cast<int>(anchor.height()));
    x = std::max(0, std::min(x, screenW - w));

    XSetWindowAttributes attributes{};
    // Override-redirect keeps the window manager from framing or moving the popup.
    attributes.override_redirect = True;
    attributes.save_under = True;
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask
                          | KeyPressMask | LeaveWindowMask;
    PixmapWindow popup;
    popup.display = display;
    // The popup is a child of the root, so it uses the screen's default visual and depth, not the
    // host's.
    popup.visual = DefaultVisual(display, screen);
    popup.depth = DefaultDepth(display, screen);
    popup.window = XCreateWindow(display, root, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                                 popup.depth, InputOutput, popup.visual,
                                 CWOverrideRedirect | CWSaveUnder | CWEventMask, &attributes);
    popup.makePixmap(w, h);
    popup.show(image, 0, 0, w, h);
    XMapRaised(display, popup.window);
    // Wait until it is shown before grabbing.
    for (int i = 0; i < 100; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, popup.window, &a) && a.map_state == IsViewable)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The frame's drag grab is dropped before the popup takes the pointer; grabbed is cleared at
    // the end.
    if (grabbed)
        XUngrabPointer(display, CurrentTime);
    const bool pointerGrabbed =
        XGrabPointer(display, popup.window, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    const bool keyboardGrabbed =
        XGrabKeyboard(display, popup.window, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    XFlush(display);

    long chosen = -1;
    // Without the pointer the menu could never be closed by a click elsewhere: it closes at once.
    bool done = !pointerGrabbed;
    bool movedInside = false;
    while (!done) {
        // With nothing queued, it waits up to 50 ms on the socket so the loop does not spin.
        if (XPending(display) == 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.xany.window != popup.window) {
            // If the host window is destroyed while the menu is open, the menu closes with nothing
            // chosen.
            if (event.type == DestroyNotify && event.xany.window == view.window) {
                view.window = 0;
                done = true;
            }
            continue;   // the frame's own input waits
        }
        switch (event.type) {
        case MotionNotify: {
            const CPoint p(event.xmotion.x, event.xmotion.y);
            // While grabbed, the popup also gets events from outside it, with coordinates that can
            // be negative or beyond its size.
            const bool inside = p.h >= 0 && p.v >= 0 && p.h < w && p.v < h;
            movedInside = movedInside || inside;
            const long over = inside ? menu->popupEntryAt(p) : -1;
            // The image is drawn again and shown only when the highlighted entry changes.
            if (over != hover) {
                hover = over;
                render();
                popup.show(image, 0, 0, w, h);
                XFlush(display);
            }
            break;
        }
        case ButtonPress: {
            const CPoint p(event.xbutton.x, event.xbutton.y);
            if (p.h < 0 || p.v < 0 || p.h >= w || p.v >= h)
                done = true;   // a click outside closes it
            break;
        }
        case ButtonRelease: {
            const CPoint p(event.xbutton.x, event.xbutton.y);
            const bool inside = p.h >= 0 && p.v >= 0 && p.h < w && p.v < h;
            // The release of the click that opened the menu chooses nothing.
            if (inside && movedInside) {
                const long entry = menu->popupEntryAt(p);
                if (entry >= 0) {
                    chosen = entry;
                    done = true;
                }
            }
            break;
        }
        case KeyPress: {
            const VstKeyCode key = kitKey(event.xkey);
            if (key.virt == kitkey::escape) {
                done = true;
            } else if (key.virt == kitkey::returnKey || key.virt == kitkey::enter) {
                chosen = hover;
                // Enter with nothing highlighted keeps the menu open.
                done = hover >= 0;
            } else if (key.virt == kitkey::up || key.virt == kitkey::down) {
                const long n = menu->getNbEntries();
                long next = hover;
                for (long step = 0; step < n; ++step) {
                    // Moves one entry in the key's direction with wrap-around, skipping
                    // separators, at most n steps. From hover -1, down goes to 0 and up to n-1;
                    // with 4 entries, down from 3 goes to 0.
                    next = key.virt == kitkey::down ? (next + 1) % n : (next <= 0 ? n - 1 : next - 1);
                    if (!menu->isSeparator(next))
                        break;
                }
                hover = next;
                render();
                popup.show(image, 0, 0, w, h);
                XFlush(display);
            }
            break;
        }
        default:
            break;
        }
    }
    // Grabs are released before the window is destroyed, and the sync collects any errors before
    // leaving the error scope.
    if (pointerGrabbed)
        XUngrabPointer(display, CurrentTime);
    if (keyboardGrabbed)
        XUngrabKeyboard(display, CurrentTime);
    popup.releasePixmap();
    XDestroyWindow(display, popup.window);
    requestsFailed(display);
    // The frame's drag grab was given up above, so later drags and endPointerDrag must not think
    // it is still held.
    grabbed = false;
    cairo_surface_destroy(image);
    // The index of the chosen entry, or -1 when the menu closed without a choice.
    return chosen;
}

}  // namespace

// Each frame opens its own display connection, with XOpenDisplay reading DISPLAY. A null result
// with windowMissing false means no connection; with windowMissing true, the host's window could
// not be used.
IPlatformFrame* createX11Frame(CFrame* frame, void* systemWindow, bool& windowMissing)
{
    windowMissing = false;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    // The scope begins only after the display exists, and the display is registered before any
    // request, so errors from openWindow are caught and recorded.
    const KitErrorScope errors;
    registerDisplay(display);
    // The host's window id arrives in the pointer-sized systemWindow value.
    auto* x11 = new CX11Frame(frame, display, static_cast<Window>(reinterpret_cast<uintptr_t>(systemWindow)));
    if (!x11->openWindow()) {
        delete x11;
        windowMissing = true;
        return nullptr;
    }
    return x11;
}
