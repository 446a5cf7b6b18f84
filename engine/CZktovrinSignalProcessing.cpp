/*
 * Groups the control side's changes into steps and holds the logic both engine variants share.
 * Each step holds a recursive mutex, so steps can nest. MarkChanged records that a block reads
 * something new, and the outermost EndStep publishes a plan. If work buffers were replaced,
 * EndStep waits for the audio thread before it frees them. The setters each run as their own step;
 * auto-listen begins and ends over up to two recorded passes. Meter requests are posted lock-free
 * into an atomic bit set, and PlanChannel lists the sections a block runs for each channel.
 */
#include "CZktovrinSignalProcessing.h"

#include <cmath>
#include <new>
#include <thread>


// Scoped step: the constructor enters it and the destructor leaves it, so an early return still
// ends the step.
EngineStep::EngineStep(CZktovrinSignalProcessing& e) : engine(e) { engine.BeginStep(); }

EngineStep::~EngineStep() { engine.EndStep(); }

CZktovrinSignalProcessing::CZktovrinSignalProcessing()
    : bypass(false), workBuffer{nullptr, nullptr}, workBufferLength(0), inputLevel{kNoiseLevel, kNoiseLevel},
      suppressNextAutoListen(false),
      hostSampleRate(0.0), processingSampleRate(0.0), oversampling(true), meterAttack(0.0f), meterRelease(0.0f),
      autoListenEnabled(true), autoListenMode(6), eqOn(true), panelHidden(false), listening(false),
      listenedControl(999), listenEnded(false), listenGain(1.0), listenPasses{999, 0}, listenPassCount(1), channelCount(0), record{nullptr, nullptr}, channel{nullptr, nullptr},
      ownedBuffers{nullptr, nullptr}, ownedLength(0), stepDepth(0), stepChanged(false), stepsHeld(0), generation(0),
      stepHook(nullptr), stepHookContext(nullptr), bypassDelay{{0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}},
      bypassDelayIndex(3), noiseSeed(1u), blockAttack(0.0f), blockRelease(0.0f), audioState(kIdle),
      meterRequests(0), clearRequested(false)
{
}

CZktovrinSignalProcessing::~CZktovrinSignalProcessing()
{
    for (double*& w : ownedBuffers) {
        delete[] w;
        w = nullptr;
    }
    for (double* w : retiring)
        delete[] w;
}

// The mutex stays locked for the whole step. Only the outermost entry clears stepChanged and
// counts in stepsHeld, so stepsHeld counts threads inside a step, not nesting levels.
void CZktovrinSignalProcessing::BeginStep()
{
    stepMutex.lock();
    if (stepDepth++ == 0) {
        stepChanged = false;
        stepsHeld.fetch_add(1, std::memory_order_acq_rel);
    }
}

void CZktovrinSignalProcessing::EndStep()
{
    if (stepDepth == 1) {
        // The plan is published before the wait, so a block that starts during the wait already
        // adopts the new plan, and the old buffers can go once older blocks end.
        if (stepChanged) {
            stepChanged = false;
            Publish();
            if (!retiring.empty()) {
                WaitForBlocksBefore(generation);
                for (double* w : retiring)
                    delete[] w;
                retiring.clear();
            }
        }
        stepsHeld.fetch_sub(1, std::memory_order_acq_rel);
    }
    // Nested steps only lower the depth; the mutex is unlocked once for each lock.
    --stepDepth;
    stepMutex.unlock();
}

void CZktovrinSignalProcessing::MarkChanged()
{
    stepChanged = true;
}

void CZktovrinSignalProcessing::Publish() {}

void CZktovrinSignalProcessing::WaitForBlocksBefore(uint64_t newest)
{
    // The plan was handed over before this looks: a block that starts later adopts it or a
    // newer one; a block still running with an older plan ends within one block.
    for (;;) {
        const uint64_t state = audioState.load(std::memory_order_seq_cst);
        // kAdopting is the largest uint64_t and would pass the >= test, so it is excluded
        // explicitly: a block that is still adopting has no plan number yet.
        if (state == kIdle || (state != kAdopting && state >= newest))
            return;
        std::this_thread::yield();
    }
}

void CZktovrinSignalProcessing::SetStepHookForTests(StepHook hook, void* context)
{
    // The context is stored before the hook, so a Hook call that sees the new hook also sees its
    // context.
    stepHookContext.store(context, std::memory_order_release);
    stepHook.store(hook, std::memory_order_release);
}

