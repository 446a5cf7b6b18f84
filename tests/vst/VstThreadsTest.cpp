// The bundles under a host's threads at once: the audio thread processing blocks, automation
// setting parameters (links, Link All and twins included), a user-interface thread reading
// values, texts and meters and starting and ending auto-listen as the editor does, the host's
// main thread setting the rate and resuming. Run under ThreadSanitizer (label "threads"): no
// race, no torn state reaching a block.

#include "VstTestBundle.h"

#include "VstMeterRequest.h"
#include "VstOpcodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <cstdlib>
#include <cstdint>
#include <vector>

TEST(VstThreads, ProcessingWhileParametersMetersAndAutoListenChange)
{
    VstTestBundle b(ZK_VST_STEREO_BUNDLE, 44100.0, 256);
    b.resume();
    AEffect* e = b.e();
    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    std::atomic<long> nonFinite{0};

    std::thread audio([&] {
        VstTestBundle::Channels in = Sine(2, 256, 997.0, 44100.0, 0.5);
        std::vector<float> l(256), r(256);
        float* inPtr[2] = {in[0].data(), in[1].data()};
        float* outPtr[2] = {l.data(), r.data()};
        while (!stop.load()) {
            e->processReplacing(e, inPtr, outPtr, 256);
            for (int i = 0; i < 256; ++i)
                if (!std::isfinite(l[static_cast<size_t>(i)]) || !std::isfinite(r[static_cast<size_t>(i)]))
                    nonFinite.fetch_add(1);
            blocks.fetch_add(1);
        }
    });
    std::thread automation([&] {
        std::mt19937 random(7);
        std::uniform_int_distribution<int32_t> index(0, 89);
        std::uniform_real_distribution<float> value(0.0f, 1.0f);
        while (!stop.load()) {
            const int32_t i = index(random);
            e->setParameter(e, i, i >= 5 && i <= 16 ? (value(random) < 0.5f ? 0.0f : 1.0f) : value(random));
        }
    });
    std::thread ui([&] {
        AudioEffect* editor = b.editorSide();
        std::vector<float> meters(64);
        char text[64];
        for (int32_t i = 0; !stop.load(); i = (i + 1) % 102) {
            editor->getParameter(i);
            if (i < 90) {
                e->dispatcher(e, effop::getParamDisplay, i, 0, text, 0.0f);
                e->dispatcher(e, effop::getParamLabel, i, 0, text, 0.0f);
            }
            e->dispatcher(e, effop::vendorSpecific, kMeterRequest, 64, meters.data(), 0.0f);
            if (i % 7 == 0) {
                const int32_t control = 25 + i % 64;
                editor->beginEdit(control);
                editor->setParameter(control, 0.4f);
                editor->endEdit(control);
            }
            if (i == 101)
                editor->setParameter(94, 1.0f);   // a right-hand link button
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    stop.store(true);
    audio.join();
    automation.join();
    ui.join();
    EXPECT_GT(blocks.load(), 0);
    // Random settings may be loud, never undefined.
    EXPECT_EQ(nonFinite.load(), 0);
}

// The editor open and idled on the user-interface thread while the host's automation thread
// sets parameters (panel switch, links and Link All among them, which resize the window and
// move link switches and curves) and saves and restores chunks, and the audio thread processes:
// the editor takes those values at its next idle, on its own thread. Under ThreadSanitizer: no
// race.
TEST(VstThreads, EditorOpenWhileAutomationAndAudioRun)
{
    unsetenv("DISPLAY");
    for (const char* path : {ZK_VST_STEREO_BUNDLE, ZK_VST_MONO_BUNDLE}) {
        VstTestBundle b(path, 44100.0, 256);
        b.resume();
        AEffect* e = b.e();
        const bool stereo = e->numInputs == 2;
        const int32_t parameters = e->numParams;
        std::atomic<bool> stop{false};
        void* window = reinterpret_cast<void*>(uintptr_t{0x2a});
        ASSERT_EQ(b.host().dispatch(effop::editOpen, 0, 0, window), 1);
        std::thread audio([&] {
            VstTestBundle::Channels in = Sine(b.channels(), 256, 997.0, 44100.0, 0.5);
            std::vector<float> l(256), r(256);
            float* inPtr[2] = {in[0].data(), in.size() > 1 ? in[1].data() : in[0].data()};
            float* outPtr[2] = {l.data(), r.data()};
            while (!stop.load())
                e->processReplacing(e, inPtr, outPtr, 256);
        });
        std::thread automation([&] {
            std::mt19937 random(11);
            std::uniform_int_distribution<int32_t> index(0, parameters - 1);
            std::uniform_real_distribution<float> value(0.0f, 1.0f);
            std::vector<unsigned char> saved;
            for (long n = 0; !stop.load(); ++n) {
                const int32_t i = index(random);
                e->setParameter(e, i, value(random) < 0.5f ? 0.0f : value(random));
                // Now and then the host saves the state, or loads the one it saved last.
                if (n % 64 == 0) {
                    void* data = nullptr;
                    const intptr_t size = e->dispatcher(e, effop::getChunk, 0, 0, &data, 0.0f);
                    saved.assign(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
                } else if (n % 64 == 32) {
                    e->dispatcher(e, effop::setChunk, 0, static_cast<intptr_t>(saved.size()), saved.data(), 0.0f);
                }
            }
        });
        // The UI thread: idle, and a user touching and changing controls.
        AudioEffect* side = b.editorSide();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        for (int i = 0; std::chrono::steady_clock::now() < until; ++i) {
            b.host().dispatch(effop::editIdle);
            const int32_t control = stereo ? 25 + i % 64 : 6 + i % 32;
            side->beginEdit(control);
            side->setParameterAutomated(control, 0.25f + 0.001f * static_cast<float>(i % 500));
            side->endEdit(control);
        }
        stop.store(true);
        audio.join();
        automation.join();
        b.host().dispatch(effop::editIdle);
        EXPECT_EQ(b.host().dispatch(effop::editClose), 1);
    }
}

// The host's main thread sets the rate and block size while the user-interface thread opens,
// idles and closes the editor (which follows the rate) and the audio thread processes,
// suspending and resuming between blocks as some hosts do from there. Under ThreadSanitizer:
// every value one thread sets and another reads is handed over, no race.
TEST(VstThreads, RateAndBlockSizeSetWhileTheEditorFollowsTheRate)
{
    unsetenv("DISPLAY");
    const float rates[] = {48000.0f, 96000.0f, 22050.0f, 192000.0f, 44100.0f};
    const int32_t sizes[] = {64, 512, 100, 1024, 256};
    for (const char* path : {ZK_VST_STEREO_BUNDLE, ZK_VST_MONO_BUNDLE}) {
        SCOPED_TRACE(path);
        VstTestBundle b(path, 44100.0, 256);
        b.resume();
        AEffect* e = b.e();
        std::atomic<bool> stop{false};
        std::atomic<long> blocks{0}, idles{0};
        std::thread audio([&] {
            VstTestBundle::Channels in = Sine(b.channels(), 256, 997.0, 44100.0, 0.5);
            std::vector<float> l(256), r(256);
            float* inPtr[2] = {in[0].data(), in.size() > 1 ? in[1].data() : in[0].data()};
            float* outPtr[2] = {l.data(), r.data()};
            for (long n = 1; !stop.load(); ++n) {
                e->processReplacing(e, inPtr, outPtr, 256);
                if (n % 8 == 0) {
                    e->dispatcher(e, effop::mainsChanged, 0, 0, nullptr, 0.0f);
                    e->dispatcher(e, effop::mainsChanged, 0, 1, nullptr, 0.0f);
                }
                blocks.fetch_add(1);
            }
        });
        std::thread ui([&] {
            void* window = reinterpret_cast<void*>(uintptr_t{0x2a});
            while (!stop.load()) {
                e->dispatcher(e, effop::editOpen, 0, 0, window, 0.0f);
                for (int i = 0; i < 8; ++i) {
                    e->dispatcher(e, effop::editIdle, 0, 0, nullptr, 0.0f);
                    idles.fetch_add(1);
                }
                e->dispatcher(e, effop::editClose, 0, 0, nullptr, 0.0f);
            }
        });
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        for (size_t i = 0; std::chrono::steady_clock::now() < until || blocks.load() < 50 || idles.load() < 24; ++i) {
            b.setSampleRate(rates[i % 5]);
            b.setBlockSize(sizes[i % 5]);
            std::this_thread::yield();
        }
        stop.store(true);
        audio.join();
        ui.join();
    }
}

// A host that processes while another thread resumes it, against the interface's contract:
// every block writes all of its outputs (processed, or silence while there are no buffers) and
// never leaves what lay there before. The outputs hold a marker before each block.
TEST(VstThreads, EveryBlockWrittenWhileAnotherThreadResumes)
{
    constexpr int32_t kFrames = 256;
    constexpr int kCycles = 1500;
    constexpr float kMarker = 1234.5f;
    struct Case {
        const char* path;
        bool suspendFirst;   // suspend and resume, or resume again without suspend
    };
    for (const Case& c : {Case{ZK_VST_STEREO_BUNDLE, true}, Case{ZK_VST_STEREO_BUNDLE, false},
                          Case{ZK_VST_MONO_BUNDLE, true}, Case{ZK_VST_MONO_BUNDLE, false}}) {
        SCOPED_TRACE(std::string(c.path) + (c.suspendFirst ? ", suspend and resume" : ", resume again"));
        VstTestBundle b(c.path, 44100.0, kFrames);
        b.resume();
        AEffect* e = b.e();
        std::atomic<bool> stop{false};
        std::atomic<long> blocks{0};
        long unwrittenBlocks = 0, unwrittenSamples = 0, nonFinite = 0;
        std::thread audio([&] {
            VstTestBundle::Channels in = Sine(b.channels(), kFrames, 997.0, 44100.0, 0.5);
            VstTestBundle::Channels out(in.size(), std::vector<float>(kFrames));
            float* inPtr[2] = {in[0].data(), in.back().data()};
            float* outPtr[2] = {out[0].data(), out.back().data()};
            while (!stop.load()) {
                for (auto& channel : out)
                    std::fill(channel.begin(), channel.end(), kMarker);
                e->processReplacing(e, inPtr, outPtr, kFrames);
                long left = 0;
                for (const auto& channel : out)
                    for (float s : channel) {
                        left += s == kMarker ? 1 : 0;
                        nonFinite += std::isfinite(s) ? 0 : 1;
                    }
                unwrittenSamples += left;
                unwrittenBlocks += left > 0 ? 1 : 0;
                blocks.fetch_add(1);
            }
        });
        // Resumes while blocks run; the rate changes too, so each resume swaps buffers of
        // another size.
        while (blocks.load() == 0)
            std::this_thread::yield();
        for (int i = 0; i < kCycles || blocks.load() < kCycles; ++i) {
            b.setSampleRate(i % 2 == 0 ? 96000.0f : 44100.0f);
            if (c.suspendFirst)
                e->dispatcher(e, effop::mainsChanged, 0, 0, nullptr, 0.0f);
            e->dispatcher(e, effop::mainsChanged, 0, 1, nullptr, 0.0f);
        }
        stop.store(true);
        audio.join();
        EXPECT_EQ(unwrittenSamples, 0) << unwrittenBlocks << " of " << blocks.load() << " blocks left unwritten";
        EXPECT_EQ(nonFinite, 0);
    }
}

// A host restoring chunks on its main thread while the audio thread runs: every block hears the
// state before a restore or the one after it, never a part of one. The two states differ in
// each gain, and one has every link on and the other none, so that a block that heard a part
// (the links restored and their copies made, the values not yet) would play a pair of levels
// neither state plays. Without EQ, Mono-Maker and Stereo-Width and at 96 kHz (no oversampling)
// a constant input gives a constant output per state. Under ThreadSanitizer: no race.
TEST(VstThreads, EveryBlockHearsAWholeRestore)
{
    constexpr int32_t kFrames = 256;
    for (const char* path : {ZK_VST_STEREO_BUNDLE, ZK_VST_MONO_BUNDLE}) {
        SCOPED_TRACE(path);
        VstTestBundle b(path, 96000.0, kFrames);
        AEffect* e = b.e();
        const bool stereo = e->numInputs == 2;
        // (index, value) pairs of the two states; the rest as after construction.
        using Settings = std::vector<std::pair<int32_t, float>>;
        const Settings off = stereo ? Settings{{4, 0.0f}, {22, 0.0f}, {24, 0.0f}} : Settings{{2, 0.0f}};
        const Settings first = stereo ? Settings{{5, 0.0f}, {17, 0.3f}, {18, 0.6f}, {19, 0.8f}, {20, 0.45f}}
                                      : Settings{{3, 0.3f}, {4, 0.6f}, {5, 0.0f}};
        const Settings second = stereo ? Settings{{5, 1.0f}, {17, 0.7f}, {18, 0.2f}}
                                       : Settings{{3, 0.7f}, {4, 0.2f}, {5, 1.0f}};
        std::vector<std::vector<unsigned char>> chunks;
        for (const Settings* state : {&first, &second}) {
            for (const Settings* s : {&off, state})
                for (const auto& [index, value] : *s)
                    b.setParameter(index, value);
            void* data = nullptr;
            const intptr_t size = b.host().dispatch(effop::getChunk, 0, 0, &data);
            ASSERT_GT(size, 0);
            chunks.emplace_back(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        }
        b.resume();
        VstTestBundle::Channels in(static_cast<size_t>(b.channels()), std::vector<float>(kFrames, 0.5f));
        // What each state plays, one block after it was restored alone.
        std::vector<std::vector<float>> levels;
        for (auto& chunk : chunks) {
            ASSERT_EQ(b.host().dispatch(effop::setChunk, 0, static_cast<intptr_t>(chunk.size()), chunk.data()), 1);
            const VstTestBundle::Channels out = b.process(in);
            std::vector<float> level;
            for (const auto& channel : out)
                level.push_back(channel[kFrames - 1]);
            levels.push_back(level);
        }
        ASSERT_NE(levels[0], levels[1]);

        std::atomic<bool> stop{false};
        std::atomic<long> blocks{0}, restores{0};
        long partial = 0, uneven = 0;
        std::thread audio([&] {
            VstTestBundle::Channels input = in;
            VstTestBundle::Channels out = in;
            float* inPtr[2] = {input[0].data(), input.back().data()};
            float* outPtr[2] = {out[0].data(), out.back().data()};
            while (!stop.load()) {
                e->processReplacing(e, inPtr, outPtr, kFrames);
                std::vector<float> level;
                for (const auto& channel : out) {
                    level.push_back(channel[0]);
                    for (float s : channel)
                        uneven += std::fabs(s - channel[0]) > 1e-6f * std::fabs(channel[0]) ? 1 : 0;
                }
                const auto near = [&](const std::vector<float>& expected) {
                    for (size_t c = 0; c < level.size(); ++c)
                        if (std::fabs(level[c] - expected[c]) > 1e-6f * std::fabs(expected[c]))
                            return false;
                    return true;
                };
                partial += near(levels[0]) || near(levels[1]) ? 0 : 1;
                blocks.fetch_add(1);
            }
        });
        // The host's main thread: restores one state after the other, and saves now and then.
        for (long i = 0; i < 400 || blocks.load() < 400; ++i) {
            auto& chunk = chunks[static_cast<size_t>(i % 2)];
            ASSERT_EQ(e->dispatcher(e, effop::setChunk, 0, static_cast<intptr_t>(chunk.size()), chunk.data(), 0.0f), 1);
            restores.fetch_add(1);
            if (i % 16 == 0) {
                void* data = nullptr;
                e->dispatcher(e, effop::getChunk, 1, 0, &data, 0.0f);
            }
        }
        stop.store(true);
        audio.join();
        EXPECT_EQ(partial, 0) << "of " << blocks.load() << " blocks";
        EXPECT_EQ(uneven, 0);
    }
}
