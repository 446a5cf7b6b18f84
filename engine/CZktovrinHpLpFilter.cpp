/*
 * Builds a high- or low-pass from three owned CBiquad sections in series, whose types, dampings
 * and gains are chosen from a stored kind, frequency and q. Either Update overload reconfigures
 * all three sections at once, and the filtering and state-copy methods then walk them in array
 * order.
 */
#include "CZktovrinHpLpFilter.h"

#include "EngineMath.h"

CZktovrinHpLpFilter::CZktovrinHpLpFilter(double sampleRate, int k)
    : kind(k), frequency(0.0), q(0.0)
{
    for (auto& s : sections)
        s = new CBiquad(sampleRate);
}

CZktovrinHpLpFilter::~CZktovrinHpLpFilter()
{
    for (auto& s : sections) {
        delete s;
        s = nullptr;
    }
}

void CZktovrinHpLpFilter::SetSampleRate(double rate)
{
    for (auto* s : sections)
        s->SetSampleRate(rate);
}

void CZktovrinHpLpFilter::FilterBuffer(double* buffer, long n)
{
    for (auto* s : sections)
        s->FilterBuffer(buffer, n);
}

double CZktovrinHpLpFilter::FilterSample(double x)
{
    for (auto* s : sections)
        x = s->FilterSample(x);
    return x;
}

// Changes one stored field and rebuilds every section. The gain is not stored, so this path always
// rebuilds with gain 0.0. An unknown selector still rebuilds with the current values.
void CZktovrinHpLpFilter::Update(double value, int which)
{
    switch (static_cast<UpdateSelector>(which)) {
    case UpdateSelector::Type: kind = TruncToInt32(value); break;
    case UpdateSelector::Frequency: frequency = value; break;
    case UpdateSelector::Q: q = value; break;
    default: break;
    }
    Update(filterParameters{kind, 0.0, frequency, q});
}

void CZktovrinHpLpFilter::Update(filterParameters p)
{
    kind = p.type;
    frequency = p.frequency;
    q = p.q;

    const double f = frequency;
    const double g = p.gain;
    // Any kind other than kHighPass yields the low-pass section types.
    const SectionType t1 = kind == kHighPass ? SectionType::HighPass1 : SectionType::LowPass1;
    const SectionType t2 = kind == kHighPass ? SectionType::HighPass2 : SectionType::LowPass2;
    const SectionType notch = SectionType::Notch;
    const double r = CBiquad::kSqrt2f;
    filterParameters s0, s1, s2;
    // q picks the layout by exact comparison. Below 16 gives three notches, 106 three first-order
    // sections, 112 three second-order sections at √2, 118 one second-order and two first-order,
    // and 124 three second-order sections. Every other value, 106.5 included, takes the last
    // branch. The first section always gets g; later ones get g or -1.0 as each branch sets.
    if (q < 16.0) {
        s0 = SectionParameters(notch, g, f, q);
        s1 = SectionParameters(notch, -1.0, f, q);
        s2 = SectionParameters(notch, -1.0, f, q);
    } else if (q == 106.0) {
        s0 = SectionParameters(t1, g, f, 1.0);
        s1 = SectionParameters(t1, -1.0, f, 1.0);
        s2 = SectionParameters(t1, -1.0, f, 1.0);
    } else if (q == 112.0) {
        s0 = SectionParameters(t2, g, f, r);
        s1 = SectionParameters(t2, -1.0, f, r);
        s2 = SectionParameters(t2, -1.0, f, r);
    } else if (q == 118.0) {
        s0 = SectionParameters(t2, g, f, 1.0);
        s1 = SectionParameters(t1, g, f, 1.0);
        s2 = SectionParameters(t1, -1.0, f, 1.0);
    } else if (q == 124.0) {
        s0 = SectionParameters(t2, g, f, 1.8477);
        s1 = SectionParameters(t2, g, f, 0.7654);
        s2 = SectionParameters(t2, -1.0, f, 0.7654);
    } else {
        s0 = SectionParameters(t2, g, f, 1.6181);
        s1 = SectionParameters(t2, g, f, 0.618);
        s2 = SectionParameters(t1, g, f, 1.0);
    }
    sections[0]->Update(s0);
    sections[1]->Update(s1);
    sections[2]->Update(s2);
}

void CZktovrinHpLpFilter::InitBuffers()
{
    for (auto* s : sections)
        s->InitBuffers();
}

void CZktovrinHpLpFilter::GetBuffers(double* out)
{
    // out holds 12 doubles, four per section at offsets 0, 4 and 8, the layout StoreBuffers reads
    // back.
    for (int i = 0; i < 3; ++i)
        sections[i]->GetBuffers(out + 4 * i);
}

void CZktovrinHpLpFilter::StoreBuffers(double* in)
{
    for (int i = 0; i < 3; ++i)
        sections[i]->StoreBuffers(in + 4 * i);
}

void CZktovrinHpLpFilter::GetCoeffs(double* out, int section)
{
    sections[section]->GetCoeffs(out);
}

CBiquad* CZktovrinHpLpFilter::GetBiquad(int section)
{
    return sections[section];
}