void CZktovrinSignalProcessing::SetChannels(int count, channelSettings* const* records, EngineChannel* const* filters)
{
    // The count must not exceed two, the size of record and channel.
    channelCount = count;
    for (int c = 0; c < count; ++c) {
        record[c] = records[c];
        channel[c] = filters[c];
    }
}

void CZktovrinSignalProcessing::SetTextBoxAsCurrentControl()
{
    EngineStep step(*this);
    // The next BeginAutoListen sees this flag, returns without listening and clears it.
    suppressNextAutoListen = true;
}

void CZktovrinSignalProcessing::DrawAutoListen(bool, long) {}

bool CZktovrinSignalProcessing::UpdateSampleRate(double hostRate)
{
    EngineStep step(*this);
    // An unchanged rate marks nothing, so no new plan is handed over.
    if (hostRate == hostSampleRate)
        return false;
    MarkChanged();
    hostSampleRate = hostRate;
    // For example, 44100 Hz runs at 88200 with oversampling, while 96000 Hz runs at 96000 without
    // it. At 88200 the attack comes to about 0.437 and the release to about 3.8e-5.
    if (hostRate >= 64000.0) {
        processingSampleRate = hostRate;
        oversampling = false;
    } else {
        processingSampleRate = hostRate + hostRate;
        oversampling = true;
    }
    const float p = static_cast<float>(processingSampleRate);
    const float t = -2.2f / p;
    meterAttack = static_cast<float>(1.0 - std::pow(10.0, static_cast<double>(t / 0.0001f)));
    meterRelease = static_cast<float>(1.0 - std::pow(10.0, static_cast<double>(t / 1.5f)));
    Hook(StepPoint::Changed);
    return true;
}

void CZktovrinSignalProcessing::add_white_noise(double* sample)
{
    AddNoise(*sample);
}

void CZktovrinSignalProcessing::SetAutoListenEnabled(bool on)
{
    EngineStep step(*this);
    // The change is marked even when the value is unchanged.
    MarkChanged();
    // Switched off while a control is held, the listen ends at once, as its release would end
    // it; the release then has nothing left to do.
    if (!on && autoListenEnabled && listening) {
        EndListen();
        // listenEnded makes the held control's later EndAutoListen return at once.
        listenEnded = true;
    }
    autoListenEnabled = on;
}

void CZktovrinSignalProcessing::SetAutoListenMode(int32_t mode)
{
    EngineStep step(*this);
    MarkChanged();
    autoListenMode = mode;
}

void CZktovrinSignalProcessing::SetEqOn(bool on)
{
    EngineStep step(*this);
    MarkChanged();
    eqOn = on;
}

void CZktovrinSignalProcessing::SetPanelHidden(bool hidden)
{
    EngineStep step(*this);
    // With no MarkChanged, this alone hands no new plan to the audio side.
    panelHidden = hidden;
}

void CZktovrinSignalProcessing::LinksChanged()
{
    EngineStep step(*this);
    MarkChanged();
}

bool CZktovrinSignalProcessing::InstallWorkBuffers(long hostFrames)
{
    // A negative frame count is treated as zero.
    long n = hostFrames > 0 ? hostFrames : 0;
    {
        EngineStep step(*this);
        // Oversampling is read in a short step of its own, so the allocation below runs without
        // holding the step mutex.
        if (oversampling)
            n *= 2;
    }
    // The new buffers are made before they replace the old ones, so a block running meanwhile
    // has one set or the other, never none.
    double* buffers[2] = {nullptr, nullptr};
    for (int c = 0; c < channelCount; ++c) {
        // Zero-filled. With nothrow a failed allocation gives nullptr instead of throwing.
        buffers[c] = new (std::nothrow) double[static_cast<size_t>(n)]();
        if (buffers[c] == nullptr) {
            for (double* b : buffers)
                delete[] b;
            // On failure the fresh buffers are freed and the installed ones retired, so the engine
            // ends with no buffers at all.
            ReleaseWorkBuffers();
            return false;
        }
    }
    EngineStep step(*this);
    // The old buffers wait in retiring until this step ends. Slots for channels beyond
    // channelCount stay nullptr.
    RetireWorkBuffers();
    for (int c = 0; c < 2; ++c)
        ownedBuffers[c] = buffers[c];
    ownedLength = channelCount > 0 ? n : 0;
    return true;
}

