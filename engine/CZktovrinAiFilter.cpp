/*
 * Cascades ten second-order low-pass sections, held as owned heap CBiquads, into one interpolation
 * filter whose corner follows the rate. SetSampleRate retunes every section together; FilterBuffer
 * and FilterSample run them in array order, and the state copies move four values per section.
 */
#include "CZktovrinAiFilter.h"

namespace {
// Each damping appears twice, once per identical low-pass, so the two cascades interleave section
// by section.
const double kDampings[CZktovrinAiFilter::kSections] = {
    1.97550375346, 1.97550375346, 1.78189593728, 1.78189593728,
    CBiquad::kSqrt2f, CBiquad::kSqrt2f, 0.90801779715, 0.90801779715,
    0.31280302793, 0.31280302793};
}

CZktovrinAiFilter::CZktovrinAiFilter(double sampleRate)
{
    for (int i = 0; i < kSections; ++i)
        sections[i] = new CBiquad(sampleRate, SectionParameters(SectionType::LowPass2, 0.0, kCorner, kDampings[i]));
}

CZktovrinAiFilter::~CZktovrinAiFilter()
{
    for (auto& s : sections) {
        delete s;
        s = nullptr;
    }
}

// The corner scales with the rate and is capped at kCorner: at 48000 it is 21000 × 48000 / 88200 ≈
// 11429 Hz, and at 96000 the scaled 22857 is held at 21000.
double CZktovrinAiFilter::CornerFrequency(double rate)
{
    const double held = kCorner * (rate / kCornerRate);
    return held < kCorner ? held : kCorner;
}

void CZktovrinAiFilter::SetSampleRate(double rate)
{
    const double corner = CornerFrequency(rate);
    for (auto* s : sections) {
        s->SetSampleRate(rate);
        s->Update(corner, UpdateSelector::Frequency);
    }
}

void CZktovrinAiFilter::FilterBuffer(double* buffer, long n)
{
    for (auto* s : sections)
        s->FilterBuffer(buffer, n);
}

double CZktovrinAiFilter::FilterSample(double x)
{
    for (auto* s : sections)
        x = s->FilterSample(x);
    return x;
}

void CZktovrinAiFilter::InitBuffers()
{
    for (auto* s : sections)
        s->InitBuffers();
}

// out must hold 4 × kSections = 40 doubles, with section i's state at offset 4i, the layout
// StoreBuffers reads back.
void CZktovrinAiFilter::GetBuffers(double* out)
{
    for (int i = 0; i < kSections; ++i)
        sections[i]->GetBuffers(out + 4 * i);
}

void CZktovrinAiFilter::StoreBuffers(double* in)
{
    for (int i = 0; i < kSections; ++i)
        sections[i]->StoreBuffers(in + 4 * i);
}

void CZktovrinAiFilter::GetCoeffs(double* out, int section)
{
    sections[section]->GetCoeffs(out);
}

CBiquad* CZktovrinAiFilter::GetBiquad(int section)
{
    return sections[section];
}
