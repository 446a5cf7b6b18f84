#pragma once

// The host window services the plug-ins' editors ask for, on X11.
//
// A DAE host shows a plug-in's view by giving the process a port, the drawing port of its
// plug-in window; the editor is opened in the window that port belongs to. On X11 the host
// passes its window's id as the port (a window is its own drawable), so the window is the
// port itself; a value that names no window (a host without a display) is passed on as it is,
// and the GUI kit then draws without a window.
void* GetWindowFromPort(void* port);

// Draws the host's window again (after the editor changed the window's size), on a display
// connection of this call's own: the window and every window inside it (the editor's among
// them) are cleared to their backgrounds and exposed to their owners, who draw what they
// show. A window that does not exist, or no display, is no error: nothing happens (the host's X
// error handler is back in place afterwards). UI thread only.
void RepaintHostWindow(void* window);
