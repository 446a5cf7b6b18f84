#pragma once
#include <cstdint>

// Parameters of one filter section, passed by value. A gain that is negative or exactly 1.0
// makes the section an identity: that is how every section of the engine is switched off.
struct filterParameters {
    int32_t type;      // section type 0..8 (see CBiquad)
    double gain;       // linear factor
    double frequency;  // Hz
    double q;          // quality factor (types 0, 7, 8) or damping (types 4, 6)
};
