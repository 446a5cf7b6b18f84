#pragma once
#include "SectionKernels.h"

// What keeps a cascade of sections bounded while their coefficients change under it.
//
// Each section is stable at every setting, so between two changes it cannot grow. A change of
// coefficients in direct form I keeps the state, and that state starts a transient under the new
// coefficients; changes that follow each other fast can feed each other's transients and grow
// without bound. So when a section's coefficients change, the transient its state would start
// is measured against what enters the section, and the state is cleared when the transient
// would pass kTransientLimit times that. A section whose coefficients stay is never touched.
namespace SectionGuard {

// At least the largest magnitude the section puts out from state s with coefficients c and no
// further input: the transient a change to c starts.
double Transient(const BiquadCoefficients& c, const BiquadState& s);

// The transient of a change may reach this many times the level entering the section (the
// channel's input level carried through the peak gains of the sections before, twice it while
// oversampling). A section kept at its setting is never checked. Single changes pass it only at
// the extreme (a +12 dB band moved from 26 kHz to 20 Hz at 192 kHz), while changes fast enough
// to feed each other's transients reach it within a few blocks.
constexpr double kTransientLimit = 384.0;

// A section whose coefficients just became c, with input reaching up to level: its state is
// cleared when the transient it would start passes kTransientLimit times level.
inline void Check(const BiquadCoefficients& c, BiquadState& s, double level)
{
    if (Transient(c, s) > kTransientLimit * level)
        s = {0.0, 0.0, 0.0, 0.0};
}

}  // namespace SectionGuard
