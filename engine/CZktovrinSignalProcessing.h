#pragma once
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "AutoListenModes.h"
#include "BandLayout.h"
#include "EngineChannel.h"
#include "SectionPlan.h"
#if defined(ZK_BUILD_DAE) && (defined(__x86_64__) || defined(__i386__))
#include <xmmintrin.h>
#endif

class CZktovrinSignalProcessing;

// One step of changes: every change an engine is given while a step lives reaches the audio
// together with the others, so a block hears all of them or none. Steps nest: the outermost
// one counts. Every typed operation of the engines is a step of its own; a host layer opens
// one around changes that belong together (a linked pair, a link copy, Link All). Reads of
// what the engine was told are made inside a step too.
//
// Steps are for the threads that change the engine: they wait for each other, and the audio
// thread never waits for them. A step waits for the audio thread in one case only: one that
// retired work buffers frees them once the block running with the old ones is over (at most
// one block; VST resume and suspend).
class EngineStep {
public:
    explicit EngineStep(CZktovrinSignalProcessing& engine);
    ~EngineStep();
    EngineStep(const EngineStep&) = delete;
    EngineStep& operator=(const EngineStep&) = delete;

private:
    CZktovrinSignalProcessing& engine;
};

// Base of the mono and stereo engines: sample-rate decision (2x oversampling below 64 kHz),
// bypass rings, meter coefficients, denormal-guard noise, the switches and auto-listen state
// both variants share, auto-listen itself, the channels' filters and the work buffers. It also
// holds the block entry shared by both variants (see RunBlock).
//
// The engines work in physical units. Host layers give them changes through their typed
// operations (SetBand, the setters, Begin/EndAutoListen, UpdateSampleRate, InstallWorkBuffers,
// the meter reads), each of which updates the record, the section's filter, the listen filter
// and whatever else follows in one step.
//
// The hand-over. The records and filters live on the control side. When the outermost step
// that changed something ends, the engine writes what a block needs (switches, gains, the
// active sections' coefficients, the work buffers) into a block plan and hands it over through
// LatestValue; the audio thread takes the newest plan at the start of each block, without
// waiting. Filter states, meters and the bypass delay live on the audio side. Meter readers
// take the audio side's newest meters the same way; what a reader or a suspend does to them
// (closing the correlation window, resetting the meters) goes back as a request the next
// block carries out first, and readers see it at once.
class CZktovrinSignalProcessing {
public:
    CZktovrinSignalProcessing();
    virtual ~CZktovrinSignalProcessing();

    virtual void SetTextBoxAsCurrentControl();
    virtual void DrawAutoListen(bool on, long control);
    virtual bool UpdateSampleRate(double hostRate);
    virtual void add_white_noise(double* sample);

    // Auto-listen of a control (the host layer's own control number): the algorithm both
    // variants share; the stereo engine adds passes for linked twins (NextListenPass).
    virtual void BeginAutoListen(long control);
    virtual void EndAutoListen(long control);
    // What a control is to auto-listen. The numbers are the host layer's own (its parameter or
    // control indices), so the host layer answers from its own table; the engine alone knows
    // none.
    virtual ListenTarget ListenTargetOf(long control);

    // A section's field on one channel (0 left or mono, 1 right): the record, the section's
    // filter, and the listen filter when auto-listen holds that frequency. A linked pair is
    // two of these inside one EngineStep.
    void SetBand(int channel, Band band, BandField field, double value);

    // The switches both variants share.
    void SetAutoListenEnabled(bool on);
    void SetAutoListenMode(int32_t mode);
    void SetEqOn(bool on);
    void SetPanelHidden(bool hidden);
    // The host layer's link answers (GetLinkStatus) changed: the listen copy follows.
    void LinksChanged();

