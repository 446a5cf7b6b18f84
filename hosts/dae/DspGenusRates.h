#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The host rates at which the simulated DSP side runs a genus. DSP cards run at 44.1, 48, 88.2
// and 96 kHz, and a genus is built for one family of them, which its name ends with: "48k" for
// 44.1 and 48 kHz, "96k" for 88.2 and 96 kHz (the sizes of its memory blocks and the range of
// its 24-bit coefficient words hold only there). A genus whose name names no family runs at all
// four.
std::vector<int32_t> DspGenusRates(const std::string& genusName);

// "88200 and 96000 Hz", "44100, 48000, 88200 and 96000 Hz".
std::string RatesText(const std::vector<int32_t>& rates);
