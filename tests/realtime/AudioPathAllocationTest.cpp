// The audio path neither touches the heap nor waits on the operating system: the VST bundles
// (through their binary interface, both precisions) and the RTAS processes (RenderAudio, and
// the engine's double entry) process blocks while other threads change controls, start and
// end auto-listen, resume the VST effects (new buffers in, the old ones freed), save and restore
// their state as a chunk, and read the meters.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "AudioEffect.h"
#include "DaeTestSupport.h"
#include "HostedPlugin.h"
#include "VstMeterRequest.h"
#include "VstOpcodes.h"

namespace {

constexpr double kRate = 44100.0;
constexpr int32_t kBlock = 512;
constexpr int kBlocks = 300;

// Runs `block(n)` on this thread kBlocks times, inside a counting scope, while `control` and
// `meters` run in loops on threads of their own; every loop runs at least a few times.
void ExpectQuietAudioThread(const std::function<void(int32_t)>& block, const std::function<void(std::mt19937&)>& control,
                            const std::function<void()>& meters)
{
    AllocationCounter::Reset();
    std::atomic<bool> stop{false};
    std::atomic<long> changes{0}, reads{0};
    std::thread controlThread([&] {
        std::mt19937 random(11);
        while (!stop.load()) {
            control(random);
            changes.fetch_add(1);
        }
    });
    std::thread meterThread([&] {
        while (!stop.load()) {
            meters();
            reads.fetch_add(1);
        }
    });
    std::mt19937 lengths(5);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int b = 0; b < kBlocks || changes.load() < 50 || reads.load() < 50; ++b) {
        const int32_t n = b % 4 == 0 ? static_cast<int32_t>(lengths() % (kBlock + 1)) : kBlock;
        {
            AllocationCounter::Scope scope;
            block(n);
        }
        if (std::chrono::steady_clock::now() > deadline)
            break;
        // A host's audio thread waits for the next period between blocks; without that pause a
        // loaded machine may give the other threads too few turns for the test to mean anything.
        std::this_thread::yield();
    }
    stop.store(true);
    controlThread.join();
    meterThread.join();
    EXPECT_GE(changes.load(), 50);
    EXPECT_GE(reads.load(), 50);
    EXPECT_EQ(AllocationCounter::Allocations(), 0);
    EXPECT_EQ(AllocationCounter::WaitingCalls(), 0);
}

template <typename Sample>
struct Channels {
    std::vector<std::vector<Sample>> in, out;
    std::vector<Sample*> inPtr, outPtr;
    explicit Channels(int channels)
        : in(static_cast<size_t>(channels), std::vector<Sample>(kBlock)), out(in)
    {
        std::mt19937 random(3);
        for (auto& c : in)
            for (Sample& s : c)
                s = static_cast<Sample>(std::uniform_real_distribution<double>(-0.5, 0.5)(random));
        for (size_t c = 0; c < in.size(); ++c) {
            inPtr.push_back(in[c].data());
            outPtr.push_back(out[c].data());
        }
    }
};

struct Bundle {
    const char* path;
    int channels;
    int32_t parameters;
};

// Every stage on: random values, then every on/off switch on and solo off.
void EveryStage(HostedPlugin& plugin, int32_t parameters)
{
    std::mt19937 random(1);
    for (int32_t i = 0; i < parameters; ++i) {
        const std::string name = plugin.text(effop::getParamName, i);
        float v = std::uniform_real_distribution<float>(0.05f, 0.95f)(random);
        if (name.rfind("Solo", 0) == 0)
            v = 0.0f;
        else if (name.find("on/off") != std::string::npos || name.find("on /off") != std::string::npos)
            v = 1.0f;
        plugin.setParameter(i, v);
    }
}

