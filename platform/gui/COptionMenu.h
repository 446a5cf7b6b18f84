#pragma once
#include <string>
#include <vector>

#include "CParamDisplay.h"

typedef struct _cairo_surface cairo_surface_t;

// A menu of text entries; the control shows the current entry (index = integer part of the
// value). A left or right click pops the entries up in a menu of their own beside the control
// (a real pop-up window on X11); choosing one makes it current, sets the value to its index
// and tells the listener, inside beginEdit/endEdit. An entry "-" is a separator. With
// kCheckStyle the current entry carries a check mark in the pop-up.
class COptionMenu : public CParamDisplay {
public:
    COptionMenu(const CRect& size, CControlListener* listener, long tag,
                CBitmap* background = nullptr, CBitmap* bgWhenClick = nullptr, long style = 0);
    ~COptionMenu() override;

    // At index, or at the end (-1); false when the menu is full.
    virtual bool addEntry(const char* txt, long index = -1);
    virtual bool removeEntry(long index);
    virtual bool removeAllEntry();
    virtual long getNbEntries() const;
    // Copies entry index into txt (kStringSize bytes); false when there is none.
    virtual bool getEntry(long index, char* txt) const;
    virtual bool setEntry(long index, const char* txt);
    virtual long getCurrent(char* txt = nullptr, bool countSeparator = true) const;
    virtual bool setCurrent(long index, bool countSeparator = true);
    virtual bool checkEntry(long index, bool state);
    virtual bool isCheckEntry(long index) const;
    // The entry chosen by the last pop-up (-1 when none was chosen).
    long getLastResult() const { return lastResult; }

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;

    // The pop-up, drawn by the kit for the platform's window: its size, its look with one entry
    // under the pointer (hover, -1 for none), and the entry at a point (-1 for none or a
    // separator). Coordinates start at the pop-up's top-left corner.
    CPoint getPopupSize(CDrawContext* context);
    void drawPopup(CDrawContext* context, long hover);
    long popupEntryAt(const CPoint& where) const;
    bool isSeparator(long index) const;
    // The pop-up drawn into a new ARGB32 image (the caller destroys it).
    cairo_surface_t* createPopupImage(long hover);

    bool isTypeOf(const char* name) const override;

protected:
    long rowHeight() const;

    std::vector<std::string> entries;
    std::vector<bool> checked;
    CBitmap* bgWhenClick;
    long lastResult = -1;
    CCoord popupWidth = 0;
};
