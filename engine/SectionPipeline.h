#pragma once
#include "SectionKernels.h"

// The pipelined cascade behind the vector kernels, written once for every vector unit. It is
// included only by the files that build one instruction set each and instantiated there with
// that file's own traits, which have internal linkage: no instance is shared between files
// built for different processors.
//
// Each lane of a vector register is one section of one channel. A register holds S = W / C
// consecutive sections (W lanes, C channels side by side); R registers hold a group of up to
// R * S sections. Section k of the group works D samples behind section k - 1 and takes as
// its input what section k - 1 put out D steps earlier, so all the lanes of a step are
// independent of each other and R registers of recursions overlap. Sections missing from a
// full group are left out at the bottom of the first register, whose lanes then compute
// something nobody reads.
//
// Each lane does the arithmetic of CBiquad::FilterBuffer on its own samples in order, so the
// results are those of running the sections one by one. While the pipeline fills and
// drains, lanes outside their samples keep their state.
//
// Traits V provide: Vec, In (one step's input), Mask; kWidth, kChannels; Zero, Set1, Load,
// Store, Mul, Add, Sub; Shift(lower, self) (the top C lanes of lower, then the low W - C
// lanes of self); an Injector built from the first real lane, whose operator()(in, self)
// does the same for the first register with the step's input; Read(channels, i), ReadNone();
// Write(channels, i, top) storing the top C lanes; Active(t, n) (lanes with 0 <= t < n) and
// Select(mask, old, new).
namespace SectionPipeline {

// The registers of one group: coefficients, state and, per lane, how many steps behind the
// first section it works.
template <class V, int R>
struct Group {
    typename V::Vec b0[R], b1[R], b2[R], a1[R], a2[R], x1[R], x2[R], y1[R], y2[R], delay[R];
};

// Steps from..to in which some lanes are outside their samples: those keep their state. The
// input of the next section comes from the raw outputs h of the last D steps, which in these
// steps may differ from the kept states.
template <class V, int R, int D>
void MaskedSteps(Group<V, R>& g, const typename V::Injector& inject, double* const* channels, long n, long fill,
                 long from, long to)
{
    using Vec = typename V::Vec;
    Vec b0[R], b1[R], b2[R], a1[R], a2[R], x1[R], x2[R], y1[R], y2[R], delay[R], h1[R], h2[R];
#pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
        b0[r] = g.b0[r];
        b1[r] = g.b1[r];
        b2[r] = g.b2[r];
        a1[r] = g.a1[r];
        a2[r] = g.a2[r];
        x1[r] = g.x1[r];
        x2[r] = g.x2[r];
        y1[r] = h1[r] = g.y1[r];
        y2[r] = h2[r] = g.y2[r];
        delay[r] = g.delay[r];
    }
    const Vec nv = V::Set1(static_cast<double>(n));
    for (long s = from; s < to; ++s) {
        const typename V::In in = s < n ? V::Read(channels, s) : V::ReadNone();
        Vec x[R];
        x[0] = inject(in, D == 1 ? h1[0] : h2[0]);
#pragma GCC unroll 8
        for (int r = 1; r < R; ++r)
            x[r] = D == 1 ? V::Shift(h1[r - 1], h1[r]) : V::Shift(h2[r - 1], h2[r]);
        const Vec sv = V::Set1(static_cast<double>(s));
#pragma GCC unroll 8
        for (int r = 0; r < R; ++r) {
            const Vec y = V::Sub(V::Sub(V::Add(V::Add(V::Mul(b0[r], x[r]), V::Mul(b1[r], x1[r])), V::Mul(b2[r], x2[r])),
                                        V::Mul(a1[r], y1[r])),
                                 V::Mul(a2[r], y2[r]));
            const typename V::Mask m = V::Active(V::Sub(sv, delay[r]), nv);
            x2[r] = V::Select(m, x2[r], x1[r]);
            x1[r] = V::Select(m, x1[r], x[r]);
            y2[r] = V::Select(m, y2[r], y1[r]);
            y1[r] = V::Select(m, y1[r], y);
            h2[r] = h1[r];
            h1[r] = y;
        }
        if (s >= fill)
            V::Write(channels, s - fill, h1[R - 1]);
    }
#pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
        g.x1[r] = x1[r];
        g.x2[r] = x2[r];
        g.y1[r] = y1[r];
        g.y2[r] = y2[r];
    }
}

// Steps from..to with every lane inside its samples. Works on copies in locals, which the
// compiler keeps in registers.
template <class V, int R, int D>
void FullSteps(Group<V, R>& g, const typename V::Injector& inject, double* const* channels, long fill, long from,
               long to)
{
    using Vec = typename V::Vec;
    Vec b0[R], b1[R], b2[R], a1[R], a2[R], x1[R], x2[R], y1[R], y2[R];
#pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
        b0[r] = g.b0[r];
        b1[r] = g.b1[r];
        b2[r] = g.b2[r];
        a1[r] = g.a1[r];
        a2[r] = g.a2[r];
        x1[r] = g.x1[r];
        x2[r] = g.x2[r];
        y1[r] = g.y1[r];
        y2[r] = g.y2[r];
    }
    for (long s = from; s < to; ++s) {
        const typename V::In in = V::Read(channels, s);
        Vec x[R];
        x[0] = inject(in, D == 1 ? y1[0] : y2[0]);
#pragma GCC unroll 8
        for (int r = 1; r < R; ++r)
            x[r] = D == 1 ? V::Shift(y1[r - 1], y1[r]) : V::Shift(y2[r - 1], y2[r]);
#pragma GCC unroll 8
        for (int r = 0; r < R; ++r) {
            const Vec y = V::Sub(V::Sub(V::Add(V::Add(V::Mul(b0[r], x[r]), V::Mul(b1[r], x1[r])), V::Mul(b2[r], x2[r])),
                                        V::Mul(a1[r], y1[r])),
                                 V::Mul(a2[r], y2[r]));
            x2[r] = x1[r];
            x1[r] = x[r];
            y2[r] = y1[r];
            y1[r] = y;
        }
        V::Write(channels, s - fill, y1[R - 1]);
    }
#pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
        g.x1[r] = x1[r];
        g.x2[r] = x2[r];
        g.y1[r] = y1[r];
        g.y2[r] = y2[r];
    }
}

template <class V, int R, int D>
void RunGroup(const BiquadCoefficients* coefficients, BiquadState* states, int count, double* const* channels,
              long n)
{
    constexpr int W = V::kWidth;
    constexpr int C = V::kChannels;
    constexpr int S = W / C;
    static_assert(D == 1 || D == 2, "a section works one or two samples behind the one before");
    if (n <= 0 || count <= 0)
        return;
    const int unused = R * S - count;

    alignas(64) double lanes[9][R][W];
    alignas(64) double delays[R][W];
    for (int r = 0; r < R; ++r) {
        for (int l = 0; l < W; ++l) {
            const int k = r * S + l / C - unused;
            if (k >= 0) {
                const BiquadCoefficients& c = coefficients[k * C + l % C];
                const BiquadState& s = states[k * C + l % C];
                const double values[9] = {c.b0, c.b1, c.b2, c.a1, c.a2, s.x1, s.x2, s.y1, s.y2};
                for (int v = 0; v < 9; ++v)
                    lanes[v][r][l] = values[v];
                delays[r][l] = static_cast<double>(D * k);
            } else {
                // A pass-through nobody reads, always running.
                const double values[9] = {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
                for (int v = 0; v < 9; ++v)
                    lanes[v][r][l] = values[v];
                delays[r][l] = -1e300;
            }
        }
    }
    Group<V, R> g;
    for (int r = 0; r < R; ++r) {
        g.b0[r] = V::Load(lanes[0][r]);
        g.b1[r] = V::Load(lanes[1][r]);
        g.b2[r] = V::Load(lanes[2][r]);
        g.a1[r] = V::Load(lanes[3][r]);
        g.a2[r] = V::Load(lanes[4][r]);
        g.x1[r] = V::Load(lanes[5][r]);
        g.x2[r] = V::Load(lanes[6][r]);
        g.y1[r] = V::Load(lanes[7][r]);
        g.y2[r] = V::Load(lanes[8][r]);
        g.delay[r] = V::Load(delays[r]);
    }
    const typename V::Injector inject(unused * C);

    // The last section's output of step s is sample s - fill.
    const long fill = static_cast<long>(D) * (count - 1);
    const long steps = n + fill;
    if (n <= fill) {
        MaskedSteps<V, R, D>(g, inject, channels, n, fill, 0, steps);
    } else {
        MaskedSteps<V, R, D>(g, inject, channels, n, fill, 0, fill);
        FullSteps<V, R, D>(g, inject, channels, fill, fill, n);
        MaskedSteps<V, R, D>(g, inject, channels, n, fill, n, steps);
    }

    for (int r = 0; r < R; ++r) {
        V::Store(lanes[5][r], g.x1[r]);
        V::Store(lanes[6][r], g.x2[r]);
        V::Store(lanes[7][r], g.y1[r]);
        V::Store(lanes[8][r], g.y2[r]);
    }
    for (int r = 0; r < R; ++r) {
        for (int l = 0; l < W; ++l) {
            const int k = r * S + l / C - unused;
            if (k >= 0)
                states[k * C + l % C] = {lanes[5][r][l], lanes[6][r][l], lanes[7][r][l], lanes[8][r][l]};
        }
    }
}

// Runs a group in the smallest number of registers, at most R, that holds it.
template <class V, int D, int R>
void RunGroupIn(int registers, const BiquadCoefficients* c, BiquadState* s, int size, double* const* channels, long n)
{
    if constexpr (R > 1) {
        if (registers < R) {
            RunGroupIn<V, D, R - 1>(registers, c, s, size, channels, n);
            return;
        }
    }
    RunGroup<V, R, D>(c, s, size, channels, n);
}

// A whole cascade in groups of at most RMax registers, the sections spread evenly over the
// groups.
template <class V, int RMax, int D>
void RunCascade(const BiquadCoefficients* coefficients, BiquadState* states, int count, double* const* channels,
                long n)
{
    constexpr int C = V::kChannels;
    constexpr int S = V::kWidth / C;
    constexpr int most = RMax * S;
    const int groups = (count + most - 1) / most;
    int done = 0;
    for (int g = 0; g < groups; ++g) {
        const int left = groups - g;
        const int size = (count - done + left - 1) / left;
        RunGroupIn<V, D, RMax>((size + S - 1) / S, coefficients + done * C, states + done * C, size, channels, n);
        done += size;
    }
}

}  // namespace SectionPipeline
