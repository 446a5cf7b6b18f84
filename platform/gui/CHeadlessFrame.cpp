/*
 * Plays a CInputScript into a CFrame without a window, and records what the frame presented and
 * which pop-ups it asked for. processEvents hands presses, wheel turns and keys to the frame's
 * platform entry points. While a press is open, as bracketed by beginPointerDrag and
 * endPointerDrag, getMouseButtons plays one pointer step per reading and defers keys and wheel
 * turns to the next processEvents. The clock advances only through wait steps and waitForInput.
 */
#include "CHeadlessFrame.h"

#include <cairo.h>

#include "CButtonState.h"
#include "CFrame.h"
#include "COptionMenu.h"

namespace {
// Each pass of a drag loop stands for this much time.
constexpr unsigned long kPassMilliseconds = 4;
}  // namespace

CHeadlessFrame::CHeadlessFrame(CFrame* frame) : frame(frame) {}

CHeadlessFrame::~CHeadlessFrame()
{
    if (popupImage != nullptr)
        cairo_surface_destroy(popupImage);
}

void CHeadlessFrame::present(const CRect& area)
{
    // The count and the bounding box of everything shown add up until resetPresented.
    ++presents;
    presented.unite(area);
}

void CHeadlessFrame::resetPresented()
{
    presents = 0;
    presented = CRect();
}

void CHeadlessFrame::resize(CCoord, CCoord) {}

void CHeadlessFrame::apply(const CInputScript::Step& step)
{
    switch (step.kind) {
    // Pointer steps replace the location and the whole button state.
    case CInputScript::Step::Press:
    case CInputScript::Step::Move:
    case CInputScript::Step::Release:
        location = step.where;
        buttons = step.buttons;
        break;
    case CInputScript::Step::Wheel:
        location = step.where;
        // A wheel turn keeps the buttons still held and adds the step's modifiers.
        buttons = (buttons & kButtonsMask) | step.buttons;
        break;
    case CInputScript::Step::Wait:
        ticks += step.milliseconds;
        break;
    default:
        break;
    }
}

void CHeadlessFrame::processEvents()
{
    // Deferred steps play first, so keys met during a press keep their order ahead of later steps.
    // A press can itself consume further steps through getMouseButtons, so emptiness is checked
    // again on each pass.
    while (!deferred.empty() || !script.steps.empty()) {
        CInputScript::Step step = deferred.empty() ? script.steps.front() : deferred.front();
        if (deferred.empty())
            script.steps.pop_front();
        else
            deferred.pop_front();
        apply(step);
        switch (step.kind) {
        case CInputScript::Step::Press:
            frame->platformMouseDown(location, kitMouseButtons(buttons));
            break;
        case CInputScript::Step::Wheel:
            frame->platformWheel(location, step.distance);
            break;
        case CInputScript::Step::KeyDown: {
            VstKeyCode key = step.key;
            frame->platformKeyDown(key);
            break;
        }
        case CInputScript::Step::KeyUp: {
            VstKeyCode key = step.key;
            frame->platformKeyUp(key);
            break;
        }
        default:
            break;   // moves, releases, waits; a menu choice no pop-up asked for is dropped
        }
    }
}

long CHeadlessFrame::getMouseButtons()
{
    // Outside a press, the current state returns unchanged.
    if (pressDepth > 0) {
        // One pointer step per reading; keys and wheel turns wait for the next idle.
        bool played = false;
        while (!played && !script.steps.empty()) {
            CInputScript::Step step = script.steps.front();
            script.steps.pop_front();
            switch (step.kind) {
            case CInputScript::Step::Press:
            case CInputScript::Step::Move:
            case CInputScript::Step::Release:
                apply(step);
                played = true;
                break;
            case CInputScript::Step::Wait:
                apply(step);
                break;
            default:
                deferred.push_back(step);
                break;
            }
        }
        // When the script has no pointer step left, the buttons are let go while the modifiers
        // stay, so a drag loop ends.
        if (!played)
            buttons &= ~kButtonsMask;
    }
    return kitMouseButtons(buttons);
}

void CHeadlessFrame::waitForInput(int milliseconds)
{
    // A non-positive wait counts as one drag pass of 4 ms.
    ticks += milliseconds > 0 ? static_cast<unsigned long>(milliseconds) : kPassMilliseconds;
}

bool CHeadlessFrame::waitDoubleClick()
{
    // A leading release is consumed, and a press right after it counts as the second click. For
    // example, click then press gives true, while click, move, press gives false.
    if (!script.steps.empty() && script.steps.front().kind == CInputScript::Step::Release) {
        apply(script.steps.front());
        script.steps.pop_front();
    }
    if (!script.steps.empty() && script.steps.front().kind == CInputScript::Step::Press) {
        apply(script.steps.front());
        script.steps.pop_front();
        return true;
    }
    return false;
}

long CHeadlessFrame::popupMenu(COptionMenu* menu, const CRect& anchor)
{
    ++popups;
    popupAnchor = anchor;
    if (menu != nullptr) {
        // Drawn as the window would show it, with the current entry under the pointer.
        if (popupImage != nullptr)
            cairo_surface_destroy(popupImage);
        popupImage = menu->createPopupImage(menu->getCurrent());
    }
    // The first menu choice anywhere in the script is taken, even past other steps, and -1 returns
    // when there is none. The return right after erase keeps the invalidated iterator unused.
    for (auto it = script.steps.begin(); it != script.steps.end(); ++it) {
        if (it->kind == CInputScript::Step::MenuChoice) {
            const long choice = it->choice;
            script.steps.erase(it);
            return choice;
        }
    }
    return -1;
}
