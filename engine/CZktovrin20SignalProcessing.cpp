#include "CZktovrin20SignalProcessing.h"

#include <cmath>

#include "AutoListenModes.h"
#include "CSectionRun.h"

namespace {
constexpr double kSqrt2 = 1.4142135623730951;
}

CZktovrin20SignalProcessing::CZktovrin20SignalProcessing()
    : workBuffer{nullptr, nullptr}, workBufferLength(0)
{
    const double rate = processingSampleRate;
    for (int ch = 0; ch < 2; ++ch) {
        aiFilter[ch] = new CZktovrinAiFilter(rate);
        listenFilter[ch] = new CBiquad(rate);
        lfFilter[ch] = new CBiquad(rate);
        lmfFilter[ch] = new CBiquad(rate);
        mfFilter[ch] = new CBiquad(rate);
        hmfFilter[ch] = new CBiquad(rate);
        hfFilter[ch] = new CBiquad(rate);
        hpFilter[ch] = new CZktovrinHpLpFilter(rate, 0);
        lpFilter[ch] = new CZktovrinHpLpFilter(rate, 1);
        bsFilter[ch] = new CZktovrinShifter(rate, 0);
        psFilter[ch] = new CZktovrinShifter(rate, 1);
    }
    monoMaker = new CMonoMaker(rate);
    CZktovrin20SignalProcessing::InitParameters();
}

CZktovrin20SignalProcessing::~CZktovrin20SignalProcessing()
{
    for (int ch = 0; ch < 2; ++ch) {
        delete[] workBuffer[ch];
        workBuffer[ch] = nullptr;
        delete aiFilter[ch]; aiFilter[ch] = nullptr;
        delete listenFilter[ch]; listenFilter[ch] = nullptr;
        delete lfFilter[ch]; lfFilter[ch] = nullptr;
        delete lmfFilter[ch]; lmfFilter[ch] = nullptr;
        delete mfFilter[ch]; mfFilter[ch] = nullptr;
        delete hmfFilter[ch]; hmfFilter[ch] = nullptr;
        delete hfFilter[ch]; hfFilter[ch] = nullptr;
        delete hpFilter[ch]; hpFilter[ch] = nullptr;
        delete lpFilter[ch]; lpFilter[ch] = nullptr;
        delete bsFilter[ch]; bsFilter[ch] = nullptr;
        delete psFilter[ch]; psFilter[ch] = nullptr;
    }
    delete monoMaker;
    monoMaker = nullptr;
}

void CZktovrin20SignalProcessing::InitParameters()
{
    autoListenEnabled = true;
    autoListenMode = 6;
    listening = false;
    suppressNextAutoListen = false;
    listenedControl = 999;
    listenGain = 1.0;
    soloMode = 0;
    eqOn = true;
    inputGainL = outputGainL = inputGainR = outputGainR = 1.0;
    monoMakerFrequency = 20.0;
    monoMakerOn = true;
    stereoWidth = 1.0;
    stereoWidthOn = true;
    bandSettings[0] = bandSettings[1] = DefaultChannelSettings();
    panelHidden = false;
    for (int i = 0; i < kMeters; ++i)
        instantValues[i] = meterValues[i] = 0.0f;
    ResetCorrelationWindow();
}

uint8_t CZktovrin20SignalProcessing::GetLinkStatus(long) { return 0; }
long CZktovrin20SignalProcessing::GetLinkedControl(long) { return 0; }

void CZktovrin20SignalProcessing::SetWorkBuffers(double* left, double* right, long length)
{
    delete[] workBuffer[0];
    delete[] workBuffer[1];
    workBuffer[0] = left;
    workBuffer[1] = right;
    workBufferLength = (left && right) ? length : 0;
}

