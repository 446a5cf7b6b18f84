#include "IPlatformFrame.h"

// The X11 part comes next; until then every frame is headless.
IPlatformFrame* createX11Frame(CFrame*, void*)
{
    return nullptr;
}
