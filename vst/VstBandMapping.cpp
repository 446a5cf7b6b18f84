/*
 * Turns one band parameter's normalised value into its section law's physical value, writes that
 * value to the channel's settings record and to the band's filter, and reads a record field back.
 * RecordFields and UpdateFilter switch on the same record enum. RecordFields reaches a band
 * through its settings struct, and UpdateFilter reaches it through its filter object.
 * ApplyBandParameter pairs the two for each kind, while ReadBandField uses only the record side.
 */
#include "VstBandMapping.h"

#include "ParameterLaws.h"

namespace {

// Pointers into one band's settings struct, so that the setter and the reader can work on any band
// without knowing its struct type.
struct Fields {
    double* q;
    double* frequency;
    double* gain;   // null for the pass filters
    bool* on;
};

template <typename Settings>
Fields FieldsOf(Settings& s);

template <>
Fields FieldsOf(passFilterSettings& s)
{
    return {&s.q, &s.frequency, nullptr, &s.on};
}

template <>
Fields FieldsOf(eqBandSettings& s)
{
    return {&s.q, &s.frequency, &s.gain, &s.on};
}

// A value outside the listed records falls back to the HP fields, so the result never holds a null
// Q, frequency or on pointer.
Fields RecordFields(channelSettings& c, VstRecord r)
{
    switch (r) {
    case VstRecord::Hp: return FieldsOf(c.hp);
    case VstRecord::Lf: return FieldsOf(c.lf);
    case VstRecord::Lmf: return FieldsOf(c.lmf);
    case VstRecord::Mf: return FieldsOf(c.mf);
    case VstRecord::Hmf: return FieldsOf(c.hmf);
    case VstRecord::Hf: return FieldsOf(c.hf);
    case VstRecord::Lp: return FieldsOf(c.lp);
    case VstRecord::Bs: return FieldsOf(c.bs);
    case VstRecord::Ps: return FieldsOf(c.ps);
    }
    return FieldsOf(c.hp);
}

// which is one of the selectors below. A record outside the list updates no filter.
void UpdateFilter(const VstChannel& c, VstRecord r, double value, int which)
{
    switch (r) {
    case VstRecord::Hp: c.hp->Update(value, which); return;
    case VstRecord::Lf: c.lf->Update(value, which); return;
    case VstRecord::Lmf: c.lmf->Update(value, which); return;
    case VstRecord::Mf: c.mf->Update(value, which); return;
    case VstRecord::Hmf: c.hmf->Update(value, which); return;
    case VstRecord::Hf: c.hf->Update(value, which); return;
    case VstRecord::Lp: c.lp->Update(value, which); return;
    case VstRecord::Bs: c.bs->Update(value, which); return;
    case VstRecord::Ps: c.ps->Update(value, which); return;
    }
}

// Filter Update selectors.
constexpr int kType = 0;
constexpr int kGain = 1;
constexpr int kFrequency = 2;
constexpr int kQ = 3;

// LF and HF: a Q below the shelf limit makes the band a shelf of Q sqrt 2, else a peak.
void ShelfSwitch(const VstChannel& c, VstRecord r, double q, double shelfType)
{
    *RecordFields(*c.settings, r).q = q;
    // The record keeps the law's Q in both branches; only the filter is given kShelfQ in shelf
    // mode. The type goes to the filter before the Q.
    if (IsShelfQ(q)) {
        UpdateFilter(c, r, shelfType, kType);
        UpdateFilter(c, r, kShelfQ, kQ);
    } else {
        UpdateFilter(c, r, 0.0, kType);
        UpdateFilter(c, r, q, kQ);
    }
}

}  // namespace

// Q and gain kinds return at once. The frequency kinds break to the shared tail, which is the only
// place the out parameter frequency is written, so it stays untouched for Q, gain, switch and
// unknown kinds.
bool ApplyBandParameter(const VstParameter& row, float v, const VstChannel& c, double& frequency)
{
    const Fields f = RecordFields(*c.settings, row.record);
    const double x = v;
    double value = 0.0;
    bool follows = true;
    switch (row.kind) {
    case VstKind::HpQ:
    case VstKind::LpQ:
        *f.q = value = EqNotchPassQ(x);
        UpdateFilter(c, row.record, value, kQ);
        return false;
    case VstKind::LfQ:
        ShelfSwitch(c, row.record, EqLoShelvPeakQ(x), 1.0);
        return false;
    case VstKind::HfQ:
        ShelfSwitch(c, row.record, EqHiShelvPeakQ(x), 2.0);
        return false;
    case VstKind::PeakQ:
        *f.q = value = EqPeakQ(x);
        UpdateFilter(c, row.record, value, kQ);
        return false;
    case VstKind::BandGain:
        *f.gain = value = EqGain(x);
        UpdateFilter(c, row.record, value, kGain);
        return false;
    case VstKind::ShifterGain:
        *f.gain = value = ISGain(x);
        UpdateFilter(c, row.record, value, kGain);
        return false;
    case VstKind::HpFrequency:
    case VstKind::LpFrequency:
    case VstKind::Frequency20_26000:
        value = EqFrequency20_26000(x);
        break;
    case VstKind::Frequency20_1000:
        value = EqFrequency20_1000(x);
        break;
    case VstKind::Frequency400_26000:
        value = EqFrequency400_26000(x);
        break;
    // The shifters' frequencies still reach record, filter and out parameter, but return false.
    case VstKind::BsFrequency:
        value = BSFrequency(x);
        follows = false;
        break;
    case VstKind::PsFrequency:
        value = PSFrequency(x);
        follows = false;
        break;
    // A switch changes only the record's on flag; no filter Update is made.
    case VstKind::Switch:
        *f.on = v != 0.0f;
        return false;
    // Any other kind writes nothing.
    default:
        return false;
    }
    *f.frequency = value;
    UpdateFilter(c, row.record, value, kFrequency);
    frequency = value;
    return follows;
}

double ReadBandField(const channelSettings& settings, const VstParameter& row)
{
    // The const_cast only lets RecordFields be reused; this function reads through the pointers
    // and writes nothing.
    const Fields f = RecordFields(const_cast<channelSettings&>(settings), row.record);
    switch (row.member) {
    case VstMember::Q: return *f.q;
    case VstMember::Frequency: return *f.frequency;
    // Pass filters have no gain field and read as 1.0.
    case VstMember::Gain: return f.gain != nullptr ? *f.gain : 1.0;
    case VstMember::On: return *f.on ? 1.0 : 0.0;
    }
    return 0.0;
}
