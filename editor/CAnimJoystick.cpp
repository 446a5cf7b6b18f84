/*
 * Implements a two-axis bitmap joystick: X is the control's own value and Y lives in yValue, which
 * a hidden CAnotherControlListener proxy reports under tagY. The picture is a grid of frames; draw
 * picks the column from X and the row from Y, and valuesToPoint maps both values to a pointer
 * position, which isDirty compares with lastDrawnPoint. Mouse drags, wheel turns and arrow keys
 * change the values, then report X through the listener and Y through the proxy, wrapped in
 * beginEdit and endEdit so both tags are touched.
 */
#include "CAnimJoystick.h"

#include <algorithm>
#include <cstring>

#include "CAnotherControlListener.h"
#include "CBitmap.h"
#include "CButtonState.h"
#include "CControlListener.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "KitFrameTop.h"
#include "KitKeys.h"
#include "VstStructs.h"

namespace {

// Which axes a drag moves, by the shift and option keys it holds: shift alone only Y (the
// gain), shift with option only X (the frequency), anything else both.
struct Axes {
    // The shift and option bits a row matches exactly.
    long keys;
    bool x;
    bool y;
};
// Only these two combinations restrict the axes; axesFor falls back to both axes for every other
// one.
constexpr Axes kAxes[] = {
    {kShift, false, true},
    {kShift | kAlt, true, false},
};

Axes axesFor(long buttons)
{
    // Masks off the mouse buttons and other modifiers, so a left drag with shift gives kShift and
    // matches the Y-only row.
    const long keys = buttons & (kShift | kAlt);
    for (const Axes& a : kAxes)
        if (a.keys == keys)
            return a;
    // No row matched, for example no modifier or option alone: both axes move.
    return {keys, true, true};
}

}  // namespace

CAnimJoystick::CAnimJoystick(const CRect& size, CControlListener* listener, long tag, long tagY,
                             CBitmap* background, CPoint& offset)
    : CControl(size, listener, tag, background)
    , proxy(nullptr)
    , offset(offset)
    , columns(0)
    , rows(0)
    , frameWidth(size.width())
    , frameHeight(size.height())
    , inverse(false)
    , lastDrawnPoint(0, 0)
    , tagY(tagY)
    , yValue(0.0f)
{
    // Without a picture or a size there are no frames (and nothing to divide by).
    if (background != nullptr && frameWidth > 0 && frameHeight > 0) {
        // Integer division drops a partial frame: a 410-pixel-wide picture with 40-pixel frames
        // gives 10 columns.
        columns = background->getWidth() / frameWidth;
        rows = background->getHeight() / frameHeight;
    }
    setWantsFocus(true);
    // The proxy shares the joystick's rectangle and bitmap but carries tagY, so the listener can
    // tell Y changes from X changes.
    proxy = new CAnotherControlListener(size, listener, tagY, background);
}

#if !ZK_EDITOR_DAE
CAnimJoystick::CAnimJoystick(const CRect& size, CControlListener* listener, long tag, long tagY,
                             CPoint& subPixmaps, CPoint& frameSize, CBitmap* background, CPoint& offset)
    : CControl(size, listener, tag, background)
    , proxy(nullptr)
    , offset(offset)
    , columns(subPixmaps.h)
    , rows(subPixmaps.v)
    , frameWidth(frameSize.h)
    , frameHeight(frameSize.v)
    , inverse(false)
    , lastDrawnPoint(0, 0)
    , tagY(tagY)
    , yValue(0.0f)
{
    // The counts and frame size are taken as given, with no check against the picture.
    setWantsFocus(true);
    // Created here as in the other constructor, and released with forget in the destructor.
    proxy = new CAnotherControlListener(size, listener, tagY, background);
}
#endif

CAnimJoystick::~CAnimJoystick()
{
    if (proxy != nullptr)
        proxy->forget();
}

void CAnimJoystick::setYValue(float val)
{
    yValue = val;
    // Only marks the view for redraw; the proxy and listener are not told.
    setDirty(true);
}

float CAnimJoystick::getYValue() const
{
    return yValue;
}

