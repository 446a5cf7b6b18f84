#pragma once

// What the response curve should show, worked out independently of it: the band set's physical
// values from the parameter laws, and each section's magnitude from its analog transfer function
// evaluated at s = jw (complex arithmetic, Butterworth slopes from their poles).

#include <array>
#include <vector>

namespace curvetest {

struct Section {
    enum Kind { kPeak, kLowShelf, kHighShelf, kNotch, kHighPass, kLowPass, kBandPassFill };
    Kind kind;
    double frequency;
    double gain = 1.0;
    double q = 1.0;
    int order = 0;
    bool on = true;
};

// |H(jw)| of one section at w = f / frequency, without the curve's ratio snap.
double Magnitude(const Section& s, double w);

// The 32 normalised values of one channel's EQ section, by curve index.
struct BandSet {
    std::array<float, 32> v;

    // Every section neutral: gains 0 dB, HP and LP at their off ends, all switched on.
    static BandSet Flat();
    BandSet& set(int index, float value)
    {
        v[index] = value;
        return *this;
    }
    // The sections that shape the curve, from the laws (HP and LP left out when off).
    std::vector<Section> Sections() const;
    // One section's own description, as its controls set it (HP 0, LF 1 .. HF 5, LP 6).
    Section SectionOf(int section) const;
};

// The section index (0 HP, 1..5 bands, 6 LP) of a curve index, -1 for the shifters and 32.
int SectionOfIndex(int curveIndex);

// Geometry of a curve view and the rows it should show.
struct Axis {
    long left, top, right, bottom;
    double lowest = 20.0, highest = 40000.0;

    long width() const { return right - left; }
    double height() const { return static_cast<double>(bottom - top); }
    double centre() const { return top + height() * 0.5; }
    double pixelsPerDecade() const { return height() / 1.2041433; }
    double columnFrequency(long x) const;
};

// log10 of the magnitude the curve shows for s at f: the ratio snapped to 1 within 2 % of the
// section frequency, a notch's centre held at fifteen decades down. `ambiguous` is set when the
// ratio lies so close to a snap edge that rounding may decide.
double ShownDecades(const Section& s, double f, bool* ambiguous = nullptr);

}  // namespace curvetest
