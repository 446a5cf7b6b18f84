// The stereo engine's per-sample stages on AVX2 (built with -mavx2 for this file alone, run only
// where the processor has it): the same integer, float and double operations as the forms in
// CZktovrin20SignalProcessing.cpp, more samples side by side.
#include "StereoStages.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace {

// Converts two groups of four doubles to eight floats, lo in lanes 0 to 3 and hi in lanes 4 to 7,
// so lane j is sample j.
inline __m256 Narrow(__m256d lo, __m256d hi)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm256_cvtpd_ps(lo)), _mm256_cvtpd_ps(hi), 1);
}
// Clears the sign bit, giving |x| without a branch.
inline __m256 Abs(__m256 x) { return _mm256_andnot_ps(_mm256_set1_ps(-0.0f), x); }
// The blend picks by each lane's top bit; the comparisons give lanes of all ones or all zeros.
inline __m256 Select(__m256 mask, __m256 whenSet, __m256 otherwise) { return _mm256_blendv_ps(otherwise, whenSet, mask); }
inline __m256 Greater(__m256 a, __m256 b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }

// Four quantities of eight samples into eight records of four.
inline void Records(__m256 q0, __m256 q1, __m256 q2, __m256 q3, float (*out)[4])
{
    // A 4x4 transpose within each 128-bit half: the low halves give records 0 to 3 and the high
    // halves records 4 to 7. Each store writes two consecutive records, so out needs room for
    // eight.
    const __m256 t0 = _mm256_unpacklo_ps(q0, q1), t1 = _mm256_unpacklo_ps(q2, q3);
    const __m256 t2 = _mm256_unpackhi_ps(q0, q1), t3 = _mm256_unpackhi_ps(q2, q3);
    const __m256 r0 = _mm256_shuffle_ps(t0, t1, 0x44), r1 = _mm256_shuffle_ps(t0, t1, 0xEE);
    const __m256 r2 = _mm256_shuffle_ps(t2, t3, 0x44), r3 = _mm256_shuffle_ps(t2, t3, 0xEE);
    _mm256_storeu_ps(out[0], _mm256_permute2f128_ps(r0, r1, 0x20));
    _mm256_storeu_ps(out[2], _mm256_permute2f128_ps(r2, r3, 0x20));
    _mm256_storeu_ps(out[4], _mm256_permute2f128_ps(r0, r1, 0x31));
    _mm256_storeu_ps(out[6], _mm256_permute2f128_ps(r2, r3, 0x31));
}

// The generator's multiplier and increment for 1 to 8 steps. Built by the compiler: this file
// runs no code before the processor has been asked.
struct NoiseSteps {
    // Lane i holds the step x -> x * 1234567 + 890123 composed i + 1 times, as one multiply and
    // add, modulo 2^32. So a[0] is 1234567 and c[0] is 890123, while a[1] is 1234567 squared and
    // c[1] is 890123 * 1234567 + 890123.
    uint32_t a[8], c[8];
    constexpr NoiseSteps() : a{}, c{}
    {
        uint32_t m = 1u, k = 0u;
        for (int i = 0; i < 8; ++i) {
            m *= 1234567u;
            k = k * 1234567u + 890123u;
            a[i] = m;
            c[i] = k;
        }
    }
};
constexpr NoiseSteps kNoise{};

void InputFour(double* L, double* R, double gainInL, double gainInR, uint32_t& seed, bool twice, float* levels)
{
    __m256d l = _mm256_mul_pd(_mm256_loadu_pd(L), _mm256_set1_pd(gainInL));
    __m256d r = _mm256_mul_pd(_mm256_loadu_pd(R), _mm256_set1_pd(gainInR));
    // The levels are taken after the input gain and before the noise and the doubling.
    const __m128 vl = _mm256_cvtpd_ps(_mm256_andnot_pd(_mm256_set1_pd(-0.0), l));
    const __m128 vr = _mm256_cvtpd_ps(_mm256_andnot_pd(_mm256_set1_pd(-0.0), r));
    // unpacklo gives |l0|, |r0|, |l1|, |r1|, and unpackhi does the same for samples 2 and 3.
    _mm_storeu_ps(levels, _mm_unpacklo_ps(vl, vr));
    _mm_storeu_ps(levels + 4, _mm_unpackhi_ps(vl, vr));

    // Eight generator steps from one seed: left, right, left, right ...
    const __m256i seeds = _mm256_add_epi32(
        _mm256_mullo_epi32(_mm256_set1_epi32(static_cast<int>(seed)),
                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kNoise.a))),
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kNoise.c)));
    // Advances eight steps, the same as lane 7, so the next call carries on from this call's last
    // step.
    seed = seed * kNoise.a[7] + kNoise.c[7];
    const __m256i bits = _mm256_or_si256(_mm256_and_si256(seeds, _mm256_set1_epi32(static_cast<int>(0x807F0000u))),
                                         _mm256_set1_epi32(0x1E000000));
    // Even lanes (steps 1, 3, 5, 7) go to the low half for left, and odd lanes go to the high half
    // for right.
    const __m256 noise = _mm256_permutevar8x32_ps(_mm256_castsi256_ps(bits), _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
    l = _mm256_add_pd(l, _mm256_cvtps_pd(_mm256_castps256_ps128(noise)));
    r = _mm256_add_pd(r, _mm256_cvtps_pd(_mm256_extractf128_ps(noise, 1)));
    // The doubling comes after the noise, so the noise is doubled as well.
    if (twice) {
        l = _mm256_add_pd(l, l);
        r = _mm256_add_pd(r, r);
    }
    _mm256_storeu_pd(L, l);
    _mm256_storeu_pd(R, r);
}

