/*
 * Answers size queries with a pointer to the member rectangle, which lives as long as the editor,
 * and leaves opening to the base editor.
 */
#include "TestGainEditor.h"

TestGainEditor::TestGainEditor(AudioEffect* effect) : AEffEditor(effect) {}

bool TestGainEditor::getRect(ERect** r)
{
    *r = &rect;
    return true;
}

bool TestGainEditor::open(void* ptr)
{
    AEffEditor::open(ptr);
    return true;
}