    // Doubles each work buffer holds; 0 without buffers.
    long WorkBufferLength() const { return ownedLength; }
    // Work buffers for host blocks of up to hostFrames (twice that while oversampling), owned
    // by the engine; the old ones are freed once no block uses them. False, and no buffers,
    // when memory fails.
    bool InstallWorkBuffers(long hostFrames);
    void ReleaseWorkBuffers();

    // What the engine was told, for the host layers (inside a step) and tests.
    double HostSampleRate() const { return hostSampleRate; }
    double ProcessingSampleRate() const { return processingSampleRate; }
    bool Oversampling() const { return oversampling; }
    float MeterAttack() const { return meterAttack; }
    float MeterRelease() const { return meterRelease; }
    bool SuppressNextAutoListen() const { return suppressNextAutoListen; }
    bool AutoListenEnabled() const { return autoListenEnabled; }
    int32_t AutoListenMode() const { return autoListenMode; }
    bool EqOn() const { return eqOn; }
    bool PanelHidden() const { return panelHidden; }
    bool Listening() const { return listening; }
    int32_t ListenedControl() const { return listenedControl; }
    double ListenGain() const { return listenGain; }
    // A channel's records (0 left or mono, 1 right), and the coefficients and parameters of its
    // sections: section i of a band, the listen filter, section i of the interpolation filter.
    const channelSettings& Bands(int ch = 0) const { return *record[ch]; }
    BiquadCoefficients BandCoefficients(int ch, Band band, int i = 0) const
    {
        return channel[ch]->Section(band, i).Coefficients();
    }
    filterParameters BandParameters(int ch, Band band, int i = 0) const
    {
        return channel[ch]->Section(band, i).Parameters();
    }
    BiquadCoefficients ListenCoefficients(int ch = 0) const { return channel[ch]->listen.Coefficients(); }
    filterParameters ListenParameters(int ch = 0) const { return channel[ch]->listen.Parameters(); }
    BiquadCoefficients InterpolationCoefficients(int ch, int i) const
    {
        return channel[ch]->Interpolation(i).Coefficients();
    }

    // Written by the host layer on the audio thread before each block.
    bool bypass;

    // Whether some thread is inside a step, for tests of what runs after one.
    bool StepInProgress() const { return stepsHeld.load(std::memory_order_acquire) > 0; }

    // For tests: a function called with the step held right after each section change and
    // after a rate change's new rate, before the filters follow it (Changed), and while a block
    // plan is handed over (Handing, the plan written but not yet given); and inside every
    // meter read (Reading, the audio side's meters taken, the readers' lock held). A test parks
    // a writer or a reader there.
    enum class StepPoint { Changed, Handing, Reading };
    using StepHook = void (*)(void* context, StepPoint point);
    void SetStepHookForTests(StepHook hook, void* context);

    // Where the audio stands, for tests: the noise generator's seed.
    uint32_t NoiseSeed() const { return noiseSeed; }

protected:
    friend class EngineStep;

    // Level meter ballistics in float; the mono engine keeps its meter on a tie, the stereo
    // engine lets it decay.
    void FollowMeterKeepTie(float& m, float v) const
    {
        if (v > 1.0f)
            m = v;
        else if (v > m)
            m = m * (1.0f - blockAttack) + v * blockAttack;
        else if (m > v)
            m = m * (1.0f - blockRelease);
    }
    void FollowMeterDecayTie(float& m, float v) const
    {
        if (v > 1.0f)
            m = v;
        else if (v > m)
            m = m * (1.0f - blockAttack) + v * blockAttack;
        else
            m = m * (1.0f - blockRelease);
    }

    void AddNoise(double& sample)
    {
        noiseSeed = noiseSeed * 1234567u + 890123u;
        const uint32_t bits = (noiseSeed & 0x807F0000u) | 0x1E000000u;
        float noise;
        std::memcpy(&noise, &bits, sizeof noise);
        sample += static_cast<double>(noise);
    }

