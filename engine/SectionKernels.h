#pragma once

// Block kernels for cascades of second-order sections in direct form I. They take
// coefficients and states as plain arrays (BiquadBank), so whatever hands the audio thread a
// coefficient set can hand it straight to them. Every section does exactly the arithmetic of
// CBiquad::FilterBuffer, y = ((((b0*x + b1*x1) + b2*x2) - a1*y1) - a2*y2), on exactly the
// same samples in the same order, with no fused multiply-add: the outputs and the states
// they leave are bit for bit those of running the sections one after the other.

struct BiquadCoefficients {
    double b0, b1, b2, a1, a2;
};

struct BiquadState {
    double x1, x2, y1, y2;
};

// A cascade's coefficients and states as plain arrays, one array per quantity and one entry per
// section in signal order; for two channels side by side, entry 2k is section k of the left
// channel and 2k + 1 section k of the right. Entry k sits at index kMargin + k: the wide
// kernels read the margin before entry 0 as sections that pass their input on.
struct BiquadBank {
    static constexpr int kCapacity = 64;
    static constexpr int kMargin = 8;

    BiquadBank();
    void Set(int k, const BiquadCoefficients& c, const BiquadState& s)
    {
        const int e = kMargin + k;
        b0[e] = c.b0;
        b1[e] = c.b1;
        b2[e] = c.b2;
        a1[e] = c.a1;
        a2[e] = c.a2;
        x1[e] = s.x1;
        x2[e] = s.x2;
        y1[e] = s.y1;
        y2[e] = s.y2;
    }
    BiquadState State(int k) const
    {
        const int e = kMargin + k;
        return {x1[e], x2[e], y1[e], y2[e]};
    }

    alignas(64) double b0[kMargin + kCapacity];
    alignas(64) double b1[kMargin + kCapacity];
    alignas(64) double b2[kMargin + kCapacity];
    alignas(64) double a1[kMargin + kCapacity];
    alignas(64) double a2[kMargin + kCapacity];
    alignas(64) double x1[kMargin + kCapacity];
    alignas(64) double x2[kMargin + kCapacity];
    alignas(64) double y1[kMargin + kCapacity];
    alignas(64) double y2[kMargin + kCapacity];
};

// The instruction sets a kernel can be built for. Portable runs the sections one by one.
enum class KernelSet { Portable, Sse2, Avx2, Avx512, kCount };

namespace SectionKernels {

// Sections 0 .. count - 1 of bank in series over buffer (n samples, in place); their states
// move on. Nothing happens for n <= 0.
void RunChain(BiquadBank& bank, int count, double* buffer, long n);

// Two channels of count sections each: left runs the even entries (0, 2, 4 ...) in order,
// right the odd ones.
void RunChainPair(BiquadBank& bank, int count, double* left, double* right, long n);

// The set the kernels above use: the widest this processor runs, unless Use chose another.
KernelSet Active();
bool Available(KernelSet set);
// For tests and benchmarks: runs every later call with set, if this processor has it; false
// (and no change) otherwise.
bool Use(KernelSet set);
const char* Name(KernelSet set);

// The kernels of one set, called directly.
struct Table {
    void (*chain)(BiquadBank&, int, double*, long);
    void (*chainPair)(BiquadBank&, int, double*, double*, long);
};
const Table* TableOf(KernelSet set);  // null when the set was not built or cannot run here

}  // namespace SectionKernels
