#include "SectionGuard.h"

#include <algorithm>
#include <cmath>

namespace SectionGuard {

namespace {

constexpr double kPi = 3.141592653589793;

// The largest |c P^m + d Q^m| over m = 0, 1, 2 ..., with P and Q in 0..1.
double LargestOfTwoPowers(double c, double P, double d, double Q)
{
    if (P < Q) {
        std::swap(c, d);
        std::swap(P, Q);
    }
    const double first = std::fabs(c + d);
    if (Q == 0.0)
        return std::max(first, std::fabs(c) * P);
    // With c and d of one sign it only falls; else it rises once, to its largest near t where
    // (P / Q)^t = -(d ln Q) / (c ln P), and falls after.
    if (P == Q || !(c * d < 0.0))
        return first;
    const double turn = -(d * std::log(Q)) / (c * std::log(P));
    if (!(turn > 1.0))
        return first;
    const double t = std::floor(std::log(turn) / std::log(P / Q));
    double largest = first;
    for (double m : {t, t + 1.0})
        largest = std::max(largest, std::fabs(c * std::pow(P, m) + d * std::pow(Q, m)));
    return largest;
}

}  // namespace

double Transient(const BiquadCoefficients& c, const BiquadState& s)
{
    // With no input the first two outputs still take the input history; from then on the
    // output follows u[n] = -a1 u[n-1] - a2 u[n-2] alone.
    const double u0 = ((c.b1 * s.x1 + c.b2 * s.x2) - c.a1 * s.y1) - c.a2 * s.y2;
    const double u1 = (c.b2 * s.x1 - c.a1 * u0) - c.a2 * s.y1;
    // The poles are h +- sqrt(h^2 - a2).
    const double h = -0.5 * c.a1;
    const double disc = h * h - c.a2;
    if (disc < 0.0) {
        // Complex poles r e^(+-j w): u[n] = r^n (u0 cos nw + d sin nw) = A r^n cos(nw - phi). Over
        // t >= 1, A r^t |cos(tw - phi)| is largest at 1 or at its first turn there, where
        // tw - phi = psi + k pi, psi = atan(ln r / w), and there it is A r^t cos psi. Above a
        // quarter turn per sample the samples follow the slower |cos(n (pi - w) + phi)| instead.
        const double r = std::sqrt(c.a2);
        if (!(r < 1.0))
            return u0 == 0.0 && u1 == 0.0 ? 0.0 : HUGE_VAL;
        const double rs = std::sqrt(-disc);  // r sin w
        double w = std::atan2(rs, h);
        const double d = (u1 - h * u0) / rs;
        const double amplitude = std::hypot(u0, d);
        double phi = std::atan2(d, u0);
        if (w > 0.5 * kPi) {
            w = kPi - w;
            phi = -phi;
        }
        const double lnr = std::log(r);
        const double psi = std::atan(lnr / w);
        const double k = std::ceil((w - phi - psi) / kPi);
        const double t = std::max(1.0, (phi + psi + k * kPi) / w);
        return std::max(std::max(std::fabs(u0), std::fabs(u1)), amplitude * std::exp(t * lnr) * std::cos(psi));
    }
    // Real poles p > q: u[n] = a p^n + b q^n with a = (u1 - q u0) / (p - q), b = (p u0 - u1) / (p - q).
    // Even and odd n apart, each is a sum of two falling powers of positive numbers.
    const double root = std::sqrt(disc);
    const double p = h + root, q = h - root;
    const double rho = std::max(std::fabs(p), std::fabs(q));
    if (!(rho < 1.0))
        return u0 == 0.0 && u1 == 0.0 ? 0.0 : HUGE_VAL;
    // Also u[n] = q^n u0 + (u1 - q u0) (p^n - q^n) / (p - q), whose last factor is at most
    // n rho^(n-1) <= 1 / (1 - rho): what still holds as the poles come together.
    const double together = std::fabs(u0) + std::fabs(u1 - q * u0) / (1.0 - rho);
    if (root == 0.0)
        return together;
    const double a = (u1 - q * u0) / (2.0 * root), b = (p * u0 - u1) / (2.0 * root);
    const double apart =
        std::max(LargestOfTwoPowers(a, p * p, b, q * q), LargestOfTwoPowers(a * p, p * p, b * q, q * q));
    return std::min(apart, together);
}

}  // namespace SectionGuard
