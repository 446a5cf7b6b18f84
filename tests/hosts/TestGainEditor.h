#pragma once

#include "AEffEditor.h"

// An editor without drawing: a fixed rectangle, and open and close that only keep the window.
class TestGainEditor : public AEffEditor {
public:
    explicit TestGainEditor(AudioEffect* effect);

    bool getRect(ERect** rect) override;
    bool open(void* ptr) override;

private:
    ERect rect{0, 0, 120, 300};
};
