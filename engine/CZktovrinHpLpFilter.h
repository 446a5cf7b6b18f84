#pragma once
#include "CBiquad.h"

// High-pass (kind 0) or low-pass (any other kind) as a cascade of three sections. The q
// field is a slope code: 106/112/118/124 select 6/12/18/24 dB/oct, anything else from 16 up
// 30 dB/oct, and a value below 16 turns the filter into a notch with that Q.
class CZktovrinHpLpFilter {
public:
    static constexpr int kHighPass = 0;
    static constexpr int kLowPass = 1;
    static constexpr int kSections = 3;

    CZktovrinHpLpFilter(double sampleRate, int kind);
    virtual ~CZktovrinHpLpFilter();

    virtual void SetSampleRate(double rate);
    virtual void FilterBuffer(double* buffer, long n);
    virtual double FilterSample(double x);
    virtual void Update(double value, int which);
    virtual void Update(filterParameters parameters);
    void Update(double value, UpdateSelector which) { Update(value, static_cast<int>(which)); }
    virtual void InitBuffers();
    virtual void GetBuffers(double* out);
    virtual void StoreBuffers(double* in);
    virtual void GetCoeffs(double* out, int section);
    virtual CBiquad* GetBiquad(int section);

protected:
    CBiquad* sections[kSections];
    int32_t kind;
    double frequency;
    double q;
};
