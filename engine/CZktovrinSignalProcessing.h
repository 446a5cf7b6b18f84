#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "CEngineLock.h"
#if defined(ZK_BUILD_DAE) && (defined(__x86_64__) || defined(__i386__))
#include <xmmintrin.h>
#endif

// Base of the mono and stereo engines: sample-rate decision (2x oversampling below 64 kHz),
// bypass rings, meter coefficients, denormal-guard noise and the auto-listen hooks. It also
// holds the block entry shared by both variants (see RunBlock).
class CZktovrinSignalProcessing {
public:
    CZktovrinSignalProcessing();
    virtual ~CZktovrinSignalProcessing();

    virtual void SetTextBoxAsCurrentControl();
    virtual void DrawAutoListen(bool on, long control);
    virtual bool UpdateSampleRate(double hostRate);
    virtual void add_white_noise(double* sample);

    bool suppressNextAutoListen;
    double hostSampleRate;
    double processingSampleRate;
    bool bypass;
    bool oversampling;
    double bypassDelay[2][4];
    int32_t bypassDelayIndex;
    float meterAttack;
    float meterRelease;
    uint32_t noiseSeed;

    // See CEngineLock: held by the audio thread for a block, by other threads for an update.
    CEngineLock engineLock;

protected:
    // Level meter ballistics in float; the mono engine keeps its meter on a tie, the stereo
    // engine lets it decay.
    void FollowMeterKeepTie(float& m, float v) const
    {
        if (v > 1.0f)
            m = v;
        else if (v > m)
            m = m * (1.0f - meterAttack) + v * meterAttack;
        else if (m > v)
            m = m * (1.0f - meterRelease);
    }
    void FollowMeterDecayTie(float& m, float v) const
    {
        if (v > 1.0f)
            m = v;
        else if (v > m)
            m = m * (1.0f - meterAttack) + v * meterAttack;
        else
            m = m * (1.0f - meterRelease);
    }

    void AddNoise(double& sample)
    {
        noiseSeed = noiseSeed * 1234567u + 890123u;
        const uint32_t bits = (noiseSeed & 0x807F0000u) | 0x1E000000u;
        float noise;
        std::memcpy(&noise, &bits, sizeof noise);
        sample += static_cast<double>(noise);
    }

    // A non-finite meter value would never decay again; it goes back to rest.
    static void RecoverMeter(float& m, float rest)
    {
        if (!std::isfinite(m))
            m = rest;
    }

    // One host block for Channels channels. work holds the engine's work buffers, each of
    // capacity doubles. A host block longer than the buffers allow runs in pieces that fit;
    // every stage works sample by sample in order, so the pieces give the same output as one
    // large buffer would.
    template <int Channels, typename Sample, typename Process, typename BypassMeters>
    void RunBlock(Sample** inputs, Sample** outputs, long frames, double* const* work, long capacity,
                  Process process, BypassMeters bypassMeters);

private:
    struct FloatModeGuard;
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

template <int Channels, typename Sample, typename Process, typename BypassMeters>
void CZktovrinSignalProcessing::RunBlock(Sample** inputs, Sample** outputs, long frames,
                                         double* const* work, long capacity, Process process,
                                         BypassMeters bypassMeters)
{
    engineLock.lockRealtime();
    std::lock_guard<CEngineLock> guard(engineLock, std::adopt_lock);

    for (int c = 0; c < Channels; ++c)
        if (work[c] == nullptr)
            return;
    const long pieceFrames = oversampling ? capacity / 2 : capacity;
    if (pieceFrames < 1)
        return;
    if (frames > 0)
        for (int c = 0; c < Channels; ++c)
            if (inputs == nullptr || outputs == nullptr || inputs[c] == nullptr || outputs[c] == nullptr)
                return;

    FloatModeGuard floatMode;

    if (bypass) {
        if (oversampling) {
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
        if (oversampling) {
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
