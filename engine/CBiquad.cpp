/*
 * One second-order filter section run as a direct-form-I difference equation. Update turns a
 * parameter set (type, gain, frequency, Q) into five coefficients, and the filter calls run
 * samples through them, keeping the last two inputs and outputs between calls. A gain of exactly
 * 1.0 or below zero leaves identity coefficients. The parameters are stored so a rate change can
 * redesign, and the four state values can be read out and put back.
 */
#include "CBiquad.h"

#include <cmath>

#include "EngineMath.h"
#include "SectionPlan.h"

// Starts as identity with zeroed state; no design runs.
CBiquad::CBiquad(double rate)
    : sampleRate(rate), parameters{0, 1.0, 0.0, 0.0},
      b0(1.0), b1(0.0), b2(0.0), a1(0.0), a2(0.0), x1(0.0), x2(0.0), y1(0.0), y2(0.0) {}

// Coefficients start as identity, so if Update returns early on an out-of-range type the section
// still passes the signal.
CBiquad::CBiquad(double rate, filterParameters p)
    : sampleRate(rate), parameters(p),
      b0(1.0), b1(0.0), b2(0.0), a1(0.0), a2(0.0), x1(0.0), x2(0.0), y1(0.0), y2(0.0)
{
    // Non-virtual on purpose: a constructor computes its own coefficients.
    CBiquad::Update(p);
}

CBiquad::~CBiquad() = default;

// A new rate redesigns from the stored parameters, since w depends on the rate; the state is kept.
void CBiquad::SetSampleRate(double rate)
{
    if (rate == sampleRate)
        return;
    sampleRate = rate;
    Update(parameters);
}

// Copies the state out, filters in place, then stores the state back; with identity coefficients
// or no samples, the buffer and the state stay untouched.
void CBiquad::FilterBuffer(double* buffer, long n)
{
    if (IsIdentity() || n <= 0)
        return;
    BiquadState s = State();
    FilterPlain(Coefficients(), s, buffer, n);
    TakeState(s);
}

void CBiquad::FilterBufferAndInvert(double* buffer, long n)
{
    if (IsIdentity() || n <= 0)
        return;
    BiquadState s = State();
    FilterInverted(Coefficients(), s, buffer, n);
    TakeState(s);
}

double CBiquad::FilterSample(double x)
{
    if (IsIdentity())
        return x;
    // a1 and a2 are subtracted, so they hold the denominator's coefficients with a0 taken as 1.
    const double y = (((b0 * x + b1 * x1) + b2 * x2) - a1 * y1) - a2 * y2;
    y2 = y1;
    y1 = y;
    x2 = x1;
    x1 = x;
    return y;
}

// which is an UpdateSelector code; an unchanged value or an unknown selector returns without a
// redesign, so repeated calls with the same value cost nothing.
void CBiquad::Update(double value, int which)
{
    filterParameters p = parameters;
    switch (static_cast<UpdateSelector>(which)) {
    case UpdateSelector::Type: {
        const int32_t t = TruncToInt32(value);
        if (t == p.type)
            return;
        p.type = t;
        break;
    }
    case UpdateSelector::Gain:
        if (value == p.gain)
            return;
        p.gain = value;
        break;
    case UpdateSelector::Frequency:
        if (value == p.frequency)
            return;
        p.frequency = value;
        break;
    case UpdateSelector::Q:
        if (value == p.q)
            return;
        p.q = value;
        break;
    default:
        return;
    }
    Update(p);
}

