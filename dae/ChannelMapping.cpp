/*
 * Turns a band control's normalised or discrete value into one channel's record and filter
 * parameters. ApplyBandControl picks the section's laws, then routes the change to the pass, band
 * or shifter helper for that section. It reports the new frequency only for the seven sections
 * that the listen filter follows. Each helper writes the record first, then hands the same value
 * to the filter's Update. Every call here uses Update's second argument the same way: 1 for gain,
 * 2 for frequency, 3 for Q. An on/off change touches only the record.
 */
#include "ChannelMapping.h"

#include "ParameterLaws.h"

namespace {

using S = ControlSection;
using R = ControlRole;

// The laws of one section. A null law: the section has no such control.
struct SectionLaws {
    // Maps the normalised Q to the section's Q. It is null for BS and PS, whose helper has no Q
    // case, so it is never called there.
    double (*q)(double);
    double (*frequency)(double);
    // Null for HP and LP. ApplyPass has no gain case, so a null gain law is never reached.
    double (*gain)(double);
    int32_t shelfType;  // LF 1 (low shelf), HF 2 (high shelf); 0: Q is always a peak Q
    bool listened;      // the listen filter follows its frequency
};

// An unknown section gets all-null laws with listened false. ApplyBandControl's switch then does
// nothing for it, so no null law is called.
SectionLaws LawsOf(ControlSection section)
{
    switch (section) {
    case S::HP: return {EqNotchPassQ, HpFrequencyDae, nullptr, 0, true};
    case S::LF: return {EqLoShelvPeakQ, EqFrequency20_1000, EqGainDae, 1, true};
    case S::LMF: return {EqPeakQ, EqFrequency20_1000, EqGainDae, 0, true};
    case S::MF: return {EqPeakQ, EqFrequency20_26000, EqGainDae, 0, true};
    case S::HMF: return {EqPeakQ, EqFrequency400_26000, EqGainDae, 0, true};
    case S::HF: return {EqHiShelvPeakQ, EqFrequency400_26000, EqGainDae, 2, true};
    case S::LP: return {EqNotchPassQ, LpFrequencyDae, nullptr, 0, true};
    case S::BS: return {nullptr, BSFrequency, ISGainDae, 0, false};
    case S::PS: return {nullptr, PSFrequency, ISGainDae, 0, false};
    default: return {nullptr, nullptr, nullptr, 0, false};
    }
}

// Returns true only for a frequency change, after storing the mapped frequency in
// *listenFrequency. A Q or on/off change returns false. A gain role falls to the default and
// leaves both the record and the filter as they were.
bool ApplyPass(passFilterSettings& r, CZktovrinHpLpFilter* filter, const SectionLaws& laws,
               ControlRole role, double v, int32_t d, double* listenFrequency)
{
    switch (role) {
    case R::Q:
        r.q = laws.q(v);
        filter->Update(r.q, 3);
        return false;
    case R::Frequency:
        r.frequency = laws.frequency(v);
        filter->Update(r.frequency, 2);
        *listenFrequency = r.frequency;
        return true;
    case R::On:
        // On/off changes only the record; the filter keeps its parameters.
        r.on = d != 0;
        return false;
    default:
        return false;
    }
}

// Works like ApplyPass, but adds a gain. For the shelf sections (LF, HF) the Q also decides
// between the shelf and the peak form.
bool ApplyBand(eqBandSettings& r, CBiquad* filter, const SectionLaws& laws, ControlRole role,
               double v, int32_t d, bool listened, double* listenFrequency)
{
    switch (role) {
    case R::Q: {
        r.q = laws.q(v);
        // While auto-listen holds this Q the section plays at the listen gain, not the band's.
        const double gain = listened ? filter->GetParameters().gain : r.gain;
        // A peak-only section (shelfType 0) changes just its Q. For LF or HF, a Q that IsShelfQ
        // accepts rebuilds the section as its shelf type with the fixed kShelfQ. Any other Q
        // rebuilds it as a peak (type 0) at that Q. Both rebuilds use the present frequency and
        // the gain chosen above.
        if (laws.shelfType == 0)
            filter->Update(r.q, 3);
        else if (IsShelfQ(r.q))
            filter->Update(filterParameters{laws.shelfType, gain, r.frequency, kShelfQ});
        else
            filter->Update(filterParameters{0, gain, r.frequency, r.q});
        return false;
    }
    case R::Frequency:
        r.frequency = laws.frequency(v);
        filter->Update(r.frequency, 2);
        *listenFrequency = r.frequency;
        return true;
    case R::Gain:
        r.gain = laws.gain(v);
        filter->Update(r.gain, 1);
        return false;
    case R::On:
        r.on = d != 0;
        return false;
    default:
        return false;
    }
}

// A shifter maps only frequency and gain and always returns false, so BS and PS never move the
// listen filter.
bool ApplyShifter(eqBandSettings& r, CZktovrinShifter* filter, const SectionLaws& laws,
                  ControlRole role, double v, int32_t d)
{
    switch (role) {
    case R::Frequency:
        r.frequency = laws.frequency(v);
        filter->Update(r.frequency, 2);
        return false;
    case R::Gain:
        r.gain = laws.gain(v);
        filter->Update(r.gain, 1);
        return false;
    case R::On:
        r.on = d != 0;
        return false;
    default:
        return false;
    }
}

} // namespace

// frequency is a local, so the caller's *listenFrequency is written only for a change the listen
// filter follows; a null listenFrequency is allowed. Example: an LF frequency change returns true
// and writes the new frequency. A BS frequency change returns false and leaves the caller's value
// as it was.
bool ApplyBandControl(channelSettings& s, const ChannelFilters& f, ControlSection section,
                      ControlRole role, double v, int32_t d, bool listened,
                      double* listenFrequency)
{
    const SectionLaws laws = LawsOf(section);
    double frequency = 0.0;
    bool follows = false;
    switch (section) {
    case S::HP: follows = ApplyPass(s.hp, f.hp, laws, role, v, d, &frequency); break;
    case S::LF: follows = ApplyBand(s.lf, f.lf, laws, role, v, d, listened, &frequency); break;
    case S::LMF: follows = ApplyBand(s.lmf, f.lmf, laws, role, v, d, listened, &frequency); break;
    case S::MF: follows = ApplyBand(s.mf, f.mf, laws, role, v, d, listened, &frequency); break;
    case S::HMF: follows = ApplyBand(s.hmf, f.hmf, laws, role, v, d, listened, &frequency); break;
    case S::HF: follows = ApplyBand(s.hf, f.hf, laws, role, v, d, listened, &frequency); break;
    case S::LP: follows = ApplyPass(s.lp, f.lp, laws, role, v, d, &frequency); break;
    case S::BS: ApplyShifter(s.bs, f.bs, laws, role, v, d); break;
    case S::PS: ApplyShifter(s.ps, f.ps, laws, role, v, d); break;
    default: break;
    }
    // follows can be true only from the pass and band helpers, whose laws all have listened true;
    // the extra check keeps the answer tied to the laws table.
    if (follows && laws.listened && listenFrequency != nullptr)
        *listenFrequency = frequency;
    return follows && laws.listened;
}