bool CZktovrin20SignalProcessing::UpdateSampleRate(double hostRate)
{
    if (!CZktovrinSignalProcessing::UpdateSampleRate(hostRate))
        return false;
    const double rate = processingSampleRate;
    for (int ch = 0; ch < 2; ++ch) {
        if (aiFilter[ch]) aiFilter[ch]->SetSampleRate(rate);
        if (listenFilter[ch]) listenFilter[ch]->SetSampleRate(rate);
        if (lfFilter[ch]) lfFilter[ch]->SetSampleRate(rate);
        if (lmfFilter[ch]) lmfFilter[ch]->SetSampleRate(rate);
        if (mfFilter[ch]) mfFilter[ch]->SetSampleRate(rate);
        if (hmfFilter[ch]) hmfFilter[ch]->SetSampleRate(rate);
        if (hfFilter[ch]) hfFilter[ch]->SetSampleRate(rate);
        if (hpFilter[ch]) hpFilter[ch]->SetSampleRate(rate);
        if (lpFilter[ch]) lpFilter[ch]->SetSampleRate(rate);
        if (bsFilter[ch]) bsFilter[ch]->SetSampleRate(rate);
        if (psFilter[ch]) psFilter[ch]->SetSampleRate(rate);
    }
    if (monoMaker)
        monoMaker->SetSampleRate(rate);
    return true;
}

void CZktovrin20SignalProcessing::ResetBypassMeters()
{
    for (int i = kInL; i <= kOutR; ++i)
        meterValues[i] = 0.0f;
    meterValues[kBalance] = 0.5f;
    meterValues[kCorrelation] = 0.5f;
}

void CZktovrin20SignalProcessing::ResetCorrelationWindow()
{
    corrCount = 0.0f;
    corrSumLR = corrSumL = corrSumR = corrSumL2 = corrSumR2 = 0.0f;
}

void CZktovrin20SignalProcessing::ProcessFloats(float** inputs, float** outputs, long frames)
{
    RunBlock<2>(inputs, outputs, frames, workBuffer, workBufferLength,
                [this](long n) { ProcessSampleBuffer(n); }, [this] { ResetBypassMeters(); });
}

void CZktovrin20SignalProcessing::ProcessDoubles(double** inputs, double** outputs, long frames)
{
    RunBlock<2>(inputs, outputs, frames, workBuffer, workBufferLength,
                [this](long n) { ProcessSampleBuffer(n); }, [this] { ResetBypassMeters(); });
}

CBiquad* CZktovrin20SignalProcessing::BandSection(int ch, int section) const
{
    switch (section) {
    case kListenLF: return lfFilter[ch];
    case kListenLMF: return lmfFilter[ch];
    case kListenMF: return mfFilter[ch];
    case kListenHMF: return hmfFilter[ch];
    case kListenHF: return hfFilter[ch];
    default: return nullptr;
    }
}

void CZktovrin20SignalProcessing::AddChain(int ch, CSectionRun& run)
{
    const channelSettings& b = bandSettings[ch];
    if (b.hp.on && b.hp.frequency > 20.0) run.AddCascade(hpFilter[ch], 3);
    if (b.lf.on && b.lf.gain != 1.0) run.Add(lfFilter[ch]);
    if (b.bs.on && b.bs.gain != 1.0) run.AddCascade(bsFilter[ch], 2);
    if (b.lmf.on && b.lmf.gain != 1.0) run.Add(lmfFilter[ch]);
    if (b.mf.on && b.mf.gain != 1.0) run.Add(mfFilter[ch]);
    if (b.hmf.on && b.hmf.gain != 1.0) run.Add(hmfFilter[ch]);
    if (b.ps.on && b.ps.gain != 1.0) run.AddCascade(psFilter[ch], 2);
    if (b.hf.on && b.hf.gain != 1.0) run.Add(hfFilter[ch]);
    if (b.lp.on && b.lp.frequency <= 25999.0) run.AddCascade(lpFilter[ch], 3);
}

void CZktovrin20SignalProcessing::RunListenStage(int ch, double* w, long n)
{
    const ListenControl c = StereoListenNumbers().Classify(listenedControl);
    switch (c.kind) {
    case ListenKind::Q:
        if (c.section == kListenHP)
            hpFilter[ch]->FilterBuffer(w, n);
        else if (c.section == kListenLP)
            lpFilter[ch]->FilterBuffer(w, n);
        else
            BandSection(ch, c.section)->FilterBuffer(w, n);
        break;
    case ListenKind::Frequency:
        listenFilter[ch]->FilterBufferAndInvert(w, n);
        break;
    case ListenKind::Gain:
        BandSection(ch, c.section)->FilterBuffer(w, n);
        break;
    case ListenKind::None:
        break;
    }
}

