#pragma once
#include "CBiquad.h"

// Bass shifter (mode 0) or presence shifter (mode 1): two peaks moved in opposite directions
// by one gain, the second compensating the first at a frequency derived from it.
class CZktovrinShifter {
public:
    CZktovrinShifter(double sampleRate, int mode);
    virtual ~CZktovrinShifter();

    virtual void SetSampleRate(double rate);
    virtual void FilterBuffer(double* buffer, long n);
    virtual double FilterSample(double x);
    virtual void Update(double value, int which);
    virtual void InitBuffers();
    virtual void GetBuffers(double* out);
    virtual void StoreBuffers(double* in);
    virtual void GetCoeffs(double* out, int section);
    virtual CBiquad* GetBiquad(int section);

protected:
    CBiquad* sections[2];
    int32_t mode;
    double gain;
    double frequency;
};
