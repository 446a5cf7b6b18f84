/*
 * Shows the control's value as text over a bitmap or a filled, framed rectangle, shaped by the
 * style bits. valueToText turns a value into a string through whichever converter was set last.
 * drawText paints the background, bevel, shadow and text in that order, and COptionMenu reuses it
 * with its own string.
 */
#include "CParamDisplay.h"

#include <cstdio>
#include <cstring>

#include "CBitmap.h"
#include "CDrawContext.h"

// A display has no listener and tag 0; subclasses such as COptionMenu set their own after
// construction.
CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, long style)
    : CControl(size, nullptr, 0, background)
    , stringConvert(nullptr)
    , style(style)
{
}

CParamDisplay::~CParamDisplay() {}

void CParamDisplay::setStringConvert(StringConvert convert)
{
    stringConvert = convert;
    // Setting one converter clears the other, so only one is ever consulted.
    stringConvert2 = nullptr;
    setDirty();
}

void CParamDisplay::setStringConvert(StringConvert2 convert, void* data)
{
    stringConvert2 = convert;
    userData = data;
    stringConvert = nullptr;
    setDirty();
}

CParamDisplay::StringConvert CParamDisplay::getStringConvert() const
{
    return stringConvert;
}

void CParamDisplay::setFont(CFont font)
{
    fontID = font;
    setDirty();
}

void CParamDisplay::setFontColor(CColor color)
{
    // The colour, alignment, face and style setters mark the view dirty only when the value
    // actually changes.
    if (color != fontColor) {
        fontColor = color;
        setDirty();
    }
}

void CParamDisplay::setBackColor(CColor color)
{
    if (color != backColor) {
        backColor = color;
        setDirty();
    }
}

void CParamDisplay::setFrameColor(CColor color)
{
    if (color != frameColor) {
        frameColor = color;
        setDirty();
    }
}

void CParamDisplay::setShadowColor(CColor color)
{
    if (color != shadowColor) {
        shadowColor = color;
        setDirty();
    }
}

void CParamDisplay::setHoriAlign(CHoriTxtAlign align)
{
    if (align != horiTxtAlign) {
        horiTxtAlign = align;
        setDirty();
    }
}

void CParamDisplay::setTxtFace(long face)
{
    if (face != txtFace) {
        txtFace = face;
        setDirty();
    }
}

void CParamDisplay::setStyle(long val)
{
    if (style != val) {
        style = val;
        setDirty();
    }
}

long CParamDisplay::getStyle() const
{
    return style;
}

void CParamDisplay::valueToText(float val, char* string) const
{
    // Emptied first, so a converter that writes nothing leaves an empty string.
    string[0] = 0;
    // In priority order: the two-argument converter with its user data, then the one-argument one,
    // then two decimals bounded to kStringSize (0.5 gives "0.50").
    if (stringConvert2 != nullptr)
        stringConvert2(val, string, userData);
    else if (stringConvert != nullptr)
        stringConvert(val, string);
    else
        std::snprintf(string, kStringSize, "%2.2f", static_cast<double>(val));
    // Terminated at the last byte, whatever a converter left there.
    string[kStringSize - 1] = 0;
}

void CParamDisplay::draw(CDrawContext* context)
{
    char string[kStringSize];
    valueToText(value, string);
    drawText(context, string);
}

void CParamDisplay::drawText(CDrawContext* context, const char* string, CBitmap* newBack)
{
    // Cleared first, so the view counts as drawn even when a null context or kNoDrawStyle skips
    // drawing.
    setDirty(false);
    if (context == nullptr || (style & kNoDrawStyle))
        return;
    // A bitmap passed in replaces the control's background for this draw only.
    CBitmap* back = newBack != nullptr ? newBack : pBackground;
    if (back != nullptr) {
        if (bTransparencyEnabled)
            back->drawTransparent(context, size, backOffset);
        else
            back->draw(context, size, backOffset);
    } else if (!bTransparencyEnabled) {
        context->setFillColor(backColor);
        context->fillRect(size);
        // The plain frame is left off when a bevel will be drawn or kNoFrame is set.
        if (!(style & (k3DIn | k3DOut | kNoFrame))) {
            context->setFrameColor(frameColor);
            context->setLineWidth(1);
            context->drawRect(size);
        }
    }
    if (style & (k3DIn | k3DOut)) {
        // A one-pixel bevel: light on top and left for 3D out, dark for 3D in.
        const CColor light(255, 255, 255, 96);
        const CColor dark(0, 0, 0, 128);
        context->setLineWidth(1);
        // The top and left edges take the first colour and the bottom and right edges the second;
        // 3D in swaps them so the face looks sunken.
        context->setFrameColor((style & k3DIn) ? dark : light);
        context->moveTo(CPoint(size.left, size.bottom - 1));
        context->lineTo(CPoint(size.left, size.top));
        context->lineTo(CPoint(size.right, size.top));
        context->setFrameColor((style & k3DIn) ? light : dark);
        context->moveTo(CPoint(size.right - 1, size.top + 1));
        context->lineTo(CPoint(size.right - 1, size.bottom - 1));
        context->lineTo(CPoint(size.left, size.bottom - 1));
    }
    if (!(style & kNoTextStyle) && string != nullptr) {
        context->setFont(fontID, 0, txtFace);
        if (style & kShadowText) {
            // The shadow goes first, one pixel right and down, so the main text overlays it.
            CRect shadow(size);
            shadow.offset(1, 1);
            context->setFontColor(shadowColor);
            context->drawString(string, shadow, false, horiTxtAlign);
        }
        context->setFontColor(fontColor);
        context->drawString(string, size, false, horiTxtAlign);
    }
}

bool CParamDisplay::isTypeOf(const char* name) const
{
    return (name != nullptr && std::strcmp(name, "CParamDisplay") == 0) || CControl::isTypeOf(name);
}
