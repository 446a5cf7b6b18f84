/*
 * The mono engine's control and audio sides. Each setter takes an EngineStep, marks a change and
 * writes its field. Publish copies the control state into the back BlockPlan and hands it over
 * through plans. Each audio block adopts the newest plan and reloads the live sections only when
 * the plan's generation differs from the loaded one. ProcessSampleBuffer then applies input gain,
 * polarity, noise and the input meter, the sections, the listen complement, and output gain with
 * the output meter. The meter values go back through a second LatestValue, which ReadMeters reads
 * under readerMutex.
 */
#include "CZktovrin10SignalProcessing.h"

#include <cmath>

#include "AutoListenModes.h"
#include "EngineLanes.h"

CZktovrin10SignalProcessing::CZktovrin10SignalProcessing()
    : filters(processingSampleRate), plans(BlockPlan()), plan(&plans.Front()), loadedGeneration(0),
      meterValues{0.0f, 0.0f}, meters(MeterPair{{0.0f, 0.0f}})
{
    // Registers the one record and channel with the base as channel 0, which PlanChannel(0, ...)
    // in Publish uses.
    channelSettings* records[1] = {&bandSettings};
    EngineChannel* channels[1] = {&filters};
    SetChannels(1, records, channels);
    // The qualified call makes the constructor run this class's InitParameters, not an override.
    CZktovrin10SignalProcessing::InitParameters();
}

CZktovrin10SignalProcessing::~CZktovrin10SignalProcessing() = default;

void CZktovrin10SignalProcessing::InitParameters()
{
    // The step covers every default, so a block sees either none of them or all.
    EngineStep step(*this);
    MarkChanged();
    suppressNextAutoListen = false;
    autoListenEnabled = true;
    autoListenMode = 6;
    eqOn = true;
    inputGain = 1.0;
    outputGain = 1.0;
    polarity = 1.0;
    ResetListen();
    bandSettings = DefaultChannelSettings();
    panelHidden = false;
}

bool CZktovrin10SignalProcessing::UpdateSampleRate(double hostRate)
{
    EngineStep step(*this);
    if (!CZktovrinSignalProcessing::UpdateSampleRate(hostRate))
        return false;
    // The second argument is true only for host rates below 64 kHz, for example 48000 but not
    // 88200.
    filters.SetSampleRate(processingSampleRate, hostRate < 64000.0);
    return true;
}

void CZktovrin10SignalProcessing::SetInputGain(double gain)
{
    EngineStep step(*this);
    MarkChanged();
    inputGain = gain;
}

void CZktovrin10SignalProcessing::SetOutputGain(double gain)
{
    EngineStep step(*this);
    MarkChanged();
    outputGain = gain;
}

void CZktovrin10SignalProcessing::SetPolarity(double p)
{
    EngineStep step(*this);
    MarkChanged();
    polarity = p;
}

void CZktovrin10SignalProcessing::Publish()
{
    BlockPlan& b = plans.Back();
    // A fresh generation is what makes the next block reload its sections from this plan.
    b.generation = NextGeneration();
    b.oversampling = oversampling;
    b.work = ownedBuffers[0];
    b.capacity = ownedLength;
    b.meterAttack = meterAttack;
    b.meterRelease = meterRelease;
    b.levelFall = LevelFall();
    b.inputGain = inputGain;
    b.polarity = polarity;
    // The listen gain is folded in, so the audio side multiplies once per sample.
    b.outputGain = outputGain * listenGain;
    PlanChannel(0, 0, b.sections, b.invert, b.listen, b.listenReach);
    Hook(StepPoint::Handing);
    plans.Publish();
}

void CZktovrin10SignalProcessing::ReadMeters(float* out)
{
    std::lock_guard<std::mutex> reader(readerMutex);
    meters.Adopt();
    const MeterPair m = meters.Front();
    Hook(StepPoint::Reading);
    // A reset still waiting for the audio side reads as 0 now, as the next block will leave it.
    const bool reset = (PendingMeterRequests() & (kResetFirst | kResetAfter)) != 0;
    out[0] = reset ? 0.0f : m.values[0];
    out[1] = reset ? 0.0f : m.values[1];
}

