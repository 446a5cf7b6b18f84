#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "CDaeHostSession.h"
#include "DaeTestSupport.h"
#include "HostAudio.h"

namespace {

// The audio thread renders while the host's main thread changes controls (links and couplings
// included), touches them, restores chunks and reads meters. Run under ThreadSanitizer too.
TEST(ProcessThreads, RenderWhileTheHostChangesEverything)
{
    auto p = NewStereo(44100);
    std::vector<unsigned char> chunk = SaveChunk(*p);
    std::atomic<bool> done{false};
    std::atomic<bool> finite{true};
    std::thread audio([&] {
        std::vector<float> l(32), r(32), ol(32), orr(32);
        for (int block = 0; !done.load(); ++block) {
            for (int i = 0; i < 32; ++i) {
                l[static_cast<std::size_t>(i)] = 0.4f * std::sin(0.05f * static_cast<float>(block * 32 + i));
                r[static_cast<std::size_t>(i)] = 0.3f * std::sin(0.07f * static_cast<float>(block * 32 + i));
            }
            float* ins[] = {l.data(), r.data()};
            float* outs[] = {ol.data(), orr.data()};
            p->RenderAudio(ins, outs, 32);
            for (int i = 0; i < 32; ++i)
                if (!std::isfinite(ol[static_cast<std::size_t>(i)]) ||
                    !std::isfinite(orr[static_cast<std::size_t>(i)]))
                    finite = false;
        }
    });
    std::mt19937 random(5);
    int32_t meters[8];
    for (int step = 0; step < 3000; ++step) {
        const int32_t index = 1 + static_cast<int32_t>(random() % 110);
        switch (step % 5) {
        case 0: p->UpdateControlValue(index, static_cast<int32_t>(random())); break;
        case 1: p->TouchControl(index); break;
        case 2: p->ReleaseControl(index); break;
        case 3: p->GetMetersAndClipIndicators(meters, nullptr); break;
        default:
            if (step % 100 == 4)
                RestoreChunk(*p, chunk);
            break;
        }
        p->DoTokenIdle();
    }
    done = true;
    audio.join();
    EXPECT_TRUE(finite.load());
}

} // namespace

namespace {

// The simulated host with a live window renders on an audio thread of its own while its
// user-interface thread runs the token idle (pushing meters) and changes controls, for a type
// on the host computer and one on the simulated DSP side. Run under ThreadSanitizer too.
TEST(ProcessThreads, HostRendersOnItsOwnThreadWhileItsUIThreadWorks)
{
    for (const OSType type : {FourCharID("sRTA"), FourCharID("sTDM")}) {
        CDaeHostSession s(ZK_DAE_PLUGIN, type, 96000, 0);
        HostAudio in;
        ASSERT_TRUE(GenerateSignal("noise", 2, 96000, 0.15, 1000.0, -12.0, in));
        HostAudio out;
        std::string error;
        int passes = 0;
        const bool rendered = s.Render(in, out, error, [&] {
            s.SetControl(28, Host((passes % 10) / 10.0)); // left LF gain, linked to the right
            s.Idle();
            ++passes;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
        ASSERT_TRUE(rendered) << TypeIDText(type) << ": " << error;
        EXPECT_GT(passes, 10) << TypeIDText(type);
        bool finite = true;
        for (const auto& channel : out.channels)
            for (float v : channel)
                finite = finite && std::isfinite(v);
        EXPECT_TRUE(finite) << TypeIDText(type);
    }
}

} // namespace
