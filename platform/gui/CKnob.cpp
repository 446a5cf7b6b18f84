/*
 * A rotary control whose value maps linearly onto an angle. compute derives aCoef and bCoef so
 * that value = aCoef × angle + bCoef. valueToPoint turns the value into the handle's point, and
 * valueFromPoint turns a point back into a value, placing points in the gap at the nearer end. A
 * drag uses either a linear drag, from pointer travel, or a circular one, from the pointer's
 * angle, chosen by the knob mode and the drag rules. Wheel turns and arrow keys step by wheelInc,
 * a tenth with shift.
 */
#include "CKnob.h"

#include <cmath>
#include <cstring>

#include "CBitmap.h"
#include "CButtonState.h"
#include "CControlListener.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "KitKeys.h"
#include "VSTGUIEditorInterface.h"
#include "VstStructs.h"

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float k2Pi = 2.0f * kPi;
}  // namespace

CKnob::CKnob(const CRect& size, CControlListener* listener, long tag, CBitmap* background,
             CBitmap* handle, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset), pHandle(handle)
{
    // The handle bitmap is retained for the knob's life.
    if (pHandle != nullptr)
        pHandle->remember();
    // The defaults start at 5π/4, lower left, and turn 270° clockwise to -π/4, lower right,
    // leaving a π/2 gap at the bottom.
    radius = static_cast<float>(size.width()) / 2.0f;
    startAngle = 5.0f * kPi / 4.0f;
    rangeAngle = -3.0f * kPi / 2.0f;
    compute();
}

CKnob::~CKnob()
{
    if (pHandle != nullptr)
        pHandle->forget();
}

void CKnob::setHandleBitmap(CBitmap* bitmap)
{
    // The new bitmap is retained before the old one is released, so setting the same bitmap again
    // does not free it.
    if (bitmap != nullptr)
        bitmap->remember();
    if (pHandle != nullptr)
        pHandle->forget();
    pHandle = bitmap;
    setDirty();
}

void CKnob::setStartAngle(float val)
{
    startAngle = val;
    compute();
}

void CKnob::setRangeAngle(float val)
{
    rangeAngle = val;
    compute();
}

void CKnob::setMin(float val)
{
    CControl::setMin(val);
    compute();
}

void CKnob::setMax(float val)
{
    CControl::setMax(val);
    compute();
}

void CKnob::compute()
{
    // With vmin 0, vmax 1 and the default angles, aCoef = 1/(-3π/2) ≈ -0.212 and bCoef ≈ 0.833. So
    // angle 5π/4 gives 0, angle -π/4 gives 1, and halfAngle is π/4, half the gap.
    aCoef = rangeAngle != 0.0f ? (vmax - vmin) / rangeAngle : 0.0f;
    bCoef = vmin - aCoef * startAngle;
    halfAngle = (k2Pi - std::fabs(rangeAngle)) * 0.5f;
    setDirty();
}

void CKnob::valueToPoint(CPoint& point) const
{
    // The inverse of the mapping is used; with no range, the handle stays at the start angle.
    // Results are knob-local, with v flipped because screen y grows downward.
    const float alpha = aCoef != 0.0f ? (value - bCoef) / aCoef : startAngle;
    point.h = static_cast<CCoord>(radius + std::cos(alpha) * (radius - inset) + 0.5f);
    point.v = static_cast<CCoord>(radius - std::sin(alpha) * (radius - inset) + 0.5f);
}

float CKnob::valueFromPoint(CPoint& point) const
{
    // The angle is measured from the knob's centre, with y flipped to match valueToPoint.
    const float alpha = std::atan2(radius - static_cast<float>(point.v),
                                   static_cast<float>(point.h) - radius);
    const float range = std::fabs(rangeAngle);
    // Travel from the start in the knob's own direction of turning, 0 .. 2 pi.
    float travel = rangeAngle < 0.0f ? startAngle - alpha : alpha - startAngle;
    // fmod keeps the sign, so negative travel is moved into 0 to 2π. With the defaults, a point
    // straight up gives travel 3π/4, which is half the range, so the value is midway.
    travel = std::fmod(travel, k2Pi);
    if (travel < 0.0f)
        travel += k2Pi;
    if (travel <= range)
        return vmin + travel / range * (vmax - vmin);
    // In the gap: the nearer end.
    return travel - range < halfAngle ? vmax : vmin;
}

