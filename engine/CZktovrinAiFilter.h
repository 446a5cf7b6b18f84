#pragma once
#include "CBiquad.h"

// Interpolation low-pass after the zero-stuffing: two identical tenth-order low-passes in
// series, ten second-order sections, at 21 kHz. Below a host rate of 44.1 kHz the corner
// follows the rate (21/44.1 of it), so that the images of the zero-stuffing stay as far out of
// the passband as they are at 44.1 kHz; left at 21 kHz they would pass and fold back onto it.
class CZktovrinAiFilter {
public:
    explicit CZktovrinAiFilter(double sampleRate);
    virtual ~CZktovrinAiFilter();

    virtual void SetSampleRate(double rate);
    virtual void FilterBuffer(double* buffer, long n);
    virtual double FilterSample(double x);
    virtual void InitBuffers();
    virtual void GetBuffers(double* out);
    virtual void StoreBuffers(double* in);
    virtual void GetCoeffs(double* out, int section);
    virtual CBiquad* GetBiquad(int section);

    static constexpr int kSections = 10;
    // The corner at a processing rate: 21 kHz from 88.2 kHz up, the same share of the rate
    // below.
    static constexpr double kCorner = 21000.0;
    static constexpr double kCornerRate = 88200.0;
    static double CornerFrequency(double rate);

protected:
    CBiquad* sections[kSections];
};