void CZktovrin10SignalProcessing::ResetMeters()
{
    std::lock_guard<std::mutex> reader(readerMutex);
    RequestMeterReset();
}

template <typename Sample>
void CZktovrin10SignalProcessing::Block(Sample** inputs, Sample** outputs, long frames)
{
    EnterBlock();
    plans.Adopt();
    plan = &plans.Front();
    const BlockPlan& b = *plan;
    RunBlock<1>(
        inputs, outputs, frames, b.generation, b.oversampling, &b.work, b.capacity, b.meterAttack, b.meterRelease,
        [this, &b](bool clear) {
            if (clear)
                live.Clear();
            // An unchanged plan keeps the live states running across blocks; only a new generation
            // reloads them.
            if (b.generation != loadedGeneration) {
                live.Load(b.sections, nullptr, inputLevel[0], 0.0);
                if (b.invert)
                    live.Check(EngineChannel::kListenSlot, b.listen, inputLevel[0] * b.listenReach);
                loadedGeneration = b.generation;
            }
            // The exchange takes and clears all pending requests in one step; any request zeroes
            // both meters.
            if (meterRequests.exchange(0, std::memory_order_acq_rel) != 0)
                meterValues[0] = meterValues[1] = 0.0f;
        },
        [this](long n) { ProcessSampleBuffer(n); }, [this] { meterValues[0] = meterValues[1] = 0.0f; });
    // Readers see the meters only as they stand at the end of a whole block.
    MeterPair& m = meters.Back();
    m.values[0] = meterValues[0];
    m.values[1] = meterValues[1];
    meters.Publish();
}

void CZktovrin10SignalProcessing::ProcessFloats(float** inputs, float** outputs, long frames)
{
    Block(inputs, outputs, frames);
}

void CZktovrin10SignalProcessing::ProcessDoubles(double** inputs, double** outputs, long frames)
{
    Block(inputs, outputs, frames);
}

void CZktovrin10SignalProcessing::ProcessSampleBuffer(long n)
{
    double* w = workBuffer[0];
    if (w == nullptr || n <= 0)
        return;
    // Clamping keeps the loops inside the work buffer however large the host's n is.
    if (n > workBufferLength)
        n = workBufferLength;
    const BlockPlan& b = *plan;

    // The meters live in locals for the loops; only their last values matter.
    {
        const double gainIn = b.inputGain;
        const double pol = b.polarity;
        // The last input sample (while oversampling the one before the last zero stuffed).
        const bool silent = (w[b.oversampling && n > 1 ? n - 2 : n - 1] * gainIn) * pol == 0.0;
        const bool twice = b.oversampling;  // the zero-stuffed samples doubled for the interpolation
        EngineLanes::Noise noise(noiseSeed);
        float meter = meterValues[0];
        double peak = 0.0;
        for (long i = 0; i < n; ++i) {
            double x = (w[i] * gainIn) * pol;
            const double level = std::fabs(x);
            FollowMeterKeepTie(meter, static_cast<float>(level));
            peak = level > peak ? level : peak;
            x += noise.Next();
            w[i] = twice ? x + x : x;
        }
        noiseSeed = noise.Seed();
        meterValues[0] = meter;
        SettleMeter(meterValues[0], 0.0f, silent);
        FollowInputLevel(0, peak, n, b.levelFall);
    }

    // The interpolation filter and the equaliser (or the listened section), then the listen
    // filter's complement while a frequency is listened to.
    live.Run(w, nullptr, n);
    if (b.invert)
        FilterInverted(b.listen, live.Slot(EngineChannel::kListenSlot), w, n);

    const double gainOut = b.outputGain;
    float meter = meterValues[1];
    for (long i = 0; i < n; ++i) {
        w[i] = gainOut * w[i];
        FollowMeterKeepTie(meter, static_cast<float>(std::fabs(w[i])));
    }
    meterValues[1] = meter;
    // The output meter settles only when the final output sample is exactly zero.
    SettleMeter(meterValues[1], 0.0f, w[n - 1] == 0.0);
}

// Only raises a flag, so it may be called while a block is running without touching state the
// audio thread is using.
void CZktovrin10SignalProcessing::InitBuffers()
{
    // The audio side clears the states and the bypass delay before its next block.
    clearRequested.store(true, std::memory_order_release);
}
