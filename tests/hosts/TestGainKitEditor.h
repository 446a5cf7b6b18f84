#pragma once

#include "AEffGUIEditor.h"

class CParamDisplay;
class TestLevelBars;

// The gain bundle's editor on the GUI kit: the gain as text and one level bar per channel, fed
// from the effect's meters at each idle, as the real editors pull theirs. 300 x 120.
class TestGainKitEditor : public AEffGUIEditor {
public:
    explicit TestGainKitEditor(AudioEffect* effect);

    bool open(void* ptr) override;
    void close() override;
    void idle() override;
    void setParameter(int32_t index, float value) override;

private:
    CParamDisplay* gain = nullptr;
    TestLevelBars* bars = nullptr;
};