    // Once per block. A non-finite meter value would never decay again; it goes back to rest.
    // One that decays towards silence (what it follows exactly 0: silent) goes to 0 once far
    // below anything shown: left alone it would sink into subnormal numbers and stay there, and
    // every sample's arithmetic with them is slow where the host leaves the floating-point mode
    // as it is (the VST builds). A meter that follows a tiny input keeps following it.
    static constexpr float kMeterFloor = 1e-30f;  // -600 dB
    static void SettleMeter(float& m, float rest, bool silent)
    {
        if (!std::isfinite(m))
            m = rest;
        else if (silent && std::fabs(m) < kMeterFloor)
            m = 0.0f;
    }

    // The channels the variant runs: their records and filters (set by the variant's
    // constructor).
    void SetChannels(int count, channelSettings* const* records, EngineChannel* const* filters);

    // The control of the next auto-listen pass after passes passes of control, or -1. Asked
    // when a listen begins; its end goes over the same passes.
    virtual long NextListenPass(long control, int passes);
    // The target of the listened control while listening.
    ListenTarget ListenedTarget();

    // Control side: something a block reads changed in this step; the block plan follows when
    // the outermost step ends (Publish, the variant's).
    void MarkChanged();
    virtual void Publish();
    // The next plan's number; the plans a block may adopt count up.
    uint64_t NextGeneration() { return ++generation; }
    // A channel's sections for a block: the interpolation filter while oversampling, then while
    // the equaliser is on the chain or, while listening, the listened section (a frequency's
    // listen filter goes to listen, run as the complement after the plan, its input reaching
    // listenReach). State slots: the channel's own (EngineChannel::SlotOf) from firstSlot on.
    // The plan's reach ends as that of the channel's output.
    void PlanChannel(int ch, int firstSlot, SectionPlan& plan, bool& invert, BiquadCoefficients& listen,
                     double& listenReach);

    // Audio side: the work buffer of each channel during a block, and its length.
    double* workBuffer[2];
    long workBufferLength;

    // Audio side: each channel's input level, what the sections' checks measure against
    // (SectionGuard): the largest input sample after the input gain, held and let fall with a
    // time constant of kLevelFallSeconds, far slower than any section dies away (a 20 Hz band
    // at Q 15: 0.24 s), and never below the denormal guard's noise, which every section takes in.
    // Neither a bypass nor a suspend resets it.
    static constexpr double kLevelFallSeconds = 2.0;
    static constexpr double kNoiseLevel = 1.35e-20;
    double inputLevel[2];
    // The level's fall per sample at the processing rate, for the block plans.
    double LevelFall() const { return 1.0 / (kLevelFallSeconds * processingSampleRate); }
    // After a piece of n samples whose largest input sample was peak. A piece with samples that
    // are not finite tells nothing of the level: the states they reach are cleared anyway.
    void FollowInputLevel(int ch, double peak, long n, double fall)
    {
        const double held = std::max(inputLevel[ch] / (1.0 + static_cast<double>(n) * fall), kNoiseLevel);
        inputLevel[ch] = peak > held && peak <= std::numeric_limits<double>::max() ? peak : held;
    }

    // Audio side: the requests readers and suspends leave for the next block, each kind at most
    // once in the order R1, C, R2 (a reset, a close of the correlation window, another reset):
    // every other sequence of them does the same as one of these.
    enum : uint32_t { kResetFirst = 1, kClose = 2, kResetAfter = 4 };
    void RequestMeterReset();
    void RequestWindowClose();
    uint32_t PendingMeterRequests() const { return meterRequests.load(std::memory_order_acquire); }
    // The lock meter readers take among themselves; the audio thread never takes it.
    std::mutex readerMutex;

