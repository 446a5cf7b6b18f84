#pragma once
#include <gtest/gtest.h>

#include <map>

#include "AutoListenModes.h"

// A host layer's auto-listen numbers against a written-out table: per section (HP .. LP) the Q,
// frequency and gain control of the left (or only) channel, -1 where the section has none; the
// right channel's are the left ones plus rightOffset (0: one channel). Every other number from
// -2 to last must start no listen.
struct SectionNumbers {
    Band band;
    long q, frequency, gain;
};

template <typename Layer>
void CheckListenNumbers(Layer& layer, const SectionNumbers (&left)[7], long rightOffset, long last)
{
    std::map<long, ListenTarget> expected;
    for (int ch = 0; ch < (rightOffset > 0 ? 2 : 1); ++ch)
        for (const SectionNumbers& s : left) {
            const long o = ch * rightOffset;
            expected[s.q + o] = {ListenKind::Q, ch, s.band};
            expected[s.frequency + o] = {ListenKind::Frequency, ch, s.band};
            if (s.gain >= 0)
                expected[s.gain + o] = {ListenKind::Gain, ch, s.band};
        }
    for (long control = -2; control <= last; ++control) {
        SCOPED_TRACE(control);
        const ListenTarget t = layer.ListenTargetOf(control);
        const auto found = expected.find(control);
        if (found == expected.end()) {
            EXPECT_EQ(t.kind, ListenKind::None);
            continue;
        }
        EXPECT_EQ(t.kind, found->second.kind);
        EXPECT_EQ(t.channel, found->second.channel);
        EXPECT_EQ(t.band, found->second.band);
    }
}
