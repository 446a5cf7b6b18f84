/*
 * Owns a mid and a side section, each built at the given rate and deleted with the maker. Update
 * designs the side as a second-order high-pass at the frequency and the mid as a low shelf at that
 * frequency, capped at shelfLimit. FilterLRBuffers converts each left/right pair to mid/side,
 * filters it sample by sample and converts back, while FilterMSBuffers takes buffers already in
 * mid/side and runs both sections side by side through CSectionRun.
 */
#include "CMonoMaker.h"

#include <algorithm>
#include <cmath>

#include "CSectionRun.h"

CMonoMaker::CMonoMaker(double sampleRate)
    : midSection(new CBiquad(sampleRate)), sideSection(new CBiquad(sampleRate)) {}

CMonoMaker::~CMonoMaker()
{
    delete midSection;
    midSection = nullptr;
    delete sideSection;
    sideSection = nullptr;
}

void CMonoMaker::SetSampleRate(double rate)
{
    midSection->SetSampleRate(rate);
    sideSection->SetSampleRate(rate);
}

void CMonoMaker::FilterLRBuffers(double* left, double* right, long n)
{
    const double r = CBiquad::kSqrt2f;
    for (long i = 0; i < n; ++i) {
        const double m = FilterMSample((left[i] + right[i]) / r);
        const double s = FilterSSample((left[i] - right[i]) / r);
        left[i] = (m + s) / r;
        right[i] = (m - s) / r;
    }
}

void CMonoMaker::FilterMSBuffers(double* mid, double* side, long n)
{
    CSectionRun midRun, sideRun;
    midRun.Add(midSection);
    sideRun.Add(sideSection);
    // A section that is the identity is not added, so its run is empty and the other buffer's
    // section runs on its own.
    CSectionRun::RunTogether(midRun, mid, sideRun, side, n);
}

double CMonoMaker::FilterMSample(double x)
{
    return midSection->FilterSample(x);
}

double CMonoMaker::FilterSSample(double x)
{
    return sideSection->FilterSample(x);
}

void CMonoMaker::Update(double frequency, double shelfLimit)
{
    // A gain of 0 is neither below 0 nor 1, so the high-pass never counts as the identity; the
    // shelf gain 10^0.025 is about 1.059, the +0.5 dB. With frequency 600 and shelfLimit 400 the
    // shelf sits at 400.
    sideSection->Update(SectionParameters(SectionType::HighPass2, 0.0, frequency, CBiquad::kSqrt2f));
    midSection->Update(SectionParameters(SectionType::LowShelf, std::pow(10.0, 0.025), std::min(frequency, shelfLimit),
                                         CBiquad::kSqrt2f));
}

void CMonoMaker::InitBuffers()
{
    midSection->InitBuffers();
    sideSection->InitBuffers();
}

void CMonoMaker::GetCoeffs(double* out, bool mid)
{
    (mid ? midSection : sideSection)->GetCoeffs(out);
}

CBiquad* CMonoMaker::GetBiquad(bool mid)
{
    return mid ? midSection : sideSection;
}
