#pragma once

class CBitmap;
class CControl;
class CControlListener;
class CFrame;
class COnOffButton;
class CTextLabel;
class CViewContainer;
class CZktovrinEditor;
struct CRect;

// The three info pages an editor shows over its window, one at a time as the frame's modal
// view: about (with the version), knob mode, mouse and keys. The eight views on them (close,
// three tabs, manual, web, the knob-mode switch and the version label) exist once; a page
// shows the tab of each other page, so showing a page gathers onto it the shared buttons it
// shows (a kit view sits in one container at a time).
class CZkInfoPages {
public:
    // Makes the pages (not on the frame) and their views. left: the pages' left edge in the
    // frame; backgrounds: the three pages' pictures; buttons: the two-state button picture;
    // knobMode: the knob-mode switch's picture.
    void make(CFrame* frame, CControlListener* listener, long tag, int left, CBitmap* const backgrounds[3],
              CBitmap* buttons, CBitmap* knobMode);
    // Takes the pages off the frame and releases them and their views.
    void release(CFrame* frame);

    // The control is one of the pages' views (or the info button): what it does is done (the
    // manual and web buttons open their targets). False for other controls.
    bool handle(CZktovrinEditor& editor, CFrame* frame, CControl* control, CControl* infoButton);

    // The pages move and take clicks in the new place.
    void place(const CRect& rect);

    // 1, 2 or 3 while that page is on the frame, else 0.
    int shownPage(CFrame* frame) const;
    CViewContainer* page(int n) const { return pages[n - 1]; }
    COnOffButton* closeButton() const { return close; }
    COnOffButton* tabButton(int n) const { return tabs[n - 1]; }
    COnOffButton* manualButton() const { return manual; }
    COnOffButton* webButton() const { return web; }
    COnOffButton* knobModeSwitch() const { return knobModeButton; }
    CTextLabel* versionLabel() const { return version; }

private:
    // The views of page n gathered onto it, in the order they were made.
    void gather(int n);
    void show(CFrame* frame, int n);
    void removeShown(CFrame* frame);

    CViewContainer* pages[3] = {nullptr, nullptr, nullptr};
    COnOffButton* close = nullptr;
    COnOffButton* tabs[3] = {nullptr, nullptr, nullptr};
    COnOffButton* manual = nullptr;
    COnOffButton* web = nullptr;
    COnOffButton* knobModeButton = nullptr;
    CTextLabel* version = nullptr;
};
