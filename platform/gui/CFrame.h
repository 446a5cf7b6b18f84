#pragma once
#include <vector>

#include "CViewContainer.h"

typedef struct _cairo_surface cairo_surface_t;

class IPlatformFrame;

// The top container, shown in the host's window. It draws into an image of its own: views that
// are dirty (or areas made invalid) are drawn again at idle, each time over the background and
// everything beneath them, and only that part is shown. Mouse and keys come from the platform
// frame at idle; a press goes to the modal view alone while one is set, keys to the focus view
// first. A click outside the focus view takes the focus away (a value box then commits).
class CFrame : public CViewContainer {
public:
    CFrame(const CRect& size, void* systemWindow, VSTGUIEditorInterface* editor);
    ~CFrame() override;

    bool open(CPoint* point = nullptr);
    bool close();
    bool isOpen() const { return platform != nullptr; }
    // A display was reached but the host's window could not be used (no window of that id): the
    // frame draws headless, as without a display.
    bool isHostWindowMissing() const { return hostWindowMissing; }

    // The whole frame, or one view (with what lies under and over it), drawn and shown now.
    void draw(CDrawContext* context) override;
    virtual void draw(CView* view = nullptr);
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    // Takes waiting input, then draws what is dirty.
    virtual void idle();
    // Draws what is dirty into the context (the frame's image when null) and shows it.
    virtual void update(CDrawContext* context = nullptr);
    // This area is drawn again at the next idle.
    virtual void invalidate(const CRect& rect);
    CDrawContext* createDrawContext();

    void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
    bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;
    long onKeyDown(VstKeyCode& keyCode) override;
    long onKeyUp(VstKeyCode& keyCode) override;

    // A modal view takes every press (when it is hit) and keys after the focus view. Setting one
    // while another is set fails.
    virtual bool setModalView(CView* view);
    CView* getModalView() const { return pModalView; }
    virtual void setFocusView(CView* view);
    CView* getFocusView() const { return pFocusView; }

    virtual void beginEdit(long index);
    virtual void endEdit(long index);
    virtual void doIdleStuff();
    long getKnobMode() const;
    void setKnobMode(long mode);

    // Resizes the frame and its window; the host is asked first (through the editor).
    virtual bool setSize(CCoord width, CCoord height);
    // Has the host's window drawn again around the frame (after a change of size the host does
    // not draw by itself); nothing without a window.
    void repaintHostWindow();
    bool getSize(CRect* rect) const;
    bool getSize(CRect& rect) const;

    VSTGUIEditorInterface* getEditor() const { return pEditor; }
    void* getSystemWindow() const { return pSystemWindow; }
    unsigned long getTicks() const;
    long getCurrentMouseButtons() const;
    void getCurrentMouseLocation(CPoint& where) const;

    bool isDirty() const override;
    void setDirty(bool val = true) override;
    bool isTypeOf(const char* name) const override;

    // The platform side (stand-in necessities, not part of the kit's usual surface).
    IPlatformFrame* getPlatformFrame() const { return platform; }
    cairo_surface_t* getBackBuffer() const { return backBuffer; }
    void presentArea(const CRect& area);
    void platformMouseDown(const CPoint& where, long buttons);
    void platformWheel(const CPoint& where, float distance);
    long platformKeyDown(VstKeyCode& keyCode);
    long platformKeyUp(VstKeyCode& keyCode);
    // True while a press, key or wheel from the platform is being handled.
    bool isHandlingInput() const { return handlingInput > 0; }
    // Called by views when they leave the frame.
    void viewRemoved(CView* view);

protected:
    void makeBackBuffer(CCoord width, CCoord height);
    void drawAreas(std::vector<CRect>& areas, CDrawContext* context);

    VSTGUIEditorInterface* pEditor;
    void* pSystemWindow;
    IPlatformFrame* platform = nullptr;
    cairo_surface_t* backBuffer = nullptr;
    CView* pModalView = nullptr;
    CView* pFocusView = nullptr;
    std::vector<CRect> invalidRects;
    bool firstDrawDone = false;
    int handlingInput = 0;
    bool hostWindowMissing = false;
};