void CBiquad::Update(filterParameters p)
{
    parameters = p;
    // The parameters are already stored, so a flat or negative gain still reaches SetSampleRate's
    // redesign, which resets to identity again.
    if (p.gain < 0.0 || p.gain == 1.0) {
        InitCoeffs();
        return;
    }
    // K = tan w, the bilinear prewarp of the design frequency fd; fd = rate/4 gives w = pi/4, K =
    // 1 and K2 = 1.
    const double w = kPi * DesignFrequency(p.frequency, sampleRate) / sampleRate;
    const double c = std::cos(w);
    const double K = std::sin(w) / c;
    const double K2 = K * K;
    // A type outside 0..8 keeps the coefficients the section had before, where a flat gain resets
    // them.
    if (p.type < 0 || p.type > 8)
        return;

    const double g = p.gain;
    const double Q = p.q;
    const double r = kSqrt2f;
    // Peak, notch and band-pass use q = Q·cos w.
    const double q = Q * c;
    double D;
    switch (static_cast<SectionType>(p.type)) {
    case SectionType::Peak:
        // A cut at gain g is the exact inverse of a boost at 1/g: the g/q term moves from the
        // numerator to the denominator.
        if (g > 1.0) {
            D = (1.0 / q) * K + 1.0 + K2;
            b0 = ((g / q) * K + 1.0 + K2) / D;
            b1 = 2.0 * (K2 - 1.0) / D;
            b2 = (1.0 - (g / q) * K + K2) / D;
            a1 = b1;
            a2 = ((-1.0 / q) * K + 1.0 + K2) / D;
        } else {
            const double t = ((1.0 / g) / q) * K;
            D = t + 1.0 + K2;
            b0 = ((1.0 / q) * K + 1.0 + K2) / D;
            b1 = 2.0 * (K2 - 1.0) / D;
            b2 = ((-1.0 / q) * K + 1.0 + K2) / D;
            a1 = b1;
            a2 = (1.0 - t + K2) / D;
        }
        break;
    case SectionType::LowShelf:
        // r = sqrt 2 fixes the shelf's slope. Traced at K = 0 (DC) the response is g, and at
        // Nyquist it is 1; the cut branch uses i = 1/g in the denominator.
        if (g > 1.0) {
            const double s = std::sqrt(g + g) * K;
            D = r * K + 1.0 + K2;
            b0 = (s + 1.0 + g * K2) / D;
            b1 = 2.0 * (g * K2 - 1.0) / D;
            b2 = (g * K2 + (1.0 - s)) / D;
            a1 = 2.0 * (K2 - 1.0) / D;
            a2 = (-r * K + 1.0 + K2) / D;
        } else {
            const double i = 1.0 / g;
            const double t = std::sqrt(i + i) * K;
            D = t + 1.0 + i * K2;
            b0 = (r * K + 1.0 + K2) / D;
            b1 = 2.0 * (K2 - 1.0) / D;
            b2 = (-r * K + 1.0 + K2) / D;
            a1 = 2.0 * (i * K2 - 1.0) / D;
            a2 = (i * K2 + (1.0 - t)) / D;
        }
        break;
    case SectionType::HighShelf:
        // The mirror of the low shelf: 1 at DC and g at Nyquist.
        if (g > 1.0) {
            const double s = std::sqrt(g + g) * K;
            D = r * K + 1.0 + K2;
            b0 = (g + s + K2) / D;
            b1 = 2.0 * (K2 - g) / D;
            b2 = (g - s + K2) / D;
            a1 = 2.0 * (K2 - 1.0) / D;
            a2 = (-r * K + 1.0 + K2) / D;
        } else {
            const double i = 1.0 / g;
            const double t = std::sqrt(i + i) * K;
            D = t + i + K2;
            b0 = (r * K + 1.0 + K2) / D;
            b1 = 2.0 * (K2 - 1.0) / D;
            b2 = (-r * K + 1.0 + K2) / D;
            a1 = 2.0 * (K2 - i) / D;
            a2 = (i - t + K2) / D;
        }
        break;
    // The first-order types leave b2 and a2 at zero, so the same difference equation runs them.
    case SectionType::HighPass1:
        D = K + 1.0;
        b0 = 1.0 / D;
        b1 = -1.0 / D;
        b2 = 0.0;
        a1 = (K - 1.0) / D;
        a2 = 0.0;
        break;
    case SectionType::HighPass2:
        // Q here is a damping, 1 over the usual quality factor: Q = sqrt 2 gives a Butterworth
        // response.
        D = Q * K + 1.0 + K2;
        b0 = 1.0 / D;
        b1 = -2.0 / D;
        b2 = 1.0 / D;
        a1 = 2.0 * (K2 - 1.0) / D;
        a2 = (1.0 - Q * K + K2) / D;
        break;
    case SectionType::LowPass1:
        D = K + 1.0;
        b0 = K / D;
        b1 = K / D;
        b2 = 0.0;
        a1 = (K - 1.0) / D;
        a2 = 0.0;
        break;
    case SectionType::LowPass2:
        D = Q * K + 1.0 + K2;
        b0 = K2 / D;
        b1 = (K2 + K2) / D;
        b2 = K2 / D;
        a1 = 2.0 * (K2 - 1.0) / D;
        a2 = (1.0 - Q * K + K2) / D;
        break;
    case SectionType::Notch:
        // b2 = b0 and a1 = b1 give a symmetric numerator with its zeros on the unit circle at the
        // frequency.
        D = K / q + 1.0 + K2;
        b0 = (K2 + 1.0) / D;
        b1 = 2.0 * (K2 - 1.0) / D;
        b2 = b0;
        a1 = b1;
        a2 = (1.0 - K / q + K2) / D;
        break;
    case SectionType::BandPass:
        // b1 = 0 and b2 = -b0 put zeros at DC and at Nyquist.
        D = K / q + 1.0 + K2;
        b0 = K / D;
        b1 = 0.0;
        b2 = -K / D;
        a1 = 2.0 * (K2 - 1.0) / D;
        a2 = (1.0 - K / q + K2) / D;
        break;
    default:
        break;
    }
    // Parameters with no response (a peak at 0 Hz with Q 0, a rate of 0) give coefficients that
    // are not finite and would turn every sample into NaN: such a section passes the signal.
    if (!std::isfinite(b0) || !std::isfinite(b1) || !std::isfinite(b2) || !std::isfinite(a1) || !std::isfinite(a2))
        InitCoeffs();
}

