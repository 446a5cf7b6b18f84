// The audio thread never waits for another thread: a writer or a meter reader parked in the
// middle of its work (the engine's test hook) leaves blocks running, each of them hearing the
// engine as it was before the change, whole; once the writer goes on, the next block hears the
// whole change. Outputs are compared bit for bit with an engine given the same changes at the
// same block boundaries on one thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "../engine/EngineFixtures.h"

namespace {

using Engine = CZktovrin20SignalProcessing;
using Step = CZktovrinSignalProcessing::StepPoint;

constexpr long kFrames = 64;
constexpr int kParkedBlocks = 40;

// Parks the thread that reaches a chosen point until the test lets it go.
class Parking {
public:
    explicit Parking(Step point) : point(point) {}

    static void Hook(void* context, Step reached)
    {
        auto* self = static_cast<Parking*>(context);
        if (reached != self->point || self->used.exchange(true))
            return;
        std::unique_lock<std::mutex> lock(self->mutex);
        self->parked = true;
        self->changed.notify_all();
        self->changed.wait(lock, [self] { return self->released; });
    }

    bool WaitUntilParked()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [this] { return parked; });
    }

    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }

private:
    const Step point;
    std::atomic<bool> used{false};
    std::mutex mutex;
    std::condition_variable changed;
    bool parked = false;
    bool released = false;
};

// Both channels' blocks of one run, in order.
using Run = std::vector<std::vector<float>>;

struct Source {
    long position = 0;
    StereoBlock<float> Next()
    {
        StereoBlock<float> b(kFrames);
        for (long i = 0; i < kFrames; ++i, ++position) {
            b.inL[static_cast<size_t>(i)] = static_cast<float>(Sine(997.0, 48000.0, static_cast<size_t>(position)));
            b.inR[static_cast<size_t>(i)] = static_cast<float>(Sine(213.0, 48000.0, static_cast<size_t>(position), 0.3));
        }
        return b;
    }
};

void Process(Engine& e, Source& source, Run& run)
{
    StereoBlock<float> b = source.Next();
    e.ProcessFloats(b.in, b.out, kFrames);
    run.push_back(b.outL);
    run.push_back(b.outR);
}

void SetUp(Engine& e, double rate)
{
    e.UpdateSampleRate(rate);
    e.InstallWorkBuffers(kFrames);
    e.SetBand(0, Band::HP, BandField::Frequency, 60.0);
    e.SetBand(1, Band::HP, BandField::Frequency, 60.0);
    e.SetMonoMakerFrequency(150.0);
}

// A change as one step: the left channel's half of a linked pair, then the right one's.
void LinkedPair(Engine& e)
{
    EngineStep step(e);
    for (int ch = 0; ch < 2; ++ch) {
        e.SetBand(ch, Band::MF, BandField::Frequency, 2000.0);
        e.SetBand(ch, Band::MF, BandField::Gain, 3.0);
    }
}

void RateChange(Engine& e)
{
    e.UpdateSampleRate(48000.0);
}

// The engine under test: blocks go on on the audio thread while writer, parked at point, is
// inside its work. The reference makes the same change between the same blocks on one thread.
void CheckParked(Step point, const std::function<void(Engine&)>& change)
{
    Engine reference;
    SetUp(reference, 44100.0);
    Source referenceSource;
    Run expected;
    for (int k = 0; k < 3 + kParkedBlocks; ++k)
        Process(reference, referenceSource, expected);
    change(reference);
    for (int k = 0; k < 3; ++k)
        Process(reference, referenceSource, expected);

    Engine e;
    SetUp(e, 44100.0);
    Source source;
    Run heard;
    for (int k = 0; k < 3; ++k)
        Process(e, source, heard);

    Parking parking(point);
    e.SetStepHookForTests(&Parking::Hook, &parking);
    std::thread writer([&] {
        if (point == Step::Reading) {
            float meters[Engine::kMeters];
            e.ReadMeters(meters);
        } else {
            change(e);
        }
    });
    ASSERT_TRUE(parking.WaitUntilParked());

    // The audio thread runs its blocks with the writer parked; it must not wait for it.
    std::atomic<bool> done{false};
    std::thread audio([&] {
        for (int k = 0; k < kParkedBlocks; ++k)
            Process(e, source, heard);
        done = true;
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool ranOn = done.load();
    parking.Release();
    audio.join();
    writer.join();
    ASSERT_TRUE(ranOn) << "blocks waited for the parked thread";

    if (point == Step::Reading)
        change(e);
    e.SetStepHookForTests(nullptr, nullptr);
    for (int k = 0; k < 3; ++k)
        Process(e, source, heard);

    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < heard.size(); ++i)
        ASSERT_EQ(heard[i], expected[i]) << "block " << i / 2 << (i % 2 == 0 ? " left" : " right");
}

TEST(EngineHandOver, BlocksRunOnWhileAWriterIsParkedHalfWayThroughALinkedPair)
{
    CheckParked(Step::Changed, LinkedPair);
}

TEST(EngineHandOver, BlocksRunOnWhileAWriterIsParkedHandingOverThePlan)
{
    CheckParked(Step::Handing, LinkedPair);
}

TEST(EngineHandOver, BlocksRunOnWhileARateChangeIsParked)
{
    CheckParked(Step::Changed, RateChange);
}

TEST(EngineHandOver, BlocksRunOnWhileAMeterReaderIsParked)
{
    CheckParked(Step::Reading, LinkedPair);
}

}  // namespace
