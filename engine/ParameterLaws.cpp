/*
 * Maps normalised values v in 0..1 to physical units and back, with a forward and an inverse
 * function per law. Most frequency and Q laws are log-linear, exp(v ln ratio + ln low): v 0 gives
 * the low end, and v 1 gives the low end times the ratio. Each inverse undoes its law with one
 * logarithm, using the constants of ParameterLawConstants.h. The Dae and Vst wrappers lay exact
 * snap values over the plain laws without changing them.
 */
#include "ParameterLaws.h"

#include <cmath>

#include "EngineMath.h"
#include "ParameterLawConstants.h"

double InOutGain(double v)
{
    return coeffA * (v * v) + coeffB * v;
}

double InOutGainInverse(double gain)
{
    // This is the positive root of coeffA v^2 + coeffB v - gain = 0, so gain 1 gives back 0.5.
    return coeffP + std::sqrt(powCoeffP + gain / coeffA);
}

double EqGain(double v)
{
    // In dB this is 24v - 12: v 0 gives 10^-0.6 (-12 dB), and v 0.75 gives 10^0.3 (+6 dB).
    return std::pow(10.0, (6.0 * v - 3.0) / 5.0);
}

double EqGainInverse(double gain)
{
    return std::log10(gain) * 5.0 / 6.0 + 0.5;
}

double EqGainInverseDb(double dB)
{
    // The same dB line as EqGain, inverted: -12 dB gives 0, and 0 dB gives 0.5.
    return (dB + 12.0) / 24.0;
}

double EqGainFloatExponent(float v)
{
    // The exponent is rounded to float before pow, so the result can differ in its last bits from
    // EqGain of the same v.
    const float exponent = (6.0f * v - 3.0f) / 5.0f;
    return std::pow(10.0, static_cast<double>(exponent));
}

double ISGain(double v)
{
    return EqGain(v);
}

double ISGainInverse(double gain)
{
    return EqGainInverse(gain);
}

double EqFrequency20_1000(double v)
{
    // v 0.5 gives 20 x sqrt(50), about 141 Hz.
    return std::exp(v * ln50 + ln20);
}

double EqFrequency20_1000Inverse(double f)
{
    return (std::log(f) - ln20) / ln50;
}

double EqFrequency20_26000(double v)
{
    return std::exp(v * ln1300 + ln20);
}

double EqFrequency20_26000Inverse(double f)
{
    return (std::log(f) - ln20) / ln1300;
}

double EqFrequency400_26000(double v)
{
    return std::exp(v * ln65 + ln400);
}

double EqFrequency400_26000Inverse(double f)
{
    return (std::log(f) - ln400) / ln65;
}

double BSFrequency(double v)
{
    return std::exp(v * ln5 + ln40);
}

double BSFrequencyInverse(double f)
{
    return (std::log(f) - ln40) / ln5;
}

double PSFrequency(double v)
{
    return std::exp(v * ln2_5 + ln8000);
}

double PSFrequencyInverse(double f)
{
    return (std::log(f) - ln8000) / ln2_5;
}

double EqPeakQ(double v)
{
    return std::exp(v * ln15div0_3 + ln0_3);
}

double EqPeakQInverse(double q)
{
    return (std::log(q) - ln0_3) / ln15div0_3;
}

double EqLoShelvPeakQ(double v)
{
    return std::exp(v * ln15div0_28 + ln0_28);
}

double EqLoShelvPeakQInverse(double q)
{
    return (std::log(q) - ln0_28) / ln15div0_28;
}

double EqHiShelvPeakQ(double v)
{
    return EqLoShelvPeakQ(v);
}

double EqHiShelvPeakQInverse(double q)
{
    return EqLoShelvPeakQInverse(q);
}

double EqNotchPassQ(double v)
{
    // Below the middle the Q law runs at twice the rate and reaches 15 at v 0.5, since exp(ln 50 +
    // ln 0.3) = 15.
    if (v <= 0.5)
        return std::exp(2.0 * v * ln15div0_3 + ln0_3);
    // Above 0.5 each row is a fixed code: v 0.6 gives 106, and v 0.7 gives 112.
    if (v < 0.55)
        return 15.0;
    if (v < 0.65)
        return 106.0;
    if (v < 0.75)
        return 112.0;
    if (v < 0.85)
        return 118.0;
    if (v < 0.95)
        return 124.0;
    return 130.0;
}

