#pragma once
#include <vector>

#include "CColor.h"
#include "CView.h"

// A view holding other views, whose rectangles are in the container's coordinates (its
// top-left corner is their 0, 0). Views are drawn in the order they were added, so a later one
// lies over an earlier one; the mouse goes to the topmost view under it.
class CViewContainer : public CView {
public:
    CViewContainer(const CRect& size, CFrame* frame, CBitmap* background = nullptr);
    ~CViewContainer() override;

    // Takes the caller's reference to the view.
    virtual void addView(CView* view);
    virtual void addView(CView* view, CRect& mouseableArea, bool mouseEnabled = true);
    // Takes the view out; withForget drops the container's reference to it.
    virtual void removeView(CView* view, const bool& withForget = true);
    virtual void removeAll(const bool& withForget = true);
    virtual bool isChild(CView* view) const;
    virtual long getNbViews() const;
    virtual CView* getView(long index) const;
    // The topmost view under where (container coordinates); deep looks into containers.
    virtual CView* getViewAt(const CPoint& where, bool deep = false) const;

    virtual void setBackgroundColor(const CColor color);
    virtual CColor getBackgroundColor() const { return backgroundColor; }
    virtual void setBackgroundOffset(const CPoint& offset) { backgroundOffset = offset; }
    virtual const CPoint& getBackgroundOffset() const { return backgroundOffset; }
    // The background (picture, else colour) where it meets rect (container coordinates).
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& rect);

    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
    bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;
    long onKeyDown(VstKeyCode& keyCode) override;
    long onKeyUp(VstKeyCode& keyCode) override;
    long notify(CView* sender, const char* message) override;

    bool isDirty() const override;
    void setDirty(bool val = true) override;
    bool attached(CView* parent) override;
    bool removed(CView* parent) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;

    // Adds the frame rectangles of what must be drawn again to rects.
    virtual void collectDirtyRects(std::vector<CRect>& rects) const;

    bool isTypeOf(const char* name) const override;

protected:
    // The context draws in this container's coordinates between the two.
    void enterContext(CDrawContext* context, CPoint& saved) const;
    void leaveContext(CDrawContext* context, const CPoint& saved) const;
    void drawChildren(CDrawContext* context, const CRect& updateRect);

    std::vector<CView*> views;
    CColor backgroundColor = kBlackCColor;
    CPoint backgroundOffset;
    bool hasBackgroundColor = false;
};
