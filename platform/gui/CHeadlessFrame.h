#pragma once
#include "CInputScript.h"
#include "IPlatformFrame.h"

typedef struct _cairo_surface cairo_surface_t;

// The platform frame without a window: the frame's image is all there is. Input comes from
// the script (input()); what the frame showed and the last pop-up menu are kept for tests.
class CHeadlessFrame : public IPlatformFrame {
public:
    explicit CHeadlessFrame(CFrame* frame);
    ~CHeadlessFrame() override;

    CInputScript& input() { return script; }

    bool isWindowed() const override { return false; }
    void present(const CRect& area) override;
    void resize(CCoord width, CCoord height) override;
    void repaintHost() override {}
    void processEvents() override;
    long getMouseButtons() override;
    CPoint getMouseLocation() override { return location; }
    void waitForInput(int milliseconds) override;
    bool waitDoubleClick() override;
    unsigned long getTicks() override { return ticks; }
    void beginPointerDrag() override { ++pressDepth; }
    void endPointerDrag() override { --pressDepth; }
    void setKeyboardFocus(bool take) override { keyboardFocus = take; }
    long popupMenu(COptionMenu* menu, const CRect& anchor) override;

    // What tests look at.
    bool hasKeyboardFocus() const { return keyboardFocus; }
    long presentCount() const { return presents; }
    const CRect& presentedArea() const { return presented; }
    void resetPresented();
    long popupCount() const { return popups; }
    const CRect& lastPopupAnchor() const { return popupAnchor; }
    // The last pop-up as drawn (owned here; null before the first).
    cairo_surface_t* lastPopupImage() const { return popupImage; }

private:
    void apply(const CInputScript::Step& step);

    CFrame* frame;
    CInputScript script;
    std::deque<CInputScript::Step> deferred;   // keys and wheel met during a press
    CPoint location;
    long buttons = 0;
    unsigned long ticks = 0;
    int pressDepth = 0;
    bool keyboardFocus = false;
    long presents = 0;
    CRect presented;
    long popups = 0;
    CRect popupAnchor;
    cairo_surface_t* popupImage = nullptr;
};
