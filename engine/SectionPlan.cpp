/*
 * Runs biquad sections for the audio thread. A lone section goes through FilterSection on a state
 * the caller holds. LiveSections keeps every slot's state in `states`, lays a block's plans into
 * the `pair` and `rest` banks on Load and runs them with the block kernels in Run. Between blocks
 * the banks hold the live states, so each Load writes them back to their slots before it reads the
 * new plans. SectionGuard sees a slot only when its coefficients differ from those recorded in
 * `ran`.
 */
#include "SectionPlan.h"

#include <emmintrin.h>

#include "SectionGuard.h"

namespace {

// One section over a buffer in FilterBuffer's exact arithmetic; Inverted writes the input minus
// the section's output.
template <bool Inverted>
void FilterSection(const BiquadCoefficients& c, BiquadState& s, double* buffer, long n)
{
    // The state stays in locals for the whole buffer and goes back to s once, after the loop.
    double x1 = s.x1, x2 = s.x2, y1 = s.y1, y2 = s.y2;
    for (long i = 0; i < n; ++i) {
        const double x = buffer[i];
        const double y = (((c.b0 * x + c.b1 * x1) + c.b2 * x2) - c.a1 * y1) - c.a2 * y2;
        // The histories shift oldest first: overwriting y1 before moving it into y2 would lose the
        // older output.
        y2 = y1;
        y1 = y;
        x2 = x1;
        x1 = x;
        buffer[i] = Inverted ? x - y : y;
    }
    s = {x1, x2, y1, y2};
    RecoverState(s);
}

}  // namespace

void FilterPlain(const BiquadCoefficients& c, BiquadState& s, double* buffer, long n)
{
    FilterSection<false>(c, s, buffer, n);
}

void FilterInverted(const BiquadCoefficients& c, BiquadState& s, double* buffer, long n)
{
    FilterSection<true>(c, s, buffer, n);
}

LiveSections::LiveSections() = default;

void LiveSections::WriteBack()
{
    // Uses the counts and slot maps of the previous Load; before any Load both counts are zero and
    // nothing moves.
    for (int e = 0; e < 2 * pairs; ++e)
        states[pairSlots[e]] = pair.State(e);
    for (int k = 0; k < restCount; ++k)
        states[restSlots[k]] = rest.State(k);
}

void LiveSections::Check(int slot, const BiquadCoefficients& c, double level)
{
    BiquadCoefficients& last = ran[slot];
    // The comparison is exact: any changed bit records c and checks the slot, while equal
    // coefficients skip the guard.
    if (c.b0 == last.b0 && c.b1 == last.b1 && c.b2 == last.b2 && c.a1 == last.a1 && c.a2 == last.a2)
        return;
    last = c;
    SectionGuard::Check(c, states[slot], level);
}

void LiveSections::Load(const SectionPlan& left, const SectionPlan* right, double leftLevel, double rightLevel)
{
    // The write-back must come before Check and Set read states, so that they see the values the
    // banks carried out of the last block.
    WriteBack();
    for (int k = 0; k < left.count; ++k)
        Check(left.slot[k], left.coefficients[k], leftLevel * left.reaches[k]);
    if (right != nullptr)
        for (int k = 0; k < right->count; ++k)
            Check(right->slot[k], right->coefficients[k], rightLevel * right->reaches[k]);
    // Example: left has 5 sections and right 3, so both is 3. Sections 0 to 2 of each run as
    // pairs, and left's sections 3 and 4 go to rest with restCount 2. With one channel both is 0
    // and rest takes the whole left plan. Equal counts leave restCount 0.
    const int both = right != nullptr ? (left.count < right->count ? left.count : right->count) : 0;
    for (int k = 0; k < both; ++k) {
        pairSlots[2 * k] = left.slot[k];
        pairSlots[2 * k + 1] = right->slot[k];
        pair.Set(2 * k, left.coefficients[k], states[left.slot[k]]);
        pair.Set(2 * k + 1, right->coefficients[k], states[right->slot[k]]);
    }
    pairs = both;
    const SectionPlan& longer = right != nullptr && right->count > both ? *right : left;
    restIsLeft = &longer == &left;
    restCount = longer.count - both;
    for (int k = 0; k < restCount; ++k) {
        restSlots[k] = longer.slot[both + k];
        rest.Set(k, longer.coefficients[both + k], states[longer.slot[both + k]]);
    }
}

void LiveSections::Run(double* left, double* right, long n)
{
    if (n <= 0)
        return;
    if (pairs > 0) {
        SectionKernels::RunChainPair(pair, pairs, left, right, n);
        Recover(pair, 2 * pairs);
    }
    if (restCount > 0) {
        // Rest runs only on the buffer of the plan its sections came from.
        SectionKernels::RunChain(rest, restCount, restIsLeft ? left : right, n);
        Recover(rest, restCount);
    }
}

// Finite states give x - x = 0 exactly; any infinity or NaN leaves a NaN in the sum, and only
// then are the entries looked at one by one.
void LiveSections::Recover(BiquadBank& bank, int entries)
{
    const int first = BiquadBank::kMargin;
    __m128d sum = _mm_setzero_pd();
    int e = 0;
    // Takes two entries per step with unaligned loads; an odd count leaves the last entry to the
    // scalar loop. With five entries, 0 to 3 are summed here and 4 below.
    for (; e + 2 <= entries; e += 2) {
        const int i = first + e;
        const __m128d a = _mm_loadu_pd(bank.x1 + i), b = _mm_loadu_pd(bank.x2 + i);
        const __m128d c = _mm_loadu_pd(bank.y1 + i), d = _mm_loadu_pd(bank.y2 + i);
        sum = _mm_add_pd(sum, _mm_add_pd(_mm_add_pd(_mm_sub_pd(a, a), _mm_sub_pd(b, b)),
                                         _mm_add_pd(_mm_sub_pd(c, c), _mm_sub_pd(d, d))));
    }
    double tail = 0.0;
    for (; e < entries; ++e) {
        const int i = first + e;
        tail += (bank.x1[i] - bank.x1[i]) + (bank.x2[i] - bank.x2[i]) + (bank.y1[i] - bank.y1[i]) +
                (bank.y2[i] - bank.y2[i]);
    }
    alignas(16) double lanes[2];
    _mm_store_pd(lanes, sum);
    // A NaN lane compares unequal to 0, so any non-finite value falls through to the pass over
    // each entry.
    if (lanes[0] == 0.0 && lanes[1] == 0.0 && tail == 0.0)
        return;
    // RecoverState zeroes only entries that hold a non-finite value; finite ones are written back
    // unchanged.
    for (int k = 0; k < entries; ++k) {
        BiquadState s = bank.State(k);
        RecoverState(s);
        const int i = first + k;
        bank.x1[i] = s.x1;
        bank.x2[i] = s.x2;
        bank.y1[i] = s.y1;
        bank.y2[i] = s.y2;
    }
}

void LiveSections::Clear()
{
    for (BiquadState& s : states)
        s = {0.0, 0.0, 0.0, 0.0};
    // The loaded bank entries are zeroed too, since the next Run reads them and the next WriteBack
    // copies them into the slots.
    for (int e = 0; e < 2 * pairs; ++e) {
        const int i = BiquadBank::kMargin + e;
        pair.x1[i] = pair.x2[i] = pair.y1[i] = pair.y2[i] = 0.0;
    }
    for (int k = 0; k < restCount; ++k) {
        const int i = BiquadBank::kMargin + k;
        rest.x1[i] = rest.x2[i] = rest.y1[i] = rest.y2[i] = 0.0;
    }
}
