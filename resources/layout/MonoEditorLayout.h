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

// Left edge of the right-hand dB labels by sample rate class.
inline constexpr int kRightDbX[3] = {944, 951, 972};

// The editor's own numbers in each build.
inline constexpr int kBackground = 10;
inline constexpr Tag kSpecialTag{45, 40};   // controls that are no parameter
inline constexpr Tag kPanelTag{44, 38};     // the panel switch and the panel edge
inline constexpr Tag kLastTag{44, 38};      // the highest tag setParameter takes
inline constexpr Tag kAutoListenTag{2, 0};
inline constexpr Tag kModeMenuTag{3, 1};
// Where the pages lie: centred on the window when it opens (half its width truncated), and
// where hiding and showing the panel put them (half the narrow width rounded up).
inline constexpr int kShownPageLeft = 325;
inline constexpr int kHiddenPageLeft = 106;
inline constexpr int kHighlights = 37;
inline constexpr Rgb kCurveLine{255, 0, 0};
inline constexpr Rgb kCurveFill{255, 191, 0};

// The pictures open loads (besides the background), in this order.
inline constexpr BitmapUse kBitmaps[] = {
    {12, 12, true}, {14, 14, true}, {20, 20, true}, {21, 21, true}, {22, 22, true}, {23, 23, true},
    {25, 25, true}, {31, 31, true}, {42, 42, false}, {46, 46, false}, {47, 47, false}, {48, 48, false},
};
constexpr int bitmapOf(Kind kind)
{
    switch (kind) {
    case Kind::SampleRateMask: return 12;
    case Kind::PanelEdge: return 14;
    case Kind::KnobSmall: return 20;
    case Kind::KnobLarge: return 21;
    case Kind::Joystick: return 22;
    case Kind::PanelSwitch:
    case Kind::InfoButton: return 23;
    case Kind::Switch: return 25;
    case Kind::MeterLong: return 31;
    default: return 0;
    }
}
inline constexpr BitmapUse kInfoPageBitmaps[3] = {{42, 42, false}, {46, 46, false}, {47, 47, false}};
inline constexpr int kKnobModeBitmap = 48;
inline constexpr int kPageButtonBitmap = 23;

