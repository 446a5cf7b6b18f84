#pragma once
#include <cstdint>

// Stages 1 and 2 of the stereo engine for four samples: input gains, the input meters' levels
// (|left|, |right| per sample, two floats), the denormal guard's noise from the engine's
// generator (left then right per sample; seed moves on), and while oversampling the
// doubling, all in place.
using StereoInputFour = void (*)(double* L, double* R, double gainInL, double gainInR, uint32_t& seed, bool twice,
                                 float* levels);

// Stages 5 to 8 of the stereo engine for eight samples: output gains in place; per sample the
// correlation addends (l, l*l, r, r*r, each 0 below the gate), the balance and l*r (two floats),
// taken from the samples before the solo or listen copy (copy 1: left to right, 2: right to
// left), which follows in place; then the levels of mid, side, left and right that go out.
using StereoOutputEight = void (*)(double* L, double* R, double gainOutL, double gainOutR, int copy,
                                   float (*addends)[4], float* balanceAndProduct, float (*levels)[4]);

// The AVX2 forms, null where they were not built; the engine asks the processor before it
// uses them.
StereoInputFour StereoInputFourAvx2();
StereoOutputEight StereoOutputEightAvx2();
