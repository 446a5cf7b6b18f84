#pragma once
#include <cstdint>
#include <vector>

#include "ControlLists.h"

// The link structure of the stereo control list, worked out from its rows once.
struct LinkSection {
    ControlSection section;
    int32_t leftLink;
    int32_t rightLink;
    // The section's controls without the link switches, in copy order (Q, frequency, type
    // switch, gain, on/off); right[i] sits in the position of left[i].
    std::vector<int32_t> left;
    std::vector<int32_t> right;
};

struct StereoLinks {
    static constexpr int32_t kSlots = 111;  // control indices 0..110

    // Gain in, Gain out, HP, LF, LMF, MF, HMF, HF, LP, BS, PS.
    std::vector<LinkSection> sections;
    int32_t linkAll;  // the Link All switch
    // The 22 link switches in the order Link All sets them: left ones, then right ones.
    std::vector<int32_t> linkSwitches;
    // Per control index: its twin (0: none), its section's position in sections (-1: none),
    // and whether it is a link switch.
    int32_t twin[kSlots];
    int32_t sectionOf[kSlots];
    bool isLinkSwitch[kSlots];

    const LinkSection* SectionOf(int32_t index) const
    {
        if (index < 0 || index >= kSlots || sectionOf[index] < 0)
            return nullptr;
        return &sections[static_cast<std::size_t>(sectionOf[index])];
    }
    int32_t TwinOf(int32_t index) const
    {
        return index >= 0 && index < kSlots ? twin[index] : 0;
    }
    bool IsLinkSwitch(int32_t index) const
    {
        return index >= 0 && index < kSlots && isLinkSwitch[index];
    }
};

const StereoLinks& GetStereoLinks();
