#pragma once
#include "AutoListenNumbers.h"
#include "BandSettings.h"

// Which kinds of control start auto-listen in each mode:
// 0 "Q - -", 1 "- f -", 2 "- - G", 3 "Q f -", 4 "Q - G", 5 "- f G", 6 "Q f G".
inline bool ModeHasQ(int mode) { return mode == 0 || mode == 3 || mode == 4 || mode == 6; }
inline bool ModeHasFrequency(int mode) { return mode == 1 || mode == 3 || mode == 5 || mode == 6; }
inline bool ModeHasGain(int mode) { return mode == 2 || mode == 4 || mode == 5 || mode == 6; }

inline eqBandSettings* BandRecordOf(channelSettings& c, int section)
{
    switch (section) {
    case kListenLF: return &c.lf;
    case kListenLMF: return &c.lmf;
    case kListenMF: return &c.mf;
    case kListenHMF: return &c.hmf;
    case kListenHF: return &c.hf;
    default: return nullptr;
    }
}

inline double ListenFrequency(const channelSettings& c, int section)
{
    switch (section) {
    case kListenHP: return c.hp.frequency;
    case kListenLF: return c.lf.frequency;
    case kListenLMF: return c.lmf.frequency;
    case kListenMF: return c.mf.frequency;
    case kListenHMF: return c.hmf.frequency;
    case kListenHF: return c.hf.frequency;
    default: return c.lp.frequency;
    }
}
