#pragma once
#include "CRect.h"
#include "CReferenceCounter.h"

class CBitmap;
class CDrawContext;
class CFrame;
class CViewContainer;
class VSTGUIEditorInterface;
struct VstKeyCode;

// Answers of notify.
enum { kMessageUnknown = 0, kMessageNotified = 1 };
extern const char* kMsgCheckIfViewContainer;
extern const char* kMsgLooseFocus;

// Base of everything placed in a frame: a rectangle in its parent's coordinates, a rectangle
// that takes the mouse (the same unless set), dirty, mouse, transparency and focus flags and an
// optional background picture, of which the view holds a reference. Views are shared by
// reference count; a container holds the reference it is given by addView.
class CView : public CReferenceCounter {
public:
    explicit CView(const CRect& size);
    ~CView() override;

    // Draws the background picture (if any) into the view rectangle; clears the dirty flag.
    virtual void draw(CDrawContext* context);
    // Draws the view where it meets updateRect (the context is clipped to it).
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);
    // A press at where (parent's coordinates); buttons -1 reads them from the context.
    virtual void mouse(CDrawContext* context, CPoint& where, long buttons = -1);
    // Wheel steps (positive away from the user); true when taken.
    virtual bool onWheel(CDrawContext* context, const CPoint& where, float distance);
    // Keys: 1 when taken, -1 when not.
    virtual long onKeyDown(VstKeyCode& keyCode);
    virtual long onKeyUp(VstKeyCode& keyCode);
    virtual long notify(CView* sender, const char* message);

    // Marks the view to be drawn at the frame's next idle.
    virtual void setDirty(bool val = true);
    virtual bool isDirty() const;
    // Draws the view now (through its frame) when it is dirty.
    virtual void redraw();
    void invalid() { setDirty(true); }

    virtual void setMouseEnabled(bool enable = true);
    virtual bool getMouseEnabled() const;
    virtual void setMouseableArea(const CRect& rect);
    void getMouseableArea(CRect& rect) const;
    const CRect& getMouseableArea() const { return mouseableArea; }
    // Whether a press at where (parent's coordinates) is for this view.
    virtual bool hitTest(const CPoint& where, long buttons = -1);

    virtual void setTransparency(bool val);
    virtual bool getTransparency() const;

    // Moves or resizes the view; the area it leaves is drawn again too.
    virtual void setViewSize(const CRect& rect, bool invalid = true);
    void getViewSize(CRect& rect) const;
    const CRect& getViewSize() const;
    CCoord getWidth() const;
    CCoord getHeight() const;

    virtual void setBackground(CBitmap* background);
    CBitmap* getBackground() const;

    void setWantsFocus(bool val);
    bool wantsFocus() const;
    virtual void takeFocus(CDrawContext* context = nullptr);
    virtual void looseFocus(CDrawContext* context = nullptr);

    // Called when the view is put into a parent and taken out of it.
    virtual bool attached(CView* parent);
    virtual bool removed(CView* parent);
    bool isAttached() const { return pParentView != nullptr; }

    CFrame* getFrame() const { return pParentFrame; }
    CView* getParentView() const { return pParentView; }
    // The editor of the frame the view is in (null when none).
    VSTGUIEditorInterface* getEditor() const;

    // Between the parent's coordinates and the frame's.
    CPoint& localToFrame(CPoint& point) const;
    CPoint& frameToLocal(CPoint& point) const;
    // The view rectangle in frame coordinates.
    CRect getFrameRect() const;

    virtual bool isTypeOf(const char* name) const;

protected:
    friend class CViewContainer;
    void setParentFrame(CFrame* frame) { pParentFrame = frame; }

    CRect size;
    CRect mouseableArea;
    CFrame* pParentFrame;
    CView* pParentView;
    CBitmap* pBackground;
    bool bDirty;
    bool bMouseEnabled;
    bool bTransparencyEnabled;
    bool bWantsFocus;
};
