/*
 * Keeps one channel's coefficient-computing filters in step with its settings. The constructor
 * gives every filter the rate, picking the high- or low-pass form and the bass or presence shifter
 * form. InitBuffers passes the call on to each filter, and SetSampleRate does the same except for
 * the interpolation filter when interpolation is off. Apply is the path from a parameter change to
 * both the channel record and the matching filter, branching on the band's layout. SlotOf maps a
 * band section to its audio-side state slot.
 */
#include "EngineChannel.h"

#include "ParameterLaws.h"

EngineChannel::EngineChannel(double rate)
    : ai(rate), listen(rate), lf(rate), lmf(rate), mf(rate), hmf(rate), hf(rate),
      hp(rate, CZktovrinHpLpFilter::kHighPass), lp(rate, CZktovrinHpLpFilter::kLowPass),
      bs(rate, CZktovrinShifter::kBass), ps(rate, CZktovrinShifter::kPresence)
{
}

void EngineChannel::SetSampleRate(double rate, bool interpolation)
{
    // With interpolation off the interpolation filter keeps its previous rate.
    if (interpolation)
        ai.SetSampleRate(rate);
    listen.SetSampleRate(rate);
    lf.SetSampleRate(rate);
    lmf.SetSampleRate(rate);
    mf.SetSampleRate(rate);
    hmf.SetSampleRate(rate);
    hf.SetSampleRate(rate);
    hp.SetSampleRate(rate);
    lp.SetSampleRate(rate);
    bs.SetSampleRate(rate);
    ps.SetSampleRate(rate);
}

void EngineChannel::InitBuffers()
{
    ai.InitBuffers();
    listen.InitBuffers();
    lf.InitBuffers();
    lmf.InitBuffers();
    mf.InitBuffers();
    hmf.InitBuffers();
    hf.InitBuffers();
    hp.InitBuffers();
    lp.InitBuffers();
    bs.InitBuffers();
    ps.InitBuffers();
}

int EngineChannel::SlotOf(Band band, int i)
{
    // Slots below this hold the interpolation sections and the listen filter. Each band in chain
    // order adds its section count, so if the first band has two sections, the second band's
    // section 0 lands at kListenSlot + 3.
    int slot = kListenSlot + 1;
    for (Band b : kChainOrder) {
        if (b == band)
            return slot + i;
        slot += LayoutOf(b).sections;
    }
    // A band not found in the chain order gets the slot just past every section walked.
    return slot;
}

CBiquad* EngineChannel::BandSection(Band band)
{
    // Only the five single-section bands have a CBiquad here; every other band gives null, and
    // SetSectionGain uses that to skip them.
    switch (band) {
    case Band::LF: return &lf;
    case Band::LMF: return &lmf;
    case Band::MF: return &mf;
    case Band::HMF: return &hmf;
    case Band::HF: return &hf;
    default: return nullptr;
    }
}

CBiquad& EngineChannel::Section(Band band, int i)
{
    // For LF .. HF the index i is not used, because the band is its one section.
    switch (band) {
    case Band::HP: return *hp.GetBiquad(i);
    case Band::LP: return *lp.GetBiquad(i);
    case Band::BS: return *bs.GetBiquad(i);
    case Band::PS: return *ps.GetBiquad(i);
    default: return *BandSection(band);
    }
}

void EngineChannel::Apply(channelSettings& r, Band band, BandField field, double value, bool listenedQ)
{
    const BandLayout& layout = LayoutOf(band);
    // Pass cascades keep their settings in r.hp or r.lp, and any band other than HP with this
    // layout is taken as LP. Gain has no meaning here, and a switch change updates only the
    // record, not the filter.
    if (layout.filter == BandFilter::PassCascade) {
        passFilterSettings& p = band == Band::HP ? r.hp : r.lp;
        CZktovrinHpLpFilter& f = band == Band::HP ? hp : lp;
        switch (field) {
        case BandField::Q:
            p.q = value;
            f.Update(value, UpdateSelector::Q);
            break;
        case BandField::Frequency:
            p.frequency = value;
            f.Update(value, UpdateSelector::Frequency);
            break;
        case BandField::On: p.on = value != 0.0; break;
        case BandField::Gain: break;
        }
        return;
    }

    eqBandSettings* b = nullptr;
    switch (band) {
    case Band::LF: b = &r.lf; break;
    case Band::LMF: b = &r.lmf; break;
    case Band::MF: b = &r.mf; break;
    case Band::HMF: b = &r.hmf; break;
    case Band::HF: b = &r.hf; break;
    case Band::BS: b = &r.bs; break;
    case Band::PS: b = &r.ps; break;
    // Any band without eqBandSettings in the record leaves both record and filters untouched.
    default: return;
    }
    // Shifters take frequency and gain from the record's band settings; Q is ignored.
    if (layout.filter == BandFilter::Shifter) {
        CZktovrinShifter& f = band == Band::BS ? bs : ps;
        switch (field) {
        case BandField::Frequency:
            b->frequency = value;
            f.Update(value, UpdateSelector::Frequency);
            break;
        case BandField::Gain:
            b->gain = value;
            f.Update(value, UpdateSelector::Gain);
            break;
        case BandField::On: b->on = value != 0.0; break;
        case BandField::Q: break;
        }
        return;
    }

    CBiquad& s = *BandSection(band);
    switch (field) {
    case BandField::Q:
        b->q = value;
        // A shelf-switched band rebuilds the whole section, because crossing kShelfQLimit changes
        // its type. Q 0.28 gives the layout's shelf at kShelfQ, and Q 0.3 gives a peak at Q 0.3.
        // While auto-listen holds this Q, the section carries the raised listen gain, so that gain
        // is kept instead of the record's.
        if (layout.shelfSwitch) {
            const double gain = listenedQ ? s.GetParameters().gain : b->gain;
            s.Update(IsShelfQ(value) ? SectionParameters(layout.shelf, gain, b->frequency, kShelfQ)
                                     : SectionParameters(SectionType::Peak, gain, b->frequency, value));
        } else {
            s.Update(value, UpdateSelector::Q);
        }
        break;
    case BandField::Frequency:
        b->frequency = value;
        s.Update(value, UpdateSelector::Frequency);
        break;
    case BandField::Gain:
        b->gain = value;
        s.Update(value, UpdateSelector::Gain);
        break;
    // The switch is stored in the record only; no filter changes.
    case BandField::On: b->on = value != 0.0; break;
    }
}

void EngineChannel::TuneListen(double frequency)
{
    // Sets type, gain, frequency and Q at once. FollowListen later changes only the frequency, so
    // it keeps this notch form at Q 10.
    listen.Update(SectionParameters(SectionType::Notch, 0.0, frequency, 10.0));
}

void EngineChannel::FollowListen(double frequency)
{
    listen.Update(frequency, UpdateSelector::Frequency);
}

void EngineChannel::SetSectionGain(Band band, double gain)
{
    // HP, LP, BS and PS have no single section and are skipped.
    if (CBiquad* s = BandSection(band))
        s->Update(gain, UpdateSelector::Gain);
}