    // One host block for Channels channels with the work buffers and oversampling of the plan
    // the block adopted. A host block longer than the buffers allow runs in pieces that fit;
    // every stage works sample by sample in order, so the pieces give the same output as one
    // large buffer would. Before it, requests left for the audio side are carried out (Apply).
    template <int Channels, typename Sample, typename Apply, typename Process, typename BypassMeters>
    void RunBlock(Sample** inputs, Sample** outputs, long frames, uint64_t generation, bool blockOversampling,
                  double* const* work, long capacity, float attack, float release, Apply apply, Process process,
                  BypassMeters bypassMeters);
    // The audio side's first step of a block, before it adopts a plan; RunBlock is the rest.
    void EnterBlock() { audioState.store(kAdopting, std::memory_order_seq_cst); }

private:
    friend class CZktovrin10SignalProcessing;
    friend class CZktovrin20SignalProcessing;

    bool suppressNextAutoListen;
    double hostSampleRate;
    double processingSampleRate;
    bool oversampling;
    float meterAttack;
    float meterRelease;

    bool autoListenEnabled;
    int32_t autoListenMode;
    bool eqOn;
    bool panelHidden;
    bool listening;
    int32_t listenedControl;
    bool listenEnded;  // the held control's listen was ended by switching auto-listen off
    double listenGain;
    // The controls the last listen began on: the held control, then its linked twin. Its end
    // covers each of them, whatever the links did meanwhile. The host layers' link answers
    // give at most these two passes.
    static constexpr int kListenPasses = 2;
    long listenPasses[kListenPasses];
    int listenPassCount;

    int channelCount;
    channelSettings* record[2];
    EngineChannel* channel[2];

    // Control side: the work buffers, and the ones replaced, freed once no block uses them.
    double* ownedBuffers[2];
    long ownedLength;
    std::vector<double*> retiring;

    // Control side: the steps.
    std::recursive_mutex stepMutex;
    int stepDepth;
    bool stepChanged;
    std::atomic<int> stepsHeld;
    uint64_t generation;
    std::atomic<StepHook> stepHook;
    std::atomic<void*> stepHookContext;

    // Audio side.
    double bypassDelay[2][4];
    int32_t bypassDelayIndex;
    uint32_t noiseSeed;
    float blockAttack;   // the meter coefficients of the block's plan
    float blockRelease;

    // Between the sides: where the audio thread is (outside a block, adopting a plan, or in a
    // block with a plan of that number), the meter requests, and a request to clear the
    // filter states.
    static constexpr uint64_t kIdle = 0;
    static constexpr uint64_t kAdopting = ~uint64_t(0);
    std::atomic<uint64_t> audioState;
    std::atomic<uint32_t> meterRequests;
    std::atomic<bool> clearRequested;

    struct FloatModeGuard;
    // Inside a step: the work buffers retired, freed when the step ends.
    void RetireWorkBuffers();
    void ListenPass(long control);
    void EndListenPass(long control);
    void EndListen();
    // No listen, none before: what the engines' defaults hold.
    void ResetListen();
    void BeginStep();
    void EndStep();
    // Waits until no block runs with a plan older than generation (at most one block).
    void WaitForBlocksBefore(uint64_t generation);
    void PostMeterRequest(uint32_t request);
    void Hook(StepPoint point)
    {
        const StepHook hook = stepHook.load(std::memory_order_acquire);
        if (hook != nullptr)
            hook(stepHookContext.load(std::memory_order_acquire), point);
    }
};

// The DAE build runs each block with flush-to-zero and denormals-are-zero; the VST builds
// leave the floating-point mode alone.
struct CZktovrinSignalProcessing::FloatModeGuard {
#if defined(ZK_BUILD_DAE) && (defined(__x86_64__) || defined(__i386__))
    unsigned int saved;
    FloatModeGuard() : saved(_mm_getcsr()) { _mm_setcsr(saved | 0x8040u); }
    ~FloatModeGuard() { _mm_setcsr(saved); }
#else
    FloatModeGuard() {}
#endif
};

