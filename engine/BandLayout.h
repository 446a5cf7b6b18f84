#pragma once
#include <cstdint>

#include "BandSettings.h"
#include "filterParameters.h"

// The sections of one channel, how each is built and which laws its controls follow, written
// down once: the engine applies changes by it and both host layers map their controls by it.

// The sections in the order of their records in channelSettings.
enum class Band : uint8_t { HP, LF, LMF, MF, HMF, HF, LP, BS, PS };
constexpr int kBands = 9;

// What a control of a section sets.
enum class BandField : uint8_t { Q, Frequency, Gain, On };

// The filter a section runs on.
enum class BandFilter : uint8_t {
    PassCascade,  // CZktovrinHpLpFilter: three sections, Q a slope code or a notch Q
    Section,      // one CBiquad
    Shifter,      // CZktovrinShifter: two sections moved by one gain
};

// The parameter laws of the section controls; a host layer applies its own form of each
// (BandLawValue).
enum class BandLaw : uint8_t {
    None,  // the section has no such control
    NotchPassQ,
    LoShelvPeakQ,
    HiShelvPeakQ,
    PeakQ,
    HpFrequency,
    LpFrequency,
    Frequency20_1000,
    Frequency20_26000,
    Frequency400_26000,
    BsFrequency,
    PsFrequency,
    BandGain,
    ShifterGain,
};

struct BandLayout {
    Band band;
    const char* name;
    BandFilter filter;
    int sections;        // sections it adds to the chain
    bool shelfSwitch;    // a Q below kShelfQLimit makes the section a shelf (of type shelf) of Q sqrt 2
    SectionType shelf;
    bool listened;       // its controls take part in auto-listen and the listen filter follows its frequency
    BandLaw q, frequency, gain;
};

const BandLayout& LayoutOf(Band band);
BandLaw LawOf(Band band, BandField field);

// The chain's order: each section that runs, runs after the ones before it.
constexpr Band kChainOrder[kBands] = {Band::HP, Band::LF,  Band::BS, Band::LMF, Band::MF,
                                      Band::HMF, Band::PS, Band::HF, Band::LP};
// Sections a channel's chain holds at most.
constexpr int kChainSections = 15;

// Whether the section runs in the chain, by its record alone: on, and the high-pass above 20 Hz,
// the low-pass at or below 25999 Hz, any other at a gain other than 1.0 (a NaN gain counts as
// other).
bool BandRuns(const channelSettings& record, Band band);

// A record field as a number: switches 1.0 or 0.0; the pass filters' missing gain 1.0.
double BandFieldValue(const channelSettings& record, Band band, BandField field);

// The plain laws (VST effects) or the snapped ones (DAE processes: gains exactly 1.0 around the
// middle, the HP frequency exactly 20 Hz at the bottom and the LP frequency 26000 Hz at the top).
enum class LawForm : uint8_t { Plain, Snapped };
double BandLawValue(BandLaw law, LawForm form, double v);
// The normalised value of a physical value x: the plain law's inverse, as the VST effects read a
// value back (the shifters' default frequencies, 89 Hz and 12600 Hz, read exactly 0.5). Not
// limited to 0..1.
double BandLawInverse(BandLaw law, double x);