void CKnob::draw(CDrawContext* context)
{
    if (context != nullptr && pBackground != nullptr) {
        if (bTransparencyEnabled)
            pBackground->drawTransparent(context, size, offset);
        else
            pBackground->draw(context, size, offset);
    }
    // The handle runs even without a context, so lastDrawnPoint stays current.
    drawHandle(context);
    setDirty(false);
}

void CKnob::drawHandle(CDrawContext* context)
{
    CPoint where;
    valueToPoint(where);
    // This is recorded before the null check; isDirty compares against it.
    lastDrawnPoint = where;
    if (context == nullptr)
        return;
    if (pHandle != nullptr) {
        const CCoord w = pHandle->getWidth();
        const CCoord h = pHandle->getHeight();
        // The bitmap is centred on the handle point.
        CRect r(size.left + where.h - w / 2, size.top + where.v - h / 2, 0, 0);
        r.right = r.left + w;
        r.bottom = r.top + h;
        pHandle->drawTransparent(context, r);
        return;
    }
    const CPoint origin(size.width() / 2, size.height() / 2);
    CPoint from(size.left + origin.h, size.top + origin.v);
    CPoint to(size.left + where.h, size.top + where.v);
    context->setDrawMode(kAntialias);
    context->setLineWidth(1);
    context->setFrameColor(colorShadowHandle);
    // A shadow line one pixel down and right is drawn first, then the handle line from the centre
    // over it.
    context->moveTo(CPoint(from.h + 1, from.v + 1));
    context->lineTo(CPoint(to.h + 1, to.v + 1));
    context->setFrameColor(colorHandle);
    context->moveTo(from);
    context->lineTo(to);
    context->setDrawMode(kCopyMode);
}

bool CKnob::isDirty() const
{
    // When the dirty flag is clear and the handle would land on the same point, the knob is not
    // dirty, even if the value moved slightly.
    if (!bDirty) {
        CPoint p;
        valueToPoint(p);
        if (p == lastDrawnPoint)
            return false;
    }
    return CControl::isDirty();
}

const KnobDragRules CKnob::kKitDragRules = {
    200.0f,                // range
    kShift,                // fineKey
    kAlt,                  // otherModeKey
    false,                 // otherModeShared
    0,                     // linearKey
    false,                 // alwaysLinear
    kControl | kLButton,   // resetButtons
    false,                 // sharedModeOutsideFrame
    0.0f,                  // zoom
    false,                 // reportEveryChange
};

void CKnob::mouse(CDrawContext* context, CPoint& where, long buttons)
{
    dragKnob(context, where, buttons, kKitDragRules);
}

