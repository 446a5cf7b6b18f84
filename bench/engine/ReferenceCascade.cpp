/*
 * Runs each channel's sections as a direct-form-I cascade in double precision on SSE2 registers,
 * with coefficients and history loaded into a PairSection for each pass over a block. After the
 * pass the history is stored back, so a later Run continues from where the last one stopped. Two
 * channels put left and right side by side and run two sections per sample loop. One channel pairs
 * two consecutive sections, the second a sample behind, with ScalarStep filling and draining that
 * pipeline at the block's ends.
 */
#include "ReferenceCascade.h"

#include <emmintrin.h>

namespace {

// One section's coefficients and state for both channels, as registers.
struct PairSection {
    // Lane 0 holds the left channel or the earlier section, and lane 1 holds the right channel or
    // the later one. x1 and x2 are the last two inputs, and y1 and y2 the last two outputs.
    __m128d b0, b1, b2, a1, a2, x1, x2, y1, y2;

    PairSection(const BiquadCoefficients& l, const BiquadCoefficients& r, const BiquadState& sl, const BiquadState& sr)
        : b0(_mm_set_pd(r.b0, l.b0)), b1(_mm_set_pd(r.b1, l.b1)), b2(_mm_set_pd(r.b2, l.b2)),
          a1(_mm_set_pd(r.a1, l.a1)), a2(_mm_set_pd(r.a2, l.a2)), x1(_mm_set_pd(sr.x1, sl.x1)),
          x2(_mm_set_pd(sr.x2, sl.x2)), y1(_mm_set_pd(sr.y1, sl.y1)), y2(_mm_set_pd(sr.y2, sl.y2))
    {
    }

    // Keeps ScalarStep's grouping, ((b0·x + b1·x1) + b2·x2) − a1·y1 − a2·y2, because the benchmark
    // checks this cascade against the one-by-one sections with exact equality.
    __m128d Step(__m128d x)
    {
        const __m128d y = _mm_sub_pd(
            _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(b0, x), _mm_mul_pd(b1, x1)), _mm_mul_pd(b2, x2)),
                       _mm_mul_pd(a1, y1)),
            _mm_mul_pd(a2, y2));
        // History shifts only after y is formed, since the formula needs the old x1, x2, y1 and
        // y2.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    // Writes lane 0's history to l and lane 1's to r, the reverse of how the constructor loaded
    // them.
    void Store(BiquadState& l, BiquadState& r) const
    {
        double v[4][2];
        _mm_storeu_pd(v[0], x1);
        _mm_storeu_pd(v[1], x2);
        _mm_storeu_pd(v[2], y1);
        _mm_storeu_pd(v[3], y2);
        l = {v[0][0], v[1][0], v[2][0], v[3][0]};
        r = {v[0][1], v[1][1], v[2][1], v[3][1]};
    }
};

// One section for one sample; the new state is {x, old x1, y, old y1}.
double ScalarStep(const BiquadCoefficients& c, BiquadState& s, double x)
{
    const double y = (((c.b0 * x + c.b1 * s.x1) + c.b2 * s.x2) - c.a1 * s.y1) - c.a2 * s.y2;
    s = {x, s.x1, y, s.y1};
    return y;
}

}  // namespace

ReferenceCascade::ReferenceCascade(std::vector<std::vector<BiquadCoefficients>> sectionsPerChannel)
    : coefficients(std::move(sectionsPerChannel))
{
    // Gives every section a zeroed history, so the first Run starts from silence.
    for (const auto& c : coefficients)
        states.emplace_back(c.size(), BiquadState{0.0, 0.0, 0.0, 0.0});
}

int ReferenceCascade::Sections() const
{
    int n = 0;
    for (const auto& c : coefficients)
        n += static_cast<int>(c.size());
    return n;
}

// Exactly two lists take the paired path; otherwise only the first list and the first buffer are
// run.
void ReferenceCascade::Run(double* const* buffers, long n)
{
    if (coefficients.size() == 2)
        RunPairs(buffers[0], buffers[1], n);
    else
        RunSingle(buffers[0], n);
}

void ReferenceCascade::RunPairs(double* left, double* right, long n)
{
    const std::vector<BiquadCoefficients>& cl = coefficients[0];
    const std::vector<BiquadCoefficients>& cr = coefficients[1];
    std::vector<BiquadState>& sl = states[0];
    std::vector<BiquadState>& sr = states[1];
    size_t k = 0;
    // Sections go two at a time, and each sample passes section k and then k + 1 for both
    // channels. For example, five sections run as pairs (0,1) and (2,3), with 4 left for the block
    // below.
    for (; k + 1 < cl.size(); k += 2) {
        PairSection a(cl[k], cr[k], sl[k], sr[k]);
        PairSection b(cl[k + 1], cr[k + 1], sl[k + 1], sr[k + 1]);
        for (long i = 0; i < n; ++i) {
            // The left sample goes to the low lane and the right sample to the high lane.
            const __m128d y = b.Step(a.Step(_mm_loadh_pd(_mm_load_sd(left + i), right + i)));
            _mm_store_sd(left + i, y);
            _mm_storeh_pd(right + i, y);
        }
        a.Store(sl[k], sr[k]);
        b.Store(sl[k + 1], sr[k + 1]);
    }
    // An odd section count leaves one last section, which is run alone over the block.
    if (k < cl.size()) {
        PairSection a(cl[k], cr[k], sl[k], sr[k]);
        for (long i = 0; i < n; ++i) {
            const __m128d y = a.Step(_mm_loadh_pd(_mm_load_sd(left + i), right + i));
            _mm_store_sd(left + i, y);
            _mm_storeh_pd(right + i, y);
        }
        a.Store(sl[k], sr[k]);
    }
}

void ReferenceCascade::RunSingle(double* buffer, long n)
{
    const std::vector<BiquadCoefficients>& c = coefficients[0];
    std::vector<BiquadState>& s = states[0];
    size_t k = 0;
    // The n > 0 test keeps buffer[0] and buffer[n − 1] in range for an empty block.
    for (; k + 1 < c.size() && n > 0; k += 2) {
        // Lane 0 is section k at sample i, lane 1 section k + 1 at sample i - 1.
        buffer[0] = ScalarStep(c[k], s[k], buffer[0]);
        PairSection p(c[k], c[k + 1], s[k], s[k + 1]);
        for (long i = 1; i < n; ++i) {
            // The high lane's input is p.y1's low lane, section k's output for sample i − 1.
            const __m128d x = _mm_unpacklo_pd(_mm_load_sd(buffer + i), p.y1);
            const __m128d y = p.Step(x);
            _mm_store_sd(buffer + i, y);
            // Section k + 1's output belongs to sample i − 1, so it is written one place behind.
            _mm_storeh_pd(buffer + i - 1, y);
        }
        p.Store(s[k], s[k + 1]);
        // Section k + 1 takes the last sample alone to drain the pipeline. For n = 3, section k
        // does sample 0 scalar and samples 1 and 2 paired, while section k + 1 does samples 0 and
        // 1 paired and sample 2 scalar.
        buffer[n - 1] = ScalarStep(c[k + 1], s[k + 1], buffer[n - 1]);
    }
    // Runs the section left over from an odd count sample by sample, and with n ≤ 0 it runs every
    // section over zero samples.
    for (; k < c.size(); ++k)
        for (long i = 0; i < n; ++i)
            buffer[i] = ScalarStep(c[k], s[k], buffer[i]);
}
