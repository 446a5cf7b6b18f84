#pragma once

// Stages 5 to 8 of the stereo engine for eight samples: output gains in place; per sample the
// correlation addends (l, l*l, r, r*r, each 0 below the gate), the balance and l*r (two floats),
// taken from the samples before the solo or listen copy (copy 1: left to right, 2: right to
// left), which follows in place; then the levels of mid, side, left and right that go out.
using StereoOutputEight = void (*)(double* L, double* R, double gainOutL, double gainOutR, int copy,
                                   float (*addends)[4], float* balanceAndProduct, float (*levels)[4]);

// The AVX2 form, null where it was not built; the engine asks the processor before it uses it.
StereoOutputEight StereoOutputEightAvx2();