void CKnob::dragKnob(CDrawContext* context, CPoint& where, long buttons, const KnobDragRules& rules)
{
    if (context == nullptr || !startPress(context, buttons))
        return;
    // A press with exactly the reset buttons, if checkDefaultValue accepts it, ends the drag
    // there.
    if (buttons == rules.resetButtons && checkDefaultValue(context, kControl | kLButton))
        return;

    float old = oldValue;
    CPoint firstPoint(0, 0);
    float entryValue = value;
    const float middle = (vmax - vmin) * 0.5f;
    if (rules.zoom > 0.0f)
        setZoomFactor(rules.zoom);

    if (rules.alwaysLinear) {
        linearDrag = true;
    } else {
        // The knob mode comes from the frame, from the shared setting when allowed, or is
        // circular; the other-mode key flips it.
        long mode = kCircularMode;
        if (pParentFrame != nullptr)
            mode = pParentFrame->getKnobMode();
        else if (rules.sharedModeOutsideFrame)
            mode = VSTGUIEditorInterface::getKnobMode();
        linearDrag = mode == kLinearMode;
        if (buttons & rules.otherModeKey) {
            linearDrag = !linearDrag;
            if (rules.otherModeShared) {
                const long shared = linearDrag ? long(kLinearMode) : long(kCircularMode);
                if (pParentFrame != nullptr)
                    pParentFrame->setKnobMode(shared);
                else
                    VSTGUIEditorInterface().setKnobMode(static_cast<int32_t>(shared));
            }
        }
        if (buttons & rules.linearKey)
            linearDrag = true;
    }

    float coef = 0.0f;
    // A linear drag needs the left button; anything else falls back to circular, starting from the
    // angle under the press.
    if (linearDrag && (buttons & kLButton)) {
        float range = rules.range;
        if (buttons & rules.fineKey)
            range *= zoomFactor;
        firstPoint = where;
        coef = (vmax - vmin) / range;
    } else {
        linearDrag = false;
        CPoint relative(where);
        relative.offset(-size.left, -size.top);
        old = valueFromPoint(relative);
    }

    long oldButtons = buttons;
    dragging = true;
    trackDrag(context, where, [&](CPoint& at, long held) {
        if (linearDrag) {
            // Travel counts up and right as positive.
            const CCoord diff = (firstPoint.v - at.v) + (at.h - firstPoint.h);
            // When held keys change, such as the fine key, entryValue is shifted so that entry +
            // diff × coef equals entry' + diff × coef2. The value then does not jump, and only
            // further travel uses the new scale.
            if (held != oldButtons) {
                float range = 200.0f;
                if (held & rules.fineKey)
                    range *= zoomFactor;
                const float coef2 = (vmax - vmin) / range;
                entryValue += diff * (coef - coef2);
                coef = coef2;
                oldButtons = held;
            }
            value = entryValue + diff * coef;
            bounceValue();
        } else {
            CPoint relative(at);
            relative.offset(-size.left, -size.top);
            value = valueFromPoint(relative);
            // Through the gap at the bottom the knob stays at its end.
            if (old - value > middle)
                value = vmax;
            else if (value - old > middle)
                value = vmin;
            else
                old = value;
        }
        // The listener hears either every value change or only changes that move the handle.
        const bool changed = rules.reportEveryChange ? value != oldValue : isDirty();
        if (changed && listener != nullptr)
            listener->valueChanged(context, this);
    });
    dragging = false;
}

bool CKnob::onWheel(CDrawContext* context, const CPoint&, float distance)
{
    // The result is false only when disabled; every other turn counts as handled.
    if (!bMouseEnabled)
        return false;
    const long buttons = context != nullptr ? context->getMouseButtons() : 0;
    if (buttons & kShift)
        value += 0.1f * distance * wheelInc;
    else
        value += distance * wheelInc;
    bounceValue();
    // A change is reported inside beginEdit and endEdit, so the host sees one edit per turn.
    if (isDirty() && listener != nullptr) {
        beginEdit();
        listener->valueChanged(context, this);
        endEdit();
    }
    return true;
}

long CKnob::onKeyDown(VstKeyCode& keyCode)
{
    float step;
    switch (keyCode.virt) {
    case kitkey::up:
    case kitkey::right:
        step = wheelInc;
        break;
    case kitkey::down:
    case kitkey::left:
        step = -wheelInc;
        break;
    default:
        // Other keys return -1, so the frame passes them on to the modal view.
        return -1;
    }
    if (keyCode.modifier & kitkey::modShift)
        step *= 0.1f;
    value += step;
    bounceValue();
    if (isDirty() && listener != nullptr) {
        beginEdit();
        // No context exists for keys, so the listener gets null.
        listener->valueChanged(nullptr, this);
        endEdit();
    }
    return 1;
}

bool CKnob::isTypeOf(const char* name) const
{
    return (name != nullptr && std::strcmp(name, "CKnob") == 0) || CControl::isTypeOf(name);
}
