// The hand-over between the audio thread and the control threads: one thread runs blocks while
// others retune every stage and read the meters, each making one complete update as one engine
// step, as the host layers do. Built with ThreadSanitizer this must stay silent.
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

#include "../engine/EngineFixtures.h"

namespace {

// Both tests install their work buffers at this length, so blocks up to 1024 frames fit in one
// pass and anything longer has to be split inside the engine.
constexpr long kBufferFrames = 1024;             // host block the work buffers are made for
// 1024 + 300 = 1324 frames; the audio thread sizes its own vectors to this so the occasional
// over-long block still fits the test's buffers.
constexpr long kLongestBlock = kBufferFrames + 300;  // longer blocks run in pieces

// A fresh distribution is built on each call, so the only state carried between draws is the
// generator itself.
double Uniform(std::mt19937& rng, double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

// Draws uniformly in log space, so each decade is equally likely: for 20 to 20000, the span 20 to
// 200 comes up as often as 2000 to 20000; lo and hi must be positive.
double LogUniform(std::mt19937& rng, double lo, double hi)
{
    return std::exp(Uniform(rng, std::log(lo), std::log(hi)));
}

// Returns 0 through count - 1 inclusive, so count must be at least 1.
int Pick(std::mt19937& rng, int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(rng);
}

// True with probability p; p of 0 is never true and p of 1 is always true.
bool Chance(std::mt19937& rng, double p) { return Uniform(rng, 0.0, 1.0) < p; }

// A band gain as the host layers give it: mostly a cut or boost, sometimes exactly unity.
double BandGain(std::mt19937& rng) { return Chance(rng, 0.15) ? 1.0 : LogUniform(rng, 0.125, 8.0); }

// One update of one channel's stages, through the typed interface.
void UpdateChannel(CZktovrinSignalProcessing& e, int ch, std::mt19937& rng)
{
    // The Q values handed to the high- and low-pass stages; Pick(rng, 6) below reaches every
    // entry.
    static const double kSlopes[] = {106.0, 112.0, 118.0, 124.0, 130.0, 2.5};
    // Cases 0 to 2 and the default each come up a quarter of the time.
    switch (Pick(rng, 4)) {
    case 0: {
        const Band bands[5] = {Band::LF, Band::LMF, Band::MF, Band::HMF, Band::HF};
        const int k = Pick(rng, 5);
        const Band band = bands[k];
        // k of 0 or 4 is LF or HF, which may go to a Q of 0.2; the three middle bands stop at 0.4.
        e.SetBand(ch, band, BandField::Q, LogUniform(rng, (k == 0 || k == 4) ? 0.2 : 0.4, 10.0));
        e.SetBand(ch, band, BandField::Frequency, LogUniform(rng, 20.0, 20000.0));
        e.SetBand(ch, band, BandField::Gain, BandGain(rng));
        e.SetBand(ch, band, BandField::On, Chance(rng, 0.1) ? 0.0 : 1.0);
        break;
    }
    case 1: {
        const bool high = Chance(rng, 0.5);
        const Band band = high ? Band::HP : Band::LP;
        // High-pass frequencies span 10 to 2000 and low-pass frequencies 1000 to 27000, so the two
        // ranges overlap.
        e.SetBand(ch, band, BandField::Frequency, high ? LogUniform(rng, 10.0, 2000.0) : LogUniform(rng, 1000.0, 27000.0));
        e.SetBand(ch, band, BandField::Q, kSlopes[Pick(rng, 6)]);
        e.SetBand(ch, band, BandField::On, Chance(rng, 0.1) ? 0.0 : 1.0);
        break;
    }
    case 2: {
        const bool bass = Chance(rng, 0.5);
        const Band band = bass ? Band::BS : Band::PS;
        // Shelf gains stay within 0.25 to 4, narrower than the 0.125 to 8 given to the bands.
        e.SetBand(ch, band, BandField::Gain, Chance(rng, 0.15) ? 1.0 : LogUniform(rng, 0.25, 4.0));
        e.SetBand(ch, band, BandField::Frequency, bass ? LogUniform(rng, 30.0, 200.0) : LogUniform(rng, 3000.0, 16000.0));
        e.SetBand(ch, band, BandField::On, Chance(rng, 0.1) ? 0.0 : 1.0);
        break;
    }
    // Each call recurses with probability 1/4 into three calls, an expected 0.75 children per
    // call, so the recursion ends with probability 1.
    default:
        // Several stages in one update.
        for (int i = 0; i < 3; ++i)
            UpdateChannel(e, ch, rng);
        break;
    }
}

// A control number that takes part in auto-listen.
long ListenControlOf(int channels, std::mt19937& rng)
{
    // Keeps drawing random channel, band and kind until the fixture numbering maps the control to
    // a listen target of some kind.
    for (;;) {
        const int ch = Pick(rng, channels);
        const Band band = static_cast<Band>(Pick(rng, kBands));
        // 1 + Pick(rng, 3) gives kinds 1, 2 or 3, never the enumerator with value 0.
        const ListenKind kind = static_cast<ListenKind>(1 + Pick(rng, 3));
        const long control = ListenNumber(ch, band, kind);
        if (TestTargetOf(control).kind != ListenKind::None)
            return control;
    }
}

// The engines with a host layer's numbering and, stereo, every section linked.
class MonoEngine : public CZktovrin10SignalProcessing {
public:
    // Makes the engine read control numbers with the same numbering that ListenControlOf draws
    // from.
    ListenTarget ListenTargetOf(long control) override { return TestTargetOf(control); }
};

class StereoEngine : public CZktovrin20SignalProcessing {
public:
    ListenTarget ListenTargetOf(long control) override { return TestTargetOf(control); }
    // Every control reports as linked, so every change can reach the other channel.
    uint8_t GetLinkStatus(long) override { return 1; }
    long GetLinkedControl(long control) override
    {
        // A control on channel 0 maps up by kRightOffset; a control on any other channel maps down
        // by it.
        return TestTargetOf(control).channel == 0 ? control + kRightOffset : control - kRightOffset;
    }
};

// The samples the audio thread feeds: noise with a sine, at about -6 dBFS.
template <typename Sample>
void FillInput(std::vector<Sample>& in, long frames, std::mt19937& rng, double& phase)
{
    // phase persists across calls, so each channel's sine carries on from one block to the next;
    // with a sine of 0.25 plus noise within ±0.25, no sample exceeds 0.5 in magnitude.
    for (long i = 0; i < frames; ++i) {
        in[static_cast<size_t>(i)] = static_cast<Sample>(0.25 * std::sin(phase) + Uniform(rng, -0.25, 0.25));
        phase += 0.0371;
    }
}

// Counts NaN and infinite samples among the first frames entries only; the rest of the buffer is
// left over from longer blocks.
template <typename Sample>
long CountNonFinite(const std::vector<Sample>& out, long frames)
{
    long bad = 0;
    for (long i = 0; i < frames; ++i)
        if (!std::isfinite(out[static_cast<size_t>(i)]))
            ++bad;
    return bad;
}

// Shared by every thread in a test; each field is atomic, so the counters and the stop flag never
// race under ThreadSanitizer.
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
    // The fixed seed repeats the sequence of block lengths, though the interleaving with other
    // threads still differs from run to run.
    std::mt19937 rng(7);
    std::vector<float> inF[Channels], outF[Channels];
    std::vector<double> inD[Channels], outD[Channels];
    // The raw pointer arrays are what the engine takes per channel; they stay valid because the
    // vectors are never resized after this loop.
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
    // One phase per channel is shared by the float and double blocks, so the signal stays
    // continuous when the precision switches.
    double phase[Channels] = {};
    // A relaxed load is enough here: the loop only needs to see stop eventually, and the join in
    // RunTogether orders everything that comes after.
    for (long block = 0; !tally.stop.load(std::memory_order_relaxed); ++block) {
        // 1 to 1024 frames in the common case.
        long frames = 1 + Pick(rng, static_cast<int>(kBufferFrames));
        // 2% of blocks have zero frames; 5% of the rest run 1025 to 1324 frames, which still fits
        // kLongestBlock.
        if (Chance(rng, 0.02))
            frames = 0;
        else if (Chance(rng, 0.05))
            frames = kBufferFrames + 1 + Pick(rng, static_cast<int>(kLongestBlock - kBufferFrames));
        long bad = 0;
        // Even blocks run in single precision and odd blocks in double, so the two paths alternate
        // on the same engine state.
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

// LevelOk rejects NaN, infinity and negative levels; UnitOk requires the range 0 to 1, and because
// NaN fails both comparisons it is rejected too.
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
    // The audio thread starts first, then the writers, then the reader; all of them poll
    // tally.stop.
    threads.emplace_back([&] { RunAudio<Engine, Channels>(engine, tally); });
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            // Each writer owns its generator, seeded 100 + w, because a std::mt19937 shared
            // between threads would race; w is captured by value because the loop variable
            // changes.
            std::mt19937 rng(100u + static_cast<unsigned>(w));
            writer(rng);
        });
    threads.emplace_back(reader);
    std::this_thread::sleep_for(duration);
    // On a loaded machine a side may not have had its turns yet: give it time rather than fail.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The condition is strictly greater than kMinimumTurns, to match the EXPECT_GT checks; after
    // 60 seconds the loop gives up and those checks report the shortfall.
    while ((tally.blocks.load() <= kMinimumTurns || tally.updates.load() <= kMinimumTurns ||
            tally.meterReads.load() <= kMinimumTurns) &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Only this thread writes stop; every loop sees it on its next check and exits.
    tally.stop = true;
    // Joining before the tallies are read guarantees the final loads see every increment.
    for (auto& t : threads)
        t.join();
    std::printf("blocks %ld, updates %ld, meter reads %ld\n", tally.blocks.load(), tally.updates.load(),
                tally.meterReads.load());
}

TEST(EngineThreads, StereoBlocksWhileParametersChangeAndMetersAreRead)
{
    StereoEngine engine;
    // The rate and work buffers are set before any thread starts, so those settings are never
    // raced.
    engine.UpdateSampleRate(44100.0);
    engine.InstallWorkBuffers(kBufferFrames);
    Tally tally;

    auto writer = [&](std::mt19937& rng) {
        // -1 means no auto-listen is active; Begin and End alternate, so each BeginAutoListen gets
        // exactly one matching EndAutoListen.
        long listened = -1;
        while (!tally.stop.load(std::memory_order_relaxed)) {
            {
                // The inner braces end the step before the update is counted.
                EngineStep step(engine);
                const int ch = Pick(rng, 2);
                // Of nine outcomes, three update channels, 3 to 6 take one each, and 7 and 8
                // toggle auto-listen, so the toggle runs 2 times in 9.
                switch (Pick(rng, 9)) {
                case 0:
                case 1:
                case 2:
                    // Now and then a linked pair, as one step.
                    UpdateChannel(engine, ch, rng);
                    if (Chance(rng, 0.3))
                        UpdateChannel(engine, 1 - ch, rng);
                    break;
                case 3:
                    // 10% of the time exactly 20; otherwise 20 × 1300^u, which spreads
                    // log-uniformly from 20 to 26000.
                    engine.SetMonoMakerFrequency(Chance(rng, 0.1) ? 20.0 : 20.0 * std::pow(1300.0, Uniform(rng, 0.0, 1.0)));
                    engine.SetMonoMakerOn(!Chance(rng, 0.2));
                    break;
                case 4:
                    engine.SetStereoWidth(Chance(rng, 0.1) ? 1.0 : Uniform(rng, 0.0, 4.0));
                    engine.SetStereoWidthOn(!Chance(rng, 0.2));
                    break;
                case 5:
                    engine.SetSoloSwitch(1 + Pick(rng, 2), !Chance(rng, 0.3));
                    engine.SetEqOn(!Chance(rng, 0.2));
                    break;
                case 6:
                    engine.SetInputGain(ch, LogUniform(rng, 0.25, 4.0));
                    engine.SetOutputGain(ch, LogUniform(rng, 0.25, 4.0));
                    break;
                default:
                    if (listened < 0) {
                        // Modes 0 to 6 are drawn for each new listen.
                        engine.SetAutoListenMode(Pick(rng, 7));
                        listened = ListenControlOf(2, rng);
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
        // A listen still open when stop arrives is closed here, outside any engine step.
        if (listened >= 0)
            engine.EndAutoListen(listened);
    };

    auto reader = [&] {
        while (!tally.stop.load(std::memory_order_relaxed)) {
            // The whole meter array is filled, but only the level, balance and correlation entries
            // are checked.
            float m[CZktovrin20SignalProcessing::kMeters];
            engine.ReadMeters(m);
            bool ok = true;
            // The loop relies on the level meters having contiguous indices from kInL to kOutR.
            for (int i = CZktovrin20SignalProcessing::kInL; i <= CZktovrin20SignalProcessing::kOutR; ++i)
                ok = ok && LevelOk(m[i]);
            ok = ok && UnitOk(m[CZktovrin20SignalProcessing::kBalance]) &&
                 UnitOk(m[CZktovrin20SignalProcessing::kCorrelation]);
            if (!ok)
                ++tally.metersOutOfRange;
            ++tally.meterReads;
            // The pause between reads keeps the reader from starving the audio thread and the
            // writers.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    };

    // Two writers contend with each other as well as with the audio thread, for at least 1.8
    // seconds.
    RunTogether<StereoEngine, 2>(engine, tally, 2, writer, reader, std::chrono::milliseconds(1800));

    EXPECT_EQ(tally.nonFinite.load(), 0);
    EXPECT_EQ(tally.metersOutOfRange.load(), 0);
    // Every side must have had its turn, or the test proved nothing.
    EXPECT_GT(tally.blocks.load(), kMinimumTurns);
    EXPECT_GT(tally.updates.load(), kMinimumTurns);
    EXPECT_GT(tally.meterReads.load(), kMinimumTurns);
}

TEST(EngineThreads, MonoBlocksWhileParametersChangeAndMetersAreRead)
{
    MonoEngine engine;
    engine.UpdateSampleRate(44100.0);
    engine.InstallWorkBuffers(kBufferFrames);
    Tally tally;

    auto writer = [&](std::mt19937& rng) {
        long listened = -1;
        while (!tally.stop.load(std::memory_order_relaxed)) {
            {
                EngineStep step(engine);
                // Half the draws update channel 0, while cases 3 and 4 and the auto-listen toggle
                // each get one in six.
                switch (Pick(rng, 6)) {
                case 0:
                case 1:
                case 2:
                    UpdateChannel(engine, 0, rng);
                    break;
                case 3:
                    engine.SetInputGain(LogUniform(rng, 0.25, 4.0));
                    engine.SetOutputGain(LogUniform(rng, 0.25, 4.0));
                    // Polarity only ever flips sign, either +1 or -1.
                    engine.SetPolarity(Chance(rng, 0.5) ? 1.0 : -1.0);
                    break;
                case 4:
                    engine.SetEqOn(!Chance(rng, 0.2));
                    break;
                default:
                    if (listened < 0) {
                        engine.SetAutoListenMode(Pick(rng, 7));
                        listened = ListenControlOf(1, rng);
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
        if (listened >= 0)
            engine.EndAutoListen(listened);
    };

    auto reader = [&] {
        while (!tally.stop.load(std::memory_order_relaxed)) {
            // The mono engine fills two meters, and both must be valid levels.
            float m[2];
            engine.ReadMeters(m);
            if (!LevelOk(m[0]) || !LevelOk(m[1]))
                ++tally.metersOutOfRange;
            ++tally.meterReads;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    };

    // One writer with one channel, so a shorter minimum run of 600 ms is used.
    RunTogether<MonoEngine, 1>(engine, tally, 1, writer, reader, std::chrono::milliseconds(600));

    EXPECT_EQ(tally.nonFinite.load(), 0);
    EXPECT_EQ(tally.metersOutOfRange.load(), 0);
    EXPECT_GT(tally.blocks.load(), kMinimumTurns);
    EXPECT_GT(tally.updates.load(), kMinimumTurns);
    EXPECT_GT(tally.meterReads.load(), kMinimumTurns);
}

}  // namespace
