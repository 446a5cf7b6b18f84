#pragma once
#include "CBiquad.h"

// Mono-Maker: a 12 dB/oct high-pass on the side signal and a +0.5 dB low shelf on the mid
// signal, the shelf never above shelfLimit.
class CMonoMaker {
public:
    explicit CMonoMaker(double sampleRate);
    virtual ~CMonoMaker();

    virtual void SetSampleRate(double rate);
    virtual void FilterLRBuffers(double* left, double* right, long n);
    virtual void FilterMSBuffers(double* mid, double* side, long n);
    virtual double FilterMSample(double x);
    virtual double FilterSSample(double x);
    virtual void Update(double frequency, double shelfLimit);
    virtual void InitBuffers();
    virtual void GetCoeffs(double* out, bool mid);
    virtual CBiquad* GetBiquad(bool mid);

protected:
    CBiquad* midSection;
    CBiquad* sideSection;
};
