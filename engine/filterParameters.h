#pragma once
#include <cstdint>

// Parameters of one filter section, passed by value. A gain that is negative or exactly 1.0
// makes the section an identity: that is how every section of the engine is switched off.
struct filterParameters {
    int32_t type;      // section type 0..8 (see CBiquad and SectionType)
    double gain;       // linear factor
    double frequency;  // Hz
    double q;          // quality factor (types 0, 7, 8) or damping (types 4, 6)
};

// The section types of CBiquad by name; the number is what filterParameters::type holds.
enum class SectionType : int32_t {
    Peak = 0,
    LowShelf = 1,
    HighShelf = 2,
    HighPass1 = 3,  // first order
    HighPass2 = 4,  // second order, q a damping
    LowPass1 = 5,
    LowPass2 = 6,
    Notch = 7,
    BandPass = 8,
};

// What one Update(value, which) of a filter changes.
enum class UpdateSelector : int { Type = 0, Gain = 1, Frequency = 2, Q = 3 };

inline filterParameters SectionParameters(SectionType type, double gain, double frequency, double q)
{
    return {static_cast<int32_t>(type), gain, frequency, q};
}
