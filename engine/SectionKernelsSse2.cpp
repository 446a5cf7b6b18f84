// The pipelined cascade on SSE2, which every x86-64 processor has: two lanes, the two
// channels of one section side by side, or two sections of one channel.
#if defined(__x86_64__) || defined(__SSE2__)
#include <emmintrin.h>

#include "SectionKernelTables.h"
#include "SectionPipeline.h"

namespace {

// SSE2 has no masked loads or stores, so a mask is a lane of all ones or all zeros, and Select
// blends with and, andnot and or.
struct Sse2Common {
    using Vec = __m128d;
    using Mask = __m128d;
    static constexpr int kWidth = 2;
    static Vec LoadU(const double* p) { return _mm_loadu_pd(p); }
    static Vec LoadMasked(Vec old, Mask m, const double* p) { return Select(m, old, _mm_loadu_pd(p)); }
    // Reads both doubles at p, blends and writes both back: the lane outside the mask is rewritten
    // with its own value, so both lanes must be addressable.
    static void StoreMasked(double* p, Mask m, Vec v) { _mm_storeu_pd(p, Select(m, _mm_loadu_pd(p), v)); }
    static Vec Mul(Vec a, Vec b) { return _mm_mul_pd(a, b); }
    static Vec Add(Vec a, Vec b) { return _mm_add_pd(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm_sub_pd(a, b); }
    static Mask Lanes(int first, int count)
    {
        // _mm_set_pd takes the high lane first, so lane 0 holds 0.0. Lanes(1, 1): lane 0 fails 0
        // >= 1, and lane 1 passes 1 >= 1 and 1 < 2.
        const __m128d lane = _mm_set_pd(1.0, 0.0);
        return _mm_and_pd(_mm_cmpge_pd(lane, _mm_set1_pd(first)), _mm_cmplt_pd(lane, _mm_set1_pd(first + count)));
    }
    static Vec Select(Mask m, Vec old, Vec now) { return _mm_or_pd(_mm_and_pd(m, now), _mm_andnot_pd(m, old)); }
};

// Left and right of one section.
struct Sse2Pair : Sse2Common {
    static constexpr int kChannels = 2;
    using In = __m128d;
    static In Read(double* const* ch, long i) { return _mm_loadh_pd(_mm_load_sd(ch[0] + i), ch[1] + i); }
    static In ReadNone() { return _mm_setzero_pd(); }
    static void Write(double* const* ch, long i, Vec top)
    {
        _mm_store_sd(ch[0] + i, top);
        _mm_storeh_pd(ch[1] + i, top);
    }
    // With one section per register, the register below's output is the whole next input for both
    // channels.
    static Vec Shift(Vec lower, Vec) { return lower; }
    struct Injector {
        explicit Injector(int) {}
        // The first real lane is always 0, so the step's input goes in as read.
        Vec operator()(In in, Vec) const { return in; }
    };
};

// Two sections of one channel.
struct Sse2Single : Sse2Common {
    static constexpr int kChannels = 1;
    using In = __m128d;
    // Both lanes get the sample; lane 1 keeps it only when it is the first real section.
    static In Read(double* const* ch, long i) { return _mm_load1_pd(ch[0] + i); }
    static In ReadNone() { return _mm_setzero_pd(); }
    static void Write(double* const* ch, long i, Vec top) { _mm_storeh_pd(ch[0] + i, top); }
    // Lane 0 takes the top section of the register below, lane 1 the output of lane 0 of the same
    // register.
    static Vec Shift(Vec lower, Vec self) { return _mm_shuffle_pd(lower, self, 1); }
    struct Injector {
        __m128d mask;  // lanes that take the input
        // first is 1 only when lane 0 of the first register holds no section.
        explicit Injector(int first) : mask(_mm_castsi128_pd(_mm_set_epi64x(first == 1 ? -1 : 0, 0))) {}
        Vec operator()(In in, Vec self) const
        {
            // Lane 0 always takes the input; lane 1 too when it is the first real one.
            const Vec up = _mm_unpacklo_pd(in, self);
            return _mm_or_pd(_mm_and_pd(mask, in), _mm_andnot_pd(mask, up));
        }
    };
};

void Chain(BiquadBank& bank, int count, double* buffer, long n)
{
    double* channels[1] = {buffer};
    // Five registers of two sections: up to ten sections per group.
    SectionPipeline::RunCascade<Sse2Single, 5, 1>(bank, count, channels, n);
}

void ChainPair(BiquadBank& bank, int count, double* left, double* right, long n)
{
    double* channels[2] = {left, right};
    SectionPipeline::RunCascade<Sse2Pair, 3, 1>(bank, count, channels, n);
}

const SectionKernels::Table kTable = {Chain, ChainPair};

}  // namespace

const SectionKernels::Table* Sse2KernelTable() { return &kTable; }
#else
#include "SectionKernelTables.h"
// Without SSE2 there is no table, so Built gives null for Sse2.
const SectionKernels::Table* Sse2KernelTable() { return nullptr; }
#endif
