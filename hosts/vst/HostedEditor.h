#pragma once

// A plug-in's editor opened the way a host opens it, to take its picture. With an X display
// the editor gets a top-level window of this host as its parent (the window id in ptr and the
// host's Display* in value of effEditOpen, as Linux hosts pass them), and window-size requests
// resize that window; without a display it gets a stand-in window id that no display can
// resolve, and a kit editor draws headless. The host asks for the rectangle before and after
// opening, idles the editor (so that an editor that polls its meters shows them), asks for the
// picture with the vendor-specific request of platform/vst/VstEditorPictureRequest.h, and
// closes the editor.

#include "HostedPlugin.h"

#include <string>

class PictureFile;
struct XLibrary;

class HostedEditor {
public:
    enum class Result {
        written,      // the picture is in the file
        noEditor,     // the plug-in claims no editor
        openFailed,   // effEditOpen answered 0
        notWritten,   // the editor did not answer the picture request
        notSaved,     // the picture did not reach its file (fileError tells why)
    };

    explicit HostedEditor(HostedPlugin& plugin);
    ~HostedEditor();

    HostedEditor(const HostedEditor&) = delete;
    HostedEditor& operator=(const HostedEditor&) = delete;

    // Opens, idles `idles` times, has the plug-in write the picture and gives it its place in
    // the file (name, for the log), and closes; each step is logged through `log` as one line.
    Result writePicture(PictureFile& picture, const std::string& name, int idles,
                        const HostedPlugin::LogFunction& log);
    // The system's reason after notSaved.
    const std::string& fileError() const { return fileFailure; }

private:
    bool openWindow(int width, int height);
    void closeWindow();
    bool resizeWindow(int width, int height);

    HostedPlugin& plugin;
    const XLibrary* x11 = nullptr;
    std::string windowless = "no X display";   // why the editor has no window
    void* display = nullptr;   // Display*
    unsigned long window = 0;  // Window
    std::string fileFailure;
};