void CZktovrinSignalProcessing::ReleaseWorkBuffers()
{
    EngineStep step(*this);
    RetireWorkBuffers();
}

void CZktovrinSignalProcessing::RetireWorkBuffers()
{
    MarkChanged();
    for (double*& w : ownedBuffers) {
        if (w != nullptr)
            retiring.push_back(w);
        w = nullptr;
    }
    ownedLength = 0;
}

void CZktovrinSignalProcessing::PostMeterRequest(uint32_t request)
{
    // On failure compare_exchange_weak reloads now, so the loop retries with the current bits. A
    // reset sets kResetFirst before any close and kResetAfter after one. So reset, close, reset
    // gives 1|2|4 = 7, and close then reset gives 6. A repeated request changes nothing.
    uint32_t now = meterRequests.load(std::memory_order_relaxed);
    for (;;) {
        uint32_t next = now;
        if (request == kClose)
            next |= kClose;  // a second close finds an empty window
        else
            next |= (now & kClose) != 0 ? kResetAfter : kResetFirst;
        if (meterRequests.compare_exchange_weak(now, next, std::memory_order_acq_rel))
            return;
    }
}

void CZktovrinSignalProcessing::RequestMeterReset()
{
    PostMeterRequest(kResetFirst);
}

void CZktovrinSignalProcessing::RequestWindowClose()
{
    PostMeterRequest(kClose);
}

ListenTarget CZktovrinSignalProcessing::ListenTargetOf(long) { return kNoListenTarget; }

ListenTarget CZktovrinSignalProcessing::ListenedTarget()
{
    if (!listening)
        return kNoListenTarget;
    const ListenTarget t = ListenTargetOf(listenedControl);
    // A target counts only if its channel is in range and its band's layout is listened.
    return t.channel >= 0 && t.channel < channelCount && LayoutOf(t.band).listened ? t : kNoListenTarget;
}

void CZktovrinSignalProcessing::SetBand(int ch, Band band, BandField field, double value)
{
    EngineStep step(*this);
    // An out-of-range channel returns before MarkChanged, so nothing is handed over.
    if (ch < 0 || ch >= channelCount)
        return;
    // A listened control's section and its twin's follow what auto-listen set.
    MarkChanged();
    const ListenTarget t = ListenedTarget();
    // held means the current listen is on this very band. A Q listen tells Apply, and a frequency
    // listen also moves the listen filter.
    const bool held = t.kind != ListenKind::None && t.band == band;
    channel[ch]->Apply(*record[ch], band, field, value, held && t.kind == ListenKind::Q);
    if (field == BandField::Frequency && held && t.kind == ListenKind::Frequency)
        channel[ch]->FollowListen(value);
    Hook(StepPoint::Changed);
}

long CZktovrinSignalProcessing::NextListenPass(long, int) { return -1; }

void CZktovrinSignalProcessing::ListenPass(long control)
{
    ListenTarget c = ListenTargetOf(control);
    if (c.channel < 0 || c.channel >= channelCount || !LayoutOf(c.band).listened)
        c = kNoListenTarget;
    const int mode = autoListenMode;
    if (ModeHasQ(mode) && c.kind == ListenKind::Q) {
        if (LayoutOf(c.band).filter != BandFilter::Section) {
            listening = true;
        } else {
            const double g = BandFieldValue(*record[c.channel], c.band, BandField::Gain);
            // For example, a gain of 2 sets listenGain to 0.5 and the section's gain to 4. A gain
            // of 0.5 sets the section to 0.25 and leaves listenGain at 1.
            if (g >= 1.0) {
                listenGain = g * 0.25;
                channel[c.channel]->SetSectionGain(c.band, 4.0);
            } else {
                channel[c.channel]->SetSectionGain(c.band, 0.25);
            }
            listening = true;
        }
    }
    if (ModeHasFrequency(mode) && c.kind == ListenKind::Frequency) {
        channel[c.channel]->TuneListen(BandFieldValue(*record[c.channel], c.band, BandField::Frequency));
        listening = true;
    }
    if (ModeHasGain(mode) && c.kind == ListenKind::Gain)
        listening = true;
    // listening is not reset for each pass, so once one pass sets it, every later pass also draws.
    if (listening)
        DrawAutoListen(true, control);
}

