#pragma once

// How a host reads a plug-in's meter values: the vendor-specific effect request
//   dispatcher(effop::vendorSpecific, index = kMeterRequest, value = capacity, ptr = float*, opt 0)
// where capacity is the number of floats ptr can hold. The plug-in writes at most that many
// values, in its own fixed order, and answers how many it wrote; 0 means it offers no meters.
// AudioEffectX answers this request with its virtual getMeterValues.

#include "AEffect.h"

constexpr int32_t kMeterRequest = vstFourCC("zkmt");

// Room a host offers; more than any plug-in of this project writes.
constexpr int32_t kMeterHostCapacity = 64;
