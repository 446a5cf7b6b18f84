/*
 * Holds two tables of auto-listen control numbers, one for mono and one for stereo, with
 * ZK_BUILD_DAE choosing the DAE or the VST numbering at compile time. Classify scans a table to
 * name a control's kind, channel and section.
 */
#include "AutoListenNumbers.h"

namespace {
// Order of every row: HP, LF, LMF, MF, HMF, HF, LP.
#if defined(ZK_BUILD_DAE)
const AutoListenNumbers kMono = {
    {{8, 12, 17, 21, 25, 29, 34}, {-1, -1, -1, -1, -1, -1, -1}},
    {{10, 14, 18, 22, 26, 31, 36}, {-1, -1, -1, -1, -1, -1, -1}},
    {{-1, 15, 19, 23, 27, 32, -1}, {-1, -1, -1, -1, -1, -1, -1}},
    -1, -1};
// The last two numbers bound the left channel: 20..54, so control 65 (right HP Q) is not left.
const AutoListenNumbers kStereo = {
    {{20, 25, 31, 36, 41, 46, 52}, {65, 70, 76, 81, 86, 91, 97}},
    {{22, 27, 32, 37, 42, 48, 54}, {67, 72, 77, 82, 87, 93, 99}},
    {{-1, 28, 33, 38, 43, 49, -1}, {-1, 73, 78, 83, 88, 94, -1}},
    20, 54};
#else
const AutoListenNumbers kMono = {
    {{6, 9, 13, 17, 21, 25, 29}, {-1, -1, -1, -1, -1, -1, -1}},
    {{7, 10, 14, 18, 22, 26, 30}, {-1, -1, -1, -1, -1, -1, -1}},
    {{-1, 11, 15, 19, 23, 27, -1}, {-1, -1, -1, -1, -1, -1, -1}},
    -1, -1};
const AutoListenNumbers kStereo = {
    {{25, 28, 32, 36, 40, 44, 48}, {57, 60, 64, 68, 72, 76, 80}},
    {{26, 29, 33, 37, 41, 45, 49}, {58, 61, 65, 69, 73, 77, 81}},
    {{-1, 30, 34, 38, 42, 46, -1}, {-1, 62, 66, 70, 74, 78, -1}},
    25, 49};
#endif
}  // namespace

ListenControl AutoListenNumbers::Classify(long control) const
{
    for (int ch = 0; ch < 2; ++ch) {
        for (int s = 0; s < kListenSections; ++s) {
            // The >= 0 checks keep the -1 slots from matching. In the VST stereo table, control 61
            // matches frequency[1][kListenLF] and gives {Frequency, 1, 1}.
            if (q[ch][s] >= 0 && control == q[ch][s])
                return {ListenKind::Q, ch, s};
            if (frequency[ch][s] >= 0 && control == frequency[ch][s])
                return {ListenKind::Frequency, ch, s};
            if (gain[ch][s] >= 0 && control == gain[ch][s])
                return {ListenKind::Gain, ch, s};
        }
    }
    // No match in either channel; section 0 here carries no meaning.
    return {ListenKind::None, 0, 0};
}

const AutoListenNumbers& MonoListenNumbers() { return kMono; }
const AutoListenNumbers& StereoListenNumbers() { return kStereo; }
