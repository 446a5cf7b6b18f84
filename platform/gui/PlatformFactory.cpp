#include "CHeadlessFrame.h"
#include "IPlatformFrame.h"

IPlatformFrame* createX11Frame(CFrame* frame, void* systemWindow);

IPlatformFrame* IPlatformFrame::create(CFrame* frame, void* systemWindow)
{
    if (systemWindow != nullptr) {
        if (IPlatformFrame* windowed = createX11Frame(frame, systemWindow))
            return windowed;
    }
    return new CHeadlessFrame(frame);
}
