/*
 * Loads libX11 on first request and looks up, by name, each X call the host makes, keeping them in
 * one XLibrary table for the life of the process; later requests get the same table. A missing
 * library or a missing function gives null with a message and marks nothing loaded, so a later
 * request tries again.
 */
#include "XLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace {

// Looks up one symbol and stores it cast to the field's function-pointer type; false when the
// library has no symbol of that name.
template <typename Function>
bool Find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

const XLibrary* XLibrary::Load(std::string& error)
{
    static std::mutex loading;
    static XLibrary calls{};
    static bool loaded = false;
    // The lock makes concurrent first calls load only once, and publish the table only once it is
    // fully filled.
    const std::lock_guard<std::mutex> lock(loading);
    if (loaded)
        return &calls;
    // Loaded for the life of the process: plug-ins keep their X connections until they unload.
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "libX11.so.6 not loaded";
        return nullptr;
    }
    // The calls are gathered in a local, so the shared table is written only when every symbol was
    // found.
    XLibrary found{};
    if (!Find(library, "XOpenDisplay", found.OpenDisplay) || !Find(library, "XCloseDisplay", found.CloseDisplay) ||
        !Find(library, "XCreateSimpleWindow", found.CreateSimpleWindow) ||
        !Find(library, "XDestroyWindow", found.DestroyWindow) || !Find(library, "XStoreName", found.StoreName) ||
        !Find(library, "XMapWindow", found.MapWindow) || !Find(library, "XResizeWindow", found.ResizeWindow) ||
        !Find(library, "XSync", found.Sync) || !Find(library, "XPending", found.Pending) ||
        !Find(library, "XNextEvent", found.NextEvent) || !Find(library, "XWindowEvent", found.WindowEvent) ||
        !Find(library, "XSelectInput", found.SelectInput) || !Find(library, "XInternAtom", found.InternAtom) ||
        !Find(library, "XSetWMProtocols", found.SetWMProtocols) ||
        !Find(library, "XAllocSizeHints", found.AllocSizeHints) ||
        !Find(library, "XSetWMNormalHints", found.SetWMNormalHints) || !Find(library, "XFree", found.Free) ||
        !Find(library, "XGrabButton", found.GrabButton) || !Find(library, "XUngrabPointer", found.UngrabPointer)) {
        error = "libX11.so.6 lacks a function this host calls";
        return nullptr;
    }
    calls = found;
    loaded = true;
    return &calls;
}
