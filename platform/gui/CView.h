#pragma once
#include "CRect.h"

class CBitmap;

// Base of everything placed in a frame: a rectangle with dirty, mouse, transparency and focus
// flags and an optional background bitmap (not owned).
class CView {
public:
    explicit CView(const CRect& size);
    virtual ~CView();

    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    virtual void setDirty(bool val = true);
    virtual bool isDirty() const;

    virtual void setMouseEnabled(bool enable = true);
    virtual bool getMouseEnabled() const;

    virtual void setTransparency(bool val);
    virtual bool getTransparency() const;

    virtual void setViewSize(const CRect& rect);
    void getViewSize(CRect& rect) const;
    const CRect& getViewSize() const;
    CCoord getWidth() const;
    CCoord getHeight() const;

    virtual void setBackground(CBitmap* background);
    CBitmap* getBackground() const;

    void setWantsFocus(bool val);
    bool wantsFocus() const;

    virtual bool isTypeOf(const char* name) const;

protected:
    CRect size;
    CRect mouseableArea;
    CBitmap* pBackground;
    bool bDirty;
    bool bMouseEnabled;
    bool bTransparencyEnabled;
    bool bWantsFocus;
};
