/*
 * Checks the parameter laws that turn a normalised control value in 0..1 into a physical value and
 * back. kLaws pairs each forward law with its inverse for the round-trip test. The other tests pin
 * values at the ends, the middle and the engine's defaults, the exact bits of the law constants,
 * and how two mappings differ: the DAE variants snap near unity and clamp the frequency ends,
 * while the plain forms compute the law straight from the float they get. Stepped and discrete
 * laws are covered as well: the notch/pass slope codes, the auto-listen mode, polarity, and
 * LimitNormalised, which clamps an inverse result into 0..1 as a float.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ParameterLawConstants.h"
#include "ParameterLaws.h"

namespace {

// Used to show that the DAE gain variant lets NaN through.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// name only labels failure messages.
struct LawPair {
    const char* name;
    double (*forward)(double);
    double (*inverse)(double);
};

const LawPair kLaws[] = {
    {"InOutGain", InOutGain, InOutGainInverse},
    {"EqGain", EqGain, EqGainInverse},
    {"ISGain", ISGain, ISGainInverse},
    {"EqFrequency20_1000", EqFrequency20_1000, EqFrequency20_1000Inverse},
    {"EqFrequency20_26000", EqFrequency20_26000, EqFrequency20_26000Inverse},
    {"EqFrequency400_26000", EqFrequency400_26000, EqFrequency400_26000Inverse},
    {"BSFrequency", BSFrequency, BSFrequencyInverse},
    {"PSFrequency", PSFrequency, PSFrequencyInverse},
    {"EqPeakQ", EqPeakQ, EqPeakQInverse},
    {"EqLoShelvPeakQ", EqLoShelvPeakQ, EqLoShelvPeakQInverse},
    {"EqHiShelvPeakQ", EqHiShelvPeakQ, EqHiShelvPeakQInverse},
    {"MonoMaker", MonoMaker, MonoMakerInverse},
    {"StereoWidth", StereoWidth, StereoWidthInverse},
};

}  // namespace

// These use == on purpose: each constant must come out as exactly this double, not merely close to
// it.
TEST(ParameterLawConstants, ExactValues)
{
    EXPECT_EQ(coeffA, 3.9621434110699445);
    EXPECT_EQ(coeffB, 0.01892829446502775);
    EXPECT_EQ(coeffP, -0.002388643279814589);
    EXPECT_EQ(powCoeffP, 5.705616718203396e-06);
    // 15 / 0.28 is the ratio of the shelf-Q law's ends listed in RangeEnds, checked as an exact
    // double.
    EXPECT_EQ(15.0 / 0.28, 53.57142857142857);
    // 15 / 0.3 is 50, so the logarithm stored under both names must be the same double.
    EXPECT_EQ(ln15div0_3, ln50);
    // The natural logarithms show through the VST ends of the 20..26000 Hz law.
    EXPECT_EQ(std::exp(ln20), 19.999999999999996);
    // exp of ln20 lands just below 20, and exp of ln1300 + ln20 just below 26000, because 20 *
    // 1300 = 26000.
    EXPECT_EQ(std::exp(ln1300 + ln20), 25999.999999999985);
}

TEST(ParameterLaws, ValuesAtTheEngineDefaults)
{
    struct Case {
        double (*inverse)(double);
        double (*forward)(double);
        double physical;
        double normalised;
    };
    // For each row, the inverse of the default must be within 5e-7 of the stored normalised value,
    // and the forward law of that result must return to the default within a relative 1e-12.
    const Case cases[] = {
        {EqFrequency20_1000Inverse, EqFrequency20_1000, 100.0, 0.411408},     // LF
        {EqFrequency20_1000Inverse, EqFrequency20_1000, 315.0, 0.704710},     // LMF
        {EqFrequency20_26000Inverse, EqFrequency20_26000, 3150.0, 0.705626},  // MF
        {EqFrequency400_26000Inverse, EqFrequency400_26000, 5800.0, 0.640609},  // HMF
        {EqFrequency400_26000Inverse, EqFrequency400_26000, 12000.0, 0.814778}, // HF
        {EqPeakQInverse, EqPeakQ, 2.0, 0.484946},                             // MF Q
        {EqPeakQInverse, EqPeakQ, 3.0, 0.588592},                             // HMF Q
    };
    for (const Case& c : cases) {
        const double v = c.inverse(c.physical);
        EXPECT_NEAR(v, c.normalised, 5e-7) << c.physical;
        EXPECT_NEAR(c.forward(v), c.physical, c.physical * 1e-12) << c.physical;
    }
}

TEST(ParameterLaws, ValuesAtTheMiddle)
{
    // On these logarithmic laws the middle is the geometric mean of the ends: sqrt(20 * 26000) is
    // about 721.11, sqrt(20 * 1000) about 141.42, sqrt(400 * 26000) about 3224.90, sqrt(40 * 200)
    // about 89.44 and sqrt(8000 * 20000) about 12649.11.
    EXPECT_NEAR(EqFrequency20_26000(0.5), 721.11, 0.005);
    EXPECT_NEAR(EqFrequency20_1000(0.5), 141.42, 0.005);
    EXPECT_NEAR(EqFrequency400_26000(0.5), 3224.90, 0.005);
    EXPECT_NEAR(BSFrequency(0.5), 89.44, 0.005);
    EXPECT_NEAR(PSFrequency(0.5), 12649.11, 0.005);
    // In the same way, sqrt(0.3 * 15) = 0.3 * sqrt(50), about 2.121.
    EXPECT_NEAR(EqPeakQ(0.5), 0.3 * std::sqrt(50.0), 1e-12);
}

TEST(ParameterLaws, RangeEnds)
{
    struct Case {
        double (*forward)(double);
        double low;
        double high;
    };
    // EqGain's ends are -12 and +12 dB as amplitude ratios, 10^(-12/20) and 10^(12/20).
    const Case cases[] = {
        {EqFrequency20_1000, 20.0, 1000.0},   {EqFrequency20_26000, 20.0, 26000.0},
        {EqFrequency400_26000, 400.0, 26000.0}, {BSFrequency, 40.0, 200.0},
        {PSFrequency, 8000.0, 20000.0},       {EqPeakQ, 0.3, 15.0},
        {EqLoShelvPeakQ, 0.28, 15.0},         {EqHiShelvPeakQ, 0.28, 15.0},
        {MonoMaker, 20.0, 26000.0},           {StereoWidth, 0.0, 4.0},
        {EqGain, 0.251188643150958, 3.9810717055349722},
    };
    for (const Case& c : cases) {
        // A relative tolerance of 1e-13 lets ends such as 19.999999999999996 pass.
        EXPECT_NEAR(c.forward(0.0), c.low, c.low * 1e-13);
        EXPECT_NEAR(c.forward(1.0), c.high, c.high * 1e-13);
    }
}

TEST(ParameterLaws, InverseUndoesForward)
{
    for (const LawPair& law : kLaws) {
        // Sixteen points, from 0.01 up to 0.9475 in steps of 1/16, each of which must come back
        // within 1e-12.
        for (double v = 0.01; v < 1.0; v += 0.0625)
            EXPECT_NEAR(law.inverse(law.forward(v)), v, 1e-12) << law.name << " at " << v;
    }
}

TEST(ParameterLaws, InOutGain)
{
    // 0 is silence, 0.5 is unity and 1.0 is the +12 dB ratio; the inverse maps silence back to
    // exactly 0.
    EXPECT_EQ(InOutGain(0.0), 0.0);
    EXPECT_EQ(InOutGain(0.5), 1.0);
    EXPECT_EQ(InOutGain(1.0), 3.9810717055349722);
    EXPECT_NEAR(InOutGainInverse(1.0), 0.5, 1e-15);
    EXPECT_NEAR(InOutGainInverse(3.9810717055349722), 1.0, 1e-15);
    EXPECT_EQ(InOutGainInverse(0.0), 0.0);
}

TEST(ParameterLaws, GainsInDecibels)
{
    EXPECT_EQ(EqGain(0.5), 1.0);
    EXPECT_EQ(ISGain(0.5), 1.0);
    EXPECT_NEAR(20.0 * std::log10(EqGain(0.0)), -12.0, 1e-12);
    EXPECT_NEAR(20.0 * std::log10(EqGain(1.0)), 12.0, 1e-12);
    // The dB inverse is linear, (dB + 12) / 24, so -12 gives 0, 0 gives 0.5 and 12 gives 1.
    EXPECT_EQ(EqGainInverseDb(-12.0), 0.0);
    EXPECT_EQ(EqGainInverseDb(0.0), 0.5);
    EXPECT_EQ(EqGainInverseDb(12.0), 1.0);
    // The curve's single-precision exponent.
    EXPECT_EQ(EqGainFloatExponent(0.5f), 1.0);
    // The exponent (6v - 3) / 5 is worked out in float and only the power in double. At v = 0.3f
    // the exponent is -0.24 rounded to float, which is why the result differs from EqGain of the
    // same value; v = 1 gives 10^0.6, the +12 dB ratio.
    EXPECT_EQ(EqGainFloatExponent(0.3f),
              std::pow(10.0, static_cast<double>((6.0f * 0.3f - 3.0f) / 5.0f)));
    EXPECT_NE(EqGainFloatExponent(0.3f), EqGain(0.3f));
}

TEST(ParameterLaws, GainAndWidthSnapOnlyInTheDaeMapping)
{
    // Anywhere from 0.4999999 to 0.5000001, every DAE variant must return exactly 1.0.
    const double inside[] = {0.4999999, 0.49999995, 0.5, 0.50000005, 0.5000001};
    for (double v : inside) {
        EXPECT_EQ(EqGainDae(v), 1.0) << v;
        EXPECT_EQ(ISGainDae(v), 1.0) << v;
        EXPECT_EQ(StereoWidthDae(v), 1.0) << v;
    }
    // One representable step outside that span, on either side, the DAE variants fall back to the
    // plain law.
    const double outside[] = {std::nextafter(0.4999999, 0.0), std::nextafter(0.5000001, 1.0)};
    for (double v : outside) {
        EXPECT_EQ(EqGainDae(v), EqGain(v)) << v;
        EXPECT_NE(EqGainDae(v), 1.0) << v;
        EXPECT_EQ(StereoWidthDae(v), StereoWidth(v)) << v;
    }
    // NaN passes through instead of snapping to 1.0.
    EXPECT_TRUE(std::isnan(EqGainDae(kNaN)));

    // The VST mapping: only 0.5 itself gives 1.0; the next float above does not.
    const float above = std::nextafter(0.5f, 1.0f);
    EXPECT_GT(EqGain(above), 1.0);
    EXPECT_GT(StereoWidth(above), 1.0);
    EXPECT_EQ(StereoWidth(0.5f), 1.0);
}

TEST(ParameterLaws, FrequencyEndsOnlyInTheDaeMapping)
{
    // The DAE variants return the exact range ends at the ends and beyond them (-0.25 and 1.25
    // included); inside the range they equal the plain law.
    EXPECT_EQ(HpFrequencyDae(0.0), 20.0);
    EXPECT_EQ(HpFrequencyDae(-0.25), 20.0);
    EXPECT_EQ(MonoMakerDae(0.0), 20.0);
    EXPECT_EQ(LpFrequencyDae(1.0), 26000.0);
    EXPECT_EQ(LpFrequencyDae(1.25), 26000.0);
    EXPECT_EQ(HpFrequencyDae(0.5), EqFrequency20_26000(0.5));
    EXPECT_EQ(LpFrequencyDae(0.5), EqFrequency20_26000(0.5));

    // The VST mapping computes the law at the ends, just inside them.
    EXPECT_EQ(EqFrequency20_26000(0.0f), 19.999999999999996);
    EXPECT_EQ(MonoMaker(0.0f), 19.999999999999996);
    EXPECT_EQ(EqFrequency20_26000(1.0f), 25999.999999999985);
}

TEST(ParameterLaws, ShelfSwitch)
{
    // At v = 0 the low-shelf law gives 0.28. IsShelfQ accepts the law's values up to v = 0.0173
    // and rejects them from v = 0.01734 on, and at v = 0.02 the Q is about 0.3032.
    EXPECT_NEAR(EqLoShelvPeakQ(0.0), 0.28, 1e-15);
    EXPECT_TRUE(IsShelfQ(EqLoShelvPeakQ(0.0)));
    EXPECT_NEAR(EqLoShelvPeakQ(0.02), 0.3032, 5e-5);
    EXPECT_FALSE(IsShelfQ(EqHiShelvPeakQ(0.02)));
    EXPECT_TRUE(IsShelfQ(EqLoShelvPeakQ(0.0173)));
    EXPECT_FALSE(IsShelfQ(EqLoShelvPeakQ(0.01734)));
    EXPECT_EQ(kShelfQ, std::sqrt(2.0));
}

TEST(ParameterLaws, NotchPassQForward)
{
    // Double v, as the DAE mapping compares: a value on a boundary takes the upper row.
    struct Case {
        double v;
        double q;
    };
    // Above 0.5 the Q is stepped: below 0.55 it is 15, and from 0.55 on it rises by 6 every 0.1,
    // from 106 up to 130 at 0.95 and above.
    const Case rows[] = {
        {0.52, 15.0},  {0.549, 15.0}, {0.55, 106.0}, {0.6, 106.0},  {0.65, 112.0},
        {0.7, 112.0},  {0.75, 118.0}, {0.8, 118.0},  {0.85, 124.0}, {0.9, 124.0},
        {0.95, 130.0}, {1.0, 130.0},
    };
    for (const Case& c : rows)
        EXPECT_EQ(EqNotchPassQ(c.v), c.q) << c.v;

    // Below 0.5 the law runs logarithmically from 0.3 to 15, so at 0.25 it gives the geometric
    // mean, 0.3 * sqrt(50).
    EXPECT_NEAR(EqNotchPassQ(0.0), 0.3, 1e-15);
    EXPECT_NEAR(EqNotchPassQ(0.25), 0.3 * std::sqrt(50.0), 1e-12);
    EXPECT_NEAR(EqNotchPassQ(0.5), 15.0, 1e-12);
    EXPECT_LE(EqNotchPassQ(std::nextafter(0.5, 0.0)), 15.0);

    // Float v, as the VST mapping passes it: the floats nearest 0.65 and 0.95 lie below them.
    EXPECT_EQ(EqNotchPassQ(0.65f), 106.0);
    EXPECT_EQ(EqNotchPassQ(0.95f), 124.0);
    EXPECT_EQ(EqNotchPassQ(0.55f), 106.0);
    EXPECT_EQ(EqNotchPassQ(0.75f), 118.0);
    EXPECT_EQ(EqNotchPassQ(0.85f), 124.0);
}

TEST(ParameterLaws, NotchPassQInverse)
{
    // The inverse maps each step code to the round knob position 0.6 to 1.0, and 15 to exactly
    // 0.5.
    const double exact[][2] = {{15.0, 0.5},  {106.0, 0.6}, {112.0, 0.7},
                               {118.0, 0.8}, {124.0, 0.9}, {130.0, 1.0}};
    for (const auto& c : exact)
        EXPECT_EQ(EqNotchPassQInverse(c[0]), c[1]) << c[0];
    for (double v : {0.0, 0.1, 0.3, 0.45})
        EXPECT_NEAR(EqNotchPassQInverse(EqNotchPassQ(v)), v, 1e-12) << v;
    // A stored slope code reads back onto its knob position.
    for (double v : {0.6, 0.7, 0.8, 0.9, 1.0})
        EXPECT_EQ(EqNotchPassQInverse(EqNotchPassQ(v)), v) << v;
}

TEST(ParameterLaws, StereoWidth)
{
    // The rows lie on three straight pieces: slope 2 up to 0.5 (width 1.0), slope 4 up to 0.75
    // (width 2.0) and slope 8 up to 1.0 (width 4.0).
    const double cases[][2] = {{0.0, 0.0}, {0.25, 0.5}, {0.5, 1.0}, {0.6, 1.4},
                               {0.75, 2.0}, {0.9, 3.2}, {1.0, 4.0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(StereoWidth(c[0]), c[1], 1e-15) << c[0];
        EXPECT_NEAR(StereoWidthInverse(c[1]), c[0], 1e-15) << c[1];
    }
    EXPECT_EQ(StereoWidthInverse(1.0), 0.5);
    EXPECT_EQ(StereoWidthInverse(2.0), 0.75);
}

TEST(ParameterLaws, AutoListenModeAndPolarity)
{
    // The mode is v * 6 cut to an integer: 0.5 gives 3, 0.99 gives 5.94 and so 5, and 1.0 gives 6.
    // NaN gives 0, and a huge value stops at the largest int.
    EXPECT_EQ(AutoListenMode(0.0f), 0);
    EXPECT_EQ(AutoListenMode(0.5f), 3);
    EXPECT_EQ(AutoListenMode(0.99f), 5);
    EXPECT_EQ(AutoListenMode(1.0f), 6);
    EXPECT_EQ(AutoListenMode(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(AutoListenMode(1e30f), 2147483647);
    for (int mode = 0; mode <= 6; ++mode)
        EXPECT_EQ(AutoListenMode(AutoListenModeInverse(mode)), mode);
    EXPECT_EQ(AutoListenModeInverse(1), 1.0f / 6.0f);

    // 0 keeps the sign (+1) and 1 inverts it (-1); the inverse maps each factor back.
    EXPECT_EQ(Polarity(0.0), 1.0);
    EXPECT_EQ(Polarity(1.0), -1.0);
    EXPECT_EQ(PolarityInverse(-1.0), 1.0);
    EXPECT_EQ(PolarityInverse(1.0), 0.0);
}

TEST(ParameterLaws, VstReadBack)
{
    // The engine's default shifter frequencies read as the middle, not through the logarithm.
    EXPECT_EQ(BSFrequencyInverseVst(89.0), 0.5);
    EXPECT_EQ(PSFrequencyInverseVst(12600.0), 0.5);
    EXPECT_NEAR(BSFrequencyInverse(89.0), 0.4969, 1e-4);
    EXPECT_NEAR(PSFrequencyInverse(12600.0), 0.4958, 1e-4);
    // Away from the defaults, the readback goes through the logarithm: at 200 both inverses agree,
    // and at 8000, the bottom end, the result is exactly 0.
    EXPECT_EQ(BSFrequencyInverseVst(200.0), BSFrequencyInverse(200.0));
    EXPECT_EQ(PSFrequencyInverseVst(8000.0), 0.0);

    // LimitNormalised clamps to 0..1 as a float: minus infinity from the log of 0 gives 0,
    // anything past 1 gives 1, and -0.0 comes out as +0.0.
    EXPECT_EQ(LimitNormalised(EqGainInverse(0.0)), 0.0f);     // log of 0
    EXPECT_EQ(LimitNormalised(EqFrequency20_26000Inverse(30000.0)), 1.0f);
    EXPECT_EQ(LimitNormalised(-0.5), 0.0f);
    EXPECT_FALSE(std::signbit(LimitNormalised(-0.0)));
    EXPECT_EQ(LimitNormalised(0.25), 0.25f);
    EXPECT_EQ(LimitNormalised(1.0000001), 1.0f);
}
