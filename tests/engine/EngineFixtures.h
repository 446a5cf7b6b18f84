/*
 * Helpers shared by the engine tests: a numbering of auto-listen controls and its inverse, stereo
 * and mono sample blocks exposing the pointer arrays the process calls take, a sine generator and
 * a reader for the two mono meters.
 */
#pragma once
#include <cmath>
#include <vector>

#include "CZktovrin10SignalProcessing.h"
#include "CZktovrin20SignalProcessing.h"

// A host layer's numbering of the auto-listen controls, for the engine alone: a section's Q,
// frequency or gain control of a channel. The right channel's numbers are the left ones plus
// kRightOffset.
constexpr long kRightOffset = 100;
inline long ListenNumber(int ch, Band band, ListenKind kind)
{
    // For example, channel 1, band value 2 and kind value 3 give 1000 + 100 + 20 + 3 = 1123.
    return 1000 + kRightOffset * ch + 10 * static_cast<long>(band) + static_cast<long>(kind);
}

inline ListenTarget TestTargetOf(long control)
{
    const long n = control - 1000;
    // Inverts ListenNumber: 1123 gives n = 123, hence channel 1, band 2 and kind 3. Numbers below
    // 1000 or from 1200 up name no control.
    if (n < 0 || n >= 2 * kRightOffset)
        return kNoListenTarget;
    const int ch = static_cast<int>(n / kRightOffset);
    const long band = (n % kRightOffset) / 10;
    const long kind = n % 10;
    // Only kinds 1 to 3 and existing bands count. The target is then kept only if
    // ListenTargetOfField maps the matching field of that band to the same kind, otherwise
    // kNoListenTarget is returned.
    if (band >= kBands || kind < 1 || kind > 3)
        return kNoListenTarget;
    const ListenTarget t = {static_cast<ListenKind>(kind), ch, static_cast<Band>(band)};
    const BandField field = t.kind == ListenKind::Q ? BandField::Q
                            : t.kind == ListenKind::Frequency ? BandField::Frequency
                                                              : BandField::Gain;
    const ListenTarget layout = ListenTargetOfField(ch, t.band, field);
    return layout.kind == t.kind ? t : kNoListenTarget;
}

template <typename Sample>
struct StereoBlock {
    std::vector<Sample> inL, inR, outL, outR;
    Sample* in[2];
    Sample* out[2];
    // The pointer arrays are taken once here, so the vectors must not grow afterwards or in and
    // out would point at freed storage.
    explicit StereoBlock(size_t n) : inL(n), inR(n), outL(n), outR(n)
    {
        in[0] = inL.data(); in[1] = inR.data();
        out[0] = outL.data(); out[1] = outR.data();
    }
};

template <typename Sample>
struct MonoBlock {
    std::vector<Sample> input, output;
    Sample* in[1];
    Sample* out[1];
    explicit MonoBlock(size_t n) : input(n), output(n)
    {
        in[0] = input.data();
        out[0] = output.data();
    }
};

inline double Sine(double f, double fs, size_t i, double amp = 0.5)
{
    // Sample i of a sine of frequency f at rate fs, with amplitude 0.5 unless given.
    return amp * std::sin(2.0 * 3.141592653589793 * f * static_cast<double>(i) / fs);
}

// Mono meter values as they stand.
inline std::vector<float> MonoMeters(CZktovrin10SignalProcessing& e)
{
    float m[2];
    e.ReadMeters(m);
    return {m[0], m[1]};
}
