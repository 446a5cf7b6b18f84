#pragma once

// The meter orders of the plug-ins this host knows by unique ID, so that it can print their
// meters by name: levels (linear peak, printed in dB) and the stereo variant's balance and
// correlation (0..1 with 0.5 as the centre, printed as values).

#include <cstdint>
#include <vector>

struct MeterName {
    enum class Kind { level, balance, correlation };
    const char* name;
    Kind kind;
};

// The names in the plug-in's meter order; empty for a plug-in this host does not know.
const std::vector<MeterName>& meterNames(int32_t uniqueId);
