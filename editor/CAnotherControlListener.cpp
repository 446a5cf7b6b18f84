/*
 * Implements the hidden control that carries a joystick's Y value: it keeps a value and a default,
 * hands every setValue straight to the listener under its own tag, and never draws anything.
 */
#include "CAnotherControlListener.h"

#include <cstring>

#include "CControlListener.h"

CAnotherControlListener::CAnotherControlListener(const CRect& size, CControlListener* listener, long tag,
                                                 CBitmap* background)
    : CControl(size, listener, tag, background)
{
}

CAnotherControlListener::~CAnotherControlListener() {}

void CAnotherControlListener::setValue(CDrawContext* context, float val)
{
    // Stored before the call, so a listener reading getValue sees the new value.
    value = val;
    if (listener != nullptr)
        listener->valueChanged(context, this);
}

float CAnotherControlListener::getValue() const
{
    return value;
}

float CAnotherControlListener::getDefaultValue() const
{
    return defaultValue;
}

void CAnotherControlListener::setDefaultValue(float val)
{
    defaultValue = val;
}

void CAnotherControlListener::draw(CDrawContext*)
{
    // Clears the dirty flag so the control never asks for a redraw.
    setDirty(false);
}

bool CAnotherControlListener::isTypeOf(const char* name) const
{
    if (name != nullptr && std::strcmp(name, "CAnotherControlListener") == 0)
        return true;
    return name != nullptr && (std::strcmp(name, "CControl") == 0 || std::strcmp(name, "CView") == 0);
}