void OutputEight(double* L, double* R, double gainOutL, double gainOutR, int copy, float (*addends)[4],
                 float* balanceAndProduct, float (*levels)[4])
{
    const __m256d gainL = _mm256_set1_pd(gainOutL), gainR = _mm256_set1_pd(gainOutR);
    const __m256d l0 = _mm256_mul_pd(gainL, _mm256_loadu_pd(L)), l1 = _mm256_mul_pd(gainL, _mm256_loadu_pd(L + 4));
    const __m256d r0 = _mm256_mul_pd(gainR, _mm256_loadu_pd(R)), r1 = _mm256_mul_pd(gainR, _mm256_loadu_pd(R + 4));
    const __m256 lf = Narrow(l0, l1), rf = Narrow(r0, r1);
    const __m256 a = Abs(lf), b = Abs(rf);
    const __m256 one = _mm256_set1_ps(1.0f);

    // Balance per sample: share is min over max, and x is 1 - share when right is louder, else
    // share - 1. Example a = 1, b = 0.5: share is 0.5, x is -0.5, y is about -0.667, and scaled is
    // (1 - 0.667) / 2, about 0.167. At the ends y is clamped so that scaled stays within 0 to 1.
    const __m256 bAbove = Greater(b, a), aAbove = Greater(a, b);
    const __m256 share = _mm256_div_ps(_mm256_min_ps(a, b), _mm256_max_ps(a, b));
    const __m256 x = Select(bAbove, _mm256_sub_ps(one, share), _mm256_sub_ps(share, one));
    const __m256 y = _mm256_div_ps(_mm256_mul_ps(x, _mm256_set1_ps(4.0f)), _mm256_set1_ps(3.0f));
    const __m256 scaled =
        Select(Greater(y, one), one,
               Select(_mm256_cmp_ps(y, _mm256_set1_ps(-1.0f), _CMP_LT_OQ), _mm256_setzero_ps(),
                      _mm256_mul_ps(_mm256_add_ps(one, y), _mm256_set1_ps(0.5f))));
    const __m256 tiny = _mm256_set1_ps(1e-10f);
    const __m256 sounding = _mm256_or_ps(Greater(a, tiny), Greater(b, tiny));
    // Equal or silent samples get 0.5, which also covers the case where min over max was 0/0.
    const __m256 balance = Select(_mm256_and_ps(sounding, _mm256_or_ps(bAbove, aAbove)), scaled, _mm256_set1_ps(0.5f));

    const __m256 gate = _mm256_set1_ps(0.0002f);
    const __m256 openR = _mm256_cmp_ps(b, gate, _CMP_GE_OQ);
    // The masks zero each channel whose magnitude is below 0.0002. Here l*l is squared in float,
    // while r*r is squared in double before narrowing.
    const __m256 l = _mm256_and_ps(_mm256_cmp_ps(a, gate, _CMP_GE_OQ), lf);
    const __m256 r = _mm256_and_ps(openR, rf);
    const __m256 rr = _mm256_and_ps(openR, Narrow(_mm256_mul_pd(r0, r0), _mm256_mul_pd(r1, r1)));
    Records(l, _mm256_mul_ps(l, l), r, rr, addends);
    const __m256 lr = _mm256_mul_ps(l, r);
    const __m256 lo = _mm256_unpacklo_ps(balance, lr), hi = _mm256_unpackhi_ps(balance, lr);
    // The first store holds the balance and product of samples 0 to 3, and the second those of
    // samples 4 to 7.
    _mm256_storeu_ps(balanceAndProduct, _mm256_permute2f128_ps(lo, hi, 0x20));
    _mm256_storeu_ps(balanceAndProduct + 8, _mm256_permute2f128_ps(lo, hi, 0x31));

    // Copy 2 sends right to both outputs and copy 1 sends left; any other value keeps each
    // channel.
    const __m256d outL0 = copy == 2 ? r0 : l0, outL1 = copy == 2 ? r1 : l1;
    const __m256d outR0 = copy == 1 ? l0 : r0, outR1 = copy == 1 ? l1 : r1;
    _mm256_storeu_pd(L, outL0);
    _mm256_storeu_pd(L + 4, outL1);
    _mm256_storeu_pd(R, outR0);
    _mm256_storeu_pd(R + 4, outR1);
    const __m256 half = _mm256_set1_ps(0.5f);
    // Mid and side use the samples after the copy, so they meter what goes out.
    const __m256 mid = Abs(_mm256_mul_ps(Narrow(_mm256_add_pd(outL0, outR0), _mm256_add_pd(outL1, outR1)), half));
    const __m256 side = Abs(_mm256_mul_ps(Narrow(_mm256_sub_pd(outL0, outR0), _mm256_sub_pd(outL1, outR1)), half));
    // The left and right levels reuse a and b, swapped in the same way as the copy.
    Records(mid, side, copy == 2 ? b : a, copy == 1 ? a : b, levels);
}

}  // namespace

StereoInputFour StereoInputFourAvx2() { return InputFour; }
StereoOutputEight StereoOutputEightAvx2() { return OutputEight; }
#else
// Without AVX2 in the build both functions return null, which callers test before use.
StereoInputFour StereoInputFourAvx2() { return nullptr; }
StereoOutputEight StereoOutputEightAvx2() { return nullptr; }
#endif
