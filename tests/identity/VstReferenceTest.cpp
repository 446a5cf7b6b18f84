// The VST bundles through their binary interface against the stored references: outputs and
// meter requests, block by block, over random settings, links, auto-listen, rates and block
// lengths, in single and double precision.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioEffect.h"
#include "HostedPlugin.h"
#include "ReferenceRecord.h"
#include "ScenarioPlan.h"
#include "VstOpcodes.h"

namespace {

// 24 numbers give each of the six profiles four scenarios, each run in float and in double.
constexpr int kScenarios = 24;

struct Bundle {
    const char* path;
    int channels;
    // The scenarios set only indices below this count, so the panel switch is never touched.
    int32_t parameters;  // without the panel switch
};
const Bundle kStereo{ZK_VST_STEREO_BUNDLE, 2, 89};
const Bundle kMono{ZK_VST_MONO_BUNDLE, 1, 38};

ControlSpace SpaceOf(HostedPlugin& plugin, const Bundle& bundle)
{
    // Controls start at 0. Link buttons exist only on the stereo bundle. Rate changes and
    // longer-than-announced blocks are allowed.
    ControlSpace s{bundle.parameters, 0, {}, {}, bundle.channels == 2, true, true};
    for (int32_t i = 0; i < bundle.parameters; ++i) {
        const std::string name = plugin.text(effop::getParamName, i);
        // Names beginning with "Solo" are switched off by EveryStage, and names containing
        // "on/off" or "on /off" are switched on.
        if (name.rfind("Solo", 0) == 0)
            s.switchesOff.push_back(i);
        else if (name.find("on/off") != std::string::npos || name.find("on /off") != std::string::npos)
            s.switchesOn.push_back(i);
    }
    return s;
}

bool Load(HostedPlugin& plugin, const Bundle& bundle, double rate, int32_t block)
{
    plugin.setHostSettings(rate, block);
    std::string error;
    if (!plugin.load(bundle.path, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    return true;
}

void Apply(HostedPlugin& plugin, const HostEvent& e)
{
    // Link buttons and edit gestures go straight to the effect's editor object. Plain sets go
    // through the host call.
    AudioEffect* editor = static_cast<AudioEffect*>(plugin.effect()->object);
    switch (e.kind) {
    case HostEvent::Set: plugin.setParameter(e.index, static_cast<float>(e.value)); break;
    case HostEvent::RightButton: editor->setParameter(e.index, static_cast<float>(e.value)); break;
    case HostEvent::BeginEdit: editor->beginEdit(e.index); break;
    case HostEvent::EndEdit: editor->endEdit(e.index); break;
    case HostEvent::NewRate:
        // Rate and block size change only while the effect is suspended, as a host does it.
        plugin.suspend();
        plugin.dispatch(effop::setSampleRate, 0, 0, nullptr, static_cast<float>(e.value));
        plugin.dispatch(effop::setBlockSize, 0, e.index);
        plugin.resume();
        break;
    }
}

template <typename Sample>
ReferenceRecord RunScenario(const Bundle& bundle, int number, ControlSpace& space)
{
    const ScenarioPlan plan = PlanScenario("vst", bundle.channels, sizeof(Sample) == 8, number, space);
    ReferenceRecord record(plan.name);
    HostedPlugin plugin;
    // If loading fails, the record has no blocks, and Check then reports a block count mismatch in
    // addition to the load error.
    if (!Load(plugin, bundle, plan.rate, plan.hostBlock))
        return record;
    plugin.resume();
    AEffect* e = plugin.effect();
    BlockBuffers<Sample> buffers(bundle.channels);
    for (const PlannedBlock& b : plan.blocks) {
        // Events happen between blocks, so they are applied before the block's input is prepared
        // and processed.
        for (const HostEvent& event : b.events)
            Apply(plugin, event);
        buffers.Prepare(plan, b);
        if constexpr (sizeof(Sample) == 4)
            e->processReplacing(e, buffers.inPtr.data(), buffers.outPtr.data(), b.frames);
        else
            e->processDoubleReplacing(e, buffers.inPtr.data(), buffers.outPtr.data(), b.frames);
        ByteHash meters;
        // The meters are read after each block and hashed as floats, whatever the sample type.
        const std::vector<float> m = plugin.meters();
        meters.Add(m.data(), m.size());
        record.AddBlock(buffers.OutputsHash(), meters.Value());
    }
    return record;
}

ControlSpace SpaceOf(const Bundle& bundle)
{
    HostedPlugin plugin;
    // The plugin is loaded only to read parameter names. The rate and block size here do not
    // affect the scenarios.
    if (!Load(plugin, bundle, 44100.0, 512))
        return {};
    return SpaceOf(plugin, bundle);
}

}  // namespace

TEST(VstReferences, OutputsAndMetersAsStored)
{
    ReferenceFile file(ZK_IDENTITY_DATA_DIR "/vst.txt");
    for (const Bundle* bundle : {&kMono, &kStereo}) {
        ControlSpace space = SpaceOf(*bundle);
        for (int n = 0; n < kScenarios; ++n) {
            // The float and double runs of one number share a plan, so differences between their
            // records come from the precision.
            file.Check(RunScenario<float>(*bundle, n, space));
            file.Check(RunScenario<double>(*bundle, n, space));
        }
    }
}
