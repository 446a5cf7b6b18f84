#pragma once

// Block kernels for cascades of second-order sections in direct form I. They take
// coefficients and state as plain data, so whatever hands the audio thread a coefficient set
// can hand it straight to them. Every section does exactly the arithmetic of
// CBiquad::FilterBuffer, y = ((((b0*x + b1*x1) + b2*x2) - a1*y1) - a2*y2), on exactly the
// same samples in the same order, with no fused multiply-add: the outputs and the states
// they leave are bit for bit those of running the sections one after the other.

struct BiquadCoefficients {
    double b0, b1, b2, a1, a2;
};

struct BiquadState {
    double x1, x2, y1, y2;
};

// The instruction sets a kernel can be built for. Portable runs the sections one by one.
enum class KernelSet { Portable, Sse2, Avx2, Avx512, kCount };

namespace SectionKernels {

// count sections in series over buffer (n samples, in place): coefficients[k] and states[k]
// belong to the k-th section in signal order. Nothing happens for n <= 0.
void RunChain(const BiquadCoefficients* coefficients, BiquadState* states, int count, double* buffer, long n);

// Two channels of count sections each: left runs the even entries (0, 2, 4 ...) in order,
// right the odd ones.
void RunChainPair(const BiquadCoefficients* coefficients, BiquadState* states, int count, double* left,
                  double* right, long n);

// The set the kernels above use: the widest this processor runs, unless Use chose another.
KernelSet Active();
bool Available(KernelSet set);
// For tests and benchmarks: runs every later call with set, if this processor has it; false
// (and no change) otherwise.
bool Use(KernelSet set);
const char* Name(KernelSet set);

// The kernels of one set, called directly.
struct Table {
    void (*chain)(const BiquadCoefficients*, BiquadState*, int, double*, long);
    void (*chainPair)(const BiquadCoefficients*, BiquadState*, int, double*, double*, long);
};
const Table* TableOf(KernelSet set);  // null when the set was not built or cannot run here

}  // namespace SectionKernels
