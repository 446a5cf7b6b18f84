/*
 * Puts a kit frame behind the editor calls of an effect. Open, idle, draw, mouse, key and wheel
 * calls go to the frame when one exists; without a frame they do nothing or answer false. Close
 * and the destructor delete the frame. Edit gestures and window-size requests go back through the
 * effect. doIdleStuff, which runs while a control tracks the mouse, shares lastTicks and
 * inIdleStuff with idle, so the host's master idle is throttled and cannot re-enter the editor's
 * idle.
 */
#include "AEffGUIEditor.h"

#include <chrono>
#include <thread>

#include "AudioEffect.h"
#include "AudioEffectX.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "CViewSnapshot.h"
#include "IPlatformFrame.h"

namespace {
constexpr unsigned long kIdleRate = 100;   // the editor's idle during drags, at most this often
constexpr int kIdleRateMin = 4;            // a drag loop yields this long for input
}  // namespace

AEffGUIEditor::AEffGUIEditor(AudioEffect* effect) : AEffEditor(effect)
{
    if (effect != nullptr)
        effect->setEditor(this);
}

AEffGUIEditor::~AEffGUIEditor()
{
    delete frame;
    frame = nullptr;
}

void AEffGUIEditor::setParameter(int32_t, float) {}

bool AEffGUIEditor::getRect(ERect** r)
{
    if (r == nullptr)
        return false;
    *r = &rect;
    return true;
}

bool AEffGUIEditor::open(void* ptr)
{
    AEffEditor::open(ptr);
    return true;
}

void AEffGUIEditor::close()
{
    delete frame;
    frame = nullptr;
    AEffEditor::close();
}

bool AEffGUIEditor::isOpen()
{
    // A frame that reports its host window missing makes the editor count as closed, even while
    // AEffEditor still holds the window.
    return AEffEditor::isOpen() && (frame == nullptr || !frame->isHostWindowMissing());
}

void AEffGUIEditor::idle()
{
    // This flag is set only while doIdleStuff runs the host's master idle, so an idle the host
    // sends back at that moment is dropped.
    if (inIdleStuff)
        return;
    AEffEditor::idle();
    if (frame != nullptr)
        frame->idle();
}

void AEffGUIEditor::draw(ERect* r)
{
    if (frame == nullptr)
        return;
    if (r == nullptr) {
        frame->draw();
        return;
    }
    // The ERect fields are reordered into CRect's left, top, right, bottom argument order.
    const CRect area(r->left, r->top, r->right, r->bottom);
    CDrawContext* context = new CDrawContext(frame, nullptr, systemWindow);
    frame->drawRect(context, area);
    // This releases this call's reference to the context.
    context->forget();
}

int32_t AEffGUIEditor::mouse(int32_t x, int32_t y)
{
    if (frame != nullptr)
        frame->platformMouseDown(CPoint(x, y), -1);
    return 0;
}

bool AEffGUIEditor::onKeyDown(VstKeyCode& keyCode)
{
    // A result of -1 from the frame means the key was not handled, and the host receives that as
    // false.
    return frame != nullptr && frame->platformKeyDown(keyCode) != -1;
}

bool AEffGUIEditor::onKeyUp(VstKeyCode& keyCode)
{
    return frame != nullptr && frame->platformKeyUp(keyCode) != -1;
}

bool AEffGUIEditor::onWheel(float distance)
{
    if (frame == nullptr)
        return false;
    CPoint where;
    frame->getCurrentMouseLocation(where);
    frame->platformWheel(where, distance);
    return true;
}

bool AEffGUIEditor::setKnobMode(int32_t val)
{
    knobMode = val;
    return true;
}

void AEffGUIEditor::beginEdit(int32_t index)
{
    if (effect != nullptr)
        effect->beginEdit(index);
}

void AEffGUIEditor::endEdit(int32_t index)
{
    if (effect != nullptr)
        effect->endEdit(index);
}

unsigned long AEffGUIEditor::getTicks()
{
    // Without a frame or platform frame, ticks come from the steady clock.
    if (frame != nullptr && frame->getPlatformFrame() != nullptr)
        return frame->getPlatformFrame()->getTicks();
    using namespace std::chrono;
    return static_cast<unsigned long>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void AEffGUIEditor::wait(unsigned long milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void AEffGUIEditor::doIdleStuff()
{
    if (frame != nullptr && frame->getPlatformFrame() != nullptr)
        frame->getPlatformFrame()->waitForInput(kIdleRateMin);
    const unsigned long now = getTicks();
    // Idle runs when 100 ms have passed or the clock went back. With lastTicks at 1000, a tick of
    // 1050 only redraws, while 1100 runs both idles.
    if (now >= lastTicks + kIdleRate || now < lastTicks) {
        lastTicks = now;
        idle();
        inIdleStuff = true;   // a host that answers with the editor's idle is not served twice
        if (effect != nullptr)
            effect->masterIdle();
        inIdleStuff = false;
    } else if (frame != nullptr) {
        frame->update();
    }
}

bool AEffGUIEditor::sizeWindow(int32_t width, int32_t height)
{
    // Only an AudioEffectX can ask the host for a size; any other effect answers false.
    auto* fx = dynamic_cast<AudioEffectX*>(effect);
    return fx != nullptr && fx->sizeWindow(width, height);
}

bool AEffGUIEditor::writeEditorPicture(const char* path)
{
    return frame != nullptr && path != nullptr && CViewSnapshot::writePng(frame, path);
}