void CZktovrin20SignalProcessing::ProcessSampleBuffer(long n)
{
    double* L = workBuffer[0];
    double* R = workBuffer[1];
    if (L == nullptr || R == nullptr || n <= 0)
        return;
    if (n > workBufferLength)
        n = workBufferLength;

    // 1. Input gains and meters, then the denormal guard.
    // Meters and instant values live in locals for the loop; only the last values matter.
    const double gainInL = inputGainL, gainInR = inputGainR;
    float meterInL = meterValues[kInL], meterInR = meterValues[kInR];
    float vInL = 0.0f, vInR = 0.0f;
    for (long i = 0; i < n; ++i) {
        L[i] *= gainInL;
        vInL = static_cast<float>(std::fabs(L[i]));
        R[i] *= gainInR;
        vInR = static_cast<float>(std::fabs(R[i]));
        FollowMeterDecayTie(meterInL, vInL);
        FollowMeterDecayTie(meterInR, vInR);
        AddNoise(L[i]);
        AddNoise(R[i]);
    }
    instantValues[kInL] = vInL;
    instantValues[kInR] = vInR;
    meterValues[kInL] = meterInL;
    meterValues[kInR] = meterInR;

    // 2. Interpolation after the zero-stuffing, and 3. the equaliser.
    CSectionRun runL, runR;
    if (oversampling) {
        for (long i = 0; i < n; ++i) {
            L[i] = L[i] + L[i];
            R[i] = R[i] + R[i];
        }
        runL.AddCascade(aiFilter[0], CZktovrinAiFilter::kSections);
        runR.AddCascade(aiFilter[1], CZktovrinAiFilter::kSections);
    }
    if (eqOn) {
        if (listening) {
            CSectionRun::RunTogether(runL, L, runR, R, n);
            RunListenStage(0, L, n);
            RunListenStage(1, R, n);
        } else {
            AddChain(0, runL);
            AddChain(1, runR);
        }
    }
    CSectionRun::RunTogether(runL, L, runR, R, n);

    // 4. Stereo tools in mid/side.
    const bool monoMakerActive = monoMakerOn && monoMakerFrequency > 20.0;
    if (monoMakerActive || (stereoWidthOn && stereoWidth != 1.0)) {
        ConvertBetweenMsAndLr(n);
        if (monoMakerActive)
            monoMaker->FilterMSBuffers(L, R, n);
        if (stereoWidthOn) {
            const double width = stereoWidth;
            for (long i = 0; i < n; ++i)
                R[i] *= width;
        }
        ConvertBetweenMsAndLr(n);
    }

    // 5. Output gains.
    const double gainOutL = outputGainL * listenGain;
    const double gainOutR = outputGainR * listenGain;
    for (long i = 0; i < n; ++i) {
        L[i] = gainOutL * L[i];
        R[i] = gainOutR * R[i];
    }

    // 6. Balance and correlation, before the solo copy.
    const float release = meterRelease;
    for (long i = 0; i < n; ++i) {
        const float a = static_cast<float>(std::fabs(L[i]));
        const float b = static_cast<float>(std::fabs(R[i]));
        float balance = 0.5f;
        if (a > 1e-10f || b > 1e-10f) {
            float x = 0.0f;
            bool equal = false;
            if (b > a)
                x = 1.0f - a / b;
            else if (a > b)
                x = b / a - 1.0f;
            else
                equal = true;
            if (!equal) {
                const float y = (x * 4.0f) / 3.0f;
                balance = y > 1.0f ? 1.0f : (y < -1.0f ? 0.0f : (1.0f + y) * 0.5f);
            }
        }
        instantValues[kBalance] = balance;

        float l = 0.0f, r = 0.0f;
        if (a >= 0.0002f) {
            l = static_cast<float>(L[i]);
            corrSumL += l;
            corrSumL2 += l * l;
        }
        if (b >= 0.0002f) {
            r = static_cast<float>(R[i]);
            corrSumR += r;
            corrSumR2 += static_cast<float>(R[i] * R[i]);
        }
        corrSumLR += l * r;
        corrCount += 1.0f;
        meterValues[kBalance] = (1.0f - release) * meterValues[kBalance] + release * instantValues[kBalance];
        meterValues[kCorrelation] =
            (1.0f - release) * meterValues[kCorrelation] + release * instantValues[kCorrelation];
    }

    // 7. Solo and listen copy.
    const long bytes = static_cast<long>(sizeof(double)) * n;
    if (listening) {
        if (GetLinkStatus(listenedControl) == 0) {
            if (StereoListenNumbers().IsLeft(listenedControl))
                std::memcpy(R, L, static_cast<size_t>(bytes));
            else
                std::memcpy(L, R, static_cast<size_t>(bytes));
        }
    } else if (soloMode == 1) {
        std::memcpy(R, L, static_cast<size_t>(bytes));
    } else if (soloMode == 2) {
        std::memcpy(L, R, static_cast<size_t>(bytes));
    }

    // 8. Output meters.
    float meterMid = meterValues[kOutMid], meterSide = meterValues[kOutSide];
    float meterOutL = meterValues[kOutL], meterOutR = meterValues[kOutR];
    float vMid = 0.0f, vSide = 0.0f, vL = 0.0f, vR = 0.0f;
    for (long i = 0; i < n; ++i) {
        vMid = std::fabs(static_cast<float>(L[i] + R[i]) * 0.5f);
        vSide = std::fabs(static_cast<float>(L[i] - R[i]) * 0.5f);
        vL = static_cast<float>(std::fabs(L[i]));
        vR = static_cast<float>(std::fabs(R[i]));
        FollowMeterDecayTie(meterMid, vMid);
        FollowMeterDecayTie(meterSide, vSide);
        FollowMeterDecayTie(meterOutL, vL);
        FollowMeterDecayTie(meterOutR, vR);
    }
    instantValues[kOutMid] = vMid;
    instantValues[kOutSide] = vSide;
    instantValues[kOutL] = vL;
    instantValues[kOutR] = vR;
    meterValues[kOutMid] = meterMid;
    meterValues[kOutSide] = meterSide;
    meterValues[kOutL] = meterOutL;
    meterValues[kOutR] = meterOutR;

    for (int m = kInL; m <= kOutR; ++m)
        RecoverMeter(meterValues[m], 0.0f);
    RecoverMeter(meterValues[kBalance], 0.5f);
    RecoverMeter(meterValues[kCorrelation], 0.5f);
    if (!std::isfinite(corrSumLR) || !std::isfinite(corrSumL) || !std::isfinite(corrSumR) ||
        !std::isfinite(corrSumL2) || !std::isfinite(corrSumR2))
        ResetCorrelationWindow();
}

