/*
 * Stores a fixed text of at most kStringSize - 1 characters and draws it through the parameter
 * display's drawText, never from a value.
 */
#include "CTextLabel.h"

#include <cstring>

CTextLabel::CTextLabel(const CRect& size, const char* txt, CBitmap* background, long style)
    : CParamDisplay(size, background, style)
{
    text[0] = 0;
    setText(txt);
}

CTextLabel::~CTextLabel() {}

void CTextLabel::setText(const char* txt)
{
    size_t n = 0;
    if (txt != nullptr) {
        while (n < kStringSize - 1 && txt[n] != 0)
            ++n;
        std::memcpy(text, txt, n);
    }
    text[n] = 0;
    setDirty();
}

const char* CTextLabel::getText() const
{
    return text;
}

void CTextLabel::draw(CDrawContext* context)
{
    // No string-convert function is applied; the stored text is drawn as it is.
    drawText(context, text);
}

bool CTextLabel::isTypeOf(const char* name) const
{
    return (name != nullptr && std::strcmp(name, "CTextLabel") == 0) || CParamDisplay::isTypeOf(name);
}
