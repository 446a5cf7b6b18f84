#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "DAETypes.h"

// A view of the library's plug-in window: a rectangle in its parent's coordinates (QuickDraw
// order: top, left, bottom, right; right and bottom edges outside), enabled or not, and the
// subviews it owns, drawn and clicked in the order added (the last on top). The host draws and
// clicks the window through its top view; each view gets the part that meets it, in its own
// coordinates (its top-left corner is (0, 0)). A disabled view and its subviews neither draw
// nor take presses.
class CPlugInView {
public:
    CPlugInView();
    virtual ~CPlugInView();
    CPlugInView(const CPlugInView&) = delete;
    CPlugInView& operator=(const CPlugInView&) = delete;

    virtual void SetRect(const Rect& rect);
    const Rect& GetRect() const { return fRect; }
    virtual void SetEnable(bool enable);
    bool IsEnabled() const { return fEnabled; }

    // Takes the view and answers it (null stays null).
    CPlugInView* AddSubView(CPlugInView* view);
    int32_t GetNumSubViews() const { return static_cast<int32_t>(fSubViews.size()); }
    CPlugInView* GetSubView(int32_t position) const; // null outside

    // The host's calls. Draw: the area (this view's coordinates; null: all of it) drawn by this
    // view and every subview it meets. Click: a press at the event's point (this view's
    // coordinates) goes to the topmost subview that holds it, else to this view; false when
    // the point lies outside or the view is disabled.
    void Draw(const Rect* area);
    bool Click(const EventRecord& event);

    // The picture of what the view shows as a PNG file: the first subview that can write
    // one does (a stand-in of this library for hosts without a screen to grab); false when
    // none can.
    bool WritePicture(const char* path);

    // What a view does with its own part; the library's views do nothing and write no
    // picture.
    virtual void DrawContents(Rect* area);
    virtual void MouseCommand(EventRecord* event);
    virtual bool WriteContentsPicture(const char* path);

private:
    Rect fRect{0, 0, 0, 0};
    bool fEnabled = true;
    std::vector<std::unique_ptr<CPlugInView>> fSubViews;
};
