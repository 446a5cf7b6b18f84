/*
 * Implements the in-place text box. When idle, it draws its stored text, refreshed from the value
 * by a string-convert function if one is set. A qualifying press switches it into editing, where a
 * separate string, caret and selection anchor take the keys. Editing ends through finishEditing,
 * reached from the commit keys, loss of focus or cancel. Only a commit with a changed text copies
 * the string back into the fixed buffer and calls the listener. The platform frame's keyboard
 * focus is taken when editing starts and given back when it ends.
 */
#include "CTextEdit.h"

#include <algorithm>
#include <cstring>

#include "CButtonState.h"
#include "CControlListener.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "IPlatformFrame.h"
#include "KitKeys.h"
#include "VstStructs.h"

namespace {

// The look of a box while it edits: a dark field with an accent outline.
const CColor kFieldColor(21, 23, 26, 255);
const CColor kFieldOutline(240, 160, 48, 255);
const CColor kFieldText(255, 255, 255, 255);
const CColor kSelection(58, 95, 143, 255);
constexpr CCoord kPadding = 2;

}  // namespace

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* txt,
                     CBitmap* background, long style)
    : CParamDisplay(size, background, style)
{
    text[0] = 0;
    this->listener = listener;
    this->tag = tag;
    setText(txt);
}

CTextEdit::~CTextEdit()
{
    // Gives the platform keyboard focus back when the box is destroyed while it is still editing.
    if (editing && pParentFrame != nullptr && pParentFrame->getPlatformFrame() != nullptr)
        pParentFrame->getPlatformFrame()->setKeyboardFocus(false);
}

void CTextEdit::setText(const char* txt)
{
    size_t n = 0;
    if (txt != nullptr) {
        // Copies at most kTextSize - 1 = 255 characters, so a 300-character text keeps its first
        // 255; the terminator is always written.
        while (n < kTextSize - 1 && txt[n] != 0)
            ++n;
        std::memcpy(text, txt, n);
    }
    text[n] = 0;
    setDirty();
}

void CTextEdit::getText(char* txt) const
{
    // The stored text is always terminated within kTextSize bytes, so this copies at most
    // kTextSize bytes.
    if (txt != nullptr)
        std::memcpy(txt, text, std::strlen(text) + 1);
}

void CTextEdit::draw(CDrawContext* context)
{
    // While editing, the typed string is drawn instead of the stored text, which stays unchanged
    // until a commit.
    if (editing) {
        drawEditing(context);
        setDirty(false);
        return;
    }
    if (stringConvert != nullptr || stringConvert2 != nullptr) {
        char string[kStringSize];
        valueToText(value, string);
        // The converted text replaces the stored text on every draw. The copy stops at kTextSize
        // bytes and the last byte is forced to a terminator, so a long result is cut to 255
        // characters.
        std::memcpy(text, string, std::min<size_t>(std::strlen(string) + 1, kTextSize));
        text[kTextSize - 1] = 0;
    }
    drawText(context, text);
}

void CTextEdit::drawEditing(CDrawContext* context)
{
    if (context == nullptr)
        return;
    context->setLineWidth(1);
    context->setDrawMode(kCopyMode);
    context->setFillColor(kFieldColor);
    context->setFrameColor(kFieldOutline);
    context->drawRect(size, kDrawFilledAndStroked);
    context->setFont(fontID, 0, txtFace);
    CRect inner(size);
    inner.inset(kPadding, 0);
    const long full = context->getStringWidth(editText.c_str());
    // A text wider than the box shows its end, where the typing goes on.
    CCoord x = inner.left;
    // Example: an inner width of 100 and a text 140 wide put x at inner.left - 40, so the last 100
    // pixels of the text show.
    if (full > inner.width())
        x = inner.right - full;
    const long a = std::min(anchor, caret);
    const long b = std::max(anchor, caret);
    CRect clip;
    context->getClipRect(clip);
    CRect field(size);
    // The clip is the box less its one-pixel outline, further limited to the clip already set. A
    // text that starts left of the box therefore neither spills out nor covers the outline.
    field.inset(1, 1);
    field.bound(clip);
    context->setClipRect(field);
    if (a != b) {
        // The selection is filled between the width of the text before its start and the width of
        // the text before its end, behind the text drawn next.
        const long xa = context->getStringWidth(editText.substr(0, static_cast<size_t>(a)).c_str());
        const long xb = context->getStringWidth(editText.substr(0, static_cast<size_t>(b)).c_str());
        context->setFillColor(kSelection);
        context->fillRect(CRect(x + xa, size.top + 2, x + xb, size.bottom - 2));
    }
    CRect textRect(x, size.top, x + full + 1, size.bottom);
    context->setFontColor(kFieldText);
    context->drawString(editText.c_str(), textRect, false, kLeftText);
    // The caret is a one-pixel bar placed at the width of the text before it.
    const long xc = context->getStringWidth(editText.substr(0, static_cast<size_t>(caret)).c_str());
    context->setFillColor(kFieldText);
    context->fillRect(CRect(x + xc, size.top + 2, x + xc + 1, size.bottom - 2));
    // Restores the caller's clip.
    context->setClipRect(clip);
}

