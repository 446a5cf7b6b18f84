// Every kernel set this processor runs against the plain section (CBiquad::FilterBuffer, one
// section after the other): same output bits, same states, for every block length from 0 to
// 511, cascades short and long enough to fill several pipelines, nothing written outside the
// buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "CBiquad.h"
#include "SectionKernels.h"

namespace {

constexpr double kRate = 88200.0;
constexpr int kGuard = 16;
constexpr double kGuardValue = -777.25;

// Equal bits, or both NaN: which NaN comes out of two NaN operands is the compiler's choice.
bool Same(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// A section of random type and settings as the engine makes them, with a random state.
CBiquad RandomSection(std::mt19937& random)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int32_t type = static_cast<int32_t>(random() % 9);
    const double gain = u(random) < 0.5 ? 0.2 + u(random) * 0.7 : 1.2 + u(random) * 6.0;
    const double frequency = 20.0 * std::pow(1000.0, u(random));
    const double q = (type == 4 || type == 6) ? 0.3 + 1.5 * u(random) : 0.3 + 8.0 * u(random);
    CBiquad s(kRate, filterParameters{type, gain, frequency, q});
    const double state[4] = {u(random) - 0.5, u(random) - 0.5, u(random) - 0.5, u(random) - 0.5};
    s.StoreBuffers(state);
    return s;
}

// Input with now and then a signed zero, a subnormal, a huge value, an infinity or a NaN.
std::vector<double> Input(std::mt19937& random, long n)
{
    std::vector<double> x(static_cast<size_t>(n));
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (double& v : x) {
        switch (random() % 97) {
        case 0: v = -0.0; break;
        case 1: v = 4.9e-320; break;
        case 2: v = 1e300; break;
        case 3: v = -std::numeric_limits<double>::infinity(); break;
        case 4: v = std::numeric_limits<double>::quiet_NaN(); break;
        default: v = u(random); break;
        }
    }
    return x;
}

struct Guarded {
    std::vector<double> all;
    explicit Guarded(const std::vector<double>& x) : all(x.size() + 2 * kGuard, kGuardValue)
    {
        std::copy(x.begin(), x.end(), all.begin() + kGuard);
    }
    double* data() { return all.data() + kGuard; }
    bool GuardsIntact() const
    {
        for (int i = 0; i < kGuard; ++i)
            if (all[static_cast<size_t>(i)] != kGuardValue || all[all.size() - 1 - static_cast<size_t>(i)] != kGuardValue)
                return false;
        return true;
    }
};

void ExpectSame(const std::vector<double>& plain, const double* kernel, long n, const char* what)
{
    for (long i = 0; i < n; ++i)
        if (!Same(plain[static_cast<size_t>(i)], kernel[i])) {
            ADD_FAILURE() << what << " sample " << i << ": " << plain[static_cast<size_t>(i)] << " vs " << kernel[i];
            return;
        }
}

void ExpectSameState(CBiquad& plain, const BiquadState& s, const char* what)
{
    double p[4];
    plain.GetBuffers(p);
    const double k[4] = {s.x1, s.x2, s.y1, s.y2};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Same(p[i], k[i])) << what << " state " << i << ": " << p[i] << " vs " << k[i];
}

BiquadCoefficients CoefficientsOf(CBiquad& s)
{
    double c[5];
    s.GetCoeffs(c);
    return {c[0], c[1], c[2], c[3], c[4]};
}

// Runs the plain sections as FilterBuffer would, without its identity rule and state
// recovery, which belong to the callers of the kernels.
void PlainRun(std::vector<CBiquad>& sections, std::vector<double>& x)
{
    for (CBiquad& s : sections) {
        const BiquadCoefficients c = CoefficientsOf(s);
        double b[4];
        s.GetBuffers(b);
        for (double& v : x) {
            const double y = (((c.b0 * v + c.b1 * b[0]) + c.b2 * b[1]) - c.a1 * b[2]) - c.a2 * b[3];
            b[3] = b[2];
            b[2] = y;
            b[1] = b[0];
            b[0] = v;
            v = y;
        }
        s.StoreBuffers(b);
    }
}

const int kCounts[] = {1, 2, 3, 4, 5, 7, 8, 9, 12, 13, 16, 17, 24, 25, 26, 31};

