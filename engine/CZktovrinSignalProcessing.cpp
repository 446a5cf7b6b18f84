#include "CZktovrinSignalProcessing.h"

#include <cmath>

CZktovrinSignalProcessing::CZktovrinSignalProcessing()
    : suppressNextAutoListen(false), hostSampleRate(0.0), processingSampleRate(0.0), bypass(false),
      oversampling(true), bypassDelay{{0.0, 0.0, 0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}}, bypassDelayIndex(3),
      meterAttack(0.0f), meterRelease(0.0f), noiseSeed(1u)
{
}

CZktovrinSignalProcessing::~CZktovrinSignalProcessing() = default;

void CZktovrinSignalProcessing::SetTextBoxAsCurrentControl()
{
    suppressNextAutoListen = true;
}

void CZktovrinSignalProcessing::DrawAutoListen(bool, long) {}

bool CZktovrinSignalProcessing::UpdateSampleRate(double hostRate)
{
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
