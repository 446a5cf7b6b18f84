// The pipelined cascade on AVX-512 (built with -mavx512f for this file alone, run only where
// the processor has it): eight lanes, left and right of four sections, or eight sections of
// one channel.
#if defined(__AVX512F__)
#include <immintrin.h>

// The intrinsics that leave lanes unspecified make GCC warn of uninitialised values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "SectionKernelTables.h"
#include "SectionPipeline.h"

namespace {

template <int C>
struct Avx512 {
    using Vec = __m512d;
    using Mask = __mmask8;
    using In = __m512d;  // the step's input in the low C lanes
    static constexpr int kWidth = 8;
    static constexpr int kChannels = C;
    static Vec LoadU(const double* p) { return _mm512_loadu_pd(p); }
    static Vec LoadMasked(Vec old, Mask m, const double* p) { return _mm512_mask_loadu_pd(old, m, p); }
    static void StoreMasked(double* p, Mask m, Vec v) { _mm512_mask_storeu_pd(p, m, v); }
    static Vec Mul(Vec a, Vec b) { return _mm512_mul_pd(a, b); }
    static Vec Add(Vec a, Vec b) { return _mm512_add_pd(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm512_sub_pd(a, b); }
    static Mask Lanes(int first, int count)
    {
        const int lo = first < 0 ? 0 : first;
        const int hi = first + count > 8 ? 8 : first + count;
        return hi <= lo ? Mask(0) : static_cast<Mask>(((1u << (hi - lo)) - 1u) << lo);
    }

    static In Read(double* const* ch, long i)
    {
        if constexpr (C == 2)
            return _mm512_castpd128_pd512(_mm_loadh_pd(_mm_load_sd(ch[0] + i), ch[1] + i));
        else
            return _mm512_castpd128_pd512(_mm_load_sd(ch[0] + i));
    }
    static In ReadNone() { return _mm512_setzero_pd(); }
    static void Write(double* const* ch, long i, Vec top)
    {
        const __m128d t = _mm512_castpd512_pd128(_mm512_shuffle_f64x2(top, top, 0xff));
        if constexpr (C == 2)
            _mm_store_sd(ch[0] + i, t);
        _mm_storeh_pd(ch[C - 1] + i, t);
    }
    static Vec Shift(Vec lower, Vec self)
    {
        return _mm512_castsi512_pd(_mm512_alignr_epi64(_mm512_castpd_si512(self), _mm512_castpd_si512(lower), 8 - C));
    }
    struct Injector {
        __m512i index;  // lanes below the first real one take anything
        explicit Injector(int first)
        {
            alignas(64) long long lanes[8];
            for (int l = 0; l < 8; ++l)
                lanes[l] = l < first ? 0 : l < first + C ? l - first : 8 + l - C;
            index = _mm512_load_si512(lanes);
        }
        Vec operator()(In in, Vec self) const { return _mm512_permutex2var_pd(in, index, self); }
    };
};

void Chain(BiquadBank& bank, int count, double* buffer, long n)
{
    double* channels[1] = {buffer};
    SectionPipeline::RunCascade<Avx512<1>, 3, 2>(bank, count, channels, n);
}

void ChainPair(BiquadBank& bank, int count, double* left, double* right, long n)
{
    // One or two pairs leave most lanes of a wide register idle: the narrow kernel runs them
    // faster.
    if (count <= 2) {
        Sse2KernelTable()->chainPair(bank, count, left, right, n);
        return;
    }
    double* channels[2] = {left, right};
    SectionPipeline::RunCascade<Avx512<2>, 3, 2>(bank, count, channels, n);
}

const SectionKernels::Table kTable = {Chain, ChainPair};

}  // namespace

const SectionKernels::Table* Avx512KernelTable() { return &kTable; }
#else
#include "SectionKernelTables.h"
const SectionKernels::Table* Avx512KernelTable() { return nullptr; }
#endif