inline constexpr View kViews[] = {
    {Kind::Curve, kCurve},
    control(Kind::SampleRateMask, kMask, kSpecial),
    // dB scale, left column, then the right column at 44.1 kHz (see kRightDbX)
    label({569, 17, 591, 29}, "+12", kFontNormal),
    label({583, 129, 591, 141}, "0", kFontNormal),
    label({569, 241, 591, 253}, "-12", kFontNormal),
    rateLabel({944, 17, 966, 29}, "+12"),
    rateLabel({944, 129, 952, 141}, "0"),
    rateLabel({944, 241, 966, 253}, "-12"),
    // frequency scale
    label({614, 253, 647, 266}, "40", kFontNormal),
    label({658, 253, 691, 266}, "100", kFontNormal),
    label({692, 253, 725, 266}, "200", kFontNormal),
    label({771, 253, 804, 266}, "1k", kFontNormal),
    label({805, 253, 838, 266}, "2k", kFontNormal),
    label({884, 253, 917, 266}, "10k", kFontNormal),
    label({918, 253, 951, 266}, "20k", kFontNormal),
    control(Kind::PanelEdge, kPanelEdge, kPanelTag),
    control(Kind::PanelSwitch, kPanelSwitch, kPanelTag),
    control(Kind::InfoButton, kInfoButton, kSpecial),
    // switches and menu
    toggle({511, 207, 523, 219}, kAutoListenTag, 1.0f),
    highlightLabel({508, 223, 559, 234}, "Auto listen", 1),
    control(Kind::Menu, {528, 207, 556, 218}, kModeMenuTag, "Q f G"),
    toggle({528, 238, 540, 250}, {4, 2}, 1.0f),
    highlightLabel({524, 252, 543, 265}, "EQ", 0),
    // gains and polarity
    smallKnob({336, 17, 366, 47}, {5, 3}, 0.5f),
    valueBox({331, 50, 371, 64}, {5, 3}, Format::Db, 2),
    label({319, 15, 332, 25}, "in"),
    smallKnob({402, 17, 432, 47}, {6, 4}, 0.5f),
    valueBox({397, 50, 437, 64}, {6, 4}, Format::Db, 3),
    label({382, 15, 396, 25}, "out"),
    toggle({470, 19, 482, 31}, {7, 5}, 0.0f),
    highlightLabel({449, 33, 503, 46}, "Phase Rev.", 4),
    // HP
    smallKnob({31, 70, 61, 100}, {8, 6}, 0.7f, 0),
    valueBox({24, 103, 68, 114}, {8, 6}, Format::QualityHiLoPass, 5),
    label({16, 64, 28, 76}, "Q", kFontSmall),
    smallKnob({31, 128, 61, 158}, {10, 7}, 0.0f, 1),
    valueBox({26, 161, 66, 175}, {10, 7}, Format::FreqOff_26000, 6),
    label({18, 122, 26, 134}, "f", kFontSmall),
    sectionButton({35, 174, 57, 187}, {11, 8}, "HP", kFontSmaller, 7, 2),
    // LF
    smallKnob({102, 70, 132, 100}, {12, 9}, 0.0f, 3),
    valueBox({95, 103, 139, 117}, {12, 9}, Format::QualityLoShelv, 8),
    label({87, 64, 99, 76}, "Q", kFontSmall),
    smallKnob({102, 128, 132, 158}, {14, 10}, 0.411408089932f, 4),
    valueBox({97, 161, 137, 175}, {14, 10}, Format::Freq20_1000, 9),
    label({89, 122, 97, 134}, "f", kFontSmall),
    largeKnob({92, 193, 142, 243}, {15, 11}, 0.5f, 5),
    valueBox({97, 246, 137, 260}, {15, 11}, Format::DbEq, 10),
    label({89, 186, 97, 198}, "G", kFontSmall),
    sectionButton({99, 258, 134, 274}, {16, 12}, "LF", kFontNormal, 11, 6),
    // LMF
    smallKnob({169, 70, 199, 100}, {17, 13}, 0.319753650568f, 7),
    valueBox({162, 103, 206, 117}, {17, 13}, Format::Quality, 12),
    label({154, 64, 166, 76}, "Q", kFontSmall),
    smallKnob({169, 128, 199, 158}, {18, 14}, 0.704709650594f, 8),
    valueBox({164, 161, 204, 175}, {18, 14}, Format::Freq20_1000, 13),
    label({156, 122, 164, 134}, "f", kFontSmall),
    largeKnob({159, 193, 209, 243}, {19, 15}, 0.5f, 9),
    valueBox({164, 246, 204, 260}, {19, 15}, Format::DbEq, 14),
    label({156, 186, 164, 198}, "G", kFontSmall),
    sectionButton({166, 258, 201, 274}, {20, 16}, "LMF", kFontNormal, 15, 10),
    // MF
    smallKnob({236, 70, 266, 100}, {21, 17}, 0.484946019554f, 11),
    valueBox({229, 103, 273, 117}, {21, 17}, Format::Quality, 16),
    label({221, 64, 233, 76}, "Q", kFontSmall),
    smallKnob({235, 128, 265, 158}, {22, 18}, 0.70562637451f, 12),
    valueBox({230, 161, 270, 175}, {22, 18}, Format::Freq20_26000, 17),
    label({222, 122, 230, 134}, "f", kFontSmall),
    largeKnob({226, 193, 276, 243}, {23, 19}, 0.5f, 13),
    valueBox({231, 246, 271, 260}, {23, 19}, Format::DbEq, 18),
    label({223, 186, 231, 198}, "G", kFontSmall),
    sectionButton({233, 258, 268, 274}, {24, 20}, "MF", kFontNormal, 19, 14),
    // HMF
    smallKnob({302, 70, 332, 100}, {25, 21}, 0.58859191006f, 15),
    valueBox({295, 103, 339, 117}, {25, 21}, Format::Quality, 20),
    label({287, 64, 299, 76}, "Q", kFontSmall),
    smallKnob({302, 128, 332, 158}, {26, 22}, 0.64060866338f, 16),
    valueBox({297, 161, 337, 175}, {26, 22}, Format::Freq400_26000, 21),
    label({289, 122, 297, 134}, "f", kFontSmall),
    largeKnob({292, 193, 342, 243}, {27, 23}, 0.5f, 17),
    valueBox({297, 246, 337, 260}, {27, 23}, Format::DbEq, 22),
    label({289, 186, 297, 198}, "G", kFontSmall),
    sectionButton({299, 258, 334, 274}, {28, 24}, "HMF", kFontNormal, 23, 18),
    // HF
    smallKnob({369, 70, 399, 100}, {29, 25}, 0.0f, 19),
    valueBox({362, 103, 406, 117}, {29, 25}, Format::QualityHiShelv, 24),
    label({354, 64, 366, 76}, "Q", kFontSmall),
    smallKnob({369, 128, 399, 158}, {31, 26}, 0.81477763364f, 20),
    valueBox({364, 161, 404, 175}, {31, 26}, Format::Freq400_26000, 25),
    label({356, 122, 364, 134}, "f", kFontSmall),
    largeKnob({359, 193, 409, 243}, {32, 27}, 0.5f, 21),
    valueBox({364, 246, 404, 260}, {32, 27}, Format::DbEq, 26),
    label({356, 186, 364, 198}, "G", kFontSmall),
    sectionButton({366, 258, 401, 274}, {33, 28}, "HF", kFontNormal, 27, 22),
    // LP
    smallKnob({442, 70, 472, 100}, {34, 29}, 0.7f, 23),
    valueBox({435, 103, 479, 117}, {34, 29}, Format::QualityHiLoPass, 28),
    label({427, 64, 439, 76}, "Q", kFontSmall),
    smallKnob({442, 128, 472, 158}, {36, 30}, 1.0f, 24),
    valueBox({437, 161, 477, 175}, {36, 30}, Format::Freq20_Off, 29),
    label({429, 122, 437, 134}, "f", kFontSmall),
    sectionButton({446, 174, 468, 187}, {37, 31}, "LP", kFontSmaller, 30, 25),
    // BS
    joystick(kJoystickBs, {38, 32}, {39, 33}, 26, 27),
    valueBox({9, 246, 55, 257}, {38, 32}, Format::Freq40_200, 31, Align::Right),
    valueBox({58, 246, 82, 257}, {39, 33}, Format::DbIs, 32, Align::Left),
    sectionButton({29, 258, 63, 274}, {40, 34}, "BS", kFontNormal, 33, 28),
    // PS
    joystick(kJoystickPs, {41, 35}, {42, 36}, 29, 30),
    valueBox({419, 246, 465, 257}, {41, 35}, Format::Freq8000_20000, 34, Align::Right),
    valueBox({468, 246, 492, 257}, {42, 36}, Format::DbIs, 35, Align::Left),
    sectionButton({439, 258, 473, 274}, {43, 37}, "PS", kFontNormal, 36, 31),
    // meters
    meter(Kind::MeterLong, kMeterIn, 0),
    meter(Kind::MeterLong, kMeterOut, 1),
    label({522, 21, 542, 30}, "over", kFontSmaller, kRed),
    label({522, 57, 542, 66}, "15"),
    label({522, 94, 542, 103}, "30"),
    label({522, 131, 542, 140}, "45"),
    label({522, 167, 542, 176}, "60"),
    label({509, 181, 529, 194}, "in", kFontSmall),
    label({536, 181, 556, 194}, "out", kFontSmall),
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
