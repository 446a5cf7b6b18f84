#pragma once
#include <cstdint>

#include "CBiquad.h"
#include "SectionKernels.h"

// What a block runs of one channel's sections, as the control side hands it to the audio
// thread: the active sections in signal order, each with its coefficients, the slot that holds
// its state on the audio side and how far its input may reach. Plain data: copying it is the
// whole hand-over.
struct SectionPlan {
    static constexpr int kCapacity = 32;

    int count = 0;
    uint8_t slot[kCapacity] = {};
    BiquadCoefficients coefficients[kCapacity] = {};
    // The largest gain a steady sine can have from the channel's input to the section's input,
    // and (reach) to the input of the next section added.
    double reaches[kCapacity] = {};
    double reach = 1.0;

    // A section that is not the identity joins the plan. Within a cascade that as a whole
    // lifts no sine (passes), the sections leave the reach as it is.
    void Add(int stateSlot, const CBiquad& section, bool passes = false)
    {
        if (!section.IsIdentity() && count < kCapacity) {
            slot[count] = static_cast<uint8_t>(stateSlot);
            coefficients[count] = section.Coefficients();
            reaches[count] = reach;
            if (!passes)
                reach *= section.PeakGain();
            ++count;
        }
    }
};

// A state no longer finite is cleared, so that a NaN, an infinity or an overflow passes with the
// samples that carried it instead of sticking for ever.
inline void RecoverState(BiquadState& s)
{
    if (!std::isfinite(s.x1) || !std::isfinite(s.x2) || !std::isfinite(s.y1) || !std::isfinite(s.y2))
        s = {0.0, 0.0, 0.0, 0.0};
}

// One section over a buffer with FilterBuffer's arithmetic, or FilterBufferAndInvert's (the
// input minus the section's output), on a state the caller holds.
void FilterPlain(const BiquadCoefficients& c, BiquadState& s, double* buffer, long n);
void FilterInverted(const BiquadCoefficients& c, BiquadState& s, double* buffer, long n);

// The audio thread's sections: the state of every slot, and the plans of the present block laid
// out in the block kernels' banks, where they stay from block to block until other plans come.
// So a block runs its sections without gathering them first; a state that stopped being finite
// is cleared after the block, as each section's own filtering would clear it.
class LiveSections {
public:
    static constexpr int kMaxSlots = 64;

    LiveSections();
    LiveSections(const LiveSections&) = delete;
    LiveSections& operator=(const LiveSections&) = delete;

    // The plans of a block: one channel (right null), or two run side by side as far as both
    // have sections, the longer one's remaining sections after. The states of the plans before
    // go back to their slots first. A section whose coefficients changed since its slot last
    // ran is checked against its channel's input level (SectionGuard).
    void Load(const SectionPlan& left, const SectionPlan* right, double leftLevel, double rightLevel);
    // The same check for a section run outside the plans, with the level its input may reach.
    void Check(int slot, const BiquadCoefficients& c, double level);
    // The loaded plans over the buffers (right unused for one channel).
    void Run(double* left, double* right, long n);
    // Every state to rest.
    void Clear();
    // The state of a slot outside the loaded plans.
    BiquadState& Slot(int slot) { return states[slot]; }

private:
    void WriteBack();
    void Recover(BiquadBank& bank, int entries);

    BiquadBank pair;  // entry 2k section k of the left plan, 2k + 1 of the right
    BiquadBank rest;  // what remains of the longer plan (one channel: the whole plan)
    int pairs = 0;
    int restCount = 0;
    bool restIsLeft = true;
    uint8_t pairSlots[2 * SectionPlan::kCapacity] = {};
    uint8_t restSlots[SectionPlan::kCapacity] = {};
    BiquadState states[kMaxSlots] = {};
    BiquadCoefficients ran[kMaxSlots] = {};  // what each slot's state last ran with
};
