/*
 * Holds the per-section table behind LayoutOf and the lookups that read a channel's record through
 * it: whether a section runs, a field as a number, and a control's law in plain or snapped form,
 * with the plain inverse. HP and LP are passFilterSettings records and the other sections
 * eqBandSettings records, so the record lookups settle HP and LP before reading through
 * BandRecord.
 */
#include "BandLayout.h"

#include "ParameterLaws.h"

namespace {
using L = BandLaw;
// Fills the shelf column of the rows whose shelfSwitch is false.
constexpr SectionType kNoShelf = SectionType::Peak;

// Rows are in Band order, because LayoutOf indexes by the enum's value; a row out of place would
// give a section another's laws. The sections column adds up to 15 (3 + 5 × 1 + 3 + 2 + 2), the
// kChainSections of the header.
const BandLayout kLayout[kBands] = {
    {Band::HP, "HP", BandFilter::PassCascade, 3, false, kNoShelf, true, L::NotchPassQ, L::HpFrequency, L::None},
    {Band::LF, "LF", BandFilter::Section, 1, true, SectionType::LowShelf, true, L::LoShelvPeakQ, L::Frequency20_1000,
     L::BandGain},
    {Band::LMF, "LMF", BandFilter::Section, 1, false, kNoShelf, true, L::PeakQ, L::Frequency20_1000, L::BandGain},
    {Band::MF, "MF", BandFilter::Section, 1, false, kNoShelf, true, L::PeakQ, L::Frequency20_26000, L::BandGain},
    {Band::HMF, "HMF", BandFilter::Section, 1, false, kNoShelf, true, L::PeakQ, L::Frequency400_26000, L::BandGain},
    {Band::HF, "HF", BandFilter::Section, 1, true, SectionType::HighShelf, true, L::HiShelvPeakQ,
     L::Frequency400_26000, L::BandGain},
    {Band::LP, "LP", BandFilter::PassCascade, 3, false, kNoShelf, true, L::NotchPassQ, L::LpFrequency, L::None},
    {Band::BS, "BS", BandFilter::Shifter, 2, false, kNoShelf, false, L::None, L::BsFrequency, L::ShifterGain},
    {Band::PS, "PS", BandFilter::Shifter, 2, false, kNoShelf, false, L::None, L::PsFrequency, L::ShifterGain},
};

// An exact comparison: a gain of 1.0000001 already runs.
bool Runs(const eqBandSettings& b) { return b.on && !(b.gain == 1.0); }

// Null for HP and LP, whose records are of another type; callers must handle those before
// dereferencing.
const eqBandSettings* BandRecord(const channelSettings& c, Band band)
{
    switch (band) {
    case Band::LF: return &c.lf;
    case Band::LMF: return &c.lmf;
    case Band::MF: return &c.mf;
    case Band::HMF: return &c.hmf;
    case Band::HF: return &c.hf;
    case Band::BS: return &c.bs;
    case Band::PS: return &c.ps;
    default: return nullptr;
    }
}
}  // namespace

// No range check: band must be one of the nine enumerators.
const BandLayout& LayoutOf(Band band) { return kLayout[static_cast<int>(band)]; }

BandLaw LawOf(Band band, BandField field)
{
    const BandLayout& l = LayoutOf(band);
    switch (field) {
    case BandField::Q: return l.q;
    case BandField::Frequency: return l.frequency;
    case BandField::Gain: return l.gain;
    // On switches follow no law.
    case BandField::On: return BandLaw::None;
    }
    return BandLaw::None;
}

bool BandRuns(const channelSettings& c, Band band)
{
    switch (band) {
    // HP at exactly 20 Hz does not run, nor the default 0 Hz; the default LP at 27000 Hz lies
    // above 25999 and does not run either.
    case Band::HP: return c.hp.on && c.hp.frequency > 20.0;
    case Band::LP: return c.lp.on && c.lp.frequency <= 25999.0;
    // Only eqBandSettings sections reach here, so the pointer is never null.
    default: return Runs(*BandRecord(c, band));
    }
}

double BandFieldValue(const channelSettings& c, Band band, BandField field)
{
    // Settled first because BandRecord holds no pass-filter records.
    if (band == Band::HP || band == Band::LP) {
        const passFilterSettings& p = band == Band::HP ? c.hp : c.lp;
        switch (field) {
        case BandField::Q: return p.q;
        case BandField::Frequency: return p.frequency;
        case BandField::Gain: return 1.0;
        case BandField::On: return p.on ? 1.0 : 0.0;
        }
        return 0.0;
    }
    const eqBandSettings& b = *BandRecord(c, band);
    switch (field) {
    case BandField::Q: return b.q;
    case BandField::Frequency: return b.frequency;
    case BandField::Gain: return b.gain;
    case BandField::On: return b.on ? 1.0 : 0.0;
    }
    return 0.0;
}

// The forms differ only for the HP and LP frequencies and the two gain laws; every Q law and the
// other frequency laws read the same in both.
double BandLawValue(BandLaw law, LawForm form, double v)
{
    const bool snapped = form == LawForm::Snapped;
    switch (law) {
    case L::NotchPassQ: return EqNotchPassQ(v);
    case L::LoShelvPeakQ: return EqLoShelvPeakQ(v);
    case L::HiShelvPeakQ: return EqHiShelvPeakQ(v);
    case L::PeakQ: return EqPeakQ(v);
    // The plain HP and LP frequencies both use the 20..26000 Hz law.
    case L::HpFrequency: return snapped ? HpFrequencyDae(v) : EqFrequency20_26000(v);
    case L::LpFrequency: return snapped ? LpFrequencyDae(v) : EqFrequency20_26000(v);
    case L::Frequency20_1000: return EqFrequency20_1000(v);
    case L::Frequency20_26000: return EqFrequency20_26000(v);
    case L::Frequency400_26000: return EqFrequency400_26000(v);
    case L::BsFrequency: return BSFrequency(v);
    case L::PsFrequency: return PSFrequency(v);
    case L::BandGain: return snapped ? EqGainDae(v) : EqGain(v);
    case L::ShifterGain: return snapped ? ISGainDae(v) : ISGain(v);
    case L::None: return 0.0;
    }
    return 0.0;
}

double BandLawInverse(BandLaw law, double x)
{
    switch (law) {
    case L::NotchPassQ: return EqNotchPassQInverse(x);
    case L::LoShelvPeakQ: return EqLoShelvPeakQInverse(x);
    case L::HiShelvPeakQ: return EqHiShelvPeakQInverse(x);
    case L::PeakQ: return EqPeakQInverse(x);
    case L::HpFrequency:
    case L::LpFrequency:
    // HP and LP invert through the 20..26000 Hz law, the one their plain form uses.
    case L::Frequency20_26000: return EqFrequency20_26000Inverse(x);
    case L::Frequency20_1000: return EqFrequency20_1000Inverse(x);
    case L::Frequency400_26000: return EqFrequency400_26000Inverse(x);
    case L::BsFrequency: return BSFrequencyInverseVst(x);
    case L::PsFrequency: return PSFrequencyInverseVst(x);
    case L::BandGain: return EqGainInverse(x);
    case L::ShifterGain: return ISGainInverse(x);
    case L::None: return 0.0;
    }
    return 0.0;
}
