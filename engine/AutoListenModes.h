#pragma once
#include "BandLayout.h"

// Which kinds of control start auto-listen in each mode:
// 0 "Q - -", 1 "- f -", 2 "- - G", 3 "Q f -", 4 "Q - G", 5 "- f G", 6 "Q f G".
inline bool ModeHasQ(int mode) { return mode == 0 || mode == 3 || mode == 4 || mode == 6; }
inline bool ModeHasFrequency(int mode) { return mode == 1 || mode == 3 || mode == 5 || mode == 6; }
inline bool ModeHasGain(int mode) { return mode == 2 || mode == 4 || mode == 5 || mode == 6; }

enum class ListenKind : uint8_t { None, Q, Frequency, Gain };

// What a host layer's control is to auto-listen: the kind of control, the channel (0 left or
// mono, 1 right) and the section. Kind None for every control that starts no listen.
struct ListenTarget {
    ListenKind kind;
    int channel;
    Band band;
};

constexpr ListenTarget kNoListenTarget = {ListenKind::None, 0, Band::HP};

// The target of a section control, as the layout has it: None for the on/off switches and for
// the sections that take no part.
inline ListenTarget ListenTargetOfField(int channel, Band band, BandField field)
{
    if (!LayoutOf(band).listened)
        return kNoListenTarget;
    switch (field) {
    case BandField::Q: return {ListenKind::Q, channel, band};
    case BandField::Frequency: return {ListenKind::Frequency, channel, band};
    case BandField::Gain: return LayoutOf(band).gain != BandLaw::None ? ListenTarget{ListenKind::Gain, channel, band}
                                                                      : kNoListenTarget;
    case BandField::On: return kNoListenTarget;
    }
    return kNoListenTarget;
}
