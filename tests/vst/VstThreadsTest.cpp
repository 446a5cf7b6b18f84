// The stereo bundle under a host's threads at once: the audio thread processing blocks,
// automation setting parameters (links, Link All and twins included), a user-interface thread
// reading values, texts and meters and starting and ending auto-listen as the editor does.
// Run under ThreadSanitizer (label "threads"): no race, no torn state reaching a block.

#include "VstTestBundle.h"

#include "VstMeterRequest.h"
#include "VstOpcodes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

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
