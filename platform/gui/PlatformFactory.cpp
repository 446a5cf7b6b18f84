/*
 * Picks the platform frame for a frame: the X11 frame when a host window is given and opens,
 * otherwise a headless frame.
 */
#include "CHeadlessFrame.h"
#include "IPlatformFrame.h"

IPlatformFrame* createX11Frame(CFrame* frame, void* systemWindow, bool& windowMissing);

IPlatformFrame* IPlatformFrame::create(CFrame* frame, void* systemWindow, bool& windowMissing)
{
    // Cleared first, because without a host window the X11 path is never tried and cannot set it.
    windowMissing = false;
    if (systemWindow != nullptr) {
        if (IPlatformFrame* windowed = createX11Frame(frame, systemWindow, windowMissing))
            return windowed;
    }
    return new CHeadlessFrame(frame);
}
