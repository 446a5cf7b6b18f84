/*
 * Holds the stereo editor's layout: the window sizes, the boxes and tag numbers the editor uses
 * outside the table, the pictures it loads, and kViews, which lists every view in the order the
 * editor adds it. kViews is built from the helpers in EditorLayout.h. Each entry of the right band
 * set passes through onRight, which sets side to 1, so the same curve inputs 0 to 31 drive the
 * right curve instead of the left. bitmapOf turns a view's Kind into the picture it loads. The
 * background generator draws kPlates, kGrooves and kLegends against these same boxes, so moving a
 * view means checking the plate and groove it sits on.
 */
#pragma once

// The stereo editor's window: every view in the order the editor adds it, at full height
// (1024 x 530), and the plates and legends its background draws behind them.

#include "EditorLayout.h"

namespace zk::layout::stereo {

// Same width as the mono window. Unlike the mono editor, hiding the panel here shortens the window
// and leaves its width alone.
inline constexpr int kWidth = 1024;
// Full height, which shows the response display, the level meters, and balance and correlation.
// All of them lie below y = 290.
inline constexpr int kHeight = 530;
// With the lower panel hidden only rows 0 to 282 remain. The band bed plate ends at 281 and the
// panel switch's bottom is exactly 283, so both stay whole while everything from y = 288 down is
// cut off.
inline constexpr int kShortHeight = 283; // lower panel hidden

// 538 x 185 pixels, with one column per pixel from 20 Hz to 40 kHz on a log axis. For example, 1
// kHz lands at 538 x log10(1000/20) / log10(2000) ≈ 277 columns from the left edge, which gives x
// ≈ 321. That falls inside the "1k" label box at 308 to 331.
inline constexpr Box kCurve{44, 317, 582, 502};
inline constexpr Box kMask{538, 288, 621, 530};
// At x = width - 25 and y = 259 to 283, the bottom-right corner of the short window, so the switch
// can still be reached with the lower panel hidden.
inline constexpr Box kPanelSwitch{999, 259, 1024, 283};
// The window's top-right 25 x 25 corner, the same box as in the mono editor.
inline constexpr Box kInfoButton{999, 0, 1024, 25};
// 105 x 7 strip inside the balance and correlation plate (853 to 1020). It sits under the
// "balance" label, between its "-12" and "+12" labels.
inline constexpr Box kBalance{877, 406, 982, 413};
// Same x range and size as kBalance, 66 rows lower, with the "-1", "0" and "+1" labels beneath it.
inline constexpr Box kCorrelation{877, 472, 982, 479};

// Left edge of the right-hand dB labels by sample rate class.
inline constexpr int kRightDbX[3] = {545, 551, 588};

// The editor's own numbers in each build.
inline constexpr int kBackground = 11;
// One above kLastTag in both builds (DAE 111 = 110 + 1, VST 102 = 101 + 1), so it lies past every
// parameter tag. The table's entries carry kSpecial; this is the number the editor uses.
inline constexpr Tag kSpecialTag{111, 102};   // controls that are no parameter
// In the DAE build this is also the highest tag (kLastTag.dae). In the VST build, 89 follows the
// right PS section button's 88.
inline constexpr Tag kPanelTag{110, 89};      // the panel switch
// The highest tag belongs to a different control in each build. DAE 110 is the panel switch. VST
// 101 is the right PS band's toggle ({108, 101}).
inline constexpr Tag kLastTag{110, 101};      // the highest tag setParameter takes
// Above kLastTag in both builds, so it never collides with a parameter. In kViews the balance and
// correlation entries come from meter() and carry no tag.
inline constexpr int kMeterTag = 200;         // balance and correlation
// The auto-listen controls of the left band set (the others fill the right curve).
inline constexpr Tag kLeftListenFirst{20, 25};
// The first is the left HP Q knob's tag and the last the left LP frequency knob's tag. The left BS
// and PS joysticks (DAE 57 to 62, VST 51 to 55) fall outside these bounds.
inline constexpr Tag kLeftListenLast{54, 49};
// Entries 0 to 76. The right PS section button uses 76, the highest entry in kViews.
inline constexpr int kHighlights = 77;
// The left curve in blue, the right one over it in red.
inline constexpr Rgb kCurveLine[2] = {{104, 118, 253}, {255, 0, 0}};
// Both arrays are indexed by View::side. The right curve's line and fill match the mono editor's
// single curve.
inline constexpr Rgb kCurveFill[2] = {{104, 158, 253}, {255, 191, 0}};
// Right band set: tags and highlight entries of the left twin plus these.
inline constexpr Tag kRightTwinOffset{45, 32};
// Holds for the right set's knobs, value boxes, joysticks and section buttons. For example, the
// left HP Q knob {20, 25} with highlight 13 becomes {65, 57} with highlight 45. The band toggles
// follow the tag offset only in DAE: their VST tags run from 93 to 101 instead.
inline constexpr int kRightHighlightOffset = 32;

// The pictures open loads (besides the background), in this order; the first info page has its
// own picture in each build.
inline constexpr BitmapUse kBitmaps[] = {
    {13, 13, true}, {20, 20, true}, {21, 21, true}, {22, 22, true}, {24, 24, true},
    {23, 23, true}, {25, 25, true}, {30, 30, true}, {31, 31, true}, {32, 32, true},
    {33, 33, true}, {43, 45, false}, {46, 46, false}, {47, 47, false}, {48, 48, false},
};
// Returns 0 for Curve, Label, ValueBox, SectionButton, Menu and PanelEdge. These views load no
// picture, and this window has no panel edge. Every non-zero result appears in kBitmaps.
constexpr int bitmapOf(Kind kind)
{
    switch (kind) {
    // Picture 13 here; the mono editor uses 12.
    case Kind::SampleRateMask: return 13;
    case Kind::KnobSmall: return 20;
    case Kind::KnobLarge: return 21;
    case Kind::Joystick: return 22;
    case Kind::InfoButton: return 23;
    // The panel switch uses its own picture 24, while the info button keeps 23. In the mono editor
    // both use 23.
    case Kind::PanelSwitch: return 24;
    case Kind::Switch: return 25;
    // The two 52-LED meters beside the band sets. The six long meters in the lower panel use 31.
    case Kind::MeterShort: return 30;
    case Kind::MeterLong: return 31;
    case Kind::Balance: return 32;
    case Kind::Correlation: return 33;
    // Reached by PanelEdge as well, since the stereo editor places none.
    default: return 0;
    }
}
// Repeats the last info-page entries of kBitmaps. The first page is the only picture whose number
// differs by build (43 in DAE, 45 in VST).
inline constexpr BitmapUse kInfoPageBitmaps[3] = {{43, 45, false}, {46, 46, false}, {47, 47, false}};
// Picture of the knob-mode control on info page 2 (info::kKnobMode), in both builds.
inline constexpr int kKnobModeBitmap = 48;
// Same picture as the info button (see bitmapOf).
inline constexpr int kPageButtonBitmap = 23;

// Order is the order the editor adds views, so the right curve comes second and is drawn over the
// left. The three rateLabel entries sit at the 44.1 kHz column x = 545 (kRightDbX[0]); the other
// rate classes put them at 551 for 48 kHz and 588 above it. Labels in the right set skip onRight
// because side only matters for controls and curves. Curve inputs 0 to 31 appear once per set, and
// side decides which curve they reach.
inline constexpr View kViews[] = {
    {Kind::Curve, kCurve},                 // left channel
    View{Kind::Curve, kCurve}.onRight(),   // right channel, drawn over the left
    control(Kind::SampleRateMask, kMask, kSpecial),
    // dB scale, left column, then the right column at 44.1 kHz (see kRightDbX)
    label({17, 310, 39, 322}, "+12", kFontNormal),
    label({31, 402, 39, 414}, "0", kFontNormal),
    label({17, 494, 39, 506}, "-12", kFontNormal),
    rateLabel({545, 310, 567, 322}, "+12"),
    rateLabel({545, 402, 553, 414}, "0"),
    rateLabel({545, 494, 567, 506}, "-12"),
    // frequency scale
    label({81, 506, 104, 519}, "40", kFontNormal),
    label({145, 506, 168, 519}, "100", kFontNormal),
    label({194, 506, 217, 519}, "200", kFontNormal),
    label({308, 506, 331, 519}, "1k", kFontNormal),
    label({357, 506, 380, 519}, "2k", kFontNormal),
    label({471, 506, 494, 519}, "10k", kFontNormal),
    label({520, 506, 543, 519}, "20k", kFontNormal),
    control(Kind::PanelSwitch, kPanelSwitch, kPanelTag),
    control(Kind::InfoButton, kInfoButton, kSpecial),
    // switches and menu
    toggle({492, 184, 504, 196}, {4, 2}, 1.0f),
    highlightLabel({485, 198, 540, 209}, "Auto listen", 4),
    control(Kind::Menu, {509, 184, 535, 195}, {5, 3}, "Q f G"),
    toggle({492, 217, 504, 229}, {2, 0}, 0.0f),
    highlightLabel({489, 231, 502, 244}, "L", 0),
    toggle({519, 217, 531, 229}, {3, 1}, 0.0f),
    highlightLabel({521, 231, 534, 244}, "R", 1),
    label({497, 231, 526, 244}, "Solo"),
    toggle({519, 249, 531, 261}, {6, 5}, 1.0f),
    highlightLabel({516, 263, 534, 276}, "Link", 3),
    toggle({492, 249, 504, 261}, {7, 4}, 1.0f),
    highlightLabel({489, 263, 507, 276}, "EQ", 2),
    // gains, Mono-Maker, Stereo-Width
    smallKnob({269, 19, 299, 49}, {8, 17}, 0.5f),
    valueBox({264, 52, 304, 63}, {8, 17}, Format::Db, 5),
    toggle({251, 46, 263, 58}, {9, 6}, 1.0f),
    label({252, 17, 265, 24}, "in"),
    smallKnob({335, 19, 365, 49}, {10, 18}, 0.5f),
    valueBox({330, 52, 370, 63}, {10, 18}, Format::Db, 6),
    toggle({317, 46, 329, 58}, {11, 7}, 1.0f),
    label({315, 17, 329, 24}, "out"),
    smallKnob({653, 19, 683, 49}, {12, 19}, 0.5f),
    valueBox({648, 52, 688, 63}, {12, 19}, Format::Db, 7),
    toggle({689, 46, 701, 58}, {13, 91}, 1.0f),
    label({636, 17, 649, 24}, "in"),
    smallKnob({719, 19, 749, 49}, {14, 20}, 0.5f),
    valueBox({714, 52, 754, 63}, {14, 20}, Format::Db, 8),
    toggle({755, 46, 767, 58}, {15, 92}, 1.0f),
    label({699, 17, 713, 24}, "out"),
    smallKnob({468, 19, 498, 49}, {16, 21}, 0.0f),
    valueBox({461, 52, 505, 63}, {16, 21}, Format::FreqOff_26000, 9),
    sectionButton({447, 2, 510, 13}, {17, 22}, "Mono-Maker", kFontSmaller, 10),
    smallKnob({525, 19, 555, 49}, {18, 23}, 0.5f),
    valueBox({518, 52, 562, 63}, {18, 23}, Format::PercentStWi, 11),
    sectionButton({514, 2, 577, 13}, {19, 24}, "Stereo-Width", kFontSmaller, 12),
    // left HP
    smallKnob({31, 70, 61, 100}, {20, 25}, 0.7f, 0),
    valueBox({24, 103, 68, 114}, {20, 25}, Format::QualityHiLoPass, 13),
    label({16, 64, 28, 76}, "Q", kFontSmall),
    smallKnob({31, 128, 61, 158}, {22, 26}, 0.0f, 1),
    valueBox({26, 161, 66, 175}, {22, 26}, Format::FreqOff_26000, 14),
    label({18, 122, 26, 134}, "f", kFontSmall),
    toggle({13, 155, 25, 167}, {23, 8}, 1.0f),
    sectionButton({36, 175, 57, 186}, {24, 27}, "HP", kFontSmaller, 15, 2),
    // left LF
    smallKnob({102, 70, 132, 100}, {25, 28}, 0.0f, 3),
    valueBox({95, 103, 139, 117}, {25, 28}, Format::QualityLoShelv, 16),
    label({87, 64, 99, 76}, "Q", kFontSmall),
    smallKnob({102, 128, 132, 158}, {27, 29}, 0.411408089932f, 4),
    valueBox({97, 161, 137, 175}, {27, 29}, Format::Freq20_1000, 17),
    label({89, 122, 97, 134}, "f", kFontSmall),
    largeKnob({92, 193, 142, 243}, {28, 30}, 0.5f, 5),
    valueBox({97, 246, 137, 260}, {28, 30}, Format::DbEq, 18),
    label({89, 186, 97, 198}, "G", kFontSmall),
    toggle({84, 240, 96, 252}, {29, 9}, 1.0f),
    sectionButton({100, 259, 134, 273}, {30, 31}, "LF", kFontNormal, 19, 6),
    // left LMF
    smallKnob({169, 70, 199, 100}, {31, 32}, 0.319753650568f, 7),
    valueBox({162, 103, 206, 117}, {31, 32}, Format::Quality, 20),
    label({154, 64, 166, 76}, "Q", kFontSmall),
    smallKnob({169, 128, 199, 158}, {32, 33}, 0.704709650594f, 8),
    valueBox({164, 161, 204, 175}, {32, 33}, Format::Freq20_1000, 21),
    label({156, 122, 164, 134}, "f", kFontSmall),
    largeKnob({159, 193, 209, 243}, {33, 34}, 0.5f, 9),
    valueBox({164, 246, 204, 260}, {33, 34}, Format::DbEq, 22),
    label({156, 186, 164, 198}, "G", kFontSmall),
    toggle({151, 240, 163, 252}, {34, 10}, 1.0f),
    sectionButton({167, 259, 201, 273}, {35, 35}, "LMF", kFontNormal, 23, 10),
    // left MF
    smallKnob({236, 70, 266, 100}, {36, 36}, 0.484946019554f, 11),
    valueBox({229, 103, 273, 117}, {36, 36}, Format::Quality, 24),
    label({221, 64, 233, 76}, "Q", kFontSmall),
    smallKnob({235, 128, 265, 158}, {37, 37}, 0.70562637451f, 12),
    valueBox({230, 161, 270, 175}, {37, 37}, Format::Freq20_26000, 25),
    label({222, 122, 230, 134}, "f", kFontSmall),
    largeKnob({226, 193, 276, 243}, {38, 38}, 0.5f, 13),
    valueBox({231, 246, 271, 260}, {38, 38}, Format::DbEq, 26),
    label({223, 186, 231, 198}, "G", kFontSmall),
    toggle({218, 240, 230, 252}, {39, 11}, 1.0f),
    sectionButton({234, 259, 268, 273}, {40, 39}, "MF", kFontNormal, 27, 14),
    // left HMF
    smallKnob({302, 70, 332, 100}, {41, 40}, 0.58859191006f, 15),
    valueBox({295, 103, 339, 117}, {41, 40}, Format::Quality, 28),
    label({287, 64, 299, 76}, "Q", kFontSmall),
    smallKnob({302, 128, 332, 158}, {42, 41}, 0.64060866338f, 16),
    valueBox({297, 161, 337, 175}, {42, 41}, Format::Freq400_26000, 29),
    label({289, 122, 297, 134}, "f", kFontSmall),
    largeKnob({292, 193, 342, 243}, {43, 42}, 0.5f, 17),
    valueBox({297, 246, 337, 260}, {43, 42}, Format::DbEq, 30),
    label({289, 186, 297, 198}, "G", kFontSmall),
    toggle({284, 240, 296, 252}, {44, 12}, 1.0f),
    sectionButton({300, 259, 334, 273}, {45, 43}, "HMF", kFontNormal, 31, 18),
    // left HF
    smallKnob({369, 70, 399, 100}, {46, 44}, 0.0f, 19),
    valueBox({362, 103, 406, 117}, {46, 44}, Format::QualityHiShelv, 32),
    label({354, 64, 366, 76}, "Q", kFontSmall),
    smallKnob({369, 128, 399, 158}, {48, 45}, 0.81477763364f, 20),
    valueBox({364, 161, 404, 175}, {48, 45}, Format::Freq400_26000, 33),
    label({356, 122, 364, 134}, "f", kFontSmall),
    largeKnob({359, 193, 409, 243}, {49, 46}, 0.5f, 21),
    valueBox({364, 246, 404, 260}, {49, 46}, Format::DbEq, 34),
    label({356, 186, 364, 198}, "G", kFontSmall),
    toggle({351, 240, 363, 252}, {50, 13}, 1.0f),
    sectionButton({367, 259, 401, 273}, {51, 47}, "HF", kFontNormal, 35, 22),
    // left LP
    smallKnob({442, 70, 472, 100}, {52, 48}, 0.7f, 23),
    valueBox({435, 103, 479, 117}, {52, 48}, Format::QualityHiLoPass, 36),
    label({427, 64, 439, 76}, "Q", kFontSmall),
    smallKnob({442, 128, 472, 158}, {54, 49}, 1.0f, 24),
    valueBox({437, 161, 477, 175}, {54, 49}, Format::Freq20_Off, 37),
    label({429, 122, 437, 134}, "f", kFontSmall),
    toggle({424, 155, 436, 167}, {55, 14}, 1.0f),
    sectionButton({447, 175, 468, 186}, {56, 50}, "LP", kFontSmaller, 38, 25),
    // left BS
    joystick({15, 186, 79, 250}, {57, 51}, {58, 52}, 26, 27),
    valueBox({9, 246, 55, 257}, {57, 51}, Format::Freq40_200, 39, Align::Right),
    valueBox({58, 246, 82, 257}, {58, 52}, Format::DbIs, 40, Align::Left),
    toggle({4, 233, 16, 245}, {59, 15}, 1.0f),
    sectionButton({29, 259, 63, 273}, {60, 53}, "BS", kFontNormal, 41, 28),
    // left PS
    joystick({425, 186, 489, 250}, {61, 54}, {62, 55}, 29, 30),
    valueBox({419, 246, 465, 257}, {61, 54}, Format::Freq8000_20000, 42, Align::Right),
    valueBox({468, 246, 492, 257}, {62, 55}, Format::DbIs, 43, Align::Left),
    toggle({414, 233, 426, 245}, {63, 16}, 1.0f),
    sectionButton({440, 259, 474, 273}, {64, 56}, "PS", kFontNormal, 44, 31),
    // right HP
    smallKnob({552, 70, 582, 100}, {65, 57}, 0.7f, 0).onRight(),
    valueBox({545, 103, 589, 114}, {65, 57}, Format::QualityHiLoPass, 45).onRight(),
    label({537, 64, 549, 76}, "Q", kFontSmall),
    smallKnob({553, 128, 583, 158}, {67, 58}, 0.0f, 1).onRight(),
    valueBox({548, 161, 588, 175}, {67, 58}, Format::FreqOff_26000, 46).onRight(),
    label({540, 122, 548, 134}, "f", kFontSmall),
    toggle({589, 155, 601, 167}, {68, 93}, 1.0f).onRight(),
    sectionButton({557, 175, 578, 186}, {69, 59}, "HP", kFontSmaller, 47, 2).onRight(),
    // right LF
    smallKnob({625, 70, 655, 100}, {70, 60}, 0.0f, 3).onRight(),
    valueBox({618, 103, 662, 117}, {70, 60}, Format::QualityLoShelv, 48).onRight(),
    label({610, 64, 622, 76}, "Q", kFontSmall),
    smallKnob({625, 128, 655, 158}, {72, 61}, 0.411408089932f, 4).onRight(),
    valueBox({620, 161, 660, 175}, {72, 61}, Format::Freq20_1000, 49).onRight(),
    label({612, 122, 620, 134}, "f", kFontSmall),
    largeKnob({615, 193, 665, 243}, {73, 62}, 0.5f, 5).onRight(),
    valueBox({620, 246, 660, 260}, {73, 62}, Format::DbEq, 50).onRight(),
    label({612, 186, 620, 198}, "G", kFontSmall),
    toggle({661, 240, 673, 252}, {74, 94}, 1.0f).onRight(),
    sectionButton({624, 259, 658, 273}, {75, 63}, "LF", kFontNormal, 51, 6).onRight(),
    // right LMF
    smallKnob({692, 70, 722, 100}, {76, 64}, 0.319753650568f, 7).onRight(),
    valueBox({685, 103, 729, 117}, {76, 64}, Format::Quality, 52).onRight(),
    label({677, 64, 689, 76}, "Q", kFontSmall),
    smallKnob({692, 128, 722, 158}, {77, 65}, 0.704709650594f, 8).onRight(),
    valueBox({687, 161, 727, 175}, {77, 65}, Format::Freq20_1000, 53).onRight(),
    label({679, 122, 687, 134}, "f", kFontSmall),
    largeKnob({682, 193, 732, 243}, {78, 66}, 0.5f, 9).onRight(),
    valueBox({687, 246, 727, 260}, {78, 66}, Format::DbEq, 54).onRight(),
    label({679, 186, 687, 198}, "G", kFontSmall),
    toggle({728, 240, 740, 252}, {79, 95}, 1.0f).onRight(),
    sectionButton({691, 259, 725, 273}, {80, 67}, "LMF", kFontNormal, 55, 10).onRight(),
    // right MF
    smallKnob({758, 70, 788, 100}, {81, 68}, 0.484946019554f, 11).onRight(),
    valueBox({751, 103, 795, 117}, {81, 68}, Format::Quality, 56).onRight(),
    label({743, 64, 755, 76}, "Q", kFontSmall),
    smallKnob({759, 128, 789, 158}, {82, 69}, 0.70562637451f, 12).onRight(),
    valueBox({754, 161, 794, 175}, {82, 69}, Format::Freq20_26000, 57).onRight(),
    label({746, 122, 754, 134}, "f", kFontSmall),
    largeKnob({749, 193, 799, 243}, {83, 70}, 0.5f, 13).onRight(),
    valueBox({754, 246, 794, 260}, {83, 70}, Format::DbEq, 58).onRight(),
    label({746, 186, 754, 198}, "G", kFontSmall),
    toggle({795, 240, 807, 252}, {84, 96}, 1.0f).onRight(),
    sectionButton({757, 259, 791, 273}, {85, 71}, "MF", kFontNormal, 59, 14).onRight(),
    // right HMF
    smallKnob({825, 70, 855, 100}, {86, 72}, 0.58859191006f, 15).onRight(),
    valueBox({818, 103, 862, 117}, {86, 72}, Format::Quality, 60).onRight(),
    label({810, 64, 822, 76}, "Q", kFontSmall),
    smallKnob({825, 128, 855, 158}, {87, 73}, 0.64060866338f, 16).onRight(),
    valueBox({820, 161, 860, 175}, {87, 73}, Format::Freq400_26000, 61).onRight(),
    label({812, 122, 820, 134}, "f", kFontSmall),
    largeKnob({815, 193, 865, 243}, {88, 74}, 0.5f, 17).onRight(),
    valueBox({820, 246, 860, 260}, {88, 74}, Format::DbEq, 62).onRight(),
    label({812, 186, 820, 198}, "G", kFontSmall),
    toggle({861, 240, 873, 252}, {89, 97}, 1.0f).onRight(),
    sectionButton({824, 259, 858, 273}, {90, 75}, "HMF", kFontNormal, 63, 18).onRight(),
    // right HF
    smallKnob({892, 70, 922, 100}, {91, 76}, 0.0f, 19).onRight(),
    valueBox({885, 103, 929, 117}, {91, 76}, Format::QualityHiShelv, 64).onRight(),
    label({877, 64, 889, 76}, "Q", kFontSmall),
    smallKnob({892, 128, 922, 158}, {93, 77}, 0.81477763364f, 20).onRight(),
    valueBox({887, 161, 927, 175}, {93, 77}, Format::Freq400_26000, 65).onRight(),
    label({879, 122, 887, 134}, "f", kFontSmall),
    largeKnob({882, 193, 932, 243}, {94, 78}, 0.5f, 21).onRight(),
    valueBox({887, 246, 927, 260}, {94, 78}, Format::DbEq, 66).onRight(),
    label({879, 186, 887, 198}, "G", kFontSmall),
    toggle({928, 240, 940, 252}, {95, 98}, 1.0f).onRight(),
    sectionButton({890, 259, 924, 273}, {96, 79}, "HF", kFontNormal, 67, 22).onRight(),
    // right LP
    smallKnob({963, 70, 993, 100}, {97, 80}, 0.7f, 23).onRight(),
    valueBox({956, 103, 1000, 117}, {97, 80}, Format::QualityHiLoPass, 68).onRight(),
    label({948, 64, 960, 76}, "Q", kFontSmall),
    smallKnob({963, 128, 993, 158}, {99, 81}, 1.0f, 24).onRight(),
    valueBox({958, 161, 998, 175}, {99, 81}, Format::Freq20_Off, 69).onRight(),
    label({950, 122, 958, 134}, "f", kFontSmall),
    toggle({999, 155, 1011, 167}, {100, 99}, 1.0f).onRight(),
    sectionButton({967, 175, 988, 186}, {101, 82}, "LP", kFontSmaller, 70, 25).onRight(),
    // right BS
    joystick({535, 186, 599, 250}, {102, 83}, {103, 84}, 26, 27).onRight(),
    valueBox({529, 246, 575, 257}, {102, 83}, Format::Freq40_200, 71, Align::Right).onRight(),
    valueBox({578, 246, 602, 257}, {103, 84}, Format::DbIs, 72, Align::Left).onRight(),
    toggle({596, 233, 608, 245}, {104, 100}, 1.0f).onRight(),
    sectionButton({551, 259, 585, 273}, {105, 85}, "BS", kFontNormal, 73, 28).onRight(),
    // right PS
    joystick({946, 186, 1010, 250}, {106, 86}, {107, 87}, 29, 30).onRight(),
    valueBox({940, 246, 986, 257}, {106, 86}, Format::Freq8000_20000, 74, Align::Right).onRight(),
    valueBox({989, 246, 1013, 257}, {107, 87}, Format::DbIs, 75, Align::Left).onRight(),
    toggle({1007, 233, 1019, 245}, {108, 101}, 1.0f).onRight(),
    sectionButton({960, 259, 994, 273}, {109, 88}, "PS", kFontNormal, 76, 31).onRight(),
    // meters: upper output, input, output mid and side, output left and right
    meter(Kind::MeterShort, {500, 71, 507, 174}, 4),
    meter(Kind::MeterShort, {517, 71, 524, 174}, 5),
    meter(Kind::MeterLong, {650, 328, 657, 479}, 0),
    meter(Kind::MeterLong, {677, 328, 684, 479}, 1),
    meter(Kind::MeterLong, {724, 328, 731, 479}, 2),
    meter(Kind::MeterLong, {751, 328, 758, 479}, 3),
    meter(Kind::MeterLong, {798, 328, 805, 479}, 4),
    meter(Kind::MeterLong, {825, 328, 832, 479}, 5),
    label({643, 301, 689, 314}, "input", kFontSmall),
    label({656, 325, 676, 334}, "over", kFontSmaller, kRed),
    label({656, 361, 676, 370}, "15"),
    label({656, 398, 676, 407}, "30"),
    label({656, 435, 676, 444}, "45"),
    label({656, 471, 676, 480}, "60"),
    label({643, 485, 663, 498}, "L", kFontSmall),
    label({670, 485, 690, 498}, "R", kFontSmall),
    label({717, 301, 763, 315}, "output", kFontSmall),
    label({730, 325, 750, 335}, "over", kFontSmaller, kRed),
    label({730, 361, 750, 371}, "15"),
    label({730, 398, 750, 408}, "30"),
    label({730, 435, 750, 445}, "45"),
    label({730, 471, 750, 481}, "60"),
    label({717, 485, 737, 499}, "M", kFontSmall),
    label({744, 485, 764, 499}, "S", kFontSmall),
    label({791, 301, 837, 315}, "output", kFontSmall),
    label({804, 325, 824, 335}, "over", kFontSmaller, kRed),
    label({804, 361, 824, 371}, "15"),
    label({804, 398, 824, 408}, "30"),
    label({804, 435, 824, 445}, "45"),
    label({804, 471, 824, 481}, "60"),
    label({791, 485, 811, 499}, "L", kFontSmall),
    label({818, 485, 838, 499}, "R", kFontSmall),
    // balance and correlation
    meter(Kind::Balance, kBalance, 6),
    meter(Kind::Correlation, kCorrelation, 7),
    label({906, 384, 952, 399}, "balance", kFontSmall),
    label({876, 392, 893, 407}, "-12", kFontSmall),
    label({965, 392, 982, 407}, "+12", kFontSmall),
    label({871, 417, 888, 432}, "L", kFontSmall),
    label({921, 417, 938, 432}, "C", kFontSmall),
    label({971, 417, 988, 432}, "R", kFontSmall),
    label({902, 450, 956, 465}, "correlation", kFontSmall),
    label({870, 483, 895, 498}, "-1", kFontSmall),
    label({918, 483, 943, 498}, "0", kFontSmall),
    label({966, 483, 991, 498}, "+1", kFontSmall),
};

// Background furniture: a bridge plate hanging from the top edge for the gains, Mono-Maker and
// Stereo-Width; one bed for both band sets and the centre column, with grooves between the
// sections; plates for the response display, the level meters and balance and correlation; the
// product name and the channel legends.
inline constexpr Plate kPlates[] = {
    {{244, -4, 774, 64}},   // gains, Mono-Maker, Stereo-Width
    {{1, 64, 1023, 281}},   // band bed
    {{4, 290, 627, 526}},   // response display
    {{633, 290, 847, 526}}, // level meters
    {{853, 290, 1020, 526}}, // balance and correlation
};
// Every groove starts at y = 65 and most end at 280, just inside the band bed (64 to 281). The two
// centre grooves stop at 180, just below the short meters (71 to 174). The last right groove stops
// at 238, above the right PS frequency value box, which spans x 940 to 986 from y = 246.
inline constexpr Groove kGrooves[] = {
    // left set
    {82, 65, 280}, {146, 65, 280}, {213, 65, 280}, {280, 65, 280}, {346, 65, 280}, {411, 65, 280},
    // centre column, beside the output meters
    {490, 65, 180}, {532, 65, 180},
    // right set
    {608, 65, 280}, {675, 65, 280}, {741, 65, 280}, {808, 65, 280}, {874, 65, 280}, {942, 65, 238},
};
// Sizes are given in points directly, not as kit fonts. "RIGHT" is right-aligned so its text ends
// at x = 1013, mirroring "LEFT", which starts at x = 11.
inline constexpr Legend kLegends[] = {
    {{10, 6, 200, 28}, "zk_tovrin", 20.0, true, Align::Left},
    {{11, 31, 240, 43}, "stereo mastering equaliser", 10.0, false, Align::Left},
    {{11, 48, 120, 60}, "LEFT", 9.0, true, Align::Left},
    {{880, 48, 1013, 60}, "RIGHT", 9.0, true, Align::Right},
};

} // namespace zk::layout::stereo
