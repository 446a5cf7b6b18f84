#pragma once
#include <cstdint>

#include "CZktovrin20SignalProcessing.h"
#include "CZktovrin20View.h"
#include "CZktovrinProcess.h"
#include "IZktovrin20UI.h"

// The stereo process inside a DAE host: the mono design channel by channel, plus the link
// switches and Link All that make a section's left and right controls move together, the
// exclusive solo switches, Mono-Maker and Stereo-Width, the answers to the engine's link
// questions, and the chunk hooks that restore the links before everything else.
//
// The links live only in the link switch controls and Link All. A host change is one engine
// step with the twin it forwards to and the copies it makes.
class CZktovrin20Process : public CZktovrinProcess<CZktovrin20SignalProcessing, IZktovrin20UI, CZktovrin20View> {
public:
    CZktovrin20Process();
    ~CZktovrin20Process() override;

    int32_t UpdateControlValue(int32_t index, int32_t value) override;
    void UpdateControlValueInAlgorithm(int32_t index) override;
    // Also asked by the engine inside a step.
    uint8_t GetLinkStatus(long index) override;
    long GetLinkedControl(long index) override;
    // Keeps Link All in step with a link switch that changed.
    virtual void UpdateLinkAllValue(int32_t index, int32_t value);

    // Remembered Q values of the couplings (host control values), left and right.
    int32_t lastHpQL;
    int32_t lastLfQL;
    int32_t lastHfQL;
    int32_t lastLpQL;
    int32_t lastHpQR;
    int32_t lastLfQR;
    int32_t lastHfQR;
    int32_t lastLpQR;

protected:
    // The meter values, in the engine's order, in the host's format; a clipped output latches
    // the clip state.
    void PutHostMeters(const float values[kMeters], int32_t* meters, bool* clips);
    int32_t* RememberedQ(const ControlRow& row) override;
    // The left link switch decides its section's link (it is the one the link status reads):
    // the right one shows the same, and Link All shows whether any section is linked. In a
    // linked section every right control with a twin takes its left twin's value, but for the
    // Q of a coupled band, which a type switch can move on its own side alone. Both solos on:
    // the right one stays, as when the left is switched on before the right.
    void ReconcileRestore(RestoredControls& state) override;

private:
    int32_t StoredValue(int32_t index);
    void Copy(int32_t from, int32_t to);
};
