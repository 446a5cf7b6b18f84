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
// results are those of running the sections one by one, and the states they leave are theirs.
//
// Traits V provide: Vec, In (one step's input), Mask; kWidth, kChannels; LoadU,
// LoadMasked(old, mask, from), StoreMasked(to, mask, v); Mul, Add, Sub; Shift(lower, self)
// (the top C lanes of lower, then the low W - C lanes of self); an Injector built from the
// first real lane, whose operator()(in, self) does the same for the first register with the
// step's input; Read(channels, i), ReadNone(); Write(channels, i, top) storing the top C
// lanes; Lanes(first, count) (the lanes from first on, fewer where they leave the register).
namespace SectionPipeline {

#define ZK_PIPELINE_STATES                                                                                       \
    typename V::Vec(&b0)[R], typename V::Vec(&b1)[R], typename V::Vec(&b2)[R], typename V::Vec(&a1)[R],          \
        typename V::Vec(&a2)[R], typename V::Vec(&x1)[R], typename V::Vec(&x2)[R], typename V::Vec(&y1)[R],      \
        typename V::Vec(&y2)[R]

// The section's arithmetic in register r on its new input x, the states moved on.
template <class V, int R>
__attribute__((always_inline)) inline void Advance(ZK_PIPELINE_STATES, int r, typename V::Vec x)
{
    const typename V::Vec y =
        V::Sub(V::Sub(V::Add(V::Add(V::Mul(b0[r], x), V::Mul(b1[r], x1[r])), V::Mul(b2[r], x2[r])), V::Mul(a1[r], y1[r])),
               V::Mul(a2[r], y2[r]));
    x2[r] = x1[r];
    x1[r] = x;
    y2[r] = y1[r];
    y1[r] = y;
}

// One step of every lane: the new input of each register (the step's input for the first
// section, else the output the section below gave D steps ago, which the states y1 and y2
// hold), then the arithmetic.
template <class V, int R, int D>
__attribute__((always_inline)) inline void Step(ZK_PIPELINE_STATES, const typename V::Injector& inject, typename V::In in)
{
    typename V::Vec x[R];
    x[0] = inject(in, D == 1 ? y1[0] : y2[0]);
#pragma GCC unroll 8
    for (int r = 1; r < R; ++r)
        x[r] = D == 1 ? V::Shift(y1[r - 1], y1[r]) : V::Shift(y2[r - 1], y2[r]);
#pragma GCC unroll 8
    for (int r = 0; r < R; ++r)
        Advance<V, R>(b0, b1, b2, a1, a2, x1, x2, y1, y2, r, x[r]);
}

// The same for the registers low .. high alone, while the pipeline fills or drains. Registers
// above high have not started and are left as they are. Registers below low have finished and
// their states are kept, but with D = 2 the register above still reads their y2 in the next
// step, so that one moves on. From the top down, so that each register reads the states of
// the one below before they move on.
template <class V, int R, int D>
__attribute__((always_inline)) inline void StepSome(ZK_PIPELINE_STATES, const typename V::Injector& inject,
                                                    typename V::In in, int low, int high)
{
#pragma GCC unroll 8
    for (int r = R - 1; r >= 0; --r) {
        if (r < low) {
            if (D == 2)
                y2[r] = y1[r];
        } else if (r <= high) {
            const int below = r > 0 ? r - 1 : 0;
            Advance<V, R>(b0, b1, b2, a1, a2, x1, x2, y1, y2, r,
                          r == 0    ? inject(in, D == 1 ? y1[0] : y2[0])
                          : D == 1 ? V::Shift(y1[below], y1[r])
                                   : V::Shift(y2[below], y2[r]));
        }
    }
}

#undef ZK_PIPELINE_STATES

// The pointers of a group's registers into one array of the bank.
template <class V, int R>
struct Rows {
    double* p[R];
    Rows(double* array, int offset)
    {
        for (int r = 0; r < R; ++r)
            p[r] = array + offset + r * V::kWidth;
    }
};

// Stores the states of lanes first .. first + count - 1 into the bank.
template <class V, int R>
__attribute__((always_inline)) inline void Keep(const Rows<V, R> (&rows)[4], const typename V::Vec (&x1)[R],
                                                const typename V::Vec (&x2)[R], const typename V::Vec (&y1)[R],
                                                const typename V::Vec (&y2)[R], int first, int count)
{
#pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
        if (first + count <= r * V::kWidth || first >= (r + 1) * V::kWidth)
            continue;
        const typename V::Mask m = V::Lanes(first - r * V::kWidth, count);
        V::StoreMasked(rows[0].p[r], m, x1[r]);
        V::StoreMasked(rows[1].p[r], m, x2[r]);
        V::StoreMasked(rows[2].p[r], m, y1[r]);
        V::StoreMasked(rows[3].p[r], m, y2[r]);
    }
}