void CZktovrin20SignalProcessing::ConvertBetweenMsAndLr(long n)
{
    double* L = workBuffer[0];
    double* R = workBuffer[1];
    if (L == nullptr || R == nullptr || n < 1)
        return;
    for (long i = 0; i < n; ++i) {
        const double a = L[i];
        const double b = R[i];
        L[i] = (a + b) / kSqrt2;
        R[i] = (a - b) / kSqrt2;
    }
}

void CZktovrin20SignalProcessing::CalcCorrelation()
{
    const float N = corrCount;
    if (N < static_cast<float>(processingSampleRate) * 0.5f)
        return;
    float value = 0.5f;
    if (!(std::fabs(corrSumL2) < 1e-10f) && !(std::fabs(corrSumR2) < 1e-10f)) {
        const float num = N * corrSumLR - corrSumL * corrSumR;
        const float varL = corrSumL2 * N - corrSumL * corrSumL;
        const float varR = N * corrSumR2 - corrSumR * corrSumR;
        // A variance that float rounding made zero or negative has no correlation: centre.
        if (varL > 0.0f && varR > 0.0f) {
            const double dl = std::sqrt(static_cast<double>(varL));
            const double dr = std::sqrt(static_cast<double>(varR));
            const double r = static_cast<double>(num) / (dl * dr);
            value = static_cast<float>(std::fabs((r + 1.0) * 0.5));
            if (value > 1.0f)
                value = 1.0f;
            if (!std::isfinite(value))
                value = 0.5f;
        }
    }
    instantValues[kCorrelation] = value;
    meterValues[kCorrelation] = (1.0f - meterRelease) * meterValues[kCorrelation] + meterRelease * value;
    ResetCorrelationWindow();
}

