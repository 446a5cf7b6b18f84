/*
 * Default editor behaviour: every call declines, answering false, zero or a null rectangle. Only
 * open and close act, recording and then clearing the host window that isOpen reads.
 */
#include "AEffEditor.h"

AEffEditor::AEffEditor(AudioEffect* effect) : effect(effect) {}

AEffEditor::~AEffEditor() = default;

bool AEffEditor::getRect(ERect** rect)
{
    // A null rect is tolerated; otherwise the caller gets null, not a stale rectangle.
    if (rect != nullptr) {
        *rect = nullptr;
    }
    return false;
}

bool AEffEditor::open(void* ptr)
{
    systemWindow = ptr;
    return false;
}

void AEffEditor::close()
{
    systemWindow = nullptr;
}

void AEffEditor::draw(ERect*) {}

int32_t AEffEditor::mouse(int32_t, int32_t)
{
    return 0;
}

int32_t AEffEditor::key(int32_t)
{
    return 0;
}

bool AEffEditor::onKeyDown(VstKeyCode&)
{
    return false;
}

bool AEffEditor::onKeyUp(VstKeyCode&)
{
    return false;
}

bool AEffEditor::onWheel(float)
{
    return false;
}

bool AEffEditor::setKnobMode(int32_t)
{
    return false;
}