template <typename Sample>
void VstCase(const Bundle& bundle)
{
    HostedPlugin plugin;
    plugin.setHostSettings(kRate, kBlock);
    std::string error;
    ASSERT_TRUE(plugin.load(bundle.path, error)) << error;
    EveryStage(plugin, bundle.parameters);
    plugin.resume();
    AEffect* e = plugin.effect();
    void* saved = nullptr;
    const intptr_t savedSize = e->dispatcher(e, effop::getChunk, 0, 0, &saved, 0.0f);
    ASSERT_GT(savedSize, 0);
    std::vector<unsigned char> chunk(static_cast<unsigned char*>(saved), static_cast<unsigned char*>(saved) + savedSize);
    AudioEffect* editor = static_cast<AudioEffect*>(e->object);
    Channels<Sample> c(bundle.channels);
    ExpectQuietAudioThread(
        [&](int32_t n) {
            if constexpr (sizeof(Sample) == 4)
                e->processReplacing(e, c.inPtr.data(), c.outPtr.data(), n);
            else
                e->processDoubleReplacing(e, c.inPtr.data(), c.outPtr.data(), n);
        },
        [&](std::mt19937& random) {
            const int32_t index = static_cast<int32_t>(random() % static_cast<uint32_t>(bundle.parameters));
            if (random() % 32 == 0) {
                e->dispatcher(e, effop::mainsChanged, 0, 1, nullptr, 0.0f);
            } else if (random() % 16 == 0) {
                void* data = nullptr;
                e->dispatcher(e, effop::getChunk, 1, 0, &data, 0.0f);
                e->dispatcher(e, effop::setChunk, 1, static_cast<intptr_t>(chunk.size()), chunk.data(), 0.0f);
            } else if (random() % 8 == 0) {
                editor->beginEdit(index);
                editor->setParameter(index, 0.3f);
                editor->endEdit(index);
            } else {
                e->setParameter(e, index, std::uniform_real_distribution<float>(0.0f, 1.0f)(random));
            }
        },
        [&] {
            float values[8];
            e->dispatcher(e, effop::vendorSpecific, kMeterRequest, 8, values, 0.0f);
        });
}

template <typename Sample, typename Process>
void RtasCase(std::unique_ptr<Process> p, int channels)
{
    Channels<Sample> c(channels);
    const int32_t controls = p->GetNumControls();
    std::vector<int32_t> meters(static_cast<size_t>(p->GetNumMeters()));
    std::unique_ptr<bool[]> clips(new bool[meters.size()]);
    ExpectQuietAudioThread(
        [&](int32_t n) {
            if constexpr (sizeof(Sample) == 4) {
                p->RenderAudio(c.inPtr.data(), c.outPtr.data(), n);
            } else {
                p->bypass = p->IsBypassed();
                p->ProcessDoubles(c.inPtr.data(), c.outPtr.data(), n);
            }
        },
        [&](std::mt19937& random) {
            // Control 1, the master bypass, stays off so that the engine keeps working.
            const int32_t index = 2 + static_cast<int32_t>(random() % static_cast<uint32_t>(controls - 1));
            if (random() % 8 == 0) {
                p->ControlTouched(index, 1);
                p->ControlTouched(index, 0);
            } else {
                p->UpdateControlValue(index, static_cast<int32_t>(random()));
            }
        },
        [&] { p->GetMetersAndClipIndicators(meters.data(), clips.get()); });
}

const Bundle kStereo{ZK_VST_STEREO_BUNDLE, 2, 89};
const Bundle kMono{ZK_VST_MONO_BUNDLE, 1, 38};

}  // namespace

TEST(AudioPath, VstBundlesNeitherAllocateNorWait)
{
    for (const Bundle* b : {&kStereo, &kMono}) {
        SCOPED_TRACE(b->path);
        VstCase<float>(*b);
        VstCase<double>(*b);
    }
}

TEST(AudioPath, RtasProcessesNeitherAllocateNorWait)
{
    RtasCase<float>(NewMono(44100, kBlock), 1);
    RtasCase<double>(NewMono(44100, kBlock), 1);
    RtasCase<float>(NewStereo(48000, kBlock), 2);
    RtasCase<double>(NewStereo(96000, kBlock), 2);
}
