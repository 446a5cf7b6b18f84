#pragma once
#include <cstdint>

#include "BandSettings.h"
#include "CBiquad.h"
#include "CZktovrinHpLpFilter.h"
#include "CZktovrinShifter.h"
#include "ControlLists.h"

// One channel's band set as the engine holds it: its records and its filter objects.
struct ChannelFilters {
    CZktovrinHpLpFilter* hp;
    CBiquad* lf;
    CBiquad* lmf;
    CBiquad* mf;
    CBiquad* hmf;
    CBiquad* hf;
    CZktovrinHpLpFilter* lp;
    CZktovrinShifter* bs;
    CZktovrinShifter* ps;
};

// Applies a band control (the Q, frequency, gain or on/off of HP .. PS) by the parameter laws,
// with the DAE gain snap and frequency ends, to one channel's record and filter. v is the
// control's normalised value, d its discrete value. Answers true when the control is one of
// the seven frequencies that the listen filter follows, with the new frequency.
// listened: auto-listen holds this control (or its twin); a band Q then leaves its section at
// the gain auto-listen gave it, also where a shelf/peak Q sets the whole section.
// The caller holds the engine lock.
bool ApplyBandControl(channelSettings& settings, const ChannelFilters& filters,
                      ControlSection section, ControlRole role, double v, int32_t d,
                      bool listened, double* listenFrequency);
