#include "CZktovrin10SignalProcessing.h"

#include <cmath>

#include "AutoListenModes.h"
#include "CSectionRun.h"
#include "EngineLanes.h"

CZktovrin10SignalProcessing::CZktovrin10SignalProcessing()
    : filters(processingSampleRate)
{
    channelSettings* records[1] = {&bandSettings};
    EngineChannel* channels[1] = {&filters};
    SetChannels(1, records, channels);
    CZktovrin10SignalProcessing::InitParameters();
}

CZktovrin10SignalProcessing::~CZktovrin10SignalProcessing() = default;

void CZktovrin10SignalProcessing::InitParameters()
{
    EngineStep step(*this);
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

bool CZktovrin10SignalProcessing::UpdateSampleRate(double hostRate)
{
    EngineStep step(*this);
    if (!CZktovrinSignalProcessing::UpdateSampleRate(hostRate))
        return false;
    filters.SetSampleRate(processingSampleRate, hostRate < 64000.0);
    return true;
}

void CZktovrin10SignalProcessing::SetInputGain(double gain)
{
    EngineStep step(*this);
    inputGain = gain;
}

void CZktovrin10SignalProcessing::SetOutputGain(double gain)
{
    EngineStep step(*this);
    outputGain = gain;
}

void CZktovrin10SignalProcessing::SetPolarity(double p)
{
    EngineStep step(*this);
    polarity = p;
}

void CZktovrin10SignalProcessing::ReadMeters(float* out)
{
    EngineStep step(*this);
    out[0] = meterValues[0];
    out[1] = meterValues[1];
}

void CZktovrin10SignalProcessing::ResetMeters()
{
    EngineStep step(*this);
    meterValues[0] = meterValues[1] = 0.0f;
}

void CZktovrin10SignalProcessing::ProcessFloats(float** inputs, float** outputs, long frames)
{
    RunBlock<1>(inputs, outputs, frames, [this](long n) { ProcessSampleBuffer(n); },
                [this] { meterValues[0] = meterValues[1] = 0.0f; });
}

void CZktovrin10SignalProcessing::ProcessDoubles(double** inputs, double** outputs, long frames)
{
    RunBlock<1>(inputs, outputs, frames, [this](long n) { ProcessSampleBuffer(n); },
                [this] { meterValues[0] = meterValues[1] = 0.0f; });
}

void CZktovrin10SignalProcessing::RunListenStage(double* w, long n)
{
    const ListenTarget c = ListenedTarget();
    switch (c.kind) {
    case ListenKind::Q:
    case ListenKind::Gain:
        for (int i = 0; i < LayoutOf(c.band).sections; ++i)
            filters.Section(c.band, i).FilterBuffer(w, n);
        break;
    case ListenKind::Frequency:
        filters.listen.FilterBufferAndInvert(w, n);
        break;
    case ListenKind::None:
        break;
    }
}

void CZktovrin10SignalProcessing::ProcessSampleBuffer(long n)
{
    double* w = workBuffer[0];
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
        run.AddCascade(&filters.ai, CZktovrinAiFilter::kSections);

    if (eqOn) {
        if (listening) {
            run.Run(w, n);
            RunListenStage(w, n);
        } else {
            run.AddChain(filters, bandSettings);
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
    EngineStep step(*this);
    for (auto& ring : bypassDelay)
        for (double& v : ring)
            v = 0.0;
    bypassDelayIndex = 3;
    filters.InitBuffers();
}
