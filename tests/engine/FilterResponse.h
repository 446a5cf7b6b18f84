/*
 * Computes the frequency response of biquad sections from their coefficients, singly or multiplied
 * along a cascade, for checking gains at chosen frequencies.
 */
#pragma once
#include <cmath>
#include <complex>

#include "CBiquad.h"
#include "EngineMath.h"

// Magnitude of one section's transfer function at frequency f, from its coefficients.
inline double SectionMagnitude(const BiquadCoefficients& c, double f, double fs)
{
    // z1 is e^(-jω) with ω = 2πf/fs. The plus signs in the denominator mean a1 and a2 are the
    // feedback terms subtracted in the difference equation.
    const std::complex<double> z1 = std::polar(1.0, -2.0 * kPi * f / fs);
    const std::complex<double> z2 = z1 * z1;
    const std::complex<double> num = c.b0 + c.b1 * z1 + c.b2 * z2;
    const std::complex<double> den = 1.0 + c.a1 * z1 + c.a2 * z2;
    return std::abs(num / den);
}

inline double SectionMagnitude(CBiquad& s, double f, double fs)
{
    double c[5];
    // GetCoeffs fills b0, b1, b2, a1 and a2 in that order.
    s.GetCoeffs(c);
    return SectionMagnitude(BiquadCoefficients{c[0], c[1], c[2], c[3], c[4]}, f, fs);
}

template <typename Cascade>
double CascadeMagnitude(Cascade& f, int sections, double freq, double fs)
{
    double m = 1.0;
    // Magnitudes multiply because the sections run in series, and only the first sections entries
    // are counted.
    for (int i = 0; i < sections; ++i)
        m *= SectionMagnitude(*f.GetBiquad(i), freq, fs);
    return m;
}

// A magnitude of zero gives negative infinity.
inline double ToDb(double m) { return 20.0 * std::log10(m); }
