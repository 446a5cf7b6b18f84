#pragma once

// The three info pages both editors show over their window, in page coordinates. A page shows a
// button for each other page; the background draws its own tab and the labels under every button
// (the buttons' picture is clear while off).

#include "EditorLayout.h"

namespace zk::layout::info {

inline constexpr int kWidth = 374;
inline constexpr int kHeight = 258;
inline constexpr int kTop = 12;

// Left edge of the pages in a window of the given width (centred, half width truncated).
constexpr int pageLeft(int windowWidth) { return windowWidth / 2 - kWidth / 2; }

inline constexpr Box kClose{348, 10, 364, 27};
inline constexpr Box kTab[3] = {{11, 10, 55, 27}, {59, 10, 143, 27}, {147, 10, 219, 27}};
inline constexpr Box kManual{223, 10, 278, 27};
inline constexpr Box kWeb{282, 10, 344, 27};
inline constexpr Box kKnobMode{20, 126, 32, 171}; // page 2
inline constexpr Box kVersion{65, 75, 112, 87};   // page 1, text label
inline constexpr const char* kVersionText = "1.0.9";

} // namespace zk::layout::info