void CTextEdit::mouse(CDrawContext* context, CPoint& where, long buttons)
{
    if (!pressStartsEditing(context, where, buttons))
        return;
    beginEdit();
    takeFocus(context);
}

bool CTextEdit::pressStartsEditing(CDrawContext* context, CPoint& where, long buttons)
{
    if (!startPress(context, buttons))
        return false;
    // Only the left button can start editing or place the caret.
    if (!(buttons & kLButton))
        return false;
    if (pParentFrame != nullptr && pParentFrame->getFocusView() == this) {
        // A click inside the box being typed into places the caret, as a system text field
        // would; nothing else happens.
        if (editing) {
            caret = anchor = caretFromPoint(context, where);
            setDirty();
        }
        return false;
    }
    // Without kDoubleClickStyle, any remaining press starts editing; with it, only a double click
    // does.
    return !(style & kDoubleClickStyle) || isDoubleClick();
}

long CTextEdit::caretFromPoint(CDrawContext* context, const CPoint& where)
{
    // Without a context, widths cannot be measured, so the caret goes to the end of the text.
    if (context == nullptr)
        return static_cast<long>(editText.size());
    context->setFont(fontID, 0, txtFace);
    // Uses the same text origin as drawEditing, so the caret lands under the character drawn
    // there.
    const CCoord inner = size.width() - 2 * kPadding;
    const long full = context->getStringWidth(editText.c_str());
    const CCoord x0 = full > inner ? size.right - kPadding - full : size.left + kPadding;
    long best = 0;
    CCoord bestDistance = -1;
    // Tries every position from 0 to the text length and keeps the one nearest to where.h; a tie
    // keeps the earlier position. Example: for "ab" with prefix widths 0, 6 and 12, a click 8
    // pixels right of the origin gives distances 8, 2 and 4, so the caret goes to position 1.
    for (size_t i = 0; i <= editText.size(); ++i) {
        const CCoord x = x0 + context->getStringWidth(editText.substr(0, i).c_str());
        const CCoord d = x > where.h ? x - where.h : where.h - x;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = static_cast<long>(i);
        }
    }
    return best;
}

void CTextEdit::takeFocus(CDrawContext*)
{
    // A second call while editing keeps the typed text and the caret.
    if (editing)
        return;
    editing = true;
    editText = text;
    // With the anchor at 0 and the caret at the end, the whole text is selected, so the first key
    // typed replaces it.
    anchor = 0;
    caret = static_cast<long>(editText.size());
    if (pParentFrame != nullptr && pParentFrame->getPlatformFrame() != nullptr)
        pParentFrame->getPlatformFrame()->setKeyboardFocus(true);
    setDirty();
}

void CTextEdit::looseFocus(CDrawContext* context)
{
    // Leave the frame's focus first, so that the frame does not call here again.
    if (pParentFrame != nullptr && pParentFrame->getFocusView() == this)
        pParentFrame->setFocusView(nullptr);
    finishEditing(true, context);
}

void CTextEdit::cancelEditing()
{
    // If the frame calls looseFocus while dropping the focus below, finishEditing already finds
    // editing false and commits nothing.
    finishEditing(false, nullptr);
    if (pParentFrame != nullptr && pParentFrame->getFocusView() == this)
        pParentFrame->setFocusView(nullptr);
}

