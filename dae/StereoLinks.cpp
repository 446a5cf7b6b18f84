/*
 * Derives the stereo list's link structure from its rows. For each section in a fixed order, it
 * collects the left and right controls in copy order and records the link switches and each
 * index's section. It then pairs the left and right controls position by position as twins.
 * GetStereoLinks builds this on first use, and every later call returns the same object.
 */
#include "StereoLinks.h"

namespace {

// The rank fixes the copy order within a section. Roles outside the switch, such as Link and
// Panel, give -1 and never enter left or right.
int CopyRank(ControlRole role)
{
    switch (role) {
    case ControlRole::Q: return 0;
    case ControlRole::Frequency: return 1;
    case ControlRole::TypeSwitch: return 2;
    case ControlRole::Gain:
    case ControlRole::InputGain:
    case ControlRole::OutputGain: return 3;
    case ControlRole::On: return 4;
    default: return -1;
    }
}

StereoLinks Build()
{
    const ControlList& list = StereoControlList();
    // 0 serves as "no twin" because control indices start at 1.
    StereoLinks links{};
    for (int32_t i = 0; i < StereoLinks::kSlots; ++i) {
        links.twin[i] = 0;
        links.sectionOf[i] = -1;
        links.isLinkSwitch[i] = false;
    }
    const ControlSection order[] = {ControlSection::GainIn, ControlSection::GainOut,
                                    ControlSection::HP,     ControlSection::LF,
                                    ControlSection::LMF,    ControlSection::MF,
                                    ControlSection::HMF,    ControlSection::HF,
                                    ControlSection::LP,     ControlSection::BS,
                                    ControlSection::PS};
    for (ControlSection section : order) {
        LinkSection s{section, 0, 0, {}, {}};
        const int32_t position = static_cast<int32_t>(links.sections.size());
        // Ranks form the outer loop, so the lists are grouped by role and ordered by index within
        // a role; a Q comes before a frequency even when the frequency row is earlier.
        for (int rank = 0; rank <= 4; ++rank) {
            for (int32_t index = 1; index <= static_cast<int32_t>(list.size()); ++index) {
                // The index stays in 1..size, so ControlRowAt never returns null here.
                const ControlRow& row = *ControlRowAt(list, index);
                if (row.section != section || CopyRank(row.role) != rank)
                    continue;
                (row.channel == 0 ? s.left : s.right).push_back(index);
            }
        }
        for (int32_t index = 1; index <= static_cast<int32_t>(list.size()); ++index) {
            const ControlRow& row = *ControlRowAt(list, index);
            if (row.section != section)
                continue;
            // Every row of the section, link switches included, maps to this section's position in
            // sections.
            links.sectionOf[index] = position;
            if (row.role == ControlRole::Link) {
                (row.channel == 0 ? s.leftLink : s.rightLink) = index;
                links.isLinkSwitch[index] = true;
            }
        }
        links.sections.push_back(s);
    }
    for (const LinkSection& s : links.sections) {
        // A section without link switches leaves leftLink and rightLink at 0, so these writes go
        // to slot 0, which no control uses.
        links.twin[s.leftLink] = s.rightLink;
        links.twin[s.rightLink] = s.leftLink;
        // Pairing stops at the shorter side, so an unmatched control keeps twin 0.
        for (std::size_t i = 0; i < s.left.size() && i < s.right.size(); ++i) {
            // Type switches keep no twin: each follows its own Q.
            if (ControlRowAt(list, s.left[i])->role == ControlRole::TypeSwitch)
                continue;
            links.twin[s.left[i]] = s.right[i];
            links.twin[s.right[i]] = s.left[i];
        }
    }
    links.linkAll = 0;
    // The last LinkAll row wins; with none, linkAll stays 0.
    for (int32_t index = 1; index <= static_cast<int32_t>(list.size()); ++index)
        if (ControlRowAt(list, index)->role == ControlRole::LinkAll)
            links.linkAll = index;
    // Both passes follow section order, so left and right switches of one section share a position
    // within their halves.
    for (const LinkSection& s : links.sections)
        links.linkSwitches.push_back(s.leftLink);
    for (const LinkSection& s : links.sections)
        links.linkSwitches.push_back(s.rightLink);
    return links;
}

} // namespace

const StereoLinks& GetStereoLinks()
{
    static const StereoLinks links = Build();
    return links;
}
