#include "CAnimKnobEX.h"

#include "CBitmap.h"
#include "CButtonState.h"
#include "CControlListener.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "KitFrameTop.h"
#include "VSTGUIEditorInterface.h"

namespace {
constexpr float kWheelStep = 0.01667f;
constexpr float kFineWheel = 0.025f;   // of a step, with command
constexpr float kLinearRange = 200.0f;
constexpr float kFineFactor = 3.0f;    // command: three times the travel
}  // namespace

CAnimKnobEX::CAnimKnobEX(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
                         CPoint& offset)
    : CAnimKnob(size, listener, tag, background, offset)
{
    initialise();
}

#if !ZK_EDITOR_DAE
CAnimKnobEX::CAnimKnobEX(const CRect& size, CControlListener* listener, long tag, long subPixmaps,
                         CCoord heightOfOneImage, CBitmap* background, CPoint& offset)
    : CAnimKnob(size, listener, tag, subPixmaps, heightOfOneImage, background, offset)
{
    initialise();
}
#endif

void CAnimKnobEX::initialise()
{
    dragRange = kLinearRange;
    linearDrag = false;
    dragging = false;
    alwaysLinear = false;
    wheelInc = kWheelStep;
}

void CAnimKnobEX::draw(CDrawContext* context)
{
    CPoint where(0, 0);
    if (value >= 0.0f && subPixmaps > 0) {
        const CCoord last = heightOfOneImage * (subPixmaps - 1);
        const float v = bInverseBitmap ? 1.0f - value : value;
        where.v = static_cast<CCoord>(v * static_cast<float>(last)) + 1;
        if (where.v > last)
            where.v = last;
        where.v = kitFrameTop(where.v, heightOfOneImage, last);
    }
    if (pBackground != nullptr && context != nullptr) {
        if (bTransparencyEnabled)
            pBackground->drawTransparent(context, size, where);
        else
            pBackground->draw(context, size, where);
    }
    CKnob::valueToPoint(lastDrawnPoint);
    setDirty(false);
}

bool CAnimKnobEX::onWheel(CDrawContext* context, const CPoint&, float distance)
{
    if (!bMouseEnabled)
        return false;
    const long buttons = context != nullptr ? context->getMouseButtons() : 0;
    const float before = value;
    if (buttons & kControl)
        value += distance * kFineWheel * wheelInc;
    else
        value += distance * wheelInc;
    bounceValue();
    // A step finer than a pixel of the pointer still reaches the host.
    if ((isDirty() || value != before) && listener != nullptr) {
        beginEdit();
        listener->valueChanged(context, this);
        endEdit();
    }
    return true;
}

void CAnimKnobEX::mouse(CDrawContext* context, CPoint& where, long buttons)
{
    if (context == nullptr || !startPress(context, buttons))
        return;
    // Option-click resets; command-click does not (command is the fine drag here).
    if (buttons == (kLButton | kAlt) && checkDefaultValue(context, kLButton | kControl))
        return;

    float old = oldValue;
    CPoint firstPoint(0, 0);
    float entryValue = value;
    const float middle = (vmax - vmin) * 0.5f;
    setZoomFactor(kFineFactor);
    const long mode = pParentFrame != nullptr ? pParentFrame->getKnobMode()
                                              : long(VSTGUIEditorInterface::getKnobMode());

    if (alwaysLinear) {
        linearDrag = true;
    } else {
        linearDrag = mode == kLinearMode;
        if (buttons & kShift) {
            linearDrag = !linearDrag;
            const long shared = linearDrag ? long(kLinearMode) : long(kCircularMode);
            if (pParentFrame != nullptr)
                pParentFrame->setKnobMode(shared);
            else
                VSTGUIEditorInterface().setKnobMode(static_cast<int32_t>(shared));
        }
        if (buttons & kControl)
            linearDrag = true;
    }

    float coef;
    if (linearDrag && (buttons & kLButton)) {
        float range = dragRange;
        if (buttons & kControl)
            range *= zoomFactor;
        firstPoint = where;
        coef = (vmax - vmin) / range;
    } else {
        // No left button (a right click): the pointer's angle, for one pass.
        linearDrag = false;
        coef = (vmax - vmin) / dragRange;
        CPoint relative(where);
        relative.offset(-size.left, -size.top);
        old = valueFromPoint(relative);
    }

    CPoint lastWhere(-1, -1);
    long oldButtons = buttons;
    dragging = true;
    beginEdit();
    do {
        buttons = context->getMouseButtons();
        if (where != lastWhere) {
            lastWhere = where;
            if (linearDrag) {
                const CCoord diff = (firstPoint.v - where.v) + (where.h - firstPoint.h);
                if (buttons != oldButtons) {
                    float range = kLinearRange;
                    if (buttons & kControl)
                        range *= zoomFactor;
                    const float coef2 = (vmax - vmin) / range;
                    entryValue += static_cast<float>(diff) * (coef - coef2);
                    coef = coef2;
                    oldButtons = buttons;
                }
                value = entryValue + static_cast<float>(diff) * coef;
                bounceValue();
            } else {
                where.offset(-size.left, -size.top);
                value = valueFromPoint(where);
                // Through the gap at the bottom the knob stays at its end.
                if (old - value > middle)
                    value = vmax;
                else if (value - old > middle)
                    value = vmin;
                else
                    old = value;
            }
            if (value != oldValue && listener != nullptr)
                listener->valueChanged(context, this);
        }
        context->getMouseLocation(where);
        doIdleStuff();
    } while (buttons & kLButton);
    endEdit();
    dragging = false;
}
