#pragma once
#include <deque>
#include <string>

#include "CRect.h"
#include "VstStructs.h"

// A scripted user for a headless frame: pointer, wheel, keys and pop-up menu choices, played in
// order. The frame's idle hands presses, wheel turns and keys to the frame; while a press is
// being handled, each reading of the mouse buttons (one per pass of a drag loop) plays the
// next pointer step. When the script runs out during a press, the buttons are let go, so a
// drag loop always ends. Times are a clock of the script's own (wait, and 4 ms per drag pass).
//
// Buttons and modifiers are the kit's bits (CButtonState.h); a press with kApple and kLButton
// arrives as a right click, as from a real pointer.
class CInputScript {
public:
    struct Step {
        enum Kind { Press, Move, Release, Wheel, KeyDown, KeyUp, MenuChoice, Wait } kind;
        CPoint where;
        long buttons = 0;
        float distance = 0.0f;
        VstKeyCode key{};
        long choice = -1;
        unsigned long milliseconds = 0;
    };

    CInputScript& press(CCoord x, CCoord y, long buttons = 1);
    // Moves with these buttons and modifiers held.
    CInputScript& move(CCoord x, CCoord y, long buttons = 1);
    // Lets the buttons go; the modifiers stay held.
    CInputScript& release(CCoord x, CCoord y, long modifiers = 0);
    CInputScript& click(CCoord x, CCoord y, long buttons = 1);
    // Press at the start, `steps` moves to the end, release there.
    CInputScript& drag(CCoord x0, CCoord y0, CCoord x1, CCoord y1, long buttons = 1, int steps = 4);
    CInputScript& wheel(CCoord x, CCoord y, float distance, long modifiers = 0);
    // A key: a character, or a virtual key (kitkey) with character 0; modifier bits of VstKeyCode.
    CInputScript& key(int character, unsigned char virt = 0, unsigned char modifier = 0);
    CInputScript& keyUp(int character, unsigned char virt = 0, unsigned char modifier = 0);
    // Each character of the text as a key.
    CInputScript& type(const std::string& text);
    // The next pop-up menu picks this entry (-1: the user closes it choosing none).
    CInputScript& chooseMenu(long index);
    CInputScript& wait(unsigned long milliseconds);

    bool empty() const { return steps.empty(); }
    size_t size() const { return steps.size(); }
    void clear() { steps.clear(); }

    std::deque<Step> steps;
};
