#pragma once

// The editors' colours. Dark, matte furniture with low contrast; bright colours only where the eye
// must read. Pure black is the transparent colour of most pictures: nothing visible uses it.

#include "Art.h"

namespace zk::art::palette {

inline constexpr Colour kPanelTop = rgb(0x2e3136);
inline constexpr Colour kPanelBottom = rgb(0x24272b);
inline constexpr Colour kPlate = rgb(0x33373c);
inline constexpr Colour kPlateTop = rgb(0x3e434a);   // upper bevel
inline constexpr Colour kPlateBottom = rgb(0x1c1f22); // lower bevel
inline constexpr Colour kLegend = rgb(0x8c9198);      // engraved text and scale marks
inline constexpr Colour kLegendDim = rgb(0x5f646b);
inline constexpr Colour kText = rgb(0xd8dde3);        // body text of the info pages
inline constexpr Colour kWell = rgb(0x16181b);
inline constexpr Colour kWellShadow = rgb(0x0b0c0e);
inline constexpr Colour kWellLight = rgb(0x454a51);
inline constexpr Colour kCurveArea = rgb(0x1b1d20);
inline constexpr Colour kGridFaint = rgb(0x25282c);
inline constexpr Colour kGrid = rgb(0x2d3035);
inline constexpr Colour kGridMajor = rgb(0x383c42);
inline constexpr Colour kGridZero = rgb(0x474c54);
inline constexpr Colour kAmber = rgb(0xf0a030);
inline constexpr Colour kPointer = rgb(0xdfe7ef);
inline constexpr Colour kNearBlack = rgb(0x050505);
inline constexpr Colour kShadow = rgb(0x0a0b0c); // drop shadows, drawn with alpha

inline constexpr Colour kLedGreen = rgb(0x35c85a);
inline constexpr Colour kLedAmber = rgb(0xe8b030);
inline constexpr Colour kLedRed = rgb(0xe5483f);

} // namespace zk::art::palette
