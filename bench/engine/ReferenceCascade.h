#pragma once
#include <cstddef>
#include <vector>

// The yardstick for the engine's cost per section-sample: plain direct-form-I double
// sections with the engine's arithmetic and grouping, and nothing else.
class ReferenceCascade {
public:
    // coeffs: b0, b1, b2, a1, a2 as CBiquad::GetCoeffs gives them; channel 0 or 1.
    void AddSection(const double* coeffs, int channel);
    int Sections() const { return static_cast<int>(sections.size()); }

    // Each section over its channel's whole buffer in place, in the order added.
    void Run(double* const* buffers, long n);
    // The same results with the k-th section of each channel running in one loop, so that
    // the two recursions overlap.
    void RunPaired(double* const* buffers, long n);

private:
    struct Section {
        double b0, b1, b2, a1, a2;
        double x1, x2, y1, y2;
        int channel;
    };
    static void RunOne(Section& s, double* buffer, long n);
    static void RunTwo(Section& s, double* buffer, Section& t, double* other, long n);

    std::vector<Section> sections;
    std::vector<size_t> byChannel[2];  // indices into sections, per channel
};
