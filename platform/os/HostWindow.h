#pragma once

// The host window the DAE editor hosting asks for, on X11. (Drawing the host's window again
// after the editor changed size is the GUI kit's: CFrame::repaintHostWindow.)
//
// A DAE host shows a plug-in's view by giving the process a port, the drawing port of its
// plug-in window; the editor is opened in the window that port belongs to. On X11 the host
// passes its window's id as the port (a window is its own drawable), so the window is the
// port itself; a value that names no window (a host without a display) is passed on as it is,
// and the GUI kit then draws without a window.
void* GetWindowFromPort(void* port);
