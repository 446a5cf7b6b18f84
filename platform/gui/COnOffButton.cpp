/*
 * Draws a two-state switch from the upper or lower half of its picture and toggles it on a left
 * press. It tells the listener before or after doIdleStuff, by style.
 */
#include "COnOffButton.h"

#include <cstring>

#include "CBitmap.h"
#include "CButtonState.h"
#include "CControlListener.h"
#include "CDrawContext.h"

COnOffButton::COnOffButton(const CRect& size, CControlListener* listener, long tag,
                           CBitmap* background, long style)
    : CControl(size, listener, tag, background), style(style)
{
}

COnOffButton::~COnOffButton() {}

void COnOffButton::draw(CDrawContext* context)
{
    if (pBackground != nullptr && context != nullptr) {
        // Any non-zero value, even 0.2, draws the lower half.
        const CCoord off = value != 0.0f ? pBackground->getHeight() / 2 : 0;
        if (bTransparencyEnabled)
            pBackground->drawTransparent(context, size, CPoint(0, off));
        else
            pBackground->draw(context, size, CPoint(0, off));
    }
    setDirty(false);
}

void COnOffButton::mouse(CDrawContext* context, CPoint&, long buttons)
{
    if (!startPress(context, buttons, kLButton))
        return;
    // The value is truncated first, so 0.5 counts as off and becomes 1.
    value = static_cast<long>(value) != 0 ? 0.0f : 1.0f;
    if (listener != nullptr && style == kPostListenerUpdate) {
        beginEdit();
        listener->valueChanged(context, this);
        endEdit();
    }
    // Each style makes only one of the two listener calls, each wrapped in its own
    // beginEdit/endEdit pair.
    doIdleStuff();
    if (listener != nullptr && style == kPreListenerUpdate) {
        beginEdit();
        listener->valueChanged(context, this);
        endEdit();
    }
}

bool COnOffButton::isTypeOf(const char* name) const
{
    return (name != nullptr && std::strcmp(name, "COnOffButton") == 0) || CControl::isTypeOf(name);
}
