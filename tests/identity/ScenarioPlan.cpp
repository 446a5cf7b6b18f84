/*
 * Builds a reproducible scenario from a layer name, a channel count and a scenario number: its
 * profile, rate, host block size, and a list of blocks, each with host events to apply before it,
 * a frame count, a signal kind, an amplitude and a seed. All choices come from one ScenarioRandom
 * stream seeded by the number and the channel count. Each block's seed then drives Input, which
 * generates that block's samples for each channel separately, so generating input never moves the
 * plan's stream. BlockBuffers::Prepare calls Input for every channel.
 */
#include "ScenarioPlan.h"

#include <limits>

// The order of both tables is part of the stored references, because entries are chosen by index.
const double kScenarioRates[] = {22050.0, 32000.0, 44100.0, 48000.0, 64000.0, 88200.0, 96000.0, 192000.0};
const int kScenarioRateCount = 8;

namespace {

const int32_t kHostBlocks[] = {32, 64, 100, 256, 512, 1024, 2048};
// Indexed by Profile, so the names must stay in the enum's order.
const char* const kProfileNames[] = {"defaults", "every", "random", "listen", "extremes", "bad"};

// The planner draws from the values below kTiny (noise, sine, silence, impulse). Only BadInput
// uses kTiny and kBad.
enum Signal { kNoise, kSine, kSilence, kImpulse, kTiny, kBad, kSignals };

double Draw(ScenarioRandom& r, Profile p)
{
    // Under Extremes, each third of the draws gives 0, 1, or a uniform value.
    if (p == Profile::Extremes) {
        const int k = r.Below(3);
        return k == 0 ? 0.0 : k == 1 ? 1.0 : r.Unit();
    }
    return r.Unit();
}

void RandomSets(ScenarioRandom& r, Profile p, const ControlSpace& s, int count, std::vector<HostEvent>& out)
{
    for (int i = 0; i < count; ++i)
        out.push_back({HostEvent::Set, s.firstControl + r.Below(s.count), Draw(r, p)});
}

}  // namespace

ScenarioPlan PlanScenario(const std::string& layer, int channels, bool doublePrecision, int number,
                          const ControlSpace& space)
{
    // The seed ignores the layer and the precision, so the float and double runs of one number and
    // channel count get the same plan apart from the name.
    ScenarioRandom r(static_cast<uint64_t>(number) * 7919u + static_cast<uint64_t>(channels));
    ScenarioPlan plan;
    plan.profile = static_cast<Profile>(number % static_cast<int>(Profile::kCount));
    // Each profile meets several rates.
    plan.rate = kScenarioRates[(number + number / static_cast<int>(Profile::kCount) * 3) % kScenarioRateCount];
    plan.hostBlock = kHostBlocks[r.Below(7)];
    plan.channels = channels;
    plan.name = layer + (channels == 2 ? "-stereo-" : "-mono-") + (doublePrecision ? "double-" : "float-") +
                kProfileNames[static_cast<int>(plan.profile)] + "-" + std::to_string(number) + "-" +
                std::to_string(static_cast<int>(plan.rate)) + "-" + std::to_string(plan.hostBlock);

    const Profile p = plan.profile;
    // Long enough now and then to close a correlation window (half a second).
    const int blockCount = 12 + r.Below(plan.hostBlock >= 1024 ? 40 : 24);
    // Every draw below depends on earlier conditions, so changing the order or number of draws
    // changes all later values and every stored reference.
    bool listening = false;
    int32_t listened = 0;
    for (int b = 0; b < blockCount; ++b) {
        PlannedBlock block;
        if (b == 0 && p != Profile::Defaults) {
            // Setting each control twice over on average makes the first block start from a random
            // state. EveryStage then forces its switches after those random sets, so the forced
            // values win.
            RandomSets(r, p, space, space.count * 2, block.events);
            if (p == Profile::EveryStage) {
                for (int32_t i : space.switchesOn)
                    block.events.push_back({HostEvent::Set, i, 1.0});
                for (int32_t i : space.switchesOff)
                    block.events.push_back({HostEvent::Set, i, 0.0});
            }
        } else if (p != Profile::Defaults && p != Profile::EveryStage && r.Chance(0.5)) {
            RandomSets(r, p, space, 1 + r.Below(3), block.events);
        }
        if (p == Profile::Listening) {
            if (r.Chance(0.2)) {
                // A begin edit picks a new control. The matching end edit reuses the control kept
                // in listened, so edits always pair up on the same control.
                listened = listening ? listened : space.firstControl + r.Below(space.count);
                block.events.push_back({listening ? HostEvent::EndEdit : HostEvent::BeginEdit, listened, 0.0});
                listening = !listening;
            }
            if (space.rightButtons && r.Chance(0.1))
                block.events.push_back({HostEvent::RightButton, 91 + r.Below(11), r.Chance(0.7) ? 1.0 : 0.0});
            if (space.rateChanges && r.Chance(0.05))
                block.events.push_back({HostEvent::NewRate, kHostBlocks[r.Below(7)], kScenarioRates[r.Below(kScenarioRateCount)]});
        }
        // The Chance draw happens only when longerBlocks is set, so layers with and without it
        // diverge in their streams from here on.
        const int32_t longest = space.longerBlocks && r.Chance(0.05) ? 2 * plan.hostBlock + 3 : plan.hostBlock;
        const int k = r.Below(8);
        // Out of 8 cases, one gives 0 frames, one gives 1 frame, two give the longest length, and
        // four give a uniform length from 1 to longest.
        block.frames = k == 0 ? 0 : k == 1 ? 1 : k <= 3 ? longest : 1 + r.Below(longest);
        block.signal = p == Profile::BadInput ? (r.Chance(0.5) ? kBad : kTiny) : r.Below(kTiny);
        // 1.9 drives the input past full scale.
        static const double kAmplitudes[] = {1.0, 0.5, 0.25, 0.1, 0.01, 1e-3, 1e-4, 1.9};
        block.amplitude = kAmplitudes[r.Below(8)];
        block.seed = r.Next();
        plan.blocks.push_back(block);
    }
    return plan;
}

