#include "CZktovrinSignalProcessing.h"

#include <cmath>
#include <new>


EngineStep::EngineStep(CZktovrinSignalProcessing& e) : engine(e) { engine.BeginStep(); }

EngineStep::~EngineStep() { engine.EndStep(); }

CZktovrinSignalProcessing::CZktovrinSignalProcessing()
    : suppressNextAutoListen(false), hostSampleRate(0.0), processingSampleRate(0.0), bypass(false),
      oversampling(true), bypassDelay{{0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}}, bypassDelayIndex(3),
      meterAttack(0.0f), meterRelease(0.0f), noiseSeed(1u), autoListenEnabled(true), autoListenMode(6),
      eqOn(true), panelHidden(false), listening(false), listenedControl(999), listenGain(1.0), channelCount(0),
      record{nullptr, nullptr}, channel{nullptr, nullptr}, workBuffer{nullptr, nullptr}, workBufferLength(0)
{
}

CZktovrinSignalProcessing::~CZktovrinSignalProcessing()
{
    for (double*& w : workBuffer) {
        delete[] w;
        w = nullptr;
    }
}

void CZktovrinSignalProcessing::BeginStep() { engineLock.lock(); }

void CZktovrinSignalProcessing::EndStep() { engineLock.unlock(); }

void CZktovrinSignalProcessing::SetChannels(int count, channelSettings* const* records, EngineChannel* const* filters)
{
    channelCount = count;
    for (int c = 0; c < count; ++c) {
        record[c] = records[c];
        channel[c] = filters[c];
    }
}

void CZktovrinSignalProcessing::SetTextBoxAsCurrentControl()
{
    EngineStep step(*this);
    suppressNextAutoListen = true;
}

void CZktovrinSignalProcessing::DrawAutoListen(bool, long) {}

bool CZktovrinSignalProcessing::UpdateSampleRate(double hostRate)
{
    EngineStep step(*this);
    if (hostRate == hostSampleRate)
        return false;
    hostSampleRate = hostRate;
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
    return true;
}

void CZktovrinSignalProcessing::add_white_noise(double* sample)
{
    AddNoise(*sample);
}

void CZktovrinSignalProcessing::SetAutoListenEnabled(bool on)
{
    EngineStep step(*this);
    autoListenEnabled = on;
}

void CZktovrinSignalProcessing::SetAutoListenMode(int32_t mode)
{
    EngineStep step(*this);
    autoListenMode = mode;
}

void CZktovrinSignalProcessing::SetEqOn(bool on)
{
    EngineStep step(*this);
    eqOn = on;
}

void CZktovrinSignalProcessing::SetPanelHidden(bool hidden)
{
    EngineStep step(*this);
    panelHidden = hidden;
}

bool CZktovrinSignalProcessing::InstallWorkBuffers(long hostFrames)
{
    ReleaseWorkBuffers();
    long n = hostFrames > 0 ? hostFrames : 0;
    {
        EngineStep step(*this);
        if (oversampling)
            n *= 2;
    }
    double* buffers[2] = {nullptr, nullptr};
    for (int c = 0; c < channelCount; ++c) {
        buffers[c] = new (std::nothrow) double[static_cast<size_t>(n)]();
        if (buffers[c] == nullptr) {
            for (double* b : buffers)
                delete[] b;
            return false;
        }
    }
    EngineStep step(*this);
    for (int c = 0; c < 2; ++c)
        workBuffer[c] = buffers[c];
    workBufferLength = channelCount > 0 ? n : 0;
    return true;
}

void CZktovrinSignalProcessing::ReleaseWorkBuffers()
{
    EngineStep step(*this);
    for (double*& w : workBuffer) {
        delete[] w;
        w = nullptr;
    }
    workBufferLength = 0;
}

ListenTarget CZktovrinSignalProcessing::ListenTargetOf(long) { return kNoListenTarget; }

ListenTarget CZktovrinSignalProcessing::ListenedTarget()
{
    if (!listening)
        return kNoListenTarget;
    const ListenTarget t = ListenTargetOf(listenedControl);
    return t.channel >= 0 && t.channel < channelCount && LayoutOf(t.band).listened ? t : kNoListenTarget;
}

void CZktovrinSignalProcessing::SetBand(int ch, Band band, BandField field, double value)
{
    EngineStep step(*this);
    if (ch < 0 || ch >= channelCount)
        return;
    // A listened control's section and its twin's follow what auto-listen set.
    const ListenTarget t = ListenedTarget();
    const bool held = t.kind != ListenKind::None && t.band == band;
    channel[ch]->Apply(*record[ch], band, field, value, held && t.kind == ListenKind::Q);
    if (field == BandField::Frequency && held && t.kind == ListenKind::Frequency)
        channel[ch]->FollowListen(value);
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
    if (listening)
        DrawAutoListen(true, control);
}

void CZktovrinSignalProcessing::EndListenPass(long control)
{
    DrawAutoListen(false, control);
    const ListenTarget c = ListenTargetOf(control);
    if (c.kind == ListenKind::Q && c.channel >= 0 && c.channel < channelCount &&
        LayoutOf(c.band).filter == BandFilter::Section && LayoutOf(c.band).listened)
        channel[c.channel]->SetSectionGain(c.band, BandFieldValue(*record[c.channel], c.band, BandField::Gain));
}

void CZktovrinSignalProcessing::BeginAutoListen(long control)
{
    EngineStep step(*this);
    if (!autoListenEnabled || suppressNextAutoListen || listening) {
        suppressNextAutoListen = false;
        return;
    }
    listenedControl = static_cast<int32_t>(control);
    listenGain = 1.0;
    long c = control;
    for (int passes = 1; c >= 0; ++passes) {
        ListenPass(c);
        c = NextListenPass(c, passes);
    }
    suppressNextAutoListen = false;
}

void CZktovrinSignalProcessing::EndAutoListen(long control)
{
    EngineStep step(*this);
    if (!autoListenEnabled || control != listenedControl)
        return;
    long c = control;
    for (int passes = 1; c >= 0; ++passes) {
        EndListenPass(c);
        c = NextListenPass(c, passes);
    }
    if (listening) {
        listening = false;
        listenGain = 1.0;
    }
}