void CTextEdit::finishEditing(bool commit, CDrawContext* context)
{
    if (!editing)
        return;
    // Cleared first, so that any looseFocus or cancel reached from the listener or the notified
    // parents returns at once instead of finishing a second time.
    editing = false;
    if (pParentFrame != nullptr && pParentFrame->getPlatformFrame() != nullptr)
        pParentFrame->getPlatformFrame()->setKeyboardFocus(false);
    // Holds an extra reference while the listener and the parents run, since they may remove and
    // forget this view. The final forget may delete it, so nothing follows that call.
    remember();
    // Compares with the stored text, so committing an unchanged text does not call the listener.
    if (commit && editText != text) {
        setText(editText.c_str());
        if (listener != nullptr)
            listener->valueChanged(context, this);
    }
    editText.clear();
    setDirty();
    // Offers kMsgLooseFocus to each ancestor in turn until one answers kMessageNotified.
    for (CView* receiver = pParentView; receiver != nullptr; receiver = receiver->getParentView())
        if (receiver->notify(this, kMsgLooseFocus) == kMessageNotified)
            break;
    endEdit();
    forget();
}

void CTextEdit::replaceSelection(const std::string& with)
{
    const long a = std::min(anchor, caret);
    const long b = std::max(anchor, caret);
    std::string next = editText.substr(0, static_cast<size_t>(a)) + with + editText.substr(static_cast<size_t>(b));
    // An edit that would exceed 255 characters is dropped whole, leaving the text, caret and
    // selection as they were.
    if (next.size() > static_cast<size_t>(kTextSize - 1))
        return;   // the box is full
    editText.swap(next);
    // Example: "abc" with the selection from 1 to 3, replaced with "x", gives "ax" with the caret
    // at 2.
    caret = anchor = a + static_cast<long>(with.size());
}

long CTextEdit::onKeyDown(VstKeyCode& keyCode)
{
    // Returning -1 lets the key go on to other views when the box is not editing.
    if (!editing)
        return -1;
    const long length = static_cast<long>(editText.size());
    switch (keyCode.virt) {
    case kitkey::returnKey:
    case kitkey::enter:
    case kitkey::tab:
        looseFocus(nullptr);
        return 1;
    case kitkey::escape:
        cancelEditing();
        return 1;
    case kitkey::back:
        // With no selection, Backspace selects the character before the caret, so removing the
        // selection deletes it; at position 0 nothing changes.
        if (anchor == caret && caret > 0)
            anchor = caret - 1;
        replaceSelection("");
        break;
    case kitkey::deleteKey:
        if (anchor == caret && caret < length)
            anchor = caret + 1;
        replaceSelection("");
        break;
    case kitkey::left:
        // Left collapses a selection to its start, or else moves one character left but not below
        // 0; Right mirrors this toward the end.
        caret = anchor = anchor != caret ? std::min(anchor, caret) : std::max(0L, caret - 1);
        break;
    case kitkey::right:
        caret = anchor = anchor != caret ? std::max(anchor, caret) : std::min(length, caret + 1);
        break;
    case kitkey::home:
        caret = anchor = 0;
        break;
    case kitkey::end:
        caret = anchor = length;
        break;
    default: {
        const int c = keyCode.character;
        // Command+A selects all; other Command keys type nothing.
        if ((keyCode.modifier & kitkey::modCommand) && (c == 'a' || c == 'A')) {
            anchor = 0;
            caret = length;
        } else if (c >= 32 && c < 127 && !(keyCode.modifier & kitkey::modCommand)) {
            replaceSelection(std::string(1, static_cast<char>(c)));
        } else if (keyCode.virt == kitkey::space) {
            // A space whose character code falls outside 32..126 is still typed through its
            // virtual key.
            replaceSelection(" ");
        }
        break;
    }
    }
    setDirty();
    // While the box edits, every key is its own.
    return 1;
}

bool CTextEdit::isTypeOf(const char* name) const
{
    // Matches its own name or any ancestor's, so isTypeOf("CParamDisplay") is true as well.
    return (name != nullptr && std::strcmp(name, "CTextEdit") == 0) || CParamDisplay::isTypeOf(name);
}
