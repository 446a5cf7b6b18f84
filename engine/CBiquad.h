#pragma once
#include <cmath>

#include "SectionKernels.h"
#include "filterParameters.h"

// Second-order recursive section in direct form I, double precision:
//   y = b0*x + b1*x1 + b2*x2 - a1*y1 - a2*y2
// a1 and a2 carry the sign of the denominator 1 + a1 z^-1 + a2 z^-2.
// Types: 0 peak, 1 low shelf, 2 high shelf, 3/4 high-pass 1st/2nd order, 5/6 low-pass
// 1st/2nd order, 7 notch, 8 band-pass. For 4 and 6 q is a damping (1/Q); for 0, 7 and 8 it
// is a quality factor warped by cos(pi f / fs). A gain below 0 or exactly 1 is the identity
// and leaves the state untouched, so a section switched back on resumes where it stopped.
class CBiquad {
public:
    explicit CBiquad(double sampleRate);
    CBiquad(double sampleRate, filterParameters parameters);
    virtual ~CBiquad();

    virtual void SetSampleRate(double rate);
    virtual void FilterBuffer(double* buffer, long n);
    virtual void FilterBufferAndInvert(double* buffer, long n);
    virtual double FilterSample(double x);
    virtual void Update(double value, int which);
    virtual void Update(filterParameters parameters);
    void Update(double value, UpdateSelector which) { Update(value, static_cast<int>(which)); }
    virtual void InitBuffers();
    virtual void GetBuffers(double* out);
    virtual void StoreBuffers(const double* in);
    virtual void GetCoeffs(double* out);
    virtual filterParameters GetParameters();
    virtual void InitCoeffs();

    bool IsIdentity() const { return parameters.gain < 0.0 || parameters.gain == 1.0; }
    // The largest gain a steady sine gets at the present setting: what the bilinear design keeps
    // of the analogue section's, wherever the frequency lies or is held.
    double PeakGain() const;
    const filterParameters& Parameters() const { return parameters; }

    // Plain copies for the block kernels (SectionKernels.h), and the state they leave taken
    // back; one no longer finite is cleared, as FilterBuffer clears it.
    BiquadCoefficients Coefficients() const { return {b0, b1, b2, a1, a2}; }
    BiquadState State() const { return {x1, x2, y1, y2}; }
    void TakeState(const BiquadState& s)
    {
        x1 = s.x1;
        x2 = s.x2;
        y1 = s.y1;
        y2 = s.y2;
        RecoverState();
    }

    // Single-precision square root of 2, widened: the value the filter tables are built on.
    static constexpr double kSqrt2f = 1.4142135381698608;

    // The frequency a section is designed at: its own, held below half the rate. At half the
    // rate and above the bilinear design flips sign and the section turns unstable, so a
    // frequency the rate cannot carry acts as the highest one it can. The stored parameters
    // keep the frequency asked for.
    static constexpr double kHighestFrequencyRatio = 0.49;
    static double DesignFrequency(double frequency, double rate)
    {
        const double highest = kHighestFrequencyRatio * rate;
        return rate > 0.0 && frequency > highest ? highest : frequency;
    }

protected:
    // Clears the state once it is no longer finite, so that a NaN, an infinity or an
    // overflow passes with the samples that carried it instead of sticking for ever.
    void RecoverState()
    {
        if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2))
            InitBuffers();
    }

    double sampleRate;
    filterParameters parameters;
    double b0, b1, b2, a1, a2;
    double x1, x2, y1, y2;
};
