#pragma once
#include <cstddef>

#include "CColor.h"

// What the DAE host's control highlighting and its question "which control lies under this
// point" mean in each editor: which text element (by its highlight entry) stands for a
// control, the host's colour codes, and the fixed order in which the views are tested.
// Control indices are the DAE control indices, which are also the editors' tags.
namespace zk::highlighting {

// The colour of a highlight: code 0 red, 1 blue, 2 green, 3 yellow, any other white; with on
// 0 white, the normal text colour.
CColor colourOf(short on, short colour);

// The highlight entry of a control's text element (its value box, section button or label);
// -1 for a control without one (and any index outside the list).
int monoEntry(long controlIndex);
int stereoEntry(long controlIndex);

// A view the hit test looks at: the control of a tag (knob, switch, section button, joystick)
// or the value box of a tag (a joystick's frequency box has its X tag, its gain box its Y tag).
enum class Part { Control, Box };
struct HitStep {
    long tag;
    Part part;
};

// The test order of each editor; the first view whose rectangle holds the point answers.
const HitStep* monoHitOrder(size_t* count);
const HitStep* stereoHitOrder(size_t* count);

} // namespace zk::highlighting