class Kernels : public ::testing::TestWithParam<KernelSet> {
protected:
    const SectionKernels::Table* table = nullptr;
    void SetUp() override
    {
        table = SectionKernels::TableOf(GetParam());
        if (table == nullptr)
            GTEST_SKIP() << SectionKernels::Name(GetParam()) << " does not run here";
    }
};

}  // namespace

TEST_P(Kernels, ChainMatchesPlainSections)
{
    std::mt19937 random(17);
    for (int count : kCounts) {
        for (long n = 0; n < 512; n += (count <= 5 || n < 80) ? 1 : 7) {
            std::vector<CBiquad> plain;
            BiquadBank bank;
            for (int k = 0; k < count; ++k) {
                plain.push_back(RandomSection(random));
                bank.Set(k, CoefficientsOf(plain.back()), plain.back().State());
            }
            for (int k = count; k < count + kGuard && k < BiquadBank::kCapacity; ++k)
                bank.Set(k, {kGuardValue, kGuardValue, kGuardValue, kGuardValue, kGuardValue},
                         {kGuardValue, kGuardValue, kGuardValue, kGuardValue});
            const std::vector<double> x = Input(random, n);
            std::vector<double> expected = x;
            PlainRun(plain, expected);
            Guarded buffer(x);
            table->chain(bank, count, buffer.data(), n);
            SCOPED_TRACE(testing::Message() << count << " sections, " << n << " samples");
            ASSERT_TRUE(buffer.GuardsIntact());
            ExpectSame(expected, buffer.data(), n, "output");
            for (int k = 0; k < count; ++k)
                ExpectSameState(plain[static_cast<size_t>(k)], bank.State(k), "section");
            // Nothing else in the bank moves: not the entries after the cascade, not the margin.
            for (int k = count; k < count + kGuard && k < BiquadBank::kCapacity; ++k)
                EXPECT_EQ(bank.State(k).y2, kGuardValue) << k;
            for (int k = -BiquadBank::kMargin; k < 0; ++k)
                EXPECT_EQ(bank.State(k).x1, 0.0) << k;
            if (HasFailure())
                return;
        }
    }
}

TEST_P(Kernels, ChainPairMatchesPlainSections)
{
    std::mt19937 random(29);
    for (int count : kCounts) {
        for (long n = 0; n < 512; n += (count <= 5 || n < 80) ? 1 : 7) {
            std::vector<CBiquad> left, right;
            BiquadBank bank;
            for (int k = 0; k < count; ++k) {
                left.push_back(RandomSection(random));
                right.push_back(RandomSection(random));
                bank.Set(2 * k, CoefficientsOf(left.back()), left.back().State());
                bank.Set(2 * k + 1, CoefficientsOf(right.back()), right.back().State());
            }
            const std::vector<double> xl = Input(random, n), xr = Input(random, n);
            std::vector<double> el = xl, er = xr;
            PlainRun(left, el);
            PlainRun(right, er);
            Guarded bl(xl), br(xr);
            table->chainPair(bank, count, bl.data(), br.data(), n);
            SCOPED_TRACE(testing::Message() << count << " section pairs, " << n << " samples");
            ASSERT_TRUE(bl.GuardsIntact());
            ASSERT_TRUE(br.GuardsIntact());
            ExpectSame(el, bl.data(), n, "left");
            ExpectSame(er, br.data(), n, "right");
            for (int k = 0; k < count; ++k) {
                ExpectSameState(left[static_cast<size_t>(k)], bank.State(2 * k), "left section");
                ExpectSameState(right[static_cast<size_t>(k)], bank.State(2 * k + 1), "right section");
            }
            if (HasFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySet, Kernels,
                         ::testing::Values(KernelSet::Portable, KernelSet::Sse2, KernelSet::Avx2, KernelSet::Avx512),
                         [](const testing::TestParamInfo<KernelSet>& info) {
                             return std::string(SectionKernels::Name(info.param));
                         });

// The set chosen for blocks is the widest this processor runs.
TEST(KernelChoice, WidestAvailable)
{
    const KernelSet active = SectionKernels::Active();
    EXPECT_TRUE(SectionKernels::Available(active));
    for (KernelSet wider = static_cast<KernelSet>(static_cast<int>(active) + 1); wider != KernelSet::kCount;
         wider = static_cast<KernelSet>(static_cast<int>(wider) + 1))
        EXPECT_FALSE(SectionKernels::Available(wider)) << SectionKernels::Name(wider);
}
