#pragma once

// Every picture the editors load, by resource ID, with the geometry of its frames. drawPicture
// draws one; the generator writes them all as bmpNNNNN.png.

#include "Art.h"

#include <vector>

namespace zk::art {

// Frame geometry the views rely on (see the layout tables for the views themselves).
inline constexpr int kKnobFrames = 101;          // 20 and 21: value 0 .. 1 in steps of 0.01
inline constexpr int kSmallKnob = 30;            // 20: frames of 30 x 30
inline constexpr int kLargeKnob = 50;            // 21: frames of 50 x 50
inline constexpr int kJoystickFrame = 64;        // 22: frames of 64 x 64
inline constexpr int kJoystickColumns = 21;      // 22: X (frequency), left = 0
inline constexpr int kJoystickRows = 21;         // 22: Y (gain), top row = 1
inline constexpr int kButtonWidth = 84;          // 23: widest view it serves
inline constexpr int kButtonHalf = 25;           // 23: tallest view it serves
inline constexpr int kStripFrames = 101;         // 32 and 33: one frame per pixel of travel
inline constexpr int kStripWidth = 105;
inline constexpr int kStripHeight = 7;
inline constexpr int kMeterWidth = 7;
inline constexpr int kShortMeterHeight = 103;    // 30: 52 LEDs
inline constexpr int kShortMeterLeds = 52;
inline constexpr int kLongMeterHeight = 151;     // 31: 76 LEDs
inline constexpr int kLongMeterLeds = 76;
inline constexpr int kPageWidth = 374;
inline constexpr int kPageHeight = 258;

struct PictureInfo {
    int id;
    const char* role;
};

// The pictures, in ID order.
const std::vector<PictureInfo>& pictures();

// Draws picture `id`; an unknown ID gives an empty (0 x 0) image.
Image drawPicture(int id);

} // namespace zk::art
