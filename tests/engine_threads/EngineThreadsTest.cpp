// The hand-over between the audio thread and the control threads: one thread runs blocks while
// others retune every stage and read the meters, each holding the engine lock around one
// complete update, as the host layers do. Built with ThreadSanitizer this must stay silent.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "AutoListenNumbers.h"
#include "CZktovrin10SignalProcessing.h"
#include "CZktovrin20SignalProcessing.h"

namespace {

constexpr long kBufferFrames = 1024;             // host block the work buffers are made for
constexpr long kLongestBlock = kBufferFrames + 300;  // longer blocks run in pieces
constexpr double kSqrt2 = 1.4142135623730951;

double Uniform(std::mt19937& rng, double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

double LogUniform(std::mt19937& rng, double lo, double hi)
{
    return std::exp(Uniform(rng, std::log(lo), std::log(hi)));
}

int Pick(std::mt19937& rng, int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(rng);
}

bool Chance(std::mt19937& rng, double p) { return Uniform(rng, 0.0, 1.0) < p; }

// A band gain as the host layers give it: mostly a cut or boost, sometimes exactly unity.
double BandGain(std::mt19937& rng) { return Chance(rng, 0.15) ? 1.0 : LogUniform(rng, 0.125, 8.0); }

// What one update of one channel's stages touches: its records and its filters.
void UpdateChannel(channelSettings& b, CZktovrinHpLpFilter* hp, CZktovrinHpLpFilter* lp,
                   CBiquad* const bands[5], CZktovrinShifter* bs, CZktovrinShifter* ps, std::mt19937& rng)
{
    static const double kSlopes[] = {106.0, 112.0, 118.0, 124.0, 130.0, 2.5};
    switch (Pick(rng, 4)) {
    case 0: {
        eqBandSettings* records[5] = {&b.lf, &b.lmf, &b.mf, &b.hmf, &b.hf};
        const int k = Pick(rng, 5);
        eqBandSettings& r = *records[k];
        CBiquad* f = bands[k];
        r.gain = BandGain(rng);
        r.q = LogUniform(rng, (k == 0 || k == 4) ? 0.2 : 0.4, 10.0);
        r.frequency = LogUniform(rng, 20.0, 20000.0);
        r.on = !Chance(rng, 0.1);
        const bool shelf = (k == 0 || k == 4) && r.q < 0.3;
        f->Update(shelf ? (k == 0 ? 1.0 : 2.0) : 0.0, 0);
        f->Update(shelf ? kSqrt2 : r.q, 3);
        f->Update(r.frequency, 2);
        f->Update(r.gain, 1);
        break;
    }
    case 1: {
        const bool high = Chance(rng, 0.5);
        passFilterSettings& r = high ? b.hp : b.lp;
        CZktovrinHpLpFilter* f = high ? hp : lp;
        r.frequency = high ? LogUniform(rng, 10.0, 2000.0) : LogUniform(rng, 1000.0, 27000.0);
        r.q = kSlopes[Pick(rng, 6)];
        r.on = !Chance(rng, 0.1);
        f->Update(r.frequency, 2);
        f->Update(r.q, 3);
        break;
    }
    case 2: {
        const bool bass = Chance(rng, 0.5);
        eqBandSettings& r = bass ? b.bs : b.ps;
        CZktovrinShifter* f = bass ? bs : ps;
        r.gain = Chance(rng, 0.15) ? 1.0 : LogUniform(rng, 0.25, 4.0);
        r.frequency = bass ? LogUniform(rng, 30.0, 200.0) : LogUniform(rng, 3000.0, 16000.0);
        r.on = !Chance(rng, 0.1);
        f->Update(r.frequency, 2);
        f->Update(r.gain, 1);
        break;
    }
    default:
        // Several stages in one update.
        for (int i = 0; i < 3; ++i)
            UpdateChannel(b, hp, lp, bands, bs, ps, rng);
        break;
    }
}

// A control number that takes part in auto-listen.
long ListenControlOf(const AutoListenNumbers& numbers, int channels, std::mt19937& rng)
{
    for (;;) {
        const int ch = Pick(rng, channels);
        const int section = Pick(rng, kListenSections);
        const int32_t* rows[3] = {numbers.q[ch], numbers.frequency[ch], numbers.gain[ch]};
        const int32_t control = rows[Pick(rng, 3)][section];
        if (control >= 0)
            return control;
    }
}

// The samples the audio thread feeds: noise with a sine, at about -6 dBFS.
template <typename Sample>
void FillInput(std::vector<Sample>& in, long frames, std::mt19937& rng, double& phase)
{
    for (long i = 0; i < frames; ++i) {
        in[static_cast<size_t>(i)] = static_cast<Sample>(0.25 * std::sin(phase) + Uniform(rng, -0.25, 0.25));
        phase += 0.0371;
    }
}

template <typename Sample>
long CountNonFinite(const std::vector<Sample>& out, long frames)
{
    long bad = 0;
    for (long i = 0; i < frames; ++i)
        if (!std::isfinite(out[static_cast<size_t>(i)]))
            ++bad;
    return bad;
}

struct Tally {
    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    std::atomic<long> nonFinite{0};
    std::atomic<long> updates{0};
    std::atomic<long> meterReads{0};
    std::atomic<long> metersOutOfRange{0};
};

// The audio thread: blocks of varying length (now and then none, now and then longer than the
// work buffers), alternately in single and double precision.
template <typename Engine, int Channels>
void RunAudio(Engine& engine, Tally& tally)
{
    std::mt19937 rng(7);
    std::vector<float> inF[Channels], outF[Channels];
    std::vector<double> inD[Channels], outD[Channels];
    float* inFp[Channels];
    float* outFp[Channels];
    double* inDp[Channels];
    double* outDp[Channels];
    for (int c = 0; c < Channels; ++c) {
        inF[c].resize(kLongestBlock);
        outF[c].resize(kLongestBlock);
        inD[c].resize(kLongestBlock);
        outD[c].resize(kLongestBlock);
        inFp[c] = inF[c].data();
        outFp[c] = outF[c].data();
        inDp[c] = inD[c].data();
        outDp[c] = outD[c].data();
    }
    double phase[Channels] = {};
    for (long block = 0; !tally.stop.load(std::memory_order_relaxed); ++block) {
        long frames = 1 + Pick(rng, static_cast<int>(kBufferFrames));
        if (Chance(rng, 0.02))
            frames = 0;
        else if (Chance(rng, 0.05))
            frames = kBufferFrames + 1 + Pick(rng, static_cast<int>(kLongestBlock - kBufferFrames));
        long bad = 0;
        if (block % 2 == 0) {
            for (int c = 0; c < Channels; ++c)
                FillInput(inF[c], frames, rng, phase[c]);
            engine.ProcessFloats(inFp, outFp, frames);
            for (int c = 0; c < Channels; ++c)
                bad += CountNonFinite(outF[c], frames);
        } else {
            for (int c = 0; c < Channels; ++c)
                FillInput(inD[c], frames, rng, phase[c]);
            engine.ProcessDoubles(inDp, outDp, frames);
            for (int c = 0; c < Channels; ++c)
                bad += CountNonFinite(outD[c], frames);
        }
        tally.nonFinite += bad;
        ++tally.blocks;
    }
}

bool LevelOk(float m) { return std::isfinite(m) && m >= 0.0f; }
bool UnitOk(float m) { return m >= 0.0f && m <= 1.0f; }

// Every side must have had this many turns, or a test proved nothing.
constexpr long kMinimumTurns = 20;

// Runs the audio thread, the writers and the meter reader together for at least the given time
// and until every side has had its turns.
template <typename Engine, int Channels, typename Writer, typename Reader>
void RunTogether(Engine& engine, Tally& tally, int writers, Writer writer, Reader reader,
                 std::chrono::milliseconds duration)
{
    std::vector<std::thread> threads;
    threads.emplace_back([&] { RunAudio<Engine, Channels>(engine, tally); });
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            std::mt19937 rng(100u + static_cast<unsigned>(w));
            writer(rng);
        });
    threads.emplace_back(reader);
    std::this_thread::sleep_for(duration);
    // On a loaded machine a side may not have had its turns yet: give it time rather than fail.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((tally.blocks.load() <= kMinimumTurns || tally.updates.load() <= kMinimumTurns ||
            tally.meterReads.load() <= kMinimumTurns) &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    tally.stop = true;
    for (auto& t : threads)
        t.join();
    std::printf("blocks %ld, updates %ld, meter reads %ld\n", tally.blocks.load(), tally.updates.load(),
                tally.meterReads.load());
}

