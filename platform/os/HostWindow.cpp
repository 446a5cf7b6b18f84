/*
 * On X11 the port is the window id, returned unchanged.
 */
#include "HostWindow.h"

void* GetWindowFromPort(void* port)
{
    return port;
}