template <int Channels, typename Sample, typename Apply, typename Process, typename BypassMeters>
void CZktovrinSignalProcessing::RunBlock(Sample** inputs, Sample** outputs, long frames, uint64_t blockGeneration,
                                         bool blockOversampling, double* const* work, long capacity, float attack,
                                         float release, Apply apply, Process process, BypassMeters bypassMeters)
{
    // From here until the end of the block the work buffers of this plan are in use.
    audioState.store(blockGeneration, std::memory_order_seq_cst);
    struct Leave {
        std::atomic<uint64_t>& state;
        ~Leave() { state.store(kIdle, std::memory_order_release); }
    } leave{audioState};

    blockAttack = attack;
    blockRelease = release;
    if (clearRequested.exchange(false, std::memory_order_acquire)) {
        for (auto& ring : bypassDelay)
            for (double& v : ring)
                v = 0.0;
        bypassDelayIndex = 3;
        apply(true);
    } else {
        apply(false);
    }

    const long pieceFrames = blockOversampling ? capacity / 2 : capacity;
    bool usable = pieceFrames >= 1;
    for (int c = 0; c < Channels; ++c) {
        workBuffer[c] = work[c];
        usable = usable && work[c] != nullptr;
    }
    // Without buffers (before a resume, after a suspend) the host still gets a written block:
    // silence, not whatever its outputs held. Nothing else moves.
    if (!usable) {
        if (outputs != nullptr)
            for (int c = 0; c < Channels; ++c)
                if (outputs[c] != nullptr)
                    for (long i = 0; i < frames; ++i)
                        outputs[c][i] = Sample(0);
        return;
    }
    workBufferLength = capacity;
    if (frames > 0)
        for (int c = 0; c < Channels; ++c)
            if (inputs == nullptr || outputs == nullptr || inputs[c] == nullptr || outputs[c] == nullptr)
                return;

    FloatModeGuard floatMode;

    if (bypass) {
        if (blockOversampling) {
            for (long i = 0; i < frames; ++i) {
                bypassDelayIndex = (bypassDelayIndex + 1) & 3;
                for (int c = 0; c < Channels; ++c) {
                    const double delayed = bypassDelay[c][bypassDelayIndex];
                    bypassDelay[c][bypassDelayIndex] = static_cast<double>(inputs[c][i]);
                    outputs[c][i] = static_cast<Sample>(delayed);
                }
            }
        } else {
            for (int c = 0; c < Channels; ++c)
                if (outputs[c] != inputs[c])
                    std::memmove(outputs[c], inputs[c], sizeof(Sample) * static_cast<size_t>(frames > 0 ? frames : 0));
        }
        bypassMeters();
        return;
    }

    if (frames <= 0) {
        process(frames);
        return;
    }
    for (long done = 0; done < frames;) {
        const long n = frames - done < pieceFrames ? frames - done : pieceFrames;
        if (blockOversampling) {
            for (int c = 0; c < Channels; ++c) {
                const Sample* in = inputs[c] + done;
                double* w = work[c];
                for (long i = 0; i < n; ++i) {
                    w[2 * i] = static_cast<double>(in[i]);
                    w[2 * i + 1] = 0.0;
                }
            }
            process(2 * n);
            for (int c = 0; c < Channels; ++c) {
                Sample* out = outputs[c] + done;
                const double* w = work[c];
                for (long k = 0; k < n; ++k)
                    out[k] = static_cast<Sample>(w[2 * k]);
            }
        } else {
            for (int c = 0; c < Channels; ++c) {
                const Sample* in = inputs[c] + done;
                double* w = work[c];
                for (long i = 0; i < n; ++i)
                    w[i] = static_cast<double>(in[i]);
            }
            process(n);
            for (int c = 0; c < Channels; ++c) {
                Sample* out = outputs[c] + done;
                const double* w = work[c];
                for (long i = 0; i < n; ++i)
                    out[i] = static_cast<Sample>(w[i]);
            }
        }
        done += n;
    }
}
