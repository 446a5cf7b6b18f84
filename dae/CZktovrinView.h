#pragma once
#include "CCustomView.h"

class IZktovrinUI;

// The custom view the library places in a process's plug-in window (the mono and stereo views
// are CZktovrin10View and CZktovrin20View): it passes the window's drawing and presses to the
// UI object, which passes them to the editor. Without a UI object it does nothing.
class CZktovrinView : public CCustomView {
public:
    CZktovrinView();
    ~CZktovrinView() override;

    void DrawContents(Rect* area) override;
    void MouseCommand(EventRecord* event) override;
    bool WriteContentsPicture(const char* path) override;

    IZktovrinUI* GetUI() const { return ui; }

protected:
    IZktovrinUI* ui = nullptr; // not owned: the process owns its UI object
};
