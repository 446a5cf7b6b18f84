#pragma once
#include "CRect.h"

class CFrame;
class COptionMenu;

// The one seam between the kit and a window system. The kit's frame draws into an image of its
// own; a platform frame shows that image (present), feeds the frame with input (processEvents,
// calling the frame's platform entries), and answers the live pointer state that the controls'
// drag loops ask for. All calls come on the user-interface thread.
//
// Two implementations: the X11 one (a child of the host's window on a display connection of its
// own) and the headless one (no window; input comes from a script, see CInputScript).
class IPlatformFrame {
public:
    virtual ~IPlatformFrame() {}

    // True when the frame is shown in a window.
    virtual bool isWindowed() const = 0;
    // The frame's image has changed in area (frame pixels): show it.
    virtual void present(const CRect& area) = 0;
    // The frame has a new size; the window follows it.
    virtual void resize(CCoord width, CCoord height) = 0;
    // The host's window (the frame's parent) and every window inside it are drawn again: cleared
    // to their backgrounds and exposed to their owners. A host window that went away is no error.
    virtual void repaintHost() = 0;
    // Hands waiting input to the frame. Never called from inside a control's mouse handling.
    virtual void processEvents() = 0;

    // Buttons and modifiers (CButtonState) now, and where the pointer is (frame pixels).
    virtual long getMouseButtons() = 0;
    virtual CPoint getMouseLocation() = 0;
    // Waits until input comes or at most milliseconds pass (drag loops yield here).
    virtual void waitForInput(int milliseconds) = 0;
    // After a click: true when a second click follows within the double-click time.
    virtual bool waitDoubleClick() = 0;
    // A millisecond clock.
    virtual unsigned long getTicks() = 0;

    // The pointer stays with the frame between these, wherever it goes.
    virtual void beginPointerDrag() = 0;
    virtual void endPointerDrag() = 0;
    // The keyboard goes to the frame (a value box edits) or back to where it was.
    virtual void setKeyboardFocus(bool take) = 0;

    // Shows the menu's entries as a pop-up beside anchor (frame pixels) and returns the entry
    // chosen, or -1 when the user chose none.
    virtual long popupMenu(COptionMenu* menu, const CRect& anchor) = 0;

    // Opens the platform frame for a frame: in the given host window when there is one and a
    // display can be reached, else headless. windowMissing tells that a display was reached but
    // the frame could not open in the given window (no window of that id there).
    static IPlatformFrame* create(CFrame* frame, void* systemWindow, bool& windowMissing);
};