// Sections firstEntry / C onward of bank, count of them, as one group.
template <class V, int R, int D>
void RunGroup(BiquadBank& bank, int firstEntry, int count, double* const* channels, long n)
{
    using Vec = typename V::Vec;
    constexpr int W = V::kWidth;
    constexpr int C = V::kChannels;
    constexpr int S = W / C;
    static_assert(D == 1 || D == 2, "a section works one or two samples behind the one before");
    if (n <= 0 || count <= 0)
        return;
    // Lanes below the first section read the entries before it: earlier sections or the
    // bank's margin, computing something nobody reads.
    const int unused = R * S - count;
    const int offset = BiquadBank::kMargin + firstEntry - unused * C;
    const Rows<V, R> states[4] = {Rows<V, R>(bank.x1, offset), Rows<V, R>(bank.x2, offset),
                                  Rows<V, R>(bank.y1, offset), Rows<V, R>(bank.y2, offset)};
    Vec b0[R], b1[R], b2[R], a1[R], a2[R], x1[R], x2[R], y1[R], y2[R];
#pragma GCC unroll 8
    for (int r = 0; r < R; ++r) {
        const int o = offset + r * W;
        b0[r] = V::LoadU(bank.b0 + o);
        b1[r] = V::LoadU(bank.b1 + o);
        b2[r] = V::LoadU(bank.b2 + o);
        a1[r] = V::LoadU(bank.a1 + o);
        a2[r] = V::LoadU(bank.a2 + o);
        x1[r] = V::LoadU(states[0].p[r]);
        x2[r] = V::LoadU(states[1].p[r]);
        y1[r] = V::LoadU(states[2].p[r]);
        y2[r] = V::LoadU(states[3].p[r]);
    }
    const typename V::Injector inject(unused * C);

    // Section k works on sample s - D k in step s; the last one's output of step s is sample
    // s - fill. While the pipeline fills, a section that has not started yet computes
    // something nobody reads (unless no section of its register has started) and gets its own
    // state back when it starts; while it drains, a section that has finished keeps computing
    // (unless every section of its register has), and its state was stored when it finished.
    const long fill = static_cast<long>(D) * (count - 1);
    const long steps = n + fill;
    int starting = 1;   // next section to start, at step D * starting
    int finishing = 0;  // next section to finish, after step n - 1 + D * finishing
    for (long s = 0; s < steps;) {
        if (starting == count && s >= fill && s < n) {
            // Every section inside its samples.
            for (; s < n; ++s) {
                Step<V, R, D>(b0, b1, b2, a1, a2, x1, x2, y1, y2, inject, V::Read(channels, s));
                V::Write(channels, s - fill, y1[R - 1]);
            }
            // The first section finished with the last of these steps.
            Keep<V, R>(states, x1, x2, y1, y2, unused * C, C);
            finishing = 1;
            continue;
        }
        if (starting < count && s == static_cast<long>(D) * starting) {
            const int first = (starting + unused) * C;
#pragma GCC unroll 8
            for (int r = 0; r < R; ++r) {
                if (first + C <= r * W || first >= (r + 1) * W)
                    continue;
                const typename V::Mask m = V::Lanes(first - r * W, C);
                x1[r] = V::LoadMasked(x1[r], m, states[0].p[r]);
                x2[r] = V::LoadMasked(x2[r], m, states[1].p[r]);
                y1[r] = V::LoadMasked(y1[r], m, states[2].p[r]);
                y2[r] = V::LoadMasked(y2[r], m, states[3].p[r]);
            }
            ++starting;
        }
        // Only the registers holding a section inside its samples do work.
        StepSome<V, R, D>(b0, b1, b2, a1, a2, x1, x2, y1, y2, inject, s < n ? V::Read(channels, s) : V::ReadNone(),
                          (finishing + unused) / S, (starting - 1 + unused) / S);
        if (s >= fill)
            V::Write(channels, s - fill, y1[R - 1]);
        if (s == n - 1 + static_cast<long>(D) * finishing) {
            Keep<V, R>(states, x1, x2, y1, y2, (finishing + unused) * C, C);
            ++finishing;
        }
        ++s;
    }
    // The sections that finished in the last steps.
    Keep<V, R>(states, x1, x2, y1, y2, (finishing + unused) * C, (count - finishing) * C);
}

// Runs a group in the smallest number of registers, at most R, that holds it.
template <class V, int D, int R>
void RunGroupIn(int registers, BiquadBank& bank, int firstEntry, int size, double* const* channels, long n)
{
    if constexpr (R > 1) {
        if (registers < R) {
            RunGroupIn<V, D, R - 1>(registers, bank, firstEntry, size, channels, n);
            return;
        }
    }
    RunGroup<V, R, D>(bank, firstEntry, size, channels, n);
}

// A whole cascade in groups of at most RMax registers, the sections spread evenly over the
// groups.
template <class V, int RMax, int D>
void RunCascade(BiquadBank& bank, int count, double* const* channels, long n)
{
    constexpr int C = V::kChannels;
    constexpr int S = V::kWidth / C;
    constexpr int most = RMax * S;
    const int groups = (count + most - 1) / most;
    int done = 0;
    for (int g = 0; g < groups; ++g) {
        const int left = groups - g;
        const int size = (count - done + left - 1) / left;
        RunGroupIn<V, D, RMax>((size + S - 1) / S, bank, done * C, size, channels, n);
        done += size;
    }
}

}  // namespace SectionPipeline
