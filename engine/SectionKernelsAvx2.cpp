// The pipelined cascade on AVX2 (built with -mavx2 for this file alone, run only where the
// processor has it): four lanes, left and right of two sections, or four sections of one
// channel.
#if defined(__AVX2__)
#include <immintrin.h>

#include "SectionKernelTables.h"
#include "SectionPipeline.h"

namespace {

struct Avx2Common {
    using Vec = __m256d;
    using Mask = __m256d;
    static constexpr int kWidth = 4;
    static Vec LoadU(const double* p) { return _mm256_loadu_pd(p); }
    static Vec LoadMasked(Vec old, Mask m, const double* p) { return _mm256_blendv_pd(old, _mm256_loadu_pd(p), m); }
    static void StoreMasked(double* p, Mask m, Vec v) { _mm256_maskstore_pd(p, _mm256_castpd_si256(m), v); }
    static Vec Mul(Vec a, Vec b) { return _mm256_mul_pd(a, b); }
    static Vec Add(Vec a, Vec b) { return _mm256_add_pd(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm256_sub_pd(a, b); }
    static Mask Lanes(int first, int count)
    {
        const __m256d lane = _mm256_set_pd(3.0, 2.0, 1.0, 0.0);
        return _mm256_and_pd(_mm256_cmp_pd(lane, _mm256_set1_pd(first), _CMP_GE_OQ),
                             _mm256_cmp_pd(lane, _mm256_set1_pd(first + count), _CMP_LT_OQ));
    }
    static __m256d LanesBelow(int end)
    {
        return _mm256_castsi256_pd(_mm256_set_epi64x(3 < end ? -1 : 0, 2 < end ? -1 : 0, 1 < end ? -1 : 0, 0 < end ? -1 : 0));
    }
};

// Left and right of two sections: lanes L0 R0 L1 R1.
struct Avx2Pair : Avx2Common {
    static constexpr int kChannels = 2;
    using In = __m256d;  // L R L R
    static In Read(double* const* ch, long i)
    {
        const __m128d lr = _mm_loadh_pd(_mm_load_sd(ch[0] + i), ch[1] + i);
        return _mm256_insertf128_pd(_mm256_castpd128_pd256(lr), lr, 1);
    }
    static In ReadNone() { return _mm256_setzero_pd(); }
    static void Write(double* const* ch, long i, Vec top)
    {
        const __m128d lr = _mm256_extractf128_pd(top, 1);
        _mm_store_sd(ch[0] + i, lr);
        _mm_storeh_pd(ch[1] + i, lr);
    }
    static Vec Shift(Vec lower, Vec self) { return _mm256_permute2f128_pd(lower, self, 0x21); }
    struct Injector {
        __m256d mask;
        explicit Injector(int first) : mask(LanesBelow(first + 2)) {}
        Vec operator()(In in, Vec self) const
        {
            return _mm256_blendv_pd(_mm256_permute2f128_pd(self, self, 0x08), in, mask);
        }
    };
};

// Four sections of one channel.
struct Avx2Single : Avx2Common {
    static constexpr int kChannels = 1;
    using In = __m256d;
    static In Read(double* const* ch, long i) { return _mm256_broadcast_sd(ch[0] + i); }
    static In ReadNone() { return _mm256_setzero_pd(); }
    static void Write(double* const* ch, long i, Vec top) { _mm_storeh_pd(ch[0] + i, _mm256_extractf128_pd(top, 1)); }
    static Vec Shift(Vec lower, Vec self)
    {
        return _mm256_shuffle_pd(_mm256_permute2f128_pd(lower, self, 0x21), self, 5);
    }
    struct Injector {
        __m256d mask;
        explicit Injector(int first) : mask(LanesBelow(first + 1)) {}
        Vec operator()(In in, Vec self) const
        {
            return _mm256_blendv_pd(_mm256_permute4x64_pd(self, 0x90), in, mask);
        }
    };
};

void Chain(BiquadBank& bank, int count, double* buffer, long n)
{
    double* channels[1] = {buffer};
    SectionPipeline::RunCascade<Avx2Single, 3, 2>(bank, count, channels, n);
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
    SectionPipeline::RunCascade<Avx2Pair, 2, 2>(bank, count, channels, n);
}

const SectionKernels::Table kTable = {Chain, ChainPair};

}  // namespace

const SectionKernels::Table* Avx2KernelTable() { return &kTable; }
#else
#include "SectionKernelTables.h"
const SectionKernels::Table* Avx2KernelTable() { return nullptr; }
#endif
