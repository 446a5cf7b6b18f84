#include "CParamDisplay.h"

#include <cstring>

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
}

CParamDisplay::StringConvert CParamDisplay::getStringConvert() const
{
    return stringConvert;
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

bool CParamDisplay::isTypeOf(const char* name) const
{
    return (name != nullptr && std::strcmp(name, "CParamDisplay") == 0) || CControl::isTypeOf(name);
}
