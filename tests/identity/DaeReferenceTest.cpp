// The RTAS processes against the stored references: outputs of RenderAudio (and of the
// engine's double-precision entry on the same process), the host meters and clip lights, and
// the engine's meter and instant values, block by block, over random controls, links, touches
// and block lengths.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ControlLists.h"
#include "DaeTestSupport.h"
#include "ReferenceRecord.h"
#include "ScenarioPlan.h"
#include "SectionKernels.h"

namespace {

constexpr int kScenarios = 24;

ControlSpace SpaceOf(const ControlList& list, int32_t count)
{
    ControlSpace s{count, 1, {}, {}, false, false, false};
    for (int32_t i = 1; i <= count; ++i) {
        switch (ControlRowAt(list, i)->role) {
        case ControlRole::On:
        case ControlRole::EqOn:
        case ControlRole::MonoMakerOn:
        case ControlRole::StereoWidthOn: s.switchesOn.push_back(i); break;
        case ControlRole::MasterBypass:
        case ControlRole::Solo: s.switchesOff.push_back(i); break;
        default: break;
        }
    }
    return s;
}

void Apply(CProcess& p, const HostEvent& e)
{
    switch (e.kind) {
    case HostEvent::Set: p.UpdateControlValue(e.index, Host(e.value)); break;
    case HostEvent::BeginEdit: p.ControlTouched(e.index, 1); break;
    case HostEvent::EndEdit: p.ControlTouched(e.index, 0); break;
    default: break;
    }
}

void HashEngineMeters(ByteHash& h, CZktovrin10SignalProcessing& e)
{
    float meters[2];
    e.ReadMeters(meters);
    h.Add(meters, 2);
}

// As they stand after the host's meter read, which closed the correlation window.
void HashEngineMeters(ByteHash& h, CZktovrin20SignalProcessing& e)
{
    const CZktovrin20SignalProcessing::MeterState state = e.PeekMeters();
    h.Add(state.meters, CZktovrin20SignalProcessing::kMeters);
    h.Add(state.instants, CZktovrin20SignalProcessing::kMeters);
}

template <typename Sample, typename Process>
ReferenceRecord RunScenario(std::unique_ptr<Process> (*make)(int32_t, int32_t), const ControlList& list, int channels,
                    int number)
{
    auto probe = make(44100, 0);
    const ControlSpace space = SpaceOf(list, probe->GetNumControls());
    probe.reset();
    const ScenarioPlan plan = PlanScenario("dae", channels, sizeof(Sample) == 8, number, space);
    ReferenceRecord record(plan.name);
    auto p = make(static_cast<int32_t>(plan.rate), plan.hostBlock);
    BlockBuffers<Sample> buffers(channels);
    std::vector<int32_t> meters(static_cast<size_t>(p->GetNumMeters()));
    std::unique_ptr<bool[]> clips(new bool[meters.size()]);
    for (const PlannedBlock& b : plan.blocks) {
        for (const HostEvent& event : b.events)
            Apply(*p, event);
        buffers.Prepare(plan, b);
        if constexpr (sizeof(Sample) == 4) {
            p->RenderAudio(buffers.inPtr.data(), buffers.outPtr.data(), b.frames);
        } else {
            // The engine's double entry as RenderAudio would call it.
            p->bypass = p->IsBypassed();
            p->ProcessDoubles(buffers.inPtr.data(), buffers.outPtr.data(), b.frames);
        }
        ByteHash meterHash;
        p->GetMetersAndClipIndicators(meters.data(), clips.get());
        meterHash.Add(meters.data(), meters.size());
        meterHash.Add(clips.get(), meters.size());
        HashEngineMeters(meterHash, *p);
        record.AddBlock(buffers.OutputsHash(), meterHash.Value());
    }
    return record;
}

}  // namespace

// With every kernel set this processor runs, not only the one blocks would choose.
TEST(DaeReferences, OutputsAndMetersAsStored)
{
    const KernelSet chosen = SectionKernels::Active();
    for (int set = 0; set < static_cast<int>(KernelSet::kCount); ++set) {
        if (!SectionKernels::Use(static_cast<KernelSet>(set)))
            continue;
        SCOPED_TRACE(SectionKernels::Name(static_cast<KernelSet>(set)));
        ReferenceFile file(ZK_IDENTITY_DATA_DIR "/dae.txt");
        for (int n = 0; n < kScenarios; ++n) {
            file.Check(RunScenario<float>(&NewMono, MonoControlList(), 1, n));
            file.Check(RunScenario<double>(&NewMono, MonoControlList(), 1, n));
        }
        for (int n = 0; n < kScenarios; ++n) {
            file.Check(RunScenario<float>(&NewStereo, StereoControlList(), 2, n));
            file.Check(RunScenario<double>(&NewStereo, StereoControlList(), 2, n));
        }
    }
    SectionKernels::Use(chosen);
}
