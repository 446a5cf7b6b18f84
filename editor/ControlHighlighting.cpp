#include "ControlHighlighting.h"

#include <vector>

namespace zk::highlighting {

namespace {

struct Row {
    long index;
    int entry;
};

// Mono: control index and highlight entry of its element.
constexpr Row kMonoRows[] = {
    {2, 1},   {4, 0},   {5, 2},   {6, 3},   {7, 4},   {8, 5},   {10, 6},  {11, 7},  {12, 8},
    {14, 9},  {15, 10}, {16, 11}, {17, 12}, {18, 13}, {19, 14}, {20, 15}, {21, 16}, {22, 17},
    {23, 18}, {24, 19}, {25, 20}, {26, 21}, {27, 22}, {28, 23}, {29, 24}, {31, 25}, {32, 26},
    {33, 27}, {34, 28}, {36, 29}, {37, 30}, {38, 31}, {39, 32}, {40, 33}, {41, 34}, {42, 35},
    {43, 36},
};

// Stereo: the switch labels, gains, Mono-Maker and Stereo-Width, then the left band set; the
// right band set is its twin (index + 45, entry + 32).
constexpr Row kStereoRows[] = {
    {2, 0},   {3, 1},   {7, 2},   {6, 3},   {4, 4},   {8, 5},   {10, 6},  {12, 7},  {14, 8},
    {16, 9},  {17, 10}, {18, 11}, {19, 12},
    {20, 13}, {22, 14}, {24, 15}, {25, 16}, {27, 17}, {28, 18}, {30, 19}, {31, 20}, {32, 21},
    {33, 22}, {35, 23}, {36, 24}, {37, 25}, {38, 26}, {40, 27}, {41, 28}, {42, 29}, {43, 30},
    {45, 31}, {46, 32}, {48, 33}, {49, 34}, {51, 35}, {52, 36}, {54, 37}, {56, 38}, {57, 39},
    {58, 40}, {60, 41}, {61, 42}, {62, 43}, {64, 44},
};
constexpr long kStereoTwinOffset = 45;
constexpr int kStereoTwinEntries = 32;
constexpr long kStereoLeftBandFirst = 20;
constexpr long kStereoLeftBandLast = 64;

template <size_t N>
int entryIn(const Row (&rows)[N], long index)
{
    for (const Row& r : rows)
        if (r.index == index)
            return r.entry;
    return -1;
}

constexpr HitStep C(long tag)
{
    return {tag, Part::Control};
}
constexpr HitStep B(long tag)
{
    return {tag, Part::Box};
}

constexpr HitStep kMonoOrder[] = {
    C(4),                                             // EQ switch
    C(5),  B(5),  C(6),  B(6),                        // input and output gain
    C(7),                                             // Phase Rev.
    C(8),  B(8),  C(10), B(10), C(11),                // HP
    C(12), B(12), C(14), B(14), C(15), B(15), C(16),  // LF
    C(17), B(17), C(18), B(18), C(19), B(19), C(20),  // LMF
    C(21), B(21), C(22), B(22), C(23), B(23), C(24),  // MF
    C(25), B(25), C(26), B(26), C(27), B(27), C(28),  // HMF
    C(29), B(29), C(31), B(31), C(32), B(32), C(33),  // HF
    C(34), B(34), C(36), B(36), C(37),                // LP
    C(38), B(38), B(39), C(40),                       // BS: joystick, frequency box, gain box
    C(41), B(41), B(42), C(43),                       // PS
};

// The stereo switches, gains, Mono-Maker and Stereo-Width.
constexpr HitStep kStereoTop[] = {
    C(2),  C(3),  C(6),  C(7),                        // solo L, solo R, Link All, EQ
    C(8),  B(8),  C(9),  C(10), B(10), C(11),         // gains with their link switches
    C(12), B(12), C(13), C(14), B(14), C(15),
    C(16), B(16), C(17), C(18), B(18), C(19),         // Mono-Maker, Stereo-Width
};

// The left band set; the right one is the same with every tag + 45. The HP's link switch
// comes before its button, every other band's after it.
constexpr HitStep kStereoBand[] = {
    C(20), B(20), C(22), B(22), C(23), C(24),                // HP
    C(25), B(25), C(27), B(27), C(28), B(28), C(30), C(29),  // LF
    C(31), B(31), C(32), B(32), C(33), B(33), C(35), C(34),  // LMF
    C(36), B(36), C(37), B(37), C(38), B(38), C(40), C(39),  // MF
    C(41), B(41), C(42), B(42), C(43), B(43), C(45), C(44),  // HMF
    C(46), B(46), C(48), B(48), C(49), B(49), C(51), C(50),  // HF
    C(52), B(52), C(54), B(54), C(56), C(55),                // LP
    C(57), B(57), B(58), C(60), C(59),                       // BS
    C(61), B(61), B(62), C(64), C(63),                       // PS
};

std::vector<HitStep> stereoOrder()
{
    std::vector<HitStep> order(std::begin(kStereoTop), std::end(kStereoTop));
    order.insert(order.end(), std::begin(kStereoBand), std::end(kStereoBand));
    for (const HitStep& s : kStereoBand)
        order.push_back({s.tag + kStereoTwinOffset, s.part});
    return order;
}

} // namespace

CColor colourOf(short on, short colour)
{
    if (on == 0)
        return CColor(255, 255, 255, 255);
    switch (colour) {
    case 0: return CColor(255, 0, 0, 255);
    case 1: return CColor(0, 150, 255, 255);
    case 2: return CColor(0, 255, 0, 255);
    case 3: return CColor(255, 255, 0, 255);
    default: return CColor(255, 255, 255, 255);
    }
}

int monoEntry(long controlIndex)
{
    return entryIn(kMonoRows, controlIndex);
}

int stereoEntry(long controlIndex)
{
    if (controlIndex >= kStereoLeftBandFirst + kStereoTwinOffset &&
        controlIndex <= kStereoLeftBandLast + kStereoTwinOffset) {
        const int left = entryIn(kStereoRows, controlIndex - kStereoTwinOffset);
        return left >= 0 ? left + kStereoTwinEntries : -1;
    }
    return entryIn(kStereoRows, controlIndex);
}

const HitStep* monoHitOrder(size_t* count)
{
    *count = sizeof kMonoOrder / sizeof kMonoOrder[0];
    return kMonoOrder;
}

const HitStep* stereoHitOrder(size_t* count)
{
    static const std::vector<HitStep> order = stereoOrder();
    *count = order.size();
    return order.data();
}

} // namespace zk::highlighting