double EqNotchPassQInverse(double q)
{
    // The comparisons are exact, so only the codes themselves map back to their rows. A nearby
    // value such as 15.5 goes through the notch formula and reads about 0.504.
    if (q == 15.0)
        return 0.5;
    if (q == 106.0)
        return 0.6;
    if (q == 112.0)
        return 0.7;
    if (q == 118.0)
        return 0.8;
    if (q == 124.0)
        return 0.9;
    if (q == 130.0)
        return 1.0;
    return 0.5 * (std::log(q) - ln0_3) / ln15div0_3;
}

double MonoMaker(double v)
{
    return EqFrequency20_26000(v);
}

double MonoMakerInverse(double f)
{
    return EqFrequency20_26000Inverse(f);
}

double StereoWidth(double v)
{
    // The pieces meet at their edges: v 0.5 gives 1 from both sides, v 0.75 gives 2, and v 1 gives
    // 4.
    if (v <= 0.5)
        return 2.0 * v;
    if (v <= 0.75)
        return 4.0 * v - 1.0;
    return 8.0 * v - 4.0;
}

double StereoWidthInverse(double width)
{
    if (width <= 1.0)
        return width / 2.0;
    if (width <= 2.0)
        return (width + 1.0) / 4.0;
    return (width + 4.0) / 8.0;
}

int AutoListenMode(float v)
{
    // The product is formed in float before widening; v 1 gives mode 6.
    return TruncToInt32(static_cast<double>(v * 6.0f));
}

float AutoListenModeInverse(int mode)
{
    return static_cast<float>(mode) / 6.0f;
}

double Polarity(double v)
{
    // v 0 gives +1, and v 1 gives -1.
    return 1.0 - 2.0 * v;
}

double PolarityInverse(double polarity)
{
    return (1.0 - polarity) / 2.0;
}

bool IsUnitySnap(double v)
{
    // This is a band of 1e-7 around 0.5. A NaN fails both comparisons.
    return v >= 0.4999999 && v <= 0.5000001;
}

double EqGainDae(double v)
{
    return IsUnitySnap(v) ? 1.0 : EqGain(v);
}

double ISGainDae(double v)
{
    return IsUnitySnap(v) ? 1.0 : ISGain(v);
}

double StereoWidthDae(double v)
{
    return IsUnitySnap(v) ? 1.0 : StereoWidth(v);
}

double HpFrequencyDae(double v)
{
    // Returns the literal end instead of the exp result, and a v below 0 stays at 20 Hz instead of
    // going lower.
    return v <= 0.0 ? 20.0 : EqFrequency20_26000(v);
}

double MonoMakerDae(double v)
{
    return v <= 0.0 ? 20.0 : MonoMaker(v);
}

double LpFrequencyDae(double v)
{
    // Likewise, a v above 1 stays at 26000 Hz instead of going higher.
    return v >= 1.0 ? 26000.0 : EqFrequency20_26000(v);
}

double BSFrequencyInverseVst(double f)
{
    // Without this, 89 Hz would read about 0.497, since BSFrequency(0.5) is 40 x sqrt(5), about
    // 89.4 Hz.
    return f == 89.0 ? 0.5 : BSFrequencyInverse(f);
}

double PSFrequencyInverseVst(double f)
{
    // Without this, 12600 Hz would read about 0.496, since PSFrequency(0.5) is about 12649 Hz.
    return f == 12600.0 ? 0.5 : PSFrequencyInverse(f);
}

float LimitNormalised(double v)
{
    if (v > 1.0)
        return 1.0f;
    // Minus zero too: hosts print and compare the sign.
    if (v <= 0.0)
        return 0.0f;
    // A NaN fails both tests above and comes out as a float NaN.
    return static_cast<float>(v);
}