void CAnimJoystick::setDefaultYValue(float val)
{
    if (proxy != nullptr)
        proxy->setDefaultValue(val);
}

float CAnimJoystick::getDefaultYValue() const
{
    // With no proxy the default Y is 0.5.
    return proxy != nullptr ? proxy->getDefaultValue() : 0.5f;
}

void CAnimJoystick::valuesToPoint(CPoint& point) const
{
    // X runs left to right: left 10, right 110 and value 0.25 give h = 35.
    point.h = size.left + static_cast<CCoord>(static_cast<float>(size.right - size.left) * value);
    // Y is flipped so 1 is the top: top 0, bottom 100 and yValue 0.75 give v = 25.
    point.v = size.top + static_cast<CCoord>((1.0f - yValue) * static_cast<float>(size.bottom - size.top));
}

void CAnimJoystick::valueFromPoint(CPoint& point, float& x) const
{
    const CCoord width = size.right - size.left;
    // A zero-width view gives 0 instead of dividing by zero; a point left of the view goes
    // negative here before the clamp.
    x = width != 0 ? static_cast<float>(point.h - size.left) / static_cast<float>(width) : 0.0f;
    // A pointer at h = 160 in a view from 10 to 110 gives 1.5, clamped to 1.
    x = std::min(1.0f, std::max(0.0f, x));
}

void CAnimJoystick::yValueFromPoint(CPoint& point, float& y) const
{
    const CCoord height = size.bottom - size.top;
    // Same as X but inverted, so a point at the top edge gives 1.
    y = height != 0 ? 1.0f - static_cast<float>(point.v - size.top) / static_cast<float>(height) : 0.0f;
    y = std::min(1.0f, std::max(0.0f, y));
}

bool CAnimJoystick::isDirty() const
{
    // When not flagged dirty, the view counts as clean if the values still map to the pointer
    // position of the last draw; a change smaller than a pixel is not dirty.
    if (!bDirty) {
        CPoint p;
        valuesToPoint(p);
        if (p == lastDrawnPoint)
            return false;
    }
    return CControl::isDirty();
}

void CAnimJoystick::draw(CDrawContext* context)
{
    CPoint where(0, 0);
    // Only when both values are negative does the view show the frame at the picture's top-left
    // corner.
    if (!(value < 0.0f && yValue < 0.0f)) {
        // The left edge of the last column: 5 columns of 40 pixels give 160, so X = 0.5 selects
        // pixel 80 before kitFrameTop.
        const CCoord lastX = std::max(columns - 1, 0L) * frameWidth;
        const CCoord lastY = std::max(rows - 1, 0L) * frameHeight;
        const float x = inverse ? 1.0f - value : value;
        // Without inverse, row 0 shows at Y = 1; inverse flips both axes.
        const float y = inverse ? yValue : 1.0f - yValue;
        where.h = kitFrameTop(static_cast<CCoord>(x * static_cast<float>(lastX)), frameWidth, lastX);
        where.v = kitFrameTop(static_cast<CCoord>(y * static_cast<float>(lastY)), frameHeight, lastY);
    }
    if (pBackground != nullptr && context != nullptr) {
        if (bTransparencyEnabled)
            pBackground->drawTransparent(context, size, where);
        else
            pBackground->draw(context, size, where);
    }
    drawnOffset = where;
    // Records what was drawn, so isDirty can tell whether later values move the pointer.
    valuesToPoint(lastDrawnPoint);
    setDirty(false);
}

void CAnimJoystick::beginEdit()
{
    if (pParentFrame != nullptr) {
        pParentFrame->setFocusView(this);
        pParentFrame->beginEdit(tag);
        // X's tag is always opened before the Y tag.
        pParentFrame->beginEdit(tagY);
    }
}

void CAnimJoystick::endEdit()
{
    if (pParentFrame != nullptr) {
        pParentFrame->endEdit(tag);
        pParentFrame->endEdit(tagY);
    }
}

