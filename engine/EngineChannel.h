#pragma once
#include "AutoListenModes.h"
#include "BandLayout.h"
#include "BandSettings.h"
#include "CBiquad.h"
#include "CZktovrinAiFilter.h"
#include "CZktovrinHpLpFilter.h"
#include "CZktovrinShifter.h"

// The filters of one channel: the interpolation low-pass, the listen filter, the five band
// sections, high-pass, low-pass and both shifters. It applies a section change to the record
// and the section's filter by the section layout, the one place that knows how. Lives on the
// control side: the filters compute coefficients, the audio thread never runs them.
class EngineChannel {
public:
    explicit EngineChannel(double sampleRate);
    EngineChannel(const EngineChannel&) = delete;
    EngineChannel& operator=(const EngineChannel&) = delete;

    // The processing rate to every filter; to the interpolation filter only when it runs.
    void SetSampleRate(double rate, bool interpolation);
    void InitBuffers();

    // record's field of band becomes value (a switch: on for any value other than 0) and the
    // section's filter follows. A shelf switch's Q sets the whole section, at the section's
    // present gain while auto-listen holds this Q (listenedQ), else at the record's gain.
    void Apply(channelSettings& record, Band band, BandField field, double value, bool listenedQ);

    // The listen filter as a frequency control's listen starts it (a Q 10 notch at frequency),
    // and following a new frequency.
    void TuneListen(double frequency);
    void FollowListen(double frequency);
    // The gain of a band's one section (LF .. HF), as the Q listen raises and restores it.
    void SetSectionGain(Band band, double gain);

    // Section i of a band (i < LayoutOf(band).sections).
    CBiquad& Section(Band band, int i);
    const CBiquad& Section(Band band, int i) const { return const_cast<EngineChannel*>(this)->Section(band, i); }
    CBiquad& Listen() { return listen; }
    CBiquad& Interpolation(int i) { return *ai.GetBiquad(i); }
    const CBiquad& Interpolation(int i) const { return *const_cast<CZktovrinAiFilter&>(ai).GetBiquad(i); }

    // The audio side keeps each section's state in a slot of its own: the interpolation
    // filter's, the listen filter's, then the chain's sections in chain order.
    static constexpr int InterpolationSlot(int i) { return i; }
    static constexpr int kListenSlot = CZktovrinAiFilter::kSections;
    static int SlotOf(Band band, int i);
    static constexpr int kSlots = kListenSlot + 1 + kChainSections;

    CZktovrinAiFilter ai;
    CBiquad listen;
    CBiquad lf, lmf, mf, hmf, hf;
    CZktovrinHpLpFilter hp, lp;
    CZktovrinShifter bs, ps;

private:
    CBiquad* BandSection(Band band);
};
