#pragma once
#include <cstdint>

// The DSP chip sets a species of a genus can run on.
struct ChipConstants {
    enum : int32_t { MixAll = 0x01, GershwinAll = 0x02, TDM2GenericAll = 0x04 };
};
