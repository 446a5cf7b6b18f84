#pragma once
#include <string>

#include "CParamDisplay.h"

// A value box the user can type into. It holds at most kTextSize - 1 characters; longer texts
// are cut. With a string-convert function the box shows the value's text, which also becomes
// its text; without one it shows its text.
//
// A click (left button, the box not yet the focus view) starts editing in place: beginEdit,
// then takeFocus, which takes the keyboard and selects the whole text. Typing replaces the
// selection; Backspace, Delete, the arrows, Home and End edit; Return, Enter and Tab commit, as
// does the loss of the focus (a click elsewhere); Escape cancels. A commit that changed the
// text stores it and tells the listener (valueChanged, which reads it with getText); the end of
// editing calls endEdit in every case.
class CTextEdit : public CParamDisplay {
public:
    static constexpr int kTextSize = 256;

    CTextEdit(const CRect& size, CControlListener* listener, long tag, const char* txt = nullptr,
              CBitmap* background = nullptr, long style = 0);
    ~CTextEdit() override;

    // A null text empties the box.
    virtual void setText(const char* txt);
    // Copies the text with its terminator into txt, which must hold kTextSize bytes.
    virtual void getText(char* txt) const;

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, long buttons = -1) override;
    long onKeyDown(VstKeyCode& keyCode) override;
    void takeFocus(CDrawContext* context = nullptr) override;
    void looseFocus(CDrawContext* context = nullptr) override;

    // Editing in place: the text being typed, its caret and selection (characters).
    bool isEditing() const { return editing; }
    const std::string& getEditText() const { return editText; }
    long getCaret() const { return caret; }
    // Ends an edit without storing it or telling the listener.
    void cancelEditing();

    bool isTypeOf(const char* name) const override;

protected:
    // A press up to where editing would start: false when it ends before (mouse off, a modifier
    // click the listener took, no left button, a click in the box being typed into, which
    // places the caret, or the first click on a double-click box).
    bool pressStartsEditing(CDrawContext* context, CPoint& where, long buttons);
    void finishEditing(bool commit, CDrawContext* context);
    void replaceSelection(const std::string& with);
    long caretFromPoint(CDrawContext* context, const CPoint& where);
    void drawEditing(CDrawContext* context);

    char text[kTextSize];
    bool editing = false;
    std::string editText;
    long caret = 0;
    long anchor = 0;   // the selection runs from anchor to caret
};
