#pragma once
#include <cstdint>

// Meter readings in the host's 32-bit format: a value v below 1.0 travels as the truncation of
// the single-precision product v x 2^31; 1.0 and above as -1, the host's full-scale code.

// A level: at or above full scale also raises its clip flag.
int32_t HostLevel(float level, bool* clip);
// Balance or correlation: never a clip.
int32_t HostRatio(float value, bool* clip);
