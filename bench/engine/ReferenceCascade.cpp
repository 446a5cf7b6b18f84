#include "ReferenceCascade.h"

void ReferenceCascade::AddSection(const double* c, int channel)
{
    byChannel[channel].push_back(sections.size());
    sections.push_back(Section{c[0], c[1], c[2], c[3], c[4], 0.0, 0.0, 0.0, 0.0, channel});
}

void ReferenceCascade::RunOne(Section& s, double* buffer, long n)
{
    const double c0 = s.b0, c1 = s.b1, c2 = s.b2, d1 = s.a1, d2 = s.a2;
    double sx1 = s.x1, sx2 = s.x2, sy1 = s.y1, sy2 = s.y2;
    for (long i = 0; i < n; ++i) {
        const double x = buffer[i];
        const double y = (((c0 * x + c1 * sx1) + c2 * sx2) - d1 * sy1) - d2 * sy2;
        sy2 = sy1;
        sy1 = y;
        sx2 = sx1;
        sx1 = x;
        buffer[i] = y;
    }
    s.x1 = sx1; s.x2 = sx2; s.y1 = sy1; s.y2 = sy2;
}

void ReferenceCascade::RunTwo(Section& s, double* buffer, Section& t, double* other, long n)
{
    const double c0 = s.b0, c1 = s.b1, c2 = s.b2, d1 = s.a1, d2 = s.a2;
    const double e0 = t.b0, e1 = t.b1, e2 = t.b2, f1 = t.a1, f2 = t.a2;
    double sx1 = s.x1, sx2 = s.x2, sy1 = s.y1, sy2 = s.y2;
    double tx1 = t.x1, tx2 = t.x2, ty1 = t.y1, ty2 = t.y2;
    for (long i = 0; i < n; ++i) {
        const double x = buffer[i];
        const double u = other[i];
        const double y = (((c0 * x + c1 * sx1) + c2 * sx2) - d1 * sy1) - d2 * sy2;
        const double v = (((e0 * u + e1 * tx1) + e2 * tx2) - f1 * ty1) - f2 * ty2;
        sy2 = sy1; sy1 = y; sx2 = sx1; sx1 = x;
        ty2 = ty1; ty1 = v; tx2 = tx1; tx1 = u;
        buffer[i] = y;
        other[i] = v;
    }
    s.x1 = sx1; s.x2 = sx2; s.y1 = sy1; s.y2 = sy2;
    t.x1 = tx1; t.x2 = tx2; t.y1 = ty1; t.y2 = ty2;
}

void ReferenceCascade::Run(double* const* buffers, long n)
{
    for (Section& s : sections)
        RunOne(s, buffers[s.channel], n);
}

void ReferenceCascade::RunPaired(double* const* buffers, long n)
{
    const std::vector<size_t>& left = byChannel[0];
    const std::vector<size_t>& right = byChannel[1];
    size_t k = 0;
    for (; k < left.size() && k < right.size(); ++k)
        RunTwo(sections[left[k]], buffers[0], sections[right[k]], buffers[1], n);
    for (size_t i = k; i < left.size(); ++i)
        RunOne(sections[left[i]], buffers[0], n);
    for (size_t i = k; i < right.size(); ++i)
        RunOne(sections[right[i]], buffers[1], n);
}
