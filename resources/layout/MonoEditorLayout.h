#pragma once

// The mono editor's window: every view in the order the editor adds it, at full width (1024 x 283),
// and the plates and legends its background draws behind them.

#include "EditorLayout.h"

namespace zk::layout::mono {

inline constexpr int kWidth = 1024;
inline constexpr int kNarrowWidth = 585; // panel hidden
inline constexpr int kHeight = 283;

inline constexpr Box kCurve{596, 24, 969, 249};
inline constexpr Box kMask{939, 0, 1024, 255};
inline constexpr Box kPanelEdge{553, 0, 585, 283};
// The panel switch and the info button sit at the window's right edge: x = width - 25.
inline constexpr Box kPanelSwitch{999, 259, 1024, 283};
inline constexpr Box kInfoButton{999, 0, 1024, 25};
inline constexpr Box kMeterIn{516, 24, 523, 175};
inline constexpr Box kMeterOut{543, 24, 550, 175};
inline constexpr Box kJoystickBs{15, 186, 79, 250};
inline constexpr Box kJoystickPs{425, 186, 489, 250};

// Left edge of the right-hand dB labels by sample rate.
inline constexpr int kRightDbX[3] = {944, 951, 972};

inline constexpr View kViews[] = {
    {Kind::Curve, kCurve},
    {Kind::SampleRateMask, kMask},
    // dB scale, left column, then the right column at 44.1 kHz (see kRightDbX)
    {Kind::Label, {569, 17, 591, 29}, "+12", kFontNormal},
    {Kind::Label, {583, 129, 591, 141}, "0", kFontNormal},
    {Kind::Label, {569, 241, 591, 253}, "-12", kFontNormal},
    {Kind::Label, {944, 17, 966, 29}, "+12", kFontNormal},
    {Kind::Label, {944, 129, 952, 141}, "0", kFontNormal},
    {Kind::Label, {944, 241, 966, 253}, "-12", kFontNormal},
    // frequency scale
    {Kind::Label, {614, 253, 647, 266}, "40", kFontNormal},
    {Kind::Label, {658, 253, 691, 266}, "100", kFontNormal},
    {Kind::Label, {692, 253, 725, 266}, "200", kFontNormal},
    {Kind::Label, {771, 253, 804, 266}, "1k", kFontNormal},
    {Kind::Label, {805, 253, 838, 266}, "2k", kFontNormal},
    {Kind::Label, {884, 253, 917, 266}, "10k", kFontNormal},
    {Kind::Label, {918, 253, 951, 266}, "20k", kFontNormal},
    {Kind::PanelEdge, kPanelEdge},
    {Kind::PanelSwitch, kPanelSwitch},
    {Kind::InfoButton, kInfoButton},
    // switches and menu
    {Kind::Switch, {511, 207, 523, 219}},
    {Kind::Label, {508, 223, 559, 234}, "Auto listen"},
    {Kind::Menu, {528, 207, 556, 218}, "Q f G"},
    {Kind::Switch, {528, 238, 540, 250}},
    {Kind::Label, {524, 252, 543, 265}, "EQ"},
    // gains and polarity
    {Kind::KnobSmall, {336, 17, 366, 47}},
    {Kind::ValueBox, {331, 50, 371, 64}},
    {Kind::Label, {319, 15, 332, 25}, "in"},
    {Kind::KnobSmall, {402, 17, 432, 47}},
    {Kind::ValueBox, {397, 50, 437, 64}},
    {Kind::Label, {382, 15, 396, 25}, "out"},
    {Kind::Switch, {470, 19, 482, 31}},
    {Kind::Label, {449, 33, 503, 46}, "Phase Rev."},
    // HP
    {Kind::KnobSmall, {31, 70, 61, 100}},
    {Kind::ValueBox, {24, 103, 68, 114}},
    {Kind::Label, {16, 64, 28, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {31, 128, 61, 158}},
    {Kind::ValueBox, {26, 161, 66, 175}},
    {Kind::Label, {18, 122, 26, 134}, "f", kFontSmall},
    {Kind::SectionButton, {35, 174, 57, 187}, "HP", kFontSmaller},
    // LF
    {Kind::KnobSmall, {102, 70, 132, 100}},
    {Kind::ValueBox, {95, 103, 139, 117}},
    {Kind::Label, {87, 64, 99, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {102, 128, 132, 158}},
    {Kind::ValueBox, {97, 161, 137, 175}},
    {Kind::Label, {89, 122, 97, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {92, 193, 142, 243}},
    {Kind::ValueBox, {97, 246, 137, 260}},
    {Kind::Label, {89, 186, 97, 198}, "G", kFontSmall},
    {Kind::SectionButton, {99, 258, 134, 274}, "LF", kFontNormal},
    // LMF
    {Kind::KnobSmall, {169, 70, 199, 100}},
    {Kind::ValueBox, {162, 103, 206, 117}},
    {Kind::Label, {154, 64, 166, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {169, 128, 199, 158}},
    {Kind::ValueBox, {164, 161, 204, 175}},
    {Kind::Label, {156, 122, 164, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {159, 193, 209, 243}},
    {Kind::ValueBox, {164, 246, 204, 260}},
    {Kind::Label, {156, 186, 164, 198}, "G", kFontSmall},
    {Kind::SectionButton, {166, 258, 201, 274}, "LMF", kFontNormal},
    // MF
    {Kind::KnobSmall, {236, 70, 266, 100}},
    {Kind::ValueBox, {229, 103, 273, 117}},
    {Kind::Label, {221, 64, 233, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {235, 128, 265, 158}},
    {Kind::ValueBox, {230, 161, 270, 175}},
    {Kind::Label, {222, 122, 230, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {226, 193, 276, 243}},
    {Kind::ValueBox, {231, 246, 271, 260}},
    {Kind::Label, {223, 186, 231, 198}, "G", kFontSmall},
    {Kind::SectionButton, {233, 258, 268, 274}, "MF", kFontNormal},
    // HMF
    {Kind::KnobSmall, {302, 70, 332, 100}},
    {Kind::ValueBox, {295, 103, 339, 117}},
    {Kind::Label, {287, 64, 299, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {302, 128, 332, 158}},
    {Kind::ValueBox, {297, 161, 337, 175}},
    {Kind::Label, {289, 122, 297, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {292, 193, 342, 243}},
    {Kind::ValueBox, {297, 246, 337, 260}},
    {Kind::Label, {289, 186, 297, 198}, "G", kFontSmall},
    {Kind::SectionButton, {299, 258, 334, 274}, "HMF", kFontNormal},
    // HF
    {Kind::KnobSmall, {369, 70, 399, 100}},
    {Kind::ValueBox, {362, 103, 406, 117}},
    {Kind::Label, {354, 64, 366, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {369, 128, 399, 158}},
    {Kind::ValueBox, {364, 161, 404, 175}},
    {Kind::Label, {356, 122, 364, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {359, 193, 409, 243}},
    {Kind::ValueBox, {364, 246, 404, 260}},
    {Kind::Label, {356, 186, 364, 198}, "G", kFontSmall},
    {Kind::SectionButton, {366, 258, 401, 274}, "HF", kFontNormal},
    // LP
    {Kind::KnobSmall, {442, 70, 472, 100}},
    {Kind::ValueBox, {435, 103, 479, 117}},
    {Kind::Label, {427, 64, 439, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {442, 128, 472, 158}},
    {Kind::ValueBox, {437, 161, 477, 175}},
    {Kind::Label, {429, 122, 437, 134}, "f", kFontSmall},
    {Kind::SectionButton, {446, 174, 468, 187}, "LP", kFontSmaller},
    // BS
    {Kind::Joystick, kJoystickBs},
    {Kind::ValueBox, {9, 246, 55, 257}, nullptr, kFontSmaller, kWhite, Align::Right},
    {Kind::ValueBox, {58, 246, 82, 257}, nullptr, kFontSmaller, kWhite, Align::Left},
    {Kind::SectionButton, {29, 258, 63, 274}, "BS", kFontNormal},
    // PS
    {Kind::Joystick, kJoystickPs},
    {Kind::ValueBox, {419, 246, 465, 257}, nullptr, kFontSmaller, kWhite, Align::Right},
    {Kind::ValueBox, {468, 246, 492, 257}, nullptr, kFontSmaller, kWhite, Align::Left},
    {Kind::SectionButton, {439, 258, 473, 274}, "PS", kFontNormal},
    // meters
    {Kind::MeterLong, kMeterIn},
    {Kind::MeterLong, kMeterOut},
    {Kind::Label, {522, 21, 542, 30}, "over", kFontSmaller, kRed},
    {Kind::Label, {522, 57, 542, 66}, "15"},
    {Kind::Label, {522, 94, 542, 103}, "30"},
    {Kind::Label, {522, 131, 542, 140}, "45"},
    {Kind::Label, {522, 167, 542, 176}, "60"},
    {Kind::Label, {509, 181, 529, 194}, "in", kFontSmall},
    {Kind::Label, {536, 181, 556, 194}, "out", kFontSmall},
};

// Background furniture: raised plates for the gain group, the band bed, the meter group and the
// response display; grooves between the band sections; the product name.
inline constexpr Plate kPlates[] = {
    {{312, 4, 504, 64}},   // gains and polarity
    {{3, 64, 498, 280}},   // band bed
    {{507, 4, 560, 280}},  // meters, auto-listen, EQ
    {{562, 4, 996, 280}},  // response display
};
inline constexpr Groove kGrooves[] = {
    {84, 65, 279}, {148, 65, 279}, {215, 65, 279}, {281, 65, 279}, {348, 65, 279}, {414, 65, 279},
};
inline constexpr Legend kLegends[] = {
    {{12, 8, 200, 30}, "zk_tovrin", 20.0, true, Align::Left},
    {{13, 33, 300, 45}, "mono mastering equaliser", 10.0, false, Align::Left},
};

} // namespace zk::layout::mono
