#pragma once
#include "BandSettings.h"
#include "CBiquad.h"
#include "CZktovrinHpLpFilter.h"
#include "CZktovrinShifter.h"
#include "VstParameterTable.h"

// The band part of the VST setting path, the same for the mono channel and each stereo
// channel: a band parameter's normalised value through its law into the channel's record and
// filter. The laws apply plainly (no gain snap, no fixed frequency ends). Runs under the
// engine lock.

struct VstChannel {
    channelSettings* settings;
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

// Writes the band parameter row with v. True when the parameter is a frequency that the listen
// filter follows (HP, LF, LMF, MF, HMF, HF, LP; not the shifters); frequency is then the new one.
bool ApplyBandParameter(const VstParameter& row, float v, const VstChannel& channel, double& frequency);

// The field of a band row: switches as 1.0 or 0.0.
double ReadBandField(const channelSettings& settings, const VstParameter& row);
