/*
 * Works out what the response curve should show from the 32 normalised control values, using the
 * parameter laws and analog transfer functions rather than the curve's own code.
 * BandSet::SectionOf turns one control group into a Section of physical values. Sections collects
 * the groups that shape the curve, plus the two shifter peak pairs. Magnitude evaluates a Section
 * at s = jw, and ShownDecades adds the curve's ratio snap on top. A test can then sum ShownDecades
 * over Sections at each column frequency that Axis gives.
 */
#include "AnalogBandSet.h"

#include <cmath>
#include <complex>

#include "ParameterLaws.h"

namespace curvetest {

namespace {

using Complex = std::complex<double>;
constexpr double kPi = 3.14159265358979323846;

// Butterworth of order n: 1 / prod(s - p_k), the poles on the left half of the unit circle.
Complex butterworth(Complex s, int n)
{
    Complex d(1.0, 0.0);
    // Each factor is s minus a pole at angle pi (2k + n + 1) / 2n. For n = 1 the only pole is at
    // -1, giving 1 / (s + 1); for n = 2 the poles sit at 135 and 225 degrees. At s = j every order
    // has magnitude 1/sqrt(2).
    for (int k = 0; k < n; ++k)
        d *= s - std::polar(1.0, kPi * (2.0 * k + n + 1.0) / (2.0 * n));
    return 1.0 / d;
}

}  // namespace

double Magnitude(const Section& sec, double w)
{
    const Complex s(0.0, w);
    const Complex s2 = s * s;
    const double g = sec.gain, q = sec.q, r2 = std::sqrt(2.0);
    switch (sec.kind) {
    // At w = 1 the s2 + 1 terms cancel, so a boost gives (g/q) / (1/q) = g and a cut gives (1/q) /
    // (1/(g q)) = g. The centre shows the gain whatever the Q.
    case Section::kPeak:
        if (g >= 1.0)
            return std::abs((s2 + s * (g / q) + 1.0) / (s2 + s / q + 1.0));
        return std::abs((s2 + s / q + 1.0) / (s2 + s / (g * q) + 1.0));
    case Section::kLowShelf:
        if (g >= 1.0)
            return std::abs((s2 + std::sqrt(2.0 * g) * s + g) / (s2 + r2 * s + 1.0));
        return std::abs((s2 + r2 * s + 1.0) / (s2 + std::sqrt(2.0 / g) * s + 1.0 / g));
    case Section::kHighShelf:
        if (g >= 1.0)
            return std::abs((g * s2 + std::sqrt(2.0 * g) * s + 1.0) / (s2 + r2 * s + 1.0));
        return std::abs((s2 + r2 * s + 1.0) / (s2 / g + std::sqrt(2.0 / g) * s + 1.0));
    case Section::kNotch:
        // At w = 1 the numerator is zero, so the log is minus infinity; ShownDecades replaces that
        // column.
        return std::abs((s2 + 1.0) / (s2 + s / q + 1.0));
    case Section::kBandPassFill:
        // Shown as the notch of Q 10 turned upside down.
        return 1.0 / std::abs((s2 + 1.0) / (s2 + s / 10.0 + 1.0));
    case Section::kLowPass:
        return std::abs(butterworth(s, sec.order));
    case Section::kHighPass:
        return std::abs(butterworth(1.0 / s, sec.order));
    }
    return 1.0;
}

double ShownDecades(const Section& s, double f, bool* ambiguous)
{
    // Example: a section at 1000 Hz seen at 1015 Hz gives w = 1.015, inside the snap, so it is
    // drawn at w = 1; at 1025 Hz it stays 1.025.
    double w = f / s.frequency;
    if (ambiguous != nullptr)
        *ambiguous = std::abs(w - 0.98) < 1e-5 || std::abs(w - 1.02) < 1e-5;
    if (w > 0.98 && w < 1.02) {
        if (s.kind == Section::kNotch)
            return std::log10(static_cast<double>(1.0e-15f));
        if (s.kind == Section::kBandPassFill)
            return -std::log10(static_cast<double>(1.0e-15f));
        w = 1.0;
    }
    return std::log10(Magnitude(s, w));
}

double Axis::columnFrequency(long x) const
{
    const double lo = std::log10(lowest), hi = std::log10(highest);
    return std::pow(10.0, lo + x * (hi - lo) / width());
}

BandSet BandSet::Flat()
{
    BandSet b;
    const float flat[32] = {
        0.5f, 0.0f, 1.0f,                 // HP: Q, frequency (off), on
        0.5f, 0.5f, 0.5f, 1.0f,           // LF
        0.5f, 0.5f, 0.5f, 1.0f,           // LMF
        0.5f, 0.5f, 0.5f, 1.0f,           // MF
        0.5f, 0.5f, 0.5f, 1.0f,           // HMF
        0.5f, 0.5f, 0.5f, 1.0f,           // HF
        0.5f, 1.0f, 1.0f,                 // LP: Q, frequency (off), on
        0.5f, 0.5f, 1.0f,                 // BS
        0.5f, 0.5f, 1.0f,                 // PS
    };
    for (int i = 0; i < 32; ++i)
        b.v[i] = flat[i];
    return b;
}

int SectionOfIndex(int curveIndex)
{
    // Indices 0..2 are HP and 23..25 are LP. Indices 3..22 go four per band: 13 gives 1 + 10/4 = 3
    // and 22 gives 5.
    if (curveIndex < 0 || curveIndex > 25)
        return -1;
    if (curveIndex <= 2)
        return 0;
    if (curveIndex >= 23)
        return 6;
    return 1 + (curveIndex - 3) / 4;
}

Section BandSet::SectionOf(int section) const
{
    Section s{Section::kPeak, 1000.0};
    if (section == 0 || section == 6) {
        const int base = section == 0 ? 0 : 23;
        s.frequency = EqFrequency20_26000(v[base + 1]);
        // The laws' slope codes 106 .. 130 are 6 .. 30 dB per octave.
        const double q = EqNotchPassQ(v[base]);
        // A code above 15 is a slope code, e.g. 112 gives order (112 - 100) / 6 = 2 after
        // truncation.
        if (q <= 15.0) {
            s.kind = Section::kNotch;
            s.q = q;
        } else {
            s.kind = section == 0 ? Section::kHighPass : Section::kLowPass;
            s.order = static_cast<int>((q - 100.0) / 6.0);
        }
        s.on = v[base + 2] != 0.0f;
        return s;
    }
    typedef double (*Law)(double);
    const Law qLaws[5] = {EqLoShelvPeakQ, EqPeakQ, EqPeakQ, EqPeakQ, EqHiShelvPeakQ};
    const Law fLaws[5] = {EqFrequency20_1000, EqFrequency20_1000, EqFrequency20_26000,
                          EqFrequency400_26000, EqFrequency400_26000};
    const int b = section - 1, base = 3 + 4 * b;
    s.q = qLaws[b](v[base]);
    s.frequency = fLaws[b](v[base + 1]);
    s.gain = EqGain(v[base + 2]);
    s.on = v[base + 3] != 0.0f;
    if (IsShelfQ(s.q) && b == 0)
        s.kind = Section::kLowShelf;
    else if (IsShelfQ(s.q) && b == 4)
        s.kind = Section::kHighShelf;
    return s;
}

std::vector<Section> BandSet::Sections() const
{
    std::vector<Section> out;
    // HP is dropped unless v[1] > 0 and LP unless v[24] < 1, and the negated tests drop them for
    // NaN too, so 9 to 11 sections come back.
    for (int section = 0; section < 7; ++section) {
        if ((section == 0 && !(v[1] > 0.0f)) || (section == 6 && !(v[24] < 1.0f)))
            continue;
        out.push_back(SectionOf(section));
    }
    // Bass shifter: a peak at f0 and the opposite one at n = f0 sqrt(f0) / 2.8.
    {
        const double f0 = BSFrequency(v[26]), g = ISGain(v[27]);
        // The opposite peak's frequency is floored to whole hertz: f0 = 100 Hz gives 100 x 10 /
        // 2.8 = 357.1, so n = 357, with Q values 37/sqrt(357) = 1.96 and 0.37 x 357^0.25 = 1.61.
        const double n = std::floor(f0 * std::sqrt(f0) / 2.8);
        const bool on = v[28] != 0.0f;
        out.push_back({Section::kPeak, f0, g, 37.0 / std::sqrt(n), 0, on});
        out.push_back({Section::kPeak, n, 1.0 / g, 0.37 * std::pow(n, 0.25), 0, on});
    }
    // Presence shifter: the opposite peak at n = 70 sqrt(f0) below the one at f0.
    {
        const double f0 = PSFrequency(v[29]), g = ISGain(v[30]);
        // For f0 = 10000 Hz, n = 70 x 100 = 7000, and the Q values are 4.2 / (7000/3000) = 1.8 and
        // 7e7 / 7000^2 = 1.43.
        const double n = std::floor(70.0 * std::sqrt(f0));
        const bool on = v[31] != 0.0f;
        out.push_back({Section::kPeak, n, 1.0 / g, 4.2 / (n / 3000.0), 0, on});
        out.push_back({Section::kPeak, f0, g, 7.0e7 / (n * n), 0, on});
    }
    return out;
}

}  // namespace curvetest
