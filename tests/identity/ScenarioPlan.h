#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ReferenceRecord.h"

// Deterministic random scenarios for the stored-reference tests, the same on every machine
// and compiler: the generator and every value drawn from it are plain integer arithmetic.
class ScenarioRandom {
public:
    explicit ScenarioRandom(uint64_t seed) : state(seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull) {}
    uint64_t Next()
    {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    bool Chance(double p) { return Unit() < p; }

private:
    uint64_t state;
};

// How a scenario sets the controls.
enum class Profile {
    Defaults,     // nothing changed
    EveryStage,   // random settings with every section switched on
    Random,       // random settings, a few changes between blocks
    Listening,    // as Random, with auto-listen, link buttons and rate changes
    Extremes,     // the ends of every range
    BadInput,     // random settings, input with NaN, infinities, huge and subnormal values
    kCount
};

// What a host does between two blocks.
struct HostEvent {
    enum Kind { Set, RightButton, BeginEdit, EndEdit, NewRate } kind;
    int32_t index;  // control; NewRate: the new host block size
    double value;   // normalised 0..1; NewRate: the new rate
};

struct PlannedBlock {
    std::vector<HostEvent> events;
    int32_t frames;
    int signal;        // see ScenarioPlan::Input
    double amplitude;
    uint64_t seed;
};

// What a layer tells the planner about itself.
struct ControlSpace {
    int32_t count;                    // controls are firstControl .. firstControl+count-1
    int32_t firstControl;             // 0 for VST parameters, 1 for DAE controls
    std::vector<int32_t> switchesOn;  // set to 1 by EveryStage
    std::vector<int32_t> switchesOff; // set to 0 by EveryStage
    bool rightButtons;                // the stereo VST editor's right-hand link buttons
    bool rateChanges;                 // the layer can change rate between blocks
    bool longerBlocks;                // blocks longer than the announced size are allowed
};

struct ScenarioPlan {
    std::string name;
    Profile profile;
    double rate;
    int32_t hostBlock;
    int channels;
    std::vector<PlannedBlock> blocks;

    // The input of a block for one channel, widened from the planned kind of signal.
    template <typename Sample>
    void Input(const PlannedBlock& b, int channel, Sample* out) const;
};

ScenarioPlan PlanScenario(const std::string& layer, int channels, bool doublePrecision, int number,
                          const ControlSpace& space);

// The rates and host block sizes the scenarios use.
extern const double kScenarioRates[];
extern const int kScenarioRateCount;

// One block's buffers as a host passes them: the planned input, and outputs holding a value
// no block writes until the block has run.
template <typename Sample>
struct BlockBuffers {
    std::vector<std::vector<Sample>> in, out;
    std::vector<Sample*> inPtr, outPtr;

    explicit BlockBuffers(int channels)
        : in(static_cast<size_t>(channels)), out(in.size()), inPtr(in.size()), outPtr(in.size()) {}

    void Prepare(const ScenarioPlan& plan, const PlannedBlock& b)
    {
        for (size_t c = 0; c < in.size(); ++c) {
            in[c].assign(static_cast<size_t>(b.frames), Sample(0));
            out[c].assign(static_cast<size_t>(b.frames), static_cast<Sample>(0.123f));
            plan.Input(b, static_cast<int>(c), in[c].data());
            inPtr[c] = in[c].data();
            outPtr[c] = out[c].data();
        }
    }

    uint64_t OutputsHash() const
    {
        ByteHash h;
        for (const auto& o : out)
            h.Add(o.data(), o.size());
        return h.Value();
    }
};