// The largest magnitude the section can reach, and 1.0 for identity and for the types that never
// rise above unity.
double CBiquad::PeakGain() const
{
    if (IsIdentity())
        return 1.0;
    const double g = parameters.gain, q = parameters.q;
    switch (static_cast<SectionType>(parameters.type)) {
    case SectionType::Peak:
    case SectionType::LowShelf:
    case SectionType::HighShelf:
        // g at the frequency (the peak) or at one end (the shelves); a cut stays at 1 elsewhere.
        return g > 1.0 ? g : 1.0;
    case SectionType::HighPass2:
    case SectionType::LowPass2:
        // Damping q: a resonance below sqrt 2.
        return q > 0.0 && q * q < 2.0 ? 1.0 / (q * std::sqrt(1.0 - 0.25 * q * q)) : 1.0;
    case SectionType::BandPass:
        // The warped quality factor at the frequency, at most q.
        return std::fabs(q) > 1.0 ? std::fabs(q) : 1.0;
    default:
        return 1.0;
    }
}

void CBiquad::InitBuffers()
{
    x1 = x2 = y1 = y2 = 0.0;
}

// out needs room for four doubles in the order x1, x2, y1, y2, the order StoreBuffers reads back.
void CBiquad::GetBuffers(double* out)
{
    out[0] = x1; out[1] = x2; out[2] = y1; out[3] = y2;
}

void CBiquad::StoreBuffers(const double* in)
{
    x1 = in[0]; x2 = in[1]; y1 = in[2]; y2 = in[3];
}

// out needs room for five doubles: b0, b1, b2, a1, a2.
void CBiquad::GetCoeffs(double* out)
{
    out[0] = b0; out[1] = b1; out[2] = b2; out[3] = a1; out[4] = a2;
}

filterParameters CBiquad::GetParameters()
{
    return parameters;
}

void CBiquad::InitCoeffs()
{
    b0 = 1.0;
    b1 = b2 = a1 = a2 = 0.0;
}
