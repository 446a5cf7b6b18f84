#pragma once
#include <cstdint>

// The control numbers that take part in auto-listen. They are the host layer's own numbers
// (DAE control indices or VST parameter indices); each engine build is bound to one set at
// compile time, so no build sees the other's.
enum ListenSection { kListenHP, kListenLF, kListenLMF, kListenMF, kListenHMF, kListenHF, kListenLP,
                     kListenSections };
enum class ListenKind { None, Q, Frequency, Gain };

struct ListenControl {
    ListenKind kind;
    int channel;   // 0 left (or mono), 1 right
    int section;   // ListenSection
};

struct AutoListenNumbers {
    int32_t q[2][kListenSections];          // -1: the section has no such control
    int32_t frequency[2][kListenSections];
    int32_t gain[2][kListenSections];
    int32_t leftFirst, leftLast;            // left-channel range of the stereo build

    ListenControl Classify(long control) const;
    bool IsLeft(long control) const { return control >= leftFirst && control <= leftLast; }
};

const AutoListenNumbers& MonoListenNumbers();
const AutoListenNumbers& StereoListenNumbers();
