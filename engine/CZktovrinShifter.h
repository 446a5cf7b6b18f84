#pragma once
#include "CBiquad.h"

// Bass shifter (mode 0) or presence shifter (mode 1): two peaks moved in opposite directions
// by one gain, the second compensating the first at a frequency derived from it.
class CZktovrinShifter {
public:
    static constexpr int kBass = 0;
    static constexpr int kPresence = 1;
    static constexpr int kSections = 2;

    CZktovrinShifter(double sampleRate, int mode);
    virtual ~CZktovrinShifter();

    virtual void SetSampleRate(double rate);
    virtual void FilterBuffer(double* buffer, long n);
    virtual double FilterSample(double x);
    virtual void Update(double value, int which);
    void Update(double value, UpdateSelector which) { Update(value, static_cast<int>(which)); }
    virtual void InitBuffers();
    virtual void GetBuffers(double* out);
    virtual void StoreBuffers(double* in);
    virtual void GetCoeffs(double* out, int section);
    virtual CBiquad* GetBiquad(int section);

protected:
    CBiquad* sections[kSections];
    int32_t mode;
    double gain;
    double frequency;
};