void CZktovrinSignalProcessing::EndListenPass(long control)
{
    DrawAutoListen(false, control);
    const ListenTarget c = ListenTargetOf(control);
    // Only a Q listen on a Section band changed a section's gain, and this puts back the recorded
    // gain. The other kinds leave nothing to restore here.
    if (c.kind == ListenKind::Q && c.channel >= 0 && c.channel < channelCount &&
        LayoutOf(c.band).filter == BandFilter::Section && LayoutOf(c.band).listened)
        channel[c.channel]->SetSectionGain(c.band, BandFieldValue(*record[c.channel], c.band, BandField::Gain));
}

void CZktovrinSignalProcessing::BeginAutoListen(long control)
{
    EngineStep step(*this);
    MarkChanged();
    // The suppress flag is cleared on either path, so it skips exactly one begin. The change is
    // marked even when the begin is refused.
    if (!autoListenEnabled || suppressNextAutoListen || listening) {
        suppressNextAutoListen = false;
        return;
    }
    listenedControl = static_cast<int32_t>(control);
    listenEnded = false;
    listenGain = 1.0;
    listenPassCount = 0;
    // The first pass is the control itself, and each further control comes from NextListenPass, up
    // to kListenPasses. The base version returns -1, so it makes one pass. Every pass is recorded
    // even if it found no target, so EndListen covers it.
    for (long c = control; c >= 0 && listenPassCount < kListenPasses;) {
        ListenPass(c);
        listenPasses[listenPassCount++] = c;
        c = NextListenPass(c, listenPassCount);
    }
    suppressNextAutoListen = false;
}

void CZktovrinSignalProcessing::EndAutoListen(long control)
{
    EngineStep step(*this);
    MarkChanged();
    // Releasing any control other than the listened one leaves the listen running.
    if (!autoListenEnabled || control != listenedControl || listenEnded)
        return;
    EndListen();
}

// The end of the listen on every control it began on: a link switched off meanwhile leaves no
// twin listening, one switched on adds none.
void CZktovrinSignalProcessing::EndListen()
{
    // The recorded passes are ended even when listening is already false.
    for (int i = 0; i < listenPassCount; ++i)
        EndListenPass(listenPasses[i]);
    if (listening) {
        listening = false;
        listenGain = 1.0;
    }
}

void CZktovrinSignalProcessing::ResetListen()
{
    listening = false;
    listenedControl = 999;
    listenEnded = false;
    listenGain = 1.0;
    // These are the same values the constructor sets.
    listenPasses[0] = listenedControl;
    listenPassCount = 1;
}

void CZktovrinSignalProcessing::PlanChannel(int ch, int firstSlot, SectionPlan& plan, bool& invert,
                                            BiquadCoefficients& listen, double& listenReach)
{
    EngineChannel& f = *channel[ch];
    // While oversampling, the interpolation sections go in even with the equaliser off. With it
    // on, the bands that run follow kChainOrder.
    plan.count = 0;
    // While oversampling the first section takes the zero-stuffed samples doubled.
    plan.reach = oversampling ? 2.0 : 1.0;
    invert = false;
    listenReach = plan.reach;
    if (oversampling)
        for (int i = 0; i < CZktovrinAiFilter::kSections; ++i)
            plan.Add(firstSlot + EngineChannel::InterpolationSlot(i), f.Interpolation(i), true);
    if (!eqOn)
        return;
    if (!listening) {
        for (Band band : kChainOrder)
            if (BandRuns(*record[ch], band))
                for (int i = 0; i < LayoutOf(band).sections; ++i)
                    plan.Add(firstSlot + EngineChannel::SlotOf(band, i), f.Section(band, i));
        return;
    }
    // The listen stage replaces the chain: the listened section alone, or the complement of
    // the listen filter.
    const ListenTarget t = ListenedTarget();
    switch (t.kind) {
    case ListenKind::Q:
    case ListenKind::Gain:
        for (int i = 0; i < LayoutOf(t.band).sections; ++i)
            plan.Add(firstSlot + EngineChannel::SlotOf(t.band, i), f.Section(t.band, i));
        break;
    case ListenKind::Frequency:
        // An identity listen filter adds nothing, so invert stays false and the plan is empty past
        // the interpolation sections.
        if (!f.listen.IsIdentity()) {
            invert = true;
            listen = f.listen.Coefficients();
            // What it passes, its input less the notch's output, lifts no sine: the reach stays.
            listenReach = plan.reach;
        }
        break;
    case ListenKind::None:
        break;
    }
}
