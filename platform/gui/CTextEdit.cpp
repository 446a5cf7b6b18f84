#include "CTextEdit.h"

#include <cstring>

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* txt,
                     CBitmap* background, long style)
    : CParamDisplay(size, background, style)
{
    text[0] = 0;
    this->listener = listener;
    this->tag = tag;
    setText(txt);
}

CTextEdit::~CTextEdit() {}

void CTextEdit::setText(const char* txt)
{
    size_t n = 0;
    if (txt != nullptr) {
        while (n < kTextSize - 1 && txt[n] != 0)
            ++n;
        std::memcpy(text, txt, n);
    }
    text[n] = 0;
    setDirty();
}

void CTextEdit::getText(char* txt) const
{
    if (txt != nullptr)
        std::memcpy(txt, text, std::strlen(text) + 1);
}

bool CTextEdit::isTypeOf(const char* name) const
{
    return (name != nullptr && std::strcmp(name, "CTextEdit") == 0) || CParamDisplay::isTypeOf(name);
}