void CAnimJoystick::mouse(CDrawContext* context, CPoint& where, long buttons)
{
    if (!bMouseEnabled || context == nullptr)
        return;
    if (buttons == -1)
        buttons = context->getMouseButtons();
    // Option-click restores the default Y first and sends it through the proxy, then lets the
    // listener take the modifier click; if it declines, checkDefaultValue handles the rest.
    if (buttons == (kLButton | kAlt)) {
        beginEdit();
        yValue = getDefaultYValue();
        if (proxy != nullptr)
            proxy->setValue(context, yValue);
        endEdit();
        if (listener != nullptr && listener->controlModifierClicked(context, this, kLButton | kAlt) != 0)
            return;
        checkDefaultValue(context, kLButton | kControl);
        return;
    }

    // Each drag position is split by the keys held at that moment, so pressing or letting go of
    // shift mid-drag changes which axes follow.
    trackDrag(context, where, [&](CPoint& at, long held) {
        const Axes axes = axesFor(held);
        if (axes.x) {
            valueFromPoint(at, value);
            // X is reported only when the new value moves the pointer by at least a pixel or the
            // view was already dirty.
            if (isDirty() && listener != nullptr)
                listener->valueChanged(context, this);
        }
        if (axes.y) {
            yValueFromPoint(at, yValue);
            // Y is always sent through the proxy, which reports even an unchanged value.
            if (proxy != nullptr)
                proxy->setValue(context, yValue);
            setDirty(true);
        }
    });
}

bool CAnimJoystick::onWheel(CDrawContext* context, const CPoint&, float distance)
{
    if (!bMouseEnabled)
        return false;
    const long buttons = context != nullptr ? context->getMouseButtons() : 0;
    const float beforeX = value;
    const float beforeY = yValue;
    bool turnedY = false;
    // Shift with control moves X by a tenth of the wheel step, shift alone by the full step;
    // without shift Y moves instead.
    if ((buttons & kShift) && (buttons & kControl)) {
        value += distance * 0.1f * wheelInc;
    } else if (buttons & kShift) {
        value += distance * wheelInc;
    } else {
        yValue += (buttons & kControl) ? distance * 0.1f * wheelInc : distance * wheelInc;
        setDirty(true);
        turnedY = true;
    }
    // bounceValue covers X; Y is clamped to vmin..vmax by hand below.
    bounceValue();
    if (yValue > vmax)
        yValue = vmax;
    else if (yValue < vmin)
        yValue = vmin;
    // A step finer than a pixel of the pointer still reaches the host.
    const bool changed = value != beforeX || yValue != beforeY;
    // Nothing is reported without both a listener and a proxy, even for an X change.
    if ((isDirty() || changed) && listener != nullptr && proxy != nullptr) {
        beginEdit();
        // Only the axis the wheel turned is reported.
        if (turnedY)
            proxy->setValue(context, yValue);
        else
            listener->valueChanged(context, this);
        endEdit();
    }
    return true;
}

long CAnimJoystick::onKeyDown(VstKeyCode& keyCode)
{
    float direction;
    switch (keyCode.virt) {
    case kitkey::left:
    case kitkey::down:
        direction = -1.0f;
        break;
    case kitkey::up:
    case kitkey::right:
        direction = 1.0f;
        break;
    default:
        // Any other key is left unhandled with -1; handled keys return 1.
        return -1;
    }
    // Shift makes the step a tenth of the wheel step; Y is never moved by keys.
    const float step = (keyCode.modifier & kitkey::modShift) ? 0.1f * wheelInc : wheelInc;
    const float before = value;
    value += direction * step;
    bounceValue();
    if ((isDirty() || value != before) && listener != nullptr) {
        beginEdit();
        // No draw context is at hand for a key press, so the listener gets null.
        listener->valueChanged(nullptr, this);
        endEdit();
    }
    return 1;
}

bool CAnimJoystick::isTypeOf(const char* name) const
{
    if (name != nullptr && std::strcmp(name, "CAnimJoystick") == 0)
        return true;
    // Also answers true for its base classes CControl and CView.
    return name != nullptr && (std::strcmp(name, "CControl") == 0 || std::strcmp(name, "CView") == 0);
}
