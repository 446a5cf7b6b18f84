/*
 * Draws a level meter from an "on" and an optional "off" bitmap, cut at a boundary rounded to
 * whole LED steps. Each draw first lowers the remembered oldValue by at most decreaseValue but
 * never below the current value, then draws. It draws straight into the given context or into a
 * lazily created offscreen of the meter's size, which is then copied into the context. The
 * constructor takes a reference to each bitmap and the destructor drops them and the offscreen.
 */
#include "CVuMeter.h"

#include <cstring>

#include "CBitmap.h"
#include "COffscreenContext.h"

// nbLed is kept at least 1, because draw divides by it.
CVuMeter::CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, long nbLed, long style)
    : CControl(size, nullptr, 0, nullptr)
    , onBitmap(onBitmap)
    , offBitmap(offBitmap)
    , nbLed(nbLed > 0 ? nbLed : 1)
    , style(style)
{
    if (onBitmap != nullptr)
        onBitmap->remember();
    if (offBitmap != nullptr)
        offBitmap->remember();
    rectOn = size;
    rectOff = size;
    // A new meter starts dark rather than falling from the top.
    oldValue = 0.0f;
}

CVuMeter::~CVuMeter()
{
    // The offscreen exists only after a draw with offscreen drawing on.
    if (pOScreen != nullptr)
        pOScreen->forget();
    if (onBitmap != nullptr)
        onBitmap->forget();
    if (offBitmap != nullptr)
        offBitmap->forget();
}

void CVuMeter::setDirty(bool val)
{
    CView::setDirty(val);
}

// Turning offscreen drawing off also drops any offscreen, so the next draw with it on creates a
// fresh one.
void CVuMeter::setUseOffscreen(bool val)
{
    bUseOffscreen = val;
    if (!val && pOScreen != nullptr) {
        pOScreen->forget();
        pOScreen = nullptr;
    }
}

void CVuMeter::draw(CDrawContext* context)
{
    if (onBitmap == nullptr || context == nullptr)
        return;
    // Fall-off: the shown value is the larger of the current value and the last shown value minus
    // decreaseValue. Last shown 0.8, value 0.2 and step 0.1 give 0.7; value 0.9 gives 0.9 at once.
    bounceValue();
    float shown = oldValue - decreaseValue;
    if (shown < value)
        shown = value;
    oldValue = shown;

    CDrawContext* target = context;
    // In the offscreen the meter's rectangle starts at 0, 0; drawn directly it keeps its frame
    // position.
    CRect view(0, 0, size.width(), size.height());
    CPoint origin(size.left, size.top);
    if (bUseOffscreen) {
        if (pOScreen == nullptr)
            pOScreen = new COffscreenContext(getFrame(), size.width(), size.height(), kBlackCColor);
        target = pOScreen;
    } else {
        view = size;
    }
    if (pOScreen != nullptr && bUseOffscreen && bTransparencyEnabled) {
        CRect r(size);
        pOScreen->copyTo(context, r, CPoint(0, 0));
    }
    CRect on(view);
    CRect off(view);
    if (style & kHorizontal) {
        // The lit length is rounded to whole LEDs and scaled by the on bitmap's width. With 10
        // LEDs, shown 0.34 gives 3.4 + 0.5, truncated to 3, so 3/10 of the width.
        const CCoord t = static_cast<CCoord>(
            static_cast<float>(static_cast<long>(shown * nbLed + 0.5f)) / nbLed
            * static_cast<float>(onBitmap->getWidth()));
        // The lit part runs from the left edge and the off part fills the rest. The off bitmap is
        // read from offset t, so each pixel comes from the same place in both pictures.
        on.right = view.left + t;
        off.left = on.right;
        if (offBitmap != nullptr) {
            if (bTransparencyEnabled)
                offBitmap->drawTransparent(target, off, CPoint(t, 0));
            else
                offBitmap->draw(target, off, CPoint(t, 0));
        }
        if (bTransparencyEnabled)
            onBitmap->drawTransparent(target, on, CPoint(0, 0));
        else
            onBitmap->draw(target, on, CPoint(0, 0));
    } else {
        // Here t is the dark height from the top. With 10 LEDs, vmax 1 and shown 0.34, 10 * 0.66 +
        // 0.5 = 7.1 truncates to 7, so 7/10 of the height is off and the bottom 3/10 is lit.
        const CCoord t = static_cast<CCoord>(
            static_cast<float>(static_cast<long>(nbLed * (vmax - shown) + 0.5f)) / nbLed
            * static_cast<float>(onBitmap->getHeight()));
        on.top = view.top + t;
        off.bottom = on.top;
        if (offBitmap != nullptr) {
            if (bTransparencyEnabled)
                offBitmap->drawTransparent(target, off, CPoint(0, 0));
            else
                offBitmap->draw(target, off, CPoint(0, 0));
        }
        if (bTransparencyEnabled)
            onBitmap->drawTransparent(target, on, CPoint(0, t));
        else
            onBitmap->draw(target, on, CPoint(0, t));
    }
    // The last drawn lit and dark rectangles are kept on the meter.
    rectOn = on;
    rectOff = off;
    if (pOScreen != nullptr && bUseOffscreen)
        pOScreen->copyFrom(context, size, CPoint(0, 0));
    (void)origin;
    // Clears dirty; the class comment relies on the fall-off keeping it redrawing until the value
    // is reached.
    setDirty(false);
}

bool CVuMeter::isTypeOf(const char* name) const
{
    // Matches its own name and then asks the base class, so a meter also answers to its base type
    // names.
    return (name != nullptr && std::strcmp(name, "CVuMeter") == 0) || CControl::isTypeOf(name);
}
