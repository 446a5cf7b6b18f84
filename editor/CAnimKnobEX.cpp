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

// Shift turns the press the other way and makes that every knob's mode; command drags linearly
// and finer; option-click resets (command is the fine drag here); every change is reported.
const KnobDragRules kDragRules = {
    kLinearRange,       // range (the knob's own, see setRange)
    kControl,           // fineKey
    kShift,             // otherModeKey
    true,               // otherModeShared
    kControl,           // linearKey
    false,              // alwaysLinear (the knob's own, see setLinear)
    kLButton | kAlt,    // resetButtons
    true,               // sharedModeOutsideFrame
    kFineFactor,        // zoom
    true,               // reportEveryChange
};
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
    KnobDragRules rules = kDragRules;
    rules.range = dragRange;
    rules.alwaysLinear = alwaysLinear;
    dragKnob(context, where, buttons, rules);
}
