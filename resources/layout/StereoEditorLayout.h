#pragma once

// The stereo editor's window: every view in the order the editor adds it, at full height
// (1024 x 530), and the plates and legends its background draws behind them.

#include "EditorLayout.h"

namespace zk::layout::stereo {

inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 530;
inline constexpr int kShortHeight = 283; // lower panel hidden

inline constexpr Box kCurve{44, 317, 582, 502};
inline constexpr Box kMask{538, 288, 621, 530};
inline constexpr Box kPanelSwitch{999, 259, 1024, 283};
inline constexpr Box kInfoButton{999, 0, 1024, 25};
inline constexpr Box kBalance{877, 406, 982, 413};
inline constexpr Box kCorrelation{877, 472, 982, 479};

// Left edge of the right-hand dB labels by sample rate.
inline constexpr int kRightDbX[3] = {545, 551, 588};

inline constexpr View kViews[] = {
    {Kind::Curve, kCurve}, // left channel
    {Kind::Curve, kCurve}, // right channel, drawn over the left
    {Kind::SampleRateMask, kMask},
    // dB scale, left column, then the right column at 44.1 kHz (see kRightDbX)
    {Kind::Label, {17, 310, 39, 322}, "+12", kFontNormal},
    {Kind::Label, {31, 402, 39, 414}, "0", kFontNormal},
    {Kind::Label, {17, 494, 39, 506}, "-12", kFontNormal},
    {Kind::Label, {545, 310, 567, 322}, "+12", kFontNormal},
    {Kind::Label, {545, 402, 553, 414}, "0", kFontNormal},
    {Kind::Label, {545, 494, 567, 506}, "-12", kFontNormal},
    // frequency scale
    {Kind::Label, {81, 506, 104, 519}, "40", kFontNormal},
    {Kind::Label, {145, 506, 168, 519}, "100", kFontNormal},
    {Kind::Label, {194, 506, 217, 519}, "200", kFontNormal},
    {Kind::Label, {308, 506, 331, 519}, "1k", kFontNormal},
    {Kind::Label, {357, 506, 380, 519}, "2k", kFontNormal},
    {Kind::Label, {471, 506, 494, 519}, "10k", kFontNormal},
    {Kind::Label, {520, 506, 543, 519}, "20k", kFontNormal},
    {Kind::PanelSwitch, kPanelSwitch},
    {Kind::InfoButton, kInfoButton},
    // switches and menu
    {Kind::Switch, {492, 184, 504, 196}},
    {Kind::Label, {485, 198, 540, 209}, "Auto listen", kFontSmaller},
    {Kind::Menu, {509, 184, 535, 195}, "Q f G", kFontSmaller},
    {Kind::Switch, {492, 217, 504, 229}},
    {Kind::Label, {489, 231, 502, 244}, "L", kFontSmaller},
    {Kind::Switch, {519, 217, 531, 229}},
    {Kind::Label, {521, 231, 534, 244}, "R", kFontSmaller},
    {Kind::Label, {497, 231, 526, 244}, "Solo", kFontSmaller},
    {Kind::Switch, {519, 249, 531, 261}},
    {Kind::Label, {516, 263, 534, 276}, "Link", kFontSmaller},
    {Kind::Switch, {492, 249, 504, 261}},
    {Kind::Label, {489, 263, 507, 276}, "EQ", kFontSmaller},
    // gains, Mono-Maker, Stereo-Width
    {Kind::KnobSmall, {269, 19, 299, 49}},
    {Kind::ValueBox, {264, 52, 304, 63}},
    {Kind::Switch, {251, 46, 263, 58}},
    {Kind::Label, {252, 17, 265, 24}, "in", kFontSmaller},
    {Kind::KnobSmall, {335, 19, 365, 49}},
    {Kind::ValueBox, {330, 52, 370, 63}},
    {Kind::Switch, {317, 46, 329, 58}},
    {Kind::Label, {315, 17, 329, 24}, "out", kFontSmaller},
    {Kind::KnobSmall, {653, 19, 683, 49}},
    {Kind::ValueBox, {648, 52, 688, 63}},
    {Kind::Switch, {689, 46, 701, 58}},
    {Kind::Label, {636, 17, 649, 24}, "in", kFontSmaller},
    {Kind::KnobSmall, {719, 19, 749, 49}},
    {Kind::ValueBox, {714, 52, 754, 63}},
    {Kind::Switch, {755, 46, 767, 58}},
    {Kind::Label, {699, 17, 713, 24}, "out", kFontSmaller},
    {Kind::KnobSmall, {468, 19, 498, 49}},
    {Kind::ValueBox, {461, 52, 505, 63}},
    {Kind::SectionButton, {447, 2, 510, 13}, "Mono-Maker", kFontSmaller},
    {Kind::KnobSmall, {525, 19, 555, 49}},
    {Kind::ValueBox, {518, 52, 562, 63}},
    {Kind::SectionButton, {514, 2, 577, 13}, "Stereo-Width", kFontSmaller},
    // left HP
    {Kind::KnobSmall, {31, 70, 61, 100}},
    {Kind::ValueBox, {24, 103, 68, 114}},
    {Kind::Label, {16, 64, 28, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {31, 128, 61, 158}},
    {Kind::ValueBox, {26, 161, 66, 175}},
    {Kind::Label, {18, 122, 26, 134}, "f", kFontSmall},
    {Kind::Switch, {13, 155, 25, 167}},
    {Kind::SectionButton, {36, 175, 57, 186}, "HP", kFontSmaller},
    // left LF
    {Kind::KnobSmall, {102, 70, 132, 100}},
    {Kind::ValueBox, {95, 103, 139, 117}},
    {Kind::Label, {87, 64, 99, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {102, 128, 132, 158}},
    {Kind::ValueBox, {97, 161, 137, 175}},
    {Kind::Label, {89, 122, 97, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {92, 193, 142, 243}},
    {Kind::ValueBox, {97, 246, 137, 260}},
    {Kind::Label, {89, 186, 97, 198}, "G", kFontSmall},
    {Kind::Switch, {84, 240, 96, 252}},
    {Kind::SectionButton, {100, 259, 134, 273}, "LF", kFontNormal},
    // left LMF
    {Kind::KnobSmall, {169, 70, 199, 100}},
    {Kind::ValueBox, {162, 103, 206, 117}},
    {Kind::Label, {154, 64, 166, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {169, 128, 199, 158}},
    {Kind::ValueBox, {164, 161, 204, 175}},
    {Kind::Label, {156, 122, 164, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {159, 193, 209, 243}},
    {Kind::ValueBox, {164, 246, 204, 260}},
    {Kind::Label, {156, 186, 164, 198}, "G", kFontSmall},
    {Kind::Switch, {151, 240, 163, 252}},
    {Kind::SectionButton, {167, 259, 201, 273}, "LMF", kFontNormal},
    // left MF
    {Kind::KnobSmall, {236, 70, 266, 100}},
    {Kind::ValueBox, {229, 103, 273, 117}},
    {Kind::Label, {221, 64, 233, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {235, 128, 265, 158}},
    {Kind::ValueBox, {230, 161, 270, 175}},
    {Kind::Label, {222, 122, 230, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {226, 193, 276, 243}},
    {Kind::ValueBox, {231, 246, 271, 260}},
    {Kind::Label, {223, 186, 231, 198}, "G", kFontSmall},
    {Kind::Switch, {218, 240, 230, 252}},
    {Kind::SectionButton, {234, 259, 268, 273}, "MF", kFontNormal},
    // left HMF
    {Kind::KnobSmall, {302, 70, 332, 100}},
    {Kind::ValueBox, {295, 103, 339, 117}},
    {Kind::Label, {287, 64, 299, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {302, 128, 332, 158}},
    {Kind::ValueBox, {297, 161, 337, 175}},
    {Kind::Label, {289, 122, 297, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {292, 193, 342, 243}},
    {Kind::ValueBox, {297, 246, 337, 260}},
    {Kind::Label, {289, 186, 297, 198}, "G", kFontSmall},
    {Kind::Switch, {284, 240, 296, 252}},
    {Kind::SectionButton, {300, 259, 334, 273}, "HMF", kFontNormal},
    // left HF
    {Kind::KnobSmall, {369, 70, 399, 100}},
    {Kind::ValueBox, {362, 103, 406, 117}},
    {Kind::Label, {354, 64, 366, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {369, 128, 399, 158}},
    {Kind::ValueBox, {364, 161, 404, 175}},
    {Kind::Label, {356, 122, 364, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {359, 193, 409, 243}},
    {Kind::ValueBox, {364, 246, 404, 260}},
    {Kind::Label, {356, 186, 364, 198}, "G", kFontSmall},
    {Kind::Switch, {351, 240, 363, 252}},
    {Kind::SectionButton, {367, 259, 401, 273}, "HF", kFontNormal},
    // left LP
    {Kind::KnobSmall, {442, 70, 472, 100}},
    {Kind::ValueBox, {435, 103, 479, 117}},
    {Kind::Label, {427, 64, 439, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {442, 128, 472, 158}},
    {Kind::ValueBox, {437, 161, 477, 175}},
    {Kind::Label, {429, 122, 437, 134}, "f", kFontSmall},
    {Kind::Switch, {424, 155, 436, 167}},
    {Kind::SectionButton, {447, 175, 468, 186}, "LP", kFontSmaller},
    // left BS
    {Kind::Joystick, {15, 186, 79, 250}},
    {Kind::ValueBox, {9, 246, 55, 257}, nullptr, kFontSmaller, kWhite, Align::Right},
    {Kind::ValueBox, {58, 246, 82, 257}, nullptr, kFontSmaller, kWhite, Align::Left},
    {Kind::Switch, {4, 233, 16, 245}},
    {Kind::SectionButton, {29, 259, 63, 273}, "BS", kFontNormal},
    // left PS
    {Kind::Joystick, {425, 186, 489, 250}},
    {Kind::ValueBox, {419, 246, 465, 257}, nullptr, kFontSmaller, kWhite, Align::Right},
    {Kind::ValueBox, {468, 246, 492, 257}, nullptr, kFontSmaller, kWhite, Align::Left},
    {Kind::Switch, {414, 233, 426, 245}},
    {Kind::SectionButton, {440, 259, 474, 273}, "PS", kFontNormal},
    // right HP
    {Kind::KnobSmall, {552, 70, 582, 100}},
    {Kind::ValueBox, {545, 103, 589, 114}},
    {Kind::Label, {537, 64, 549, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {553, 128, 583, 158}},
    {Kind::ValueBox, {548, 161, 588, 175}},
    {Kind::Label, {540, 122, 548, 134}, "f", kFontSmall},
    {Kind::Switch, {589, 155, 601, 167}},
    {Kind::SectionButton, {557, 175, 578, 186}, "HP", kFontSmaller},
    // right LF
    {Kind::KnobSmall, {625, 70, 655, 100}},
    {Kind::ValueBox, {618, 103, 662, 117}},
    {Kind::Label, {610, 64, 622, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {625, 128, 655, 158}},
    {Kind::ValueBox, {620, 161, 660, 175}},
    {Kind::Label, {612, 122, 620, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {615, 193, 665, 243}},
    {Kind::ValueBox, {620, 246, 660, 260}},
    {Kind::Label, {612, 186, 620, 198}, "G", kFontSmall},
    {Kind::Switch, {661, 240, 673, 252}},
    {Kind::SectionButton, {624, 259, 658, 273}, "LF", kFontNormal},
    // right LMF
    {Kind::KnobSmall, {692, 70, 722, 100}},
    {Kind::ValueBox, {685, 103, 729, 117}},
    {Kind::Label, {677, 64, 689, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {692, 128, 722, 158}},
    {Kind::ValueBox, {687, 161, 727, 175}},
    {Kind::Label, {679, 122, 687, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {682, 193, 732, 243}},
    {Kind::ValueBox, {687, 246, 727, 260}},
    {Kind::Label, {679, 186, 687, 198}, "G", kFontSmall},
    {Kind::Switch, {728, 240, 740, 252}},
    {Kind::SectionButton, {691, 259, 725, 273}, "LMF", kFontNormal},
    // right MF
    {Kind::KnobSmall, {758, 70, 788, 100}},
    {Kind::ValueBox, {751, 103, 795, 117}},
    {Kind::Label, {743, 64, 755, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {759, 128, 789, 158}},
    {Kind::ValueBox, {754, 161, 794, 175}},
    {Kind::Label, {746, 122, 754, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {749, 193, 799, 243}},
    {Kind::ValueBox, {754, 246, 794, 260}},
    {Kind::Label, {746, 186, 754, 198}, "G", kFontSmall},
    {Kind::Switch, {795, 240, 807, 252}},
    {Kind::SectionButton, {757, 259, 791, 273}, "MF", kFontNormal},
    // right HMF
    {Kind::KnobSmall, {825, 70, 855, 100}},
    {Kind::ValueBox, {818, 103, 862, 117}},
    {Kind::Label, {810, 64, 822, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {825, 128, 855, 158}},
    {Kind::ValueBox, {820, 161, 860, 175}},
    {Kind::Label, {812, 122, 820, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {815, 193, 865, 243}},
    {Kind::ValueBox, {820, 246, 860, 260}},
    {Kind::Label, {812, 186, 820, 198}, "G", kFontSmall},
    {Kind::Switch, {861, 240, 873, 252}},
    {Kind::SectionButton, {824, 259, 858, 273}, "HMF", kFontNormal},
    // right HF
    {Kind::KnobSmall, {892, 70, 922, 100}},
    {Kind::ValueBox, {885, 103, 929, 117}},
    {Kind::Label, {877, 64, 889, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {892, 128, 922, 158}},
    {Kind::ValueBox, {887, 161, 927, 175}},
    {Kind::Label, {879, 122, 887, 134}, "f", kFontSmall},
    {Kind::KnobLarge, {882, 193, 932, 243}},
    {Kind::ValueBox, {887, 246, 927, 260}},
    {Kind::Label, {879, 186, 887, 198}, "G", kFontSmall},
    {Kind::Switch, {928, 240, 940, 252}},
    {Kind::SectionButton, {890, 259, 924, 273}, "HF", kFontNormal},
    // right LP
    {Kind::KnobSmall, {963, 70, 993, 100}},
    {Kind::ValueBox, {956, 103, 1000, 117}},
    {Kind::Label, {948, 64, 960, 76}, "Q", kFontSmall},
    {Kind::KnobSmall, {963, 128, 993, 158}},
    {Kind::ValueBox, {958, 161, 998, 175}},
    {Kind::Label, {950, 122, 958, 134}, "f", kFontSmall},
    {Kind::Switch, {999, 155, 1011, 167}},
    {Kind::SectionButton, {967, 175, 988, 186}, "LP", kFontSmaller},
    // right BS
    {Kind::Joystick, {535, 186, 599, 250}},
    {Kind::ValueBox, {529, 246, 575, 257}, nullptr, kFontSmaller, kWhite, Align::Right},
    {Kind::ValueBox, {578, 246, 602, 257}, nullptr, kFontSmaller, kWhite, Align::Left},
    {Kind::Switch, {596, 233, 608, 245}},
    {Kind::SectionButton, {551, 259, 585, 273}, "BS", kFontNormal},
    // right PS
    {Kind::Joystick, {946, 186, 1010, 250}},
    {Kind::ValueBox, {940, 246, 986, 257}, nullptr, kFontSmaller, kWhite, Align::Right},
    {Kind::ValueBox, {989, 246, 1013, 257}, nullptr, kFontSmaller, kWhite, Align::Left},
    {Kind::Switch, {1007, 233, 1019, 245}},
    {Kind::SectionButton, {960, 259, 994, 273}, "PS", kFontNormal},
    // meters
    {Kind::MeterShort, {500, 71, 507, 174}},
    {Kind::MeterShort, {517, 71, 524, 174}},
    {Kind::MeterLong, {650, 328, 657, 479}},
    {Kind::MeterLong, {677, 328, 684, 479}},
    {Kind::MeterLong, {724, 328, 731, 479}},
    {Kind::MeterLong, {751, 328, 758, 479}},
    {Kind::MeterLong, {798, 328, 805, 479}},
    {Kind::MeterLong, {825, 328, 832, 479}},
    {Kind::Label, {643, 301, 689, 314}, "input", kFontSmall},
    {Kind::Label, {656, 325, 676, 334}, "over", kFontSmaller, kRed},
    {Kind::Label, {656, 361, 676, 370}, "15", kFontSmaller},
    {Kind::Label, {656, 398, 676, 407}, "30", kFontSmaller},
    {Kind::Label, {656, 435, 676, 444}, "45", kFontSmaller},
    {Kind::Label, {656, 471, 676, 480}, "60", kFontSmaller},
    {Kind::Label, {643, 485, 663, 498}, "L", kFontSmall},
    {Kind::Label, {670, 485, 690, 498}, "R", kFontSmall},
    {Kind::Label, {717, 301, 763, 315}, "output", kFontSmall},
    {Kind::Label, {730, 325, 750, 335}, "over", kFontSmaller, kRed},
    {Kind::Label, {730, 361, 750, 371}, "15", kFontSmaller},
    {Kind::Label, {730, 398, 750, 408}, "30", kFontSmaller},
    {Kind::Label, {730, 435, 750, 445}, "45", kFontSmaller},
    {Kind::Label, {730, 471, 750, 481}, "60", kFontSmaller},
    {Kind::Label, {717, 485, 737, 499}, "M", kFontSmall},
    {Kind::Label, {744, 485, 764, 499}, "S", kFontSmall},
    {Kind::Label, {791, 301, 837, 315}, "output", kFontSmall},
    {Kind::Label, {804, 325, 824, 335}, "over", kFontSmaller, kRed},
    {Kind::Label, {804, 361, 824, 371}, "15", kFontSmaller},
    {Kind::Label, {804, 398, 824, 408}, "30", kFontSmaller},
    {Kind::Label, {804, 435, 824, 445}, "45", kFontSmaller},
    {Kind::Label, {804, 471, 824, 481}, "60", kFontSmaller},
    {Kind::Label, {791, 485, 811, 499}, "L", kFontSmall},
    {Kind::Label, {818, 485, 838, 499}, "R", kFontSmall},
    // balance and correlation
    {Kind::Balance, {877, 406, 982, 413}},
    {Kind::Correlation, {877, 472, 982, 479}},
    {Kind::Label, {906, 384, 952, 399}, "balance", kFontSmall},
    {Kind::Label, {876, 392, 893, 407}, "-12", kFontSmall},
    {Kind::Label, {965, 392, 982, 407}, "+12", kFontSmall},
    {Kind::Label, {871, 417, 888, 432}, "L", kFontSmall},
    {Kind::Label, {921, 417, 938, 432}, "C", kFontSmall},
    {Kind::Label, {971, 417, 988, 432}, "R", kFontSmall},
    {Kind::Label, {902, 450, 956, 465}, "correlation", kFontSmall},
    {Kind::Label, {870, 483, 895, 498}, "-1", kFontSmall},
    {Kind::Label, {918, 483, 943, 498}, "0", kFontSmall},
    {Kind::Label, {966, 483, 991, 498}, "+1", kFontSmall},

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
inline constexpr Groove kGrooves[] = {
    // left set
    {82, 65, 280}, {146, 65, 280}, {213, 65, 280}, {280, 65, 280}, {346, 65, 280}, {411, 65, 280},
    // centre column, beside the output meters
    {490, 65, 180}, {532, 65, 180},
    // right set
    {608, 65, 280}, {675, 65, 280}, {741, 65, 280}, {808, 65, 280}, {874, 65, 280}, {942, 65, 238},
};
inline constexpr Legend kLegends[] = {
    {{10, 6, 200, 28}, "zk_tovrin", 20.0, true, Align::Left},
    {{11, 31, 240, 43}, "stereo mastering equaliser", 10.0, false, Align::Left},
    {{11, 48, 120, 60}, "LEFT", 9.0, true, Align::Left},
    {{880, 48, 1013, 60}, "RIGHT", 9.0, true, Align::Right},
};

} // namespace zk::layout::stereo
