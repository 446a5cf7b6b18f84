#pragma once
#include <cstdint>

#include "CZktovrin10SignalProcessing.h"
#include "CZktovrin10View.h"
#include "CZktovrinProcess.h"
#include "IZktovrin10UI.h"

// The mono process inside a DAE host: the library's effect process holding the mono control
// list, the editor's IZktovrinProcess, and the mono engine. A control change runs the Q/type
// couplings and the panel switch, is stored by the library and then mapped onto the engine.
class CZktovrin10Process : public CZktovrinProcess<CZktovrin10SignalProcessing, IZktovrin10UI, CZktovrin10View> {
public:
    CZktovrin10Process();
    ~CZktovrin10Process() override;

    int32_t UpdateControlValue(int32_t index, int32_t value) override;
    void UpdateControlValueInAlgorithm(int32_t index) override;

    // Remembered Q values of the couplings (host control values).
    int32_t lastHpQ;
    int32_t lastLfQ;
    int32_t lastHfQ;
    int32_t lastLpQ;

protected:
    // The levels (input, output) in the host's format; a clipped output latches the clip state.
    void PutHostMeters(const float levels[2], int32_t* meters, bool* clips);
    int32_t* RememberedQ(const ControlRow& row) override;
    // A type switch left on beside a Q outside the range that position keeps goes off: the Q
    // decides, as its own coupling would.
    void ReconcileRestore(RestoredControls& state) override;
};
