#pragma once
#include "CBiquad.h"

// Fixed interpolation low-pass after the zero-stuffing: two identical tenth-order low-passes
// at 21 kHz in series, ten second-order sections.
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

protected:
    CBiquad* sections[kSections];
};