template <typename Sample>
void ScenarioPlan::Input(const PlannedBlock& b, int channel, Sample* out) const
{
    ScenarioRandom r(b.seed + static_cast<uint64_t>(channel) * 0x5bd1e995u);
    const double a = b.amplitude;
    // The impulse position is drawn for every signal kind, so the later draws start at the same
    // point whatever the kind.
    const int32_t spot = b.frames > 0 ? r.Below(b.frames) : 0;
    // A sine by rotation, started from a short series: plain arithmetic, no library calls,
    // so the input is the same whatever mathematical library the machine has.
    const double w = 3.141592653589793 * (0.0005 + 0.4 * r.Unit());
    const double w2 = w * w;
    // c and s are the cosine and sine of w from their Taylor series, up to the w^6 and w^7 terms.
    const double c = 1.0 - w2 / 2.0 + w2 * w2 / 24.0 - w2 * w2 * w2 / 720.0;
    const double s = w - w * w2 / 6.0 + w * w2 * w2 / 120.0 - w * w2 * w2 * w2 / 5040.0;
    double re = a, im = 0.0;
    for (int32_t i = 0; i < b.frames; ++i) {
        double v = 0.0;
        switch (b.signal) {
        case kNoise: v = (2.0 * r.Unit() - 1.0) * a; break;
        case kSine: {
            // The output is the imaginary part before the rotation, so the sine starts at 0 and
            // its next sample is a·s.
            v = im;
            const double t = re * c - im * s;
            im = re * s + im * c;
            re = t;
            break;
        }
        case kSilence: v = 0.0; break;
        case kImpulse: v = i == spot ? a : 0.0; break;
        // Below the smallest normal value of each type, so these samples are subnormal.
        case kTiny: v = (2.0 * r.Unit() - 1.0) * (sizeof(Sample) == 4 ? 1e-39 : 1e-309); break;
        default: {
            v = (2.0 * r.Unit() - 1.0) * a;
            // Per sample: 1/64 NaN, 1/64 an infinity of random sign, 1/64 the value 1e30, and
            // otherwise noise.
            const int odd = r.Below(64);
            if (odd == 0)
                v = std::numeric_limits<double>::quiet_NaN();
            else if (odd == 1)
                v = r.Chance(0.5) ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
            else if (odd == 2)
                v = 1e30;
            break;
        }
        }
        out[i] = static_cast<Sample>(v);
    }
}

// The template is defined in this file, so both sample types are instantiated here for the
// callers.
template void ScenarioPlan::Input<float>(const PlannedBlock&, int, float*) const;
template void ScenarioPlan::Input<double>(const PlannedBlock&, int, double*) const;
