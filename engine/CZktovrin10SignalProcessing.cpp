#include "CZktovrin10SignalProcessing.h"

#include <cmath>

#include "AutoListenModes.h"
#include "CSectionRun.h"
#include "EngineLanes.h"

CZktovrin10SignalProcessing::CZktovrin10SignalProcessing()
    : workBuffer(nullptr), workBufferLength(0)
{
    const double rate = processingSampleRate;
    aiFilter = new CZktovrinAiFilter(rate);
    listenFilter = new CBiquad(rate);
    lfFilter = new CBiquad(rate);
    lmfFilter = new CBiquad(rate);
    mfFilter = new CBiquad(rate);
    hmfFilter = new CBiquad(rate);
    hfFilter = new CBiquad(rate);
    hpFilter = new CZktovrinHpLpFilter(rate, 0);
    lpFilter = new CZktovrinHpLpFilter(rate, 1);
    bsFilter = new CZktovrinShifter(rate, 0);
    psFilter = new CZktovrinShifter(rate, 1);
    CZktovrin10SignalProcessing::InitParameters();
}

CZktovrin10SignalProcessing::~CZktovrin10SignalProcessing()
{
    delete[] workBuffer;
    workBuffer = nullptr;
    delete aiFilter; aiFilter = nullptr;
    delete listenFilter; listenFilter = nullptr;
    delete lfFilter; lfFilter = nullptr;
    delete lmfFilter; lmfFilter = nullptr;
    delete mfFilter; mfFilter = nullptr;
    delete hmfFilter; hmfFilter = nullptr;
    delete hfFilter; hfFilter = nullptr;
    delete hpFilter; hpFilter = nullptr;
    delete lpFilter; lpFilter = nullptr;
    delete bsFilter; bsFilter = nullptr;
    delete psFilter; psFilter = nullptr;
}

void CZktovrin10SignalProcessing::InitParameters()
{
    suppressNextAutoListen = false;
    autoListenEnabled = true;
    autoListenMode = 6;
    eqOn = true;
    inputGain = 1.0;
    outputGain = 1.0;
    polarity = 1.0;
    listening = false;
    listenedControl = 999;
    listenGain = 1.0;
    bandSettings = DefaultChannelSettings();
    panelHidden = false;
    meterValues[0] = meterValues[1] = 0.0f;
}

void CZktovrin10SignalProcessing::SetWorkBuffer(double* buffer, long length)
{
    delete[] workBuffer;
    workBuffer = buffer;
    workBufferLength = buffer ? length : 0;
}

bool CZktovrin10SignalProcessing::UpdateSampleRate(double hostRate)
{
    if (!CZktovrinSignalProcessing::UpdateSampleRate(hostRate))
        return false;
    const double rate = processingSampleRate;
    if (hostRate < 64000.0 && aiFilter)
        aiFilter->SetSampleRate(rate);
    if (listenFilter) listenFilter->SetSampleRate(rate);
    if (lfFilter) lfFilter->SetSampleRate(rate);
    if (lmfFilter) lmfFilter->SetSampleRate(rate);
    if (mfFilter) mfFilter->SetSampleRate(rate);
    if (hmfFilter) hmfFilter->SetSampleRate(rate);
    if (hfFilter) hfFilter->SetSampleRate(rate);
    if (hpFilter) hpFilter->SetSampleRate(rate);
    if (lpFilter) lpFilter->SetSampleRate(rate);
    if (bsFilter) bsFilter->SetSampleRate(rate);
    if (psFilter) psFilter->SetSampleRate(rate);
    return true;
}

void CZktovrin10SignalProcessing::ProcessFloats(float** inputs, float** outputs, long frames)
{
    double* work[1] = {workBuffer};
    RunBlock<1>(inputs, outputs, frames, work, workBufferLength,
                [this](long n) { ProcessSampleBuffer(n); },
                [this] { meterValues[0] = meterValues[1] = 0.0f; });
}

void CZktovrin10SignalProcessing::ProcessDoubles(double** inputs, double** outputs, long frames)
{
    double* work[1] = {workBuffer};
    RunBlock<1>(inputs, outputs, frames, work, workBufferLength,
                [this](long n) { ProcessSampleBuffer(n); },
                [this] { meterValues[0] = meterValues[1] = 0.0f; });
}

CBiquad* CZktovrin10SignalProcessing::BandSection(int section) const
{
    switch (section) {
    case kListenLF: return lfFilter;
    case kListenLMF: return lmfFilter;
    case kListenMF: return mfFilter;
    case kListenHMF: return hmfFilter;
    case kListenHF: return hfFilter;
    default: return nullptr;
    }
}

eqBandSettings* CZktovrin10SignalProcessing::BandRecord(int section)
{
    return BandRecordOf(bandSettings, section);
}

void CZktovrin10SignalProcessing::RunListenStage(double* w, long n)
{
    const ListenControl c = MonoListenNumbers().Classify(listenedControl);
    switch (c.kind) {
    case ListenKind::Q:
        if (c.section == kListenHP)
            hpFilter->FilterBuffer(w, n);
        else if (c.section == kListenLP)
            lpFilter->FilterBuffer(w, n);
        else
            BandSection(c.section)->FilterBuffer(w, n);
        break;
    case ListenKind::Frequency:
        listenFilter->FilterBufferAndInvert(w, n);
        break;
    case ListenKind::Gain:
        BandSection(c.section)->FilterBuffer(w, n);
        break;
    case ListenKind::None:
        break;
    }
}

