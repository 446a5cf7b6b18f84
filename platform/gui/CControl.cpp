/*
 * Implements the value-holding control: plain accessors for value, range, default, tag and
 * listener, plus the press handling that derived controls call in turn. startPress filters the
 * click, then checkDefaultValue or trackDrag wraps the change in beginEdit/endEdit on the parent
 * frame. Dirtiness combines the view flag with a comparison of value against oldValue.
 */
#include "CControl.h"

#include <cstring>

#include "CBitmap.h"
#include "CButtonState.h"
#include "CControlListener.h"
#include "CDrawContext.h"
#include "CFrame.h"

CControl::CControl(const CRect& size, CControlListener* listener, long tag, CBitmap* background)
    : CView(size)
    , listener(listener)
    , tag(tag)
    , oldValue(1.0f)
    , defaultValue(0.5f)
    , value(0.0f)
    , vmin(0.0f)
    , vmax(1.0f)
    , wheelInc(0.1f)
    , lastTicks(-1)
    , delta(500)
{
    if (background != nullptr)
        CView::setBackground(background);
    // Only the view flag is cleared; oldValue 1 still differs from value 0, so isDirty reports
    // true until the two are brought level.
    bDirty = false;
}

CControl::~CControl() {}

void CControl::setValue(float val)
{
    // Stored as given, with no clamping to vmin..vmax; bounceValue does that.
    value = val;
}

float CControl::getValue() const
{
    return value;
}

void CControl::setMin(float val)
{
    vmin = val;
}

float CControl::getMin() const
{
    return vmin;
}

void CControl::setMax(float val)
{
    vmax = val;
}

float CControl::getMax() const
{
    return vmax;
}

void CControl::setOldValue(float val)
{
    oldValue = val;
}

float CControl::getOldValue() const
{
    return oldValue;
}

void CControl::setDefaultValue(float val)
{
    defaultValue = val;
}

float CControl::getDefaultValue() const
{
    return defaultValue;
}

void CControl::setTag(long val)
{
    tag = val;
}

long CControl::getTag() const
{
    return tag;
}

void CControl::setListener(CControlListener* l)
{
    listener = l;
}

CControlListener* CControl::getListener() const
{
    return listener;
}

void CControl::bounceValue()
{
    // With range 0..1, 1.3 becomes 1 and -0.2 becomes 0; values inside the range are left alone.
    if (value > vmax)
        value = vmax;
    else if (value < vmin)
        value = vmin;
}

void CControl::setWheelInc(float val)
{
    wheelInc = val;
}

float CControl::getWheelInc() const
{
    return wheelInc;
}

void CControl::beginEdit()
{
    // The focus view is set before the frame hears that the edit begins; without a parent frame
    // both steps are skipped.
    if (pParentFrame != nullptr)
        pParentFrame->setFocusView(this);
    if (pParentFrame != nullptr)
        pParentFrame->beginEdit(tag);
}

void CControl::endEdit()
{
    if (pParentFrame != nullptr)
        pParentFrame->endEdit(tag);
}

void CControl::doIdleStuff()
{
    if (pParentFrame != nullptr)
        pParentFrame->doIdleStuff();
}

bool CControl::startPress(CDrawContext* context, long& buttons, long needed)
{
    if (!bMouseEnabled)
        return false;
    if (buttons == -1)
        buttons = context != nullptr ? context->getMouseButtons() : 0;
    if (needed != 0 && !(buttons & needed))
        return false;
    // kLButton|kShift goes to the listener first; a plain kLButton press skips it.
    if (listener != nullptr && (buttons & kModifiersMask)) {
        if (listener->controlModifierClicked(context, this, buttons) != 0)
            return false;
    }
    return true;
}

void CControl::trackDrag(CDrawContext* context, CPoint& where, void (*step)(void*, CPoint&, long), void* state)
{
    // Starting at (-1,-1) makes the first pass call step for any start point other than (-1,-1).
    CPoint lastWhere(-1, -1);
    long buttons = 0;
    beginEdit();
    // context is used without a check, so it must not be null; the loop test uses the buttons read
    // at the top of the pass.
    do {
        buttons = context->getMouseButtons();
        if (where != lastWhere) {
            lastWhere = where;
            step(state, where, buttons);
        }
        context->getMouseLocation(where);
        doIdleStuff();
    } while (buttons & kLButton);
    endEdit();
}

bool CControl::checkDefaultValue(CDrawContext* context, long buttons)
{
    // Exact match: kControl|kLButton passes, but adding kShift makes the value differ and the
    // click is ignored.
    if (buttons != (kControl | kLButton))
        return false;
    beginEdit();
    value = getDefaultValue();
    if (isDirty() && listener != nullptr)
        listener->valueChanged(context, this);
    endEdit();
    return true;
}

bool CControl::isDoubleClick()
{
    const long ticks = pParentFrame != nullptr ? static_cast<long>(pParentFrame->getTicks()) : 0;
    // With delta 500, a click at tick 1000 stores 1000 and returns false; one at 1300 is under
    // 1500, returns true and resets lastTicks to -1, so a third click starts a new pair. Without a
    // frame ticks stay 0, so every second click counts.
    if (lastTicks >= 0 && ticks < lastTicks + delta) {
        lastTicks = -1;
        return true;
    }
    lastTicks = ticks;
    return false;
}

void CControl::setDirty(bool val)
{
    // When marking, oldValue is forced unequal (value 0.4 gives -1, value -1 gives 0); when
    // clearing it is made equal, so isDirty follows val.
    CView::setDirty(val);
    // The old value stands for what was last drawn: a marked control must differ from it.
    if (val)
        oldValue = value != -1.0f ? -1.0f : 0.0f;
    else
        oldValue = value;
}

bool CControl::isDirty() const
{
    return oldValue != value || CView::isDirty();
}

bool CControl::isTypeOf(const char* name) const
{
    // A null name skips the comparison and goes straight to CView.
    return (name != nullptr && std::strcmp(name, "CControl") == 0) || CView::isTypeOf(name);
}