void CZktovrin20SignalProcessing::InitBuffers()
{
    for (auto& ring : bypassDelay)
        for (double& v : ring)
            v = 0.0;
    bypassDelayIndex = 3;
    for (int ch = 0; ch < 2; ++ch) {
        if (aiFilter[ch]) aiFilter[ch]->InitBuffers();
        if (listenFilter[ch]) listenFilter[ch]->InitBuffers();
        if (lfFilter[ch]) lfFilter[ch]->InitBuffers();
        if (lmfFilter[ch]) lmfFilter[ch]->InitBuffers();
        if (mfFilter[ch]) mfFilter[ch]->InitBuffers();
        if (hmfFilter[ch]) hmfFilter[ch]->InitBuffers();
        if (hfFilter[ch]) hfFilter[ch]->InitBuffers();
        if (hpFilter[ch]) hpFilter[ch]->InitBuffers();
        if (lpFilter[ch]) lpFilter[ch]->InitBuffers();
        if (bsFilter[ch]) bsFilter[ch]->InitBuffers();
        if (psFilter[ch]) psFilter[ch]->InitBuffers();
    }
    if (monoMaker)
        monoMaker->InitBuffers();
}

void CZktovrin20SignalProcessing::ListenPass(long control)
{
    const ListenControl c = StereoListenNumbers().Classify(control);
    const int mode = autoListenMode;
    channelSettings& settings = bandSettings[c.channel];
    if (ModeHasQ(mode) && c.kind == ListenKind::Q) {
        if (c.section == kListenHP || c.section == kListenLP) {
            listening = true;
        } else {
            const double g = BandRecordOf(settings, c.section)->gain;
            if (g >= 1.0) {
                listenGain = g * 0.25;
                BandSection(c.channel, c.section)->Update(4.0, 1);
            } else {
                BandSection(c.channel, c.section)->Update(0.25, 1);
            }
            listening = true;
        }
    }
    if (ModeHasFrequency(mode) && c.kind == ListenKind::Frequency) {
        listenFilter[c.channel]->Update(filterParameters{7, 0.0, ListenFrequency(settings, c.section), 10.0});
        listening = true;
    }
    if (ModeHasGain(mode) && c.kind == ListenKind::Gain)
        listening = true;
    if (listening)
        DrawAutoListen(true, control);
}

void CZktovrin20SignalProcessing::EndListenPass(long control)
{
    DrawAutoListen(false, control);
    const ListenControl c = StereoListenNumbers().Classify(control);
    if (c.kind == ListenKind::Q) {
        CBiquad* section = BandSection(c.channel, c.section);
        if (section != nullptr)
            section->Update(BandRecordOf(bandSettings[c.channel], c.section)->gain, 1);
    }
}

void CZktovrin20SignalProcessing::BeginAutoListen(long control)
{
    if (!autoListenEnabled || suppressNextAutoListen || listening) {
        suppressNextAutoListen = false;
        return;
    }
    listenedControl = static_cast<int32_t>(control);
    listenGain = 1.0;
    // Further passes for linked twins: the link status counts how many more passes follow.
    long c = control;
    for (int passes = 1;; ++passes) {
        ListenPass(c);
        if (GetLinkStatus(c) < passes)
            break;
        c = GetLinkedControl(c);
    }
    suppressNextAutoListen = false;
}

void CZktovrin20SignalProcessing::EndAutoListen(long control)
{
    if (!autoListenEnabled || control != listenedControl)
        return;
    long c = control;
    for (int passes = 1;; ++passes) {
        EndListenPass(c);
        if (GetLinkStatus(c) < passes)
            break;
        c = GetLinkedControl(c);
    }
    if (listening) {
        listening = false;
        listenGain = 1.0;
    }
}
