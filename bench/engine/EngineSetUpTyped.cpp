// The benchmark's set-up through the engines' typed interface.
#include "EngineSetUp.h"

namespace {

// Every stage of a channel active, as a host layer sets it (LF and HF with a Q below 0.3 are
// shelves). scale detunes the right channel a little.
void EveryStage(CZktovrinSignalProcessing& e, int ch, double scale)
{
    // One host-style write: a band, the field of that band, and the value.
    struct Setting {
        Band band;
        BandField field;
        double value;
    };
    // Only frequencies carry scale, so the right channel differs by 3% in frequency while Q and
    // gain match. HP and LP take a frequency and a Q, BS and PS a frequency and a gain, and the
    // other bands a Q, then a frequency, then a gain.
    const Setting settings[] = {
        {Band::HP, BandField::Frequency, 30.0 * scale}, {Band::HP, BandField::Q, 130.0},
        {Band::LF, BandField::Q, 0.29},                 {Band::LF, BandField::Frequency, 100.0 * scale},
        {Band::LF, BandField::Gain, 1.5},               {Band::LMF, BandField::Q, 1.0},
        {Band::LMF, BandField::Frequency, 315.0 * scale}, {Band::LMF, BandField::Gain, 0.7},
        {Band::MF, BandField::Q, 2.0},                  {Band::MF, BandField::Frequency, 3150.0 * scale},
        {Band::MF, BandField::Gain, 1.6},               {Band::HMF, BandField::Q, 3.0},
        {Band::HMF, BandField::Frequency, 5800.0 * scale}, {Band::HMF, BandField::Gain, 0.8},
        {Band::HF, BandField::Q, 0.29},                 {Band::HF, BandField::Frequency, 12000.0 * scale},
        {Band::HF, BandField::Gain, 1.2},               {Band::BS, BandField::Frequency, 89.0 * scale},
        {Band::BS, BandField::Gain, 1.4},               {Band::PS, BandField::Frequency, 12600.0 * scale},
        {Band::PS, BandField::Gain, 1.3},               {Band::LP, BandField::Frequency, 20000.0 * scale},
        {Band::LP, BandField::Q, 130.0},
    };
    // Each field is written on its own through SetBand, in the array's order.
    for (const Setting& s : settings)
        e.SetBand(ch, s.band, s.field, s.value);
}

// The sections a channel runs, in the engine's order, from the records and the section layout.
std::vector<BiquadCoefficients> Chain(CZktovrinSignalProcessing& e, int ch)
{
    // Held for the whole read of the channel, as Oversampling below also holds one.
    EngineStep step(e);
    std::vector<BiquadCoefficients> chain;
    // While oversampling, the interpolation filter's kSections sections lead the chain, whatever
    // the settings.
    if (e.Oversampling())
        for (int i = 0; i < CZktovrinAiFilter::kSections; ++i)
            chain.push_back(e.InterpolationCoefficients(ch, i));
    // The bands are visited in kChainOrder, and BandRuns decides from the channel's records
    // whether a band runs at all.
    for (Band band : kChainOrder) {
        if (!BandRuns(e.Bands(ch), band))
            continue;
        for (int i = 0; i < LayoutOf(band).sections; ++i) {
            const filterParameters p = e.BandParameters(ch, band, i);
            // A section with a gain of exactly 1.0, or below zero, is left out. A gain of 1.5 is
            // kept and 1.0 is not.
            if (!(p.gain < 0.0 || p.gain == 1.0))
                chain.push_back(e.BandCoefficients(ch, band, i));
        }
    }
    return chain;
}

}  // namespace

// The rate and work buffers are set before the settings, and the chain is read last so its
// coefficients reflect all of them.
Chains SetUp(CZktovrin10SignalProcessing& e, double rate, long block, bool every)
{
    e.UpdateSampleRate(rate);
    e.InstallWorkBuffers(block);
    if (every)
        EveryStage(e, 0, 1.0);
    return {Chain(e, 0)};
}

Chains SetUp(CZktovrin20SignalProcessing& e, double rate, long block, bool every)
{
    e.UpdateSampleRate(rate);
    e.InstallWorkBuffers(block);
    Chains chains(2);
    for (int ch = 0; ch < 2; ++ch) {
        if (every)
            EveryStage(e, ch, ch == 0 ? 1.0 : 1.03);
        // Each channel's chain is read right after its own settings, so chain 1 carries the 1.03
        // detune.
        chains[static_cast<size_t>(ch)] = Chain(e, ch);
    }
    // The Mono-Maker and width are set after both chains are read, and the Mono-Maker's two
    // sections are appended at the ends.
    if (every) {
        e.SetMonoMakerFrequency(120.0);
        e.SetMonoMakerOn(true);
        e.SetStereoWidth(1.3);
        e.SetStereoWidthOn(true);
        // True gives the mid shelf for the first buffer, and false gives the side high-pass for
        // the second.
        chains[0].push_back(e.MonoMakerCoefficients(true));
        chains[1].push_back(e.MonoMakerCoefficients(false));
    }
    return chains;
}

// Reads the flag under an EngineStep, as Chain does.
bool Oversampling(CZktovrinSignalProcessing& e)
{
    EngineStep step(e);
    return e.Oversampling();
}