void CZktovrin10SignalProcessing::ProcessSampleBuffer(long n)
{
    double* w = workBuffer;
    if (w == nullptr || n <= 0)
        return;
    if (n > workBufferLength)
        n = workBufferLength;

    // The meters live in locals for the loops; only their last values matter.
    {
        const double gainIn = inputGain;
        const double pol = polarity;
        const bool twice = oversampling;  // the zero-stuffed samples doubled for the interpolation
        EngineLanes::Noise noise(noiseSeed);
        float meter = meterValues[0];
        for (long i = 0; i < n; ++i) {
            double x = (w[i] * gainIn) * pol;
            FollowMeterKeepTie(meter, static_cast<float>(std::fabs(x)));
            x += noise.Next();
            w[i] = twice ? x + x : x;
        }
        noiseSeed = noise.Seed();
        meterValues[0] = meter;
    }

    CSectionRun run;
    if (oversampling)
        run.AddCascade(aiFilter, CZktovrinAiFilter::kSections);

    if (eqOn) {
        if (listening) {
            run.Run(w, n);
            RunListenStage(w, n);
        } else {
            const channelSettings& b = bandSettings;
            if (b.hp.on && b.hp.frequency > 20.0) run.AddCascade(hpFilter, 3);
            if (b.lf.on && b.lf.gain != 1.0) run.Add(lfFilter);
            if (b.bs.on && b.bs.gain != 1.0) run.AddCascade(bsFilter, 2);
            if (b.lmf.on && b.lmf.gain != 1.0) run.Add(lmfFilter);
            if (b.mf.on && b.mf.gain != 1.0) run.Add(mfFilter);
            if (b.hmf.on && b.hmf.gain != 1.0) run.Add(hmfFilter);
            if (b.ps.on && b.ps.gain != 1.0) run.AddCascade(psFilter, 2);
            if (b.hf.on && b.hf.gain != 1.0) run.Add(hfFilter);
            if (b.lp.on && b.lp.frequency <= 25999.0) run.AddCascade(lpFilter, 3);
        }
    }
    run.Run(w, n);

    const double gainOut = outputGain * listenGain;
    float meter = meterValues[1];
    for (long i = 0; i < n; ++i) {
        w[i] = gainOut * w[i];
        FollowMeterKeepTie(meter, static_cast<float>(std::fabs(w[i])));
    }
    meterValues[1] = meter;
    RecoverMeter(meterValues[0], 0.0f);
    RecoverMeter(meterValues[1], 0.0f);
}

void CZktovrin10SignalProcessing::InitBuffers()
{
    for (auto& ring : bypassDelay)
        for (double& v : ring)
            v = 0.0;
    bypassDelayIndex = 3;
    if (aiFilter) aiFilter->InitBuffers();
    if (listenFilter) listenFilter->InitBuffers();
    if (lfFilter) lfFilter->InitBuffers();
    if (lmfFilter) lmfFilter->InitBuffers();
    if (mfFilter) mfFilter->InitBuffers();
    if (hmfFilter) hmfFilter->InitBuffers();
    if (hfFilter) hfFilter->InitBuffers();
    if (hpFilter) hpFilter->InitBuffers();
    if (lpFilter) lpFilter->InitBuffers();
    if (bsFilter) bsFilter->InitBuffers();
    if (psFilter) psFilter->InitBuffers();
}

void CZktovrin10SignalProcessing::ListenPass(long control)
{
    const ListenControl c = MonoListenNumbers().Classify(control);
    const int mode = autoListenMode;
    if (ModeHasQ(mode) && c.kind == ListenKind::Q) {
        if (c.section == kListenHP || c.section == kListenLP) {
            listening = true;
        } else {
            const double g = BandRecord(c.section)->gain;
            if (g >= 1.0) {
                listenGain = g * 0.25;
                BandSection(c.section)->Update(4.0, 1);
            } else {
                BandSection(c.section)->Update(0.25, 1);
            }
            listening = true;
        }
    }
    if (ModeHasFrequency(mode) && c.kind == ListenKind::Frequency) {
        listenFilter->Update(filterParameters{7, 0.0, ListenFrequency(bandSettings, c.section), 10.0});
        listening = true;
    }
    if (ModeHasGain(mode) && c.kind == ListenKind::Gain)
        listening = true;
    if (listening)
        DrawAutoListen(true, control);
}

void CZktovrin10SignalProcessing::BeginAutoListen(long control)
{
    if (!autoListenEnabled || suppressNextAutoListen || listening) {
        suppressNextAutoListen = false;
        return;
    }
    listenedControl = static_cast<int32_t>(control);
    listenGain = 1.0;
    ListenPass(control);
    suppressNextAutoListen = false;
}

void CZktovrin10SignalProcessing::EndAutoListen(long control)
{
    if (!autoListenEnabled || control != listenedControl)
        return;
    DrawAutoListen(false, control);
    const ListenControl c = MonoListenNumbers().Classify(control);
    if (c.kind == ListenKind::Q && BandSection(c.section) != nullptr)
        BandSection(c.section)->Update(BandRecord(c.section)->gain, 1);
    if (listening) {
        listening = false;
        listenGain = 1.0;
    }
}
