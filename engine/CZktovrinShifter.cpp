/*
 * Runs a sample through two peak sections in series, each of them a CBiquad, and sets up both
 * whenever one parameter changes. In bass mode, section 0 is the main peak at gain g. In presence
 * mode, section 1 is the main peak. In both modes, the other section gets the inverse gain 1/g at
 * a frequency and Q derived from the main frequency. State save and restore cover both sections,
 * four doubles each.
 */
#include "CZktovrinShifter.h"

#include <cmath>

#include "EngineMath.h"

CZktovrinShifter::CZktovrinShifter(double sampleRate, int m)
    : mode(m), gain(1.0), frequency(0.0)
{
    for (auto& s : sections)
        s = new CBiquad(sampleRate);
}

CZktovrinShifter::~CZktovrinShifter()
{
    for (auto& s : sections) {
        delete s;
        s = nullptr;
    }
}

void CZktovrinShifter::SetSampleRate(double rate)
{
    for (auto* s : sections)
        s->SetSampleRate(rate);
}

void CZktovrinShifter::FilterBuffer(double* buffer, long n)
{
    for (auto* s : sections)
        s->FilterBuffer(buffer, n);
}

double CZktovrinShifter::FilterSample(double x)
{
    for (auto* s : sections)
        x = s->FilterSample(x);
    return x;
}

// Each call rebuilds both sections from the stored gain and frequency, whatever field it changed,
// and an unknown selector still rebuilds them. A mode other than kBass or kPresence leaves the
// sections as they are.
void CZktovrinShifter::Update(double value, int which)
{
    switch (static_cast<UpdateSelector>(which)) {
    case UpdateSelector::Type: mode = TruncToInt32(value); break;
    case UpdateSelector::Gain: gain = value; break;
    case UpdateSelector::Frequency: frequency = value; break;
    default: break;
    }
    const double g = gain;
    const double f = frequency;
    if (mode == kBass) {
        // For example, bass at f = 100 gives Q 61.91/31.62 ≈ 1.96 here, and the second peak lands
        // at 10/2.8·100 ≈ 357 Hz with Q 3.16·0.37 ≈ 1.17.
        sections[0]->Update(SectionParameters(SectionType::Peak, g, f, 61.91284196352159 / std::pow(f, 0.75)));
        sections[1]->Update(SectionParameters(SectionType::Peak, 1.0 / g, (std::sqrt(f) / 2.8) * f, std::pow(f, 0.25) * 0.37));
    } else if (mode == kPresence) {
        // For example, presence at f = 1000 puts this peak at Q ≈ 14.3, and section 0 at about
        // 2214 Hz with Q ≈ 5.69.
        sections[1]->Update(SectionParameters(SectionType::Peak, g, f, 100000.0 / (f * 7.0)));
        sections[0]->Update(SectionParameters(SectionType::Peak, 1.0 / g, std::sqrt(f) * 70.0, 180.0 / std::sqrt(f)));
    }
}

void CZktovrinShifter::InitBuffers()
{
    for (auto* s : sections)
        s->InitBuffers();
}

void CZktovrinShifter::GetBuffers(double* out)
{
    // Each section's state takes four doubles, so out and in must hold eight.
    for (int i = 0; i < 2; ++i)
        sections[i]->GetBuffers(out + 4 * i);
}

void CZktovrinShifter::StoreBuffers(double* in)
{
    for (int i = 0; i < 2; ++i)
        sections[i]->StoreBuffers(in + 4 * i);
}

void CZktovrinShifter::GetCoeffs(double* out, int section)
{
    sections[section]->GetCoeffs(out);
}

CBiquad* CZktovrinShifter::GetBiquad(int section)
{
    return sections[section];
}
