#pragma once
#include <cstdint>

#include "ControlLists.h"

// Host control values of switches and the coupling thresholds of the Q controls.
constexpr int32_t kHostOff = INT32_MIN;
constexpr int32_t kHostOn = INT32_MAX;
// HP and LP Q: above this host value the type switch shows the slope ("HiPass", "LoPass").
constexpr int32_t kNotchPassQKeptAbove = 199999999;
// LF and HF Q: from this host value on (Q 0.3) the band is a peak.
constexpr int32_t kShelfPeakQKeptFrom = -2073049851;
// The HP and LP Q that a "Notch" switch sets: normalised 0.5, notch Q 15.0.
constexpr int32_t kNotchQ = 0;
// Start values of the remembered Q values. HP and LP: the control default, 12 dB/oct.
// LF and HF: the lowest peak Q, the peak nearest to the shelf those controls start as.
constexpr int32_t kRememberedPassQStart = 858993459;
constexpr int32_t kRememberedShelfPeakQStart = kShelfPeakQKeptFrom;

// Whether a band's Q and type switch are coupled: HP, LF, HF, LP.
bool HasTypeSwitch(ControlSection section);

// Whether a row is a Q control coupled with a type switch.
bool IsCoupledQ(const ControlRow& row);

// Whether a coupled Q's host value lies in the range its type switch's slope or peak position
// keeps (and the coupling remembers).
bool IsKeptQ(ControlSection section, int32_t value);

// The coupling of a Q control (row role Q) with the type switch after it, or of a type switch
// with the Q before it. Given the changed control and its new value, answers the partner's
// index and the value to set it to first, updating the section's remembered Q. False when the
// control is not coupled.
bool CouplingPartner(const ControlRow& row, int32_t index, int32_t value, int32_t& rememberedQ,
                     int32_t* partner, int32_t* partnerValue);
