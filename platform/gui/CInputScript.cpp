/*
 * Builds a list of scripted input steps. Each builder appends one or more steps to the deque and
 * returns the script, so calls chain in play order.
 */
#include "CInputScript.h"

#include "CButtonState.h"

CInputScript& CInputScript::press(CCoord x, CCoord y, long buttons)
{
    Step s{Step::Press, CPoint(x, y)};
    s.buttons = buttons;
    steps.push_back(s);
    return *this;
}

CInputScript& CInputScript::move(CCoord x, CCoord y, long buttons)
{
    Step s{Step::Move, CPoint(x, y)};
    s.buttons = buttons;
    steps.push_back(s);
    return *this;
}

CInputScript& CInputScript::release(CCoord x, CCoord y, long modifiers)
{
    Step s{Step::Release, CPoint(x, y)};
    // Only modifier bits are kept, so the step carries no held buttons.
    s.buttons = modifiers & kModifiersMask;
    steps.push_back(s);
    return *this;
}

CInputScript& CInputScript::click(CCoord x, CCoord y, long buttons)
{
    // The release keeps the press's modifiers held.
    return press(x, y, buttons).release(x, y, buttons & kModifiersMask);
}

CInputScript& CInputScript::drag(CCoord x0, CCoord y0, CCoord x1, CCoord y1, long buttons, int n)
{
    press(x0, y0, buttons);
    // At least one move is made.
    if (n < 1)
        n = 1;
    // Move i lies at i/n of the way. With x0=0, x1=100 and n=4, the moves go to x 25, 50, 75 and
    // 100, then the release comes at 100.
    for (int i = 1; i <= n; ++i)
        move(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n, buttons);
    return release(x1, y1, buttons & kModifiersMask);
}

CInputScript& CInputScript::wheel(CCoord x, CCoord y, float distance, long modifiers)
{
    Step s{Step::Wheel, CPoint(x, y)};
    s.distance = distance;
    s.buttons = modifiers & kModifiersMask;
    steps.push_back(s);
    return *this;
}

CInputScript& CInputScript::key(int character, unsigned char virt, unsigned char modifier)
{
    Step s{Step::KeyDown, CPoint()};
    s.key.character = character;
    s.key.virt = virt;
    s.key.modifier = modifier;
    steps.push_back(s);
    return *this;
}

CInputScript& CInputScript::keyUp(int character, unsigned char virt, unsigned char modifier)
{
    Step s{Step::KeyUp, CPoint()};
    s.key.character = character;
    s.key.virt = virt;
    s.key.modifier = modifier;
    steps.push_back(s);
    return *this;
}

CInputScript& CInputScript::type(const std::string& text)
{
    // Each character is widened through unsigned char, so bytes above 127 stay positive. Only
    // key-down steps are added.
    for (char c : text)
        key(static_cast<unsigned char>(c));
    return *this;
}

CInputScript& CInputScript::chooseMenu(long index)
{
    Step s{Step::MenuChoice, CPoint()};
    s.choice = index;
    steps.push_back(s);
    return *this;
}

CInputScript& CInputScript::wait(unsigned long milliseconds)
{
    Step s{Step::Wait, CPoint()};
    s.milliseconds = milliseconds;
    steps.push_back(s);
    return *this;
}