TEST(EngineThreads, StereoBlocksWhileParametersChangeAndMetersAreRead)
{
    CZktovrin20SignalProcessing engine;
    {
        std::lock_guard<CEngineLock> g(engine.engineLock);
        engine.UpdateSampleRate(44100.0);
        const long length = engine.oversampling ? 2 * kBufferFrames : kBufferFrames;
        engine.SetWorkBuffers(new double[length](), new double[length](), length);
    }
    Tally tally;

    auto writer = [&](std::mt19937& rng) {
        long listened = -1;
        while (!tally.stop.load(std::memory_order_relaxed)) {
            {
                std::lock_guard<CEngineLock> g(engine.engineLock);
                const int ch = Pick(rng, 2);
                switch (Pick(rng, 9)) {
                case 0:
                case 1:
                case 2: {
                    CBiquad* const bands[5] = {engine.lfFilter[ch], engine.lmfFilter[ch], engine.mfFilter[ch],
                                               engine.hmfFilter[ch], engine.hfFilter[ch]};
                    UpdateChannel(engine.bandSettings[ch], engine.hpFilter[ch], engine.lpFilter[ch], bands,
                                  engine.bsFilter[ch], engine.psFilter[ch], rng);
                    break;
                }
                case 3:
                    engine.monoMakerFrequency = Chance(rng, 0.1) ? 20.0 : 20.0 * std::pow(1300.0, Uniform(rng, 0.0, 1.0));
                    engine.monoMakerOn = !Chance(rng, 0.2);
                    engine.monoMaker->Update(engine.monoMakerFrequency, 400.0);
                    break;
                case 4:
                    engine.stereoWidth = Chance(rng, 0.1) ? 1.0 : Uniform(rng, 0.0, 4.0);
                    engine.stereoWidthOn = !Chance(rng, 0.2);
                    break;
                case 5:
                    engine.soloMode = Pick(rng, 3);
                    engine.eqOn = !Chance(rng, 0.2);
                    break;
                case 6:
                    (ch == 0 ? engine.inputGainL : engine.inputGainR) = LogUniform(rng, 0.25, 4.0);
                    (ch == 0 ? engine.outputGainL : engine.outputGainR) = LogUniform(rng, 0.25, 4.0);
                    break;
                default:
                    if (listened < 0) {
                        engine.autoListenMode = Pick(rng, 7);
                        listened = ListenControlOf(StereoListenNumbers(), 2, rng);
                        engine.BeginAutoListen(listened);
                    } else {
                        engine.EndAutoListen(listened);
                        listened = -1;
                    }
                    break;
                }
            }
            ++tally.updates;
            std::this_thread::yield();
        }
        if (listened >= 0) {
            std::lock_guard<CEngineLock> g(engine.engineLock);
            engine.EndAutoListen(listened);
        }
    };

    auto reader = [&] {
        while (!tally.stop.load(std::memory_order_relaxed)) {
            float m[CZktovrin20SignalProcessing::kMeters];
            {
                std::lock_guard<CEngineLock> g(engine.engineLock);
                engine.CalcCorrelation();
                std::memcpy(m, engine.meterValues, sizeof m);
            }
            bool ok = true;
            for (int i = CZktovrin20SignalProcessing::kInL; i <= CZktovrin20SignalProcessing::kOutR; ++i)
                ok = ok && LevelOk(m[i]);
            ok = ok && UnitOk(m[CZktovrin20SignalProcessing::kBalance]) &&
                 UnitOk(m[CZktovrin20SignalProcessing::kCorrelation]);
            if (!ok)
                ++tally.metersOutOfRange;
            ++tally.meterReads;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    };

    RunTogether<CZktovrin20SignalProcessing, 2>(engine, tally, 2, writer, reader, std::chrono::milliseconds(1800));

    EXPECT_EQ(tally.nonFinite.load(), 0);
    EXPECT_EQ(tally.metersOutOfRange.load(), 0);
    // Every side must have had its turn, or the test proved nothing.
    EXPECT_GT(tally.blocks.load(), kMinimumTurns);
    EXPECT_GT(tally.updates.load(), kMinimumTurns);
    EXPECT_GT(tally.meterReads.load(), kMinimumTurns);
}

TEST(EngineThreads, MonoBlocksWhileParametersChangeAndMetersAreRead)
{
    CZktovrin10SignalProcessing engine;
    {
        std::lock_guard<CEngineLock> g(engine.engineLock);
        engine.UpdateSampleRate(44100.0);
        const long length = engine.oversampling ? 2 * kBufferFrames : kBufferFrames;
        engine.SetWorkBuffer(new double[length](), length);
    }
    Tally tally;

    auto writer = [&](std::mt19937& rng) {
        long listened = -1;
        while (!tally.stop.load(std::memory_order_relaxed)) {
            {
                std::lock_guard<CEngineLock> g(engine.engineLock);
                switch (Pick(rng, 6)) {
                case 0:
                case 1:
                case 2: {
                    CBiquad* const bands[5] = {engine.lfFilter, engine.lmfFilter, engine.mfFilter,
                                               engine.hmfFilter, engine.hfFilter};
                    UpdateChannel(engine.bandSettings, engine.hpFilter, engine.lpFilter, bands, engine.bsFilter,
                                  engine.psFilter, rng);
                    break;
                }
                case 3:
                    engine.inputGain = LogUniform(rng, 0.25, 4.0);
                    engine.outputGain = LogUniform(rng, 0.25, 4.0);
                    engine.polarity = Chance(rng, 0.5) ? 1.0 : -1.0;
                    break;
                case 4:
                    engine.eqOn = !Chance(rng, 0.2);
                    break;
                default:
                    if (listened < 0) {
                        engine.autoListenMode = Pick(rng, 7);
                        listened = ListenControlOf(MonoListenNumbers(), 1, rng);
                        engine.BeginAutoListen(listened);
                    } else {
                        engine.EndAutoListen(listened);
                        listened = -1;
                    }
                    break;
                }
            }
            ++tally.updates;
            std::this_thread::yield();
        }
        if (listened >= 0) {
            std::lock_guard<CEngineLock> g(engine.engineLock);
            engine.EndAutoListen(listened);
        }
    };

    auto reader = [&] {
        while (!tally.stop.load(std::memory_order_relaxed)) {
            float m[2];
            {
                std::lock_guard<CEngineLock> g(engine.engineLock);
                std::memcpy(m, engine.meterValues, sizeof m);
            }
            if (!LevelOk(m[0]) || !LevelOk(m[1]))
                ++tally.metersOutOfRange;
            ++tally.meterReads;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    };

    RunTogether<CZktovrin10SignalProcessing, 1>(engine, tally, 1, writer, reader, std::chrono::milliseconds(600));

    EXPECT_EQ(tally.nonFinite.load(), 0);
    EXPECT_EQ(tally.metersOutOfRange.load(), 0);
    EXPECT_GT(tally.blocks.load(), kMinimumTurns);
    EXPECT_GT(tally.updates.load(), kMinimumTurns);
    EXPECT_GT(tally.meterReads.load(), kMinimumTurns);
}

}  // namespace
