#pragma once
#include <emmintrin.h>

#include <cstdint>

// Helpers for the engine's per-sample stages on SSE2, which every x86-64 processor has.
// Independent recursions (several meters, several sums) run side by side in the lanes of one
// register; every lane does exactly the float or double operations the stage is written with,
// in the same order, so the values are those of running the recursions one by one.
namespace EngineLanes {

inline __m128 Select(__m128 mask, __m128 whenSet, __m128 otherwise)
{
    return _mm_or_ps(_mm_and_ps(mask, whenSet), _mm_andnot_ps(mask, otherwise));
}

// The level meters' ballistics, in float: a value above full scale is taken as it is; a
// rising value is approached with the attack, a falling one left with the release.
struct Ballistics {
    __m128 attack, keepOnAttack, keepOnRelease, one;
    Ballistics(float meterAttack, float meterRelease)
        : attack(_mm_set1_ps(meterAttack)), keepOnAttack(_mm_set1_ps(1.0f - meterAttack)),
          keepOnRelease(_mm_set1_ps(1.0f - meterRelease)), one(_mm_set1_ps(1.0f))
    {
    }

    // A tie decays, as in the stereo engine. Most of the time every meter falls: that
    // case waits on the meter only through one multiply, and only a value above the meter or
    // above full scale takes the long way.
    __m128 FollowDecayTie(__m128 m, __m128 v) const
    {
        const __m128 fall = _mm_mul_ps(m, keepOnRelease);
        const __m128 over = _mm_cmpgt_ps(v, one), up = _mm_cmpgt_ps(v, m);
        if (_mm_movemask_ps(_mm_or_ps(over, up)) == 0)
            return fall;
        const __m128 rise = _mm_add_ps(_mm_mul_ps(m, keepOnAttack), _mm_mul_ps(v, attack));
        return Select(over, v, Select(up, rise, fall));
    }
};

// |x| of two doubles, narrowed to float in the low lanes.
inline __m128 AbsToFloat(__m128d x)
{
    return _mm_cvtpd_ps(_mm_andnot_pd(_mm_set1_pd(-0.0), x));
}

// The denormal guard's noise: the engine's generator (seed * 1234567 + 890123, the float
// from the seed's sign and top mantissa bits at a fixed tiny exponent), two values at a time
// from one step of the doubled generator, so consecutive values no longer wait on each other.
class Noise {
public:
    explicit Noise(uint32_t seed) : s(seed) {}
    uint32_t Seed() const { return s; }

    double Next()
    {
        s = s * kA + kC;
        return Value(s);
    }

    // The next two values in the low and high lane.
    __m128d NextTwo()
    {
        const uint32_t first = s * kA + kC;
        s = s * kA2 + kC2;
        return _mm_set_pd(Value(s), Value(first));
    }

private:
    static constexpr uint32_t kA = 1234567u;
    static constexpr uint32_t kC = 890123u;
    static constexpr uint32_t kA2 = kA * kA;
    static constexpr uint32_t kC2 = kA * kC + kC;

    static double Value(uint32_t seed)
    {
        const uint32_t bits = (seed & 0x807F0000u) | 0x1E000000u;
        return static_cast<double>(_mm_cvtss_f32(_mm_castsi128_ps(_mm_cvtsi32_si128(static_cast<int>(bits)))));
    }

    uint32_t s;
};

}  // namespace EngineLanes
