/*
 * Implements a toggle button drawn as a text label: a left click flips the value between 0 and 1,
 * draw shows the text in the on or off colour by that value, and the listener is told before or
 * after the idle pass depending on the button style. The off colour is half the on colour until
 * setOffColor sets a colour of its own.
 */
#include "CTextButton.h"

#include <cmath>
#include <cstring>

#include "CButtonState.h"
#include "CControlListener.h"
#include "CDrawContext.h"

namespace {

CColor halved(CColor c)
{
    // Shifts each colour channel right by one and keeps alpha: red 200 becomes 100.
    return CColor(static_cast<unsigned char>(c.red >> 1), static_cast<unsigned char>(c.green >> 1),
                  static_cast<unsigned char>(c.blue >> 1), c.alpha);
}

}  // namespace

CTextButton::CTextButton(const CRect& size, CControlListener* listener, int tag, const char* text,
                         CColor color, CBitmap* background, long style)
    : CTextLabel(size, text, background, style)
    , buttonStyle(style)
    , onColor(color)
    , offColor(halved(color))
    , useCustomOffColor(false)
{
    // The label's constructor takes neither, so they are set here.
    this->listener = listener;
    this->tag = tag;
    setFontColor(color);
}

CTextButton::~CTextButton() {}

void CTextButton::setOnColor(CColor color)
{
    // Redraws only on a real change, though the colour is stored either way.
    if (color != onColor)
        setDirty(true);
    onColor = color;
    // A custom off colour is kept; otherwise the off colour follows at half brightness.
    if (!useCustomOffColor)
        offColor = halved(color);
}

void CTextButton::setOffColor(CColor color)
{
    if (color != offColor)
        setDirty(true);
    offColor = color;
    // From now on setOnColor no longer overwrites the off colour.
    useCustomOffColor = true;
}

void CTextButton::UseCustomOffColor(bool use)
{
    useCustomOffColor = use;
}

long CTextButton::getStyle()
{
    return buttonStyle;
}

void CTextButton::setStyle(long val)
{
    buttonStyle = val;
}

void CTextButton::draw(CDrawContext* context)
{
    if (value != 0.0f) {
        // The font colour is set only when it differs from the wanted one.
        if (fontColor != onColor)
            setFontColor(onColor);
    } else if (fontColor != offColor) {
        setFontColor(offColor);
    }
    CParamDisplay::drawText(context, text, nullptr);
    setDirty(false);
}

void CTextButton::mouse(CDrawContext* context, CPoint&, long buttons)
{
    // Returns early when startPress refuses the click for the left button.
    if (!startPress(context, buttons, kLButton))
        return;
    // Off (integer part 0) turns on, anything else off.
    value = std::fabs(value) < 1.0f ? 1.0f : 0.0f;
    // Style 1 reports before the idle pass, style 0 after it; any other style never reaches the
    // listener.
    if (listener != nullptr && buttonStyle == 1) {
        beginEdit();
        listener->valueChanged(context, this);
        endEdit();
    }
    doIdleStuff();
    if (listener != nullptr && buttonStyle == 0) {
        beginEdit();
        listener->valueChanged(context, this);
        endEdit();
    }
}

bool CTextButton::isTypeOf(const char* name) const
{
    // Any name the label accepts is accepted too.
    return (name != nullptr && std::strcmp(name, "CTextButton") == 0) || CTextLabel::isTypeOf(name);
}
