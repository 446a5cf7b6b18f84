/*
 * Draws one channel's EQ response from analog prototype magnitudes, one point per pixel column.
 * setCurve passes each normalised value to store, which turns it into section parameters and marks
 * the affected section stale. recompute then refills the per-column offset row of each stale
 * section through computeSection and sums every summed section into the dashed polyline, and the
 * switched-on ones into the solid polyline, plus the auto-listen fill. The calc functions read a
 * frequency ratio from ratio() and a Q from quality(); while warped() these use tangents, so
 * setSampleRate refills columnTangents before it marks every section stale. draw only strokes the
 * stored points.
 */
#include "CZktovrinEqCurve.h"

#include <cmath>

#include "BandLayout.h"
#include "CBiquad.h"
#include "CDrawContext.h"
#include "EngineMath.h"
#include "ParameterLaws.h"

namespace {

// The damping of the second-order shelf prototype, used in both shelf magnitudes.
constexpr double kSqrt2 = 1.4142135623730951;
// The dip shown at a notch's exact centre: fifteen decades.
constexpr float kNotchFloor = 1.0e-15f;
// Rows are kept inside what the drawing code's fixed-point coordinates can hold.
constexpr float kRowLimit = 4194304.0f;

// The column nearest a section's frequency shows that section's exact centre value.
inline float snapRatio(float w)
{
    // Within 2% of the section frequency the ratio becomes exactly 1, so calcNotch takes its w ==
    // 1 floor branch and a peak reads exactly its gain; 0.99 becomes 1.0, while 0.97 stays.
    return (w > 0.98 && w < 1.02) ? 1.0f : w;
}

// Slope order of the HP and LP for a stored Q above 15 (55 .. 100): 6 to 30 dB per octave.
inline int slopeOrder(float q)
{
    // Stored Q 80, for example, gives order 3, so calcHiPass uses w^3 over sqrt(w^6 + 1).
    if (q < 65.0f)
        return 1;
    if (q < 75.0f)
        return 2;
    if (q < 85.0f)
        return 3;
    if (q < 95.0f)
        return 4;
    return 5;
}

inline bool isNotch(float q)
{
    // A Q of exactly 15 still counts as a notch, so the band where passQ returns 15 draws a notch.
    return q <= 15.0f;
}

// The band-gain law with its exponent formed in single precision; `down` gives the inverse gain.
inline float gainOf(float v, bool down)
{
    // v 0.5 gives exponent 0 and gain 1, which calcPeak draws flat; v 1 gives 10^0.6, about 3.98,
    // and `down` gives its reciprocal, so gainUp * gainDown is about 1.
    const float exponent = down ? (3.0f - 6.0f * v) / 5.0f : (6.0f * v - 3.0f) / 5.0f;
    return static_cast<float>(std::pow(10.0, static_cast<double>(exponent)));
}

// The low-shelf magnitude; shared by calcLoShelv and the LF section. Each term is rounded to
// single precision before it is squared.
double loShelfMagnitude(float g, float w)
{
    // Boost is |g - w² + j sqrt(2g) w| over |1 - w² + j sqrt2 w|, which is g at w 0 and tends to 1
    // far above; a cut divides the flat term by the same form built with 1/g, so it also reaches g
    // at w 0.
    const double wd = w;
    const double w2 = wd * wd;
    const double d1 = static_cast<float>(1.0 - w2);
    const double d2 = static_cast<float>(kSqrt2 * wd);
    const double flat = std::sqrt(d1 * d1 + d2 * d2);
    // A gain of exactly 1 takes the cut branch and gives magnitude 1; the callers return 0 before
    // this anyway.
    if (g > 1.0f) {
        const double t1 = static_cast<float>(g - w2);
        const double t2 = static_cast<float>(std::sqrt(2.0 * g) * wd);
        return std::sqrt(t1 * t1 + t2 * t2) / flat;
    }
    const double inverse = 1.0f / g;
    const double twiceInverse = 2.0f / g;
    const double t1 = static_cast<float>(inverse - w2);
    const double t2 = static_cast<float>(std::sqrt(twiceInverse) * wd);
    return flat / std::sqrt(t1 * t1 + t2 * t2);
}

// The mirror of the low shelf: 1 at w 0 and tending to g far above, for boost and cut alike.
double hiShelfMagnitude(float g, float w)
{
    const double wd = w;
    const double w2 = wd * wd;
    const double d1 = static_cast<float>(1.0 - w2);
    const double d2 = static_cast<float>(kSqrt2 * wd);
    const double flat = std::sqrt(d1 * d1 + d2 * d2);
    if (g > 1.0f) {
        const double t1 = static_cast<float>(1.0 - g * w2);
        const double t2 = static_cast<float>(std::sqrt(2.0 * g) * wd);
        return std::sqrt(t1 * t1 + t2 * t2) / flat;
    }
    const double twiceInverse = 2.0f / g;
    const double t1 = static_cast<float>(1.0 - static_cast<float>(w2 / g));
    const double t2 = static_cast<float>(std::sqrt(twiceInverse) * wd);
    return flat / std::sqrt(t1 * t1 + t2 * t2);
}

}  // namespace

// The initialisers depend on the header's declaration order: pixelsPerDecade reads curveTop and
// curveBottom, and every array is sized by numColumns, which is declared before them. A width of
// zero or less gives zero columns, zero-length arrays, and a recompute that does nothing.
CZktovrinEqCurve::CZktovrinEqCurve(const CRect& size, float lowestFrequency, float highestFrequency,
                                   const CColor& lineColor, const CColor& fillColor)
    : CView(size),
      curveLeft(static_cast<int32_t>(size.left)),
      curveTop(static_cast<int32_t>(size.top)),
      curveRight(static_cast<int32_t>(size.right)),
      curveBottom(static_cast<int32_t>(size.bottom)),
      lineColor(lineColor),
      fillColor(fillColor),
      lowestDecade(std::log10(lowestFrequency)),
      highestDecade(std::log10(highestFrequency)),
      pixelsPerDecade(static_cast<float>(curveBottom - curveTop) / kDecadesPerHeight),
      numColumns(curveRight > curveLeft ? static_cast<long>(curveRight) - curveLeft : 0),
      activePoints(new CPoint[numColumns]),
      allSectionsPoints(new CPoint[numColumns]),
      fillPoints(new CPoint[numColumns]),
      columnFrequencies(new float[numColumns]),
      columnTangents(new double[numColumns]),
      sectionOffsets(new float[static_cast<size_t>(kNumSections) * numColumns]),
      autoListenOn(false),
      touchedFrequency(0.0f),
      touchedIndex(kNoIndex)
{
    // Until the editor has given every index, the sections sit where they change nothing on the
    // axis: the HP and LP as gentle slopes far outside it, every gain at 0 dB.
    hp = {55.0f, 1.0f, false, true};
    // Stored Q 55 is slope order 1. The HP at 1 Hz and the LP at 10 MHz sit far outside any
    // audible axis.
    lp = {55.0f, 1.0e7f, false, true};
    const float bandFrequencies[kNumBands] = {100.0f, 315.0f, 3150.0f, 5800.0f, 12000.0f};
    for (int b = 0; b < kNumBands; ++b)
        bands[b] = {1.0f, bandFrequencies[b], 1.0f, true};
    // Both shifter gains are 1, so each calcPeak term returns 0 until the gain index arrives.
    bs = {89.0f, 845.0f, 1.0f, 1.0f, 1.0f, 1.0f, true};
    ps = {12600.0f, 7857.0f, 1.0f, 1.0f, 1.0f, 1.0f, true};
    // Every section starts stale, so the first recompute fills every offset row.
    for (bool& s : stale)
        s = true;
    // 10^(lowest decade + x (highest - lowest) / width): the exponent in single precision.
    for (long x = 0; x < numColumns; ++x) {
        // x runs up to numColumns - 1, so the last column stays one step below the highest
        // frequency. With 100 columns from 20 Hz to 20 kHz, column 50 has exponent 1.30103 + 1.5,
        // or about 632 Hz.
        const float exponent = lowestDecade
            + static_cast<float>(x) * (highestDecade - lowestDecade) / static_cast<float>(numColumns);
        columnFrequencies[x] = static_cast<float>(std::pow(10.0, static_cast<double>(exponent)));
    }
}

// The view owns all six arrays, allocated in the constructor.
CZktovrinEqCurve::~CZktovrinEqCurve()
{
    delete[] activePoints;
    delete[] allSectionsPoints;
    delete[] fillPoints;
    delete[] columnFrequencies;
    delete[] columnTangents;
    delete[] sectionOffsets;
}

// ---------------------------------------------------------------------------------------------
// Settings

namespace {

// The engine's sections (inside the class, Band is the curve's own record of a band).
using Section = ::Band;

// A section control's value for v in the VST effects' (plain) form of its law.
inline double lawValue(Section section, BandField field, float v)
{
    return BandLawValue(LawOf(section, field), LawForm::Plain, v);
}

// The five bands of kLfQ .. kHfOn, in that order.
constexpr Section kBandSections[] = {Section::LF, Section::LMF, Section::MF, Section::HMF, Section::HF};

// HP and LP Q: a notch Q up to v 0.5, 15 up to 0.55, then 100 v, whose decade picks the slope.
float passQ(float v)
{
    // v 0.72 gives Q 72 and a 12 dB per octave slope; stored Q values between 15 and 55 never
    // occur.
    if (v <= 0.5f)
        return static_cast<float>(lawValue(Section::HP, BandField::Q, v));
    if (v > 0.5f && v < 0.55f)
        return 15.0f;
    return v * 100.0f;
}

}  // namespace

void CZktovrinEqCurve::store(int curveIndex, float v)
{
    // NaN counts as on.
    const bool on = v != 0.0f;
    switch (curveIndex) {
    case kHpQ:
    case kLpQ: {
        const bool isHp = curveIndex == kHpQ;
        PassSection& s = isHp ? hp : lp;
        // A Q change marks the section stale; the on switches below do not, because on only
        // chooses which sum an already computed row joins.
        stale[isHp ? kSectionHp : kSectionLp] = true;
        s.q = passQ(v);
        // The fill of a Q control is centred on the section's current frequency.
        touchedFrequency = s.frequency;
        return;
    }
    case kHpFrequency:
    case kLpFrequency: {
        const bool isHp = curveIndex == kHpFrequency;
        PassSection& s = isHp ? hp : lp;
        stale[isHp ? kSectionHp : kSectionLp] = true;
        // The HP is off at the lowest end, the LP at the highest; the frequency is kept.
        s.off = isHp ? !(v > 0.0f) : !(v < 1.0f);
        // While off, the section is left out of both sums by isSummed, and its last frequency is
        // kept for when it comes back.
        if (!s.off)
            s.frequency = static_cast<float>(lawValue(isHp ? Section::HP : Section::LP, BandField::Frequency, v));
        touchedFrequency = s.frequency;
        return;
    }
    case kHpOn:
        hp.on = on;
        return;
    case kLpOn:
        lp.on = on;
        return;
    case kBsFrequency: {
        stale[kSectionBs] = true;
        bs.f0 = static_cast<float>(lawValue(Section::BS, BandField::Frequency, v));
        const double f0 = bs.f0;
        // n = trunc(f0^1.5 / 2.8): f0 89 gives 839.6 / 2.8, so n is 299, q1 = 37 / sqrt(299),
        // about 2.14, and q2 = 299^0.25 * 0.37, about 1.54.
        const double n = std::trunc(f0 * (std::sqrt(f0) / static_cast<double>(2.8f)));
        bs.n = static_cast<float>(n);
        bs.q1 = static_cast<float>(37.0 / std::sqrt(n));
        bs.q2 = static_cast<float>(std::pow(n, 0.25) * static_cast<double>(0.37f));
        return;
    }
    case kBsGain:
        stale[kSectionBs] = true;
        // gainUp sets the peak at f0 and gainDown the opposite one at n.
        bs.gainUp = gainOf(v, false);
        bs.gainDown = gainOf(v, true);
        return;
    case kBsOn:
        bs.on = on;
        return;
    case kPsFrequency: {
        stale[kSectionPs] = true;
        ps.f0 = static_cast<float>(lawValue(Section::PS, BandField::Frequency, v));
        const double f0 = ps.f0;
        // n = trunc(70 sqrt(f0)): f0 12600 gives n 7857, q1 = 4.2 / (7857 / 3000), about 1.60, and
        // q2 = 7e7 / 7857², about 1.13.
        const double n = std::trunc(f0 / (std::sqrt(f0) / 70.0));
        ps.n = static_cast<float>(n);
        ps.q1 = 4.2f / (ps.n / 3000.0f);
        ps.q2 = static_cast<float>(7.0e7 / (n * n));
        return;
    }
    case kPsGain:
        stale[kSectionPs] = true;
        ps.gainDown = gainOf(v, true);
        ps.gainUp = gainOf(v, false);
        return;
    case kPsOn:
        ps.on = on;
        return;
    case kAutoListen:
        autoListenOn = on;
        // Clearing the touched index lets the next index passed to recompute become the listened
        // one.
        touchedIndex = kNoIndex;
        return;
    default:
        break;
    }
    if (curveIndex < kLfQ || curveIndex > kHfOn)
        return;
    // Four indices per band from kLfQ: kMfGain (13) gives band (13 - 3) / 4 = 2, MF, and field (13
    // - 3) % 4 = 2, gain.
    const int b = (curveIndex - kLfQ) / 4;
    Band& band = bands[b];
    switch ((curveIndex - kLfQ) % 4) {
    case 0:
        band.q = static_cast<float>(lawValue(kBandSections[b], BandField::Q, v));
        break;
    case 1:
        band.frequency = static_cast<float>(lawValue(kBandSections[b], BandField::Frequency, v));
        break;
    case 2:
        band.gain = static_cast<float>(EqGainFloatExponent(v));
        break;
    default:
        // An on switch returns before the stale mark and leaves touchedFrequency as it was.
        band.on = on;
        return;
    }
    // The band sections follow the HP in summing order, so band b is section kSectionLf + b.
    stale[kSectionLf + b] = true;
    touchedFrequency = band.frequency;
}

// ---------------------------------------------------------------------------------------------
// Columns

bool CZktovrinEqCurve::isSummed(int section) const
{
    // Only an HP or LP at its off end is skipped; every other section is always summed, on or not.
    return !(section == kSectionHp && hp.off) && !(section == kSectionLp && lp.off);
}

void CZktovrinEqCurve::computeSection(int section)
{
    // Each section owns a contiguous row of numColumns offsets, in kSection order.
    float* p = sectionOffsets + static_cast<size_t>(section) * numColumns;
    for (long x = 0; x < numColumns; ++x) {
        switch (section) {
        case kSectionHp:
            p[x] = passOffset(hp, x, false);
            break;
        case kSectionLp:
            p[x] = passOffset(lp, x, true);
            break;
        case kSectionBs: {
            // A peak at f0 and the opposite one at n.
            float atF0 = ratio(x, bs.f0);
            float atN = ratio(x, bs.n);
            // Because gainDown is the reciprocal of gainUp, the term at n mirrors the one at f0: a
            // boost at f0 comes with a cut at n. Each term uses its own centre for both ratio and
            // Q.
            p[x] = calcPeak(bs.gainUp, quality(bs.q1, bs.f0), &atF0) + calcPeak(bs.gainDown, quality(bs.q2, bs.n), &atN);
            break;
        }
        case kSectionPs: {
            float atN = ratio(x, ps.n);
            float atF0 = ratio(x, ps.f0);
            // The presence shifter puts gainDown at n and gainUp at f0.
            p[x] = calcPeak(ps.gainDown, quality(ps.q1, ps.n), &atN) + calcPeak(ps.gainUp, quality(ps.q2, ps.f0), &atF0);
            break;
        }
        default:
            p[x] = bandOffset(section - kSectionLf, x);
            break;
        }
    }
}

float CZktovrinEqCurve::passOffset(const PassSection& s, long x, bool lowPass)
{
    float w = ratio(x, s.frequency);
    // Only the notch uses the Q value itself; for a slope, Q chooses only the order, and the
    // frequency enters through w alone.
    if (isNotch(s.q))
        return calcNotch(quality(s.q, s.frequency), &w);
    return lowPass ? calcLoPass(&w, slopeOrder(s.q)) : calcHiPass(&w, slopeOrder(s.q));
}

float CZktovrinEqCurve::bandOffset(int b, long x)
{
    const Band& band = bands[b];
    float w = ratio(x, band.frequency);
    if ((b == kLf || b == kHf) && IsShelfQ(band.q)) {
        if (b == kHf)
            return calcHiShelv(band.gain, &w);
        // The LF shelf is computed here, identically, so the band does not depend on an override.
        if (!(band.gain > 1.0f) && !(band.gain < 1.0f))
            return 0.0f;
        return magnitudeToPixels(loShelfMagnitude(band.gain, w));
    }
    return calcPeak(band.gain, quality(band.q, band.frequency), &w);
}

// The listened section alone, as the engine plays it while the control is held.
float CZktovrinEqCurve::fillOffsetY(int curveIndex, long x, float centre)
{
    // The first and last columns are held at the centre line or the bottom edge so the filled
    // polygon closes along them.
    const bool inner = x > 0 && x < numColumns - 1;
    float w = ratio(x, touchedFrequency);
    switch (curveIndex) {
    case kHpQ:
    case kLpQ: {
        const PassSection& s = curveIndex == kHpQ ? hp : lp;
        if (s.off)
            return centre;
        if (isNotch(s.q))
            return inner ? centre - calcNotch(quality(s.q, s.frequency), &w) : centre;
        // A slope closes its shape along the bottom edge.
        if (!inner)
            return static_cast<float>(curveBottom);
        return centre - (curveIndex == kHpQ ? calcHiPass(&w, slopeOrder(s.q))
                                            : calcLoPass(&w, slopeOrder(s.q)));
    }
    case kHpFrequency:
    case kLpFrequency:
        if ((curveIndex == kHpFrequency ? hp : lp).off)
            return centre;
        [[fallthrough]];
    case kLfFrequency:
    case kLmfFrequency:
    case kMfFrequency:
    case kHmfFrequency:
    case kHfFrequency:
        // The complement of a notch of Q 10: a band-pass rising above the centre line.
        if (!(touchedFrequency > 0.0f) || !inner)
            return centre;
        // calcNotch is negative, so adding it lifts the curve; at the snapped centre column the
        // 1e-15 floor puts the point 15 decades above the line.
        return centre + calcNotch(quality(10.0f, touchedFrequency), &w);
    default:
        break;
    }
    if (curveIndex < kLfQ || curveIndex > kHfOn || !inner)
        return centre;
    const int b = (curveIndex - kLfQ) / 4;
    const Band& band = bands[b];
    const int kind = (curveIndex - kLfQ) % 4;
    // The frequency kind was handled above, and an on switch has no fill.
    if (kind != 0 && kind != 2)
        return centre;
    // A Q control pushes the band to +-12 dB.
    const float gain = kind == 0 ? (band.gain >= 1.0f ? 4.0f : 0.25f) : band.gain;
    if ((b == kLf || b == kHf) && IsShelfQ(band.q))
        return centre - (b == kLf ? calcLoShelv(gain, &w) : calcHiShelv(gain, &w));
    return centre - calcPeak(gain, quality(band.q, band.frequency), &w);
}

bool CZktovrinEqCurve::warped() const
{
    // Only a known rate (processingRate above 0) below 44.1 kHz warps; a rate of 0 reads plain
    // ratios.
    return processingRate > 0.0 && hostRate < kWarpedBelow;
}

double CZktovrinEqCurve::tangent(float frequency) const
{
    return std::tan(kPi * CBiquad::DesignFrequency(frequency, processingRate) / processingRate);
}

float CZktovrinEqCurve::ratio(long x, float sectionFrequency) const
{
    if (!warped())
        return snapRatio(columnFrequencies[x] / sectionFrequency);
    // While warped, the ratio is tan at the column over tan at the section's design frequency,
    // both against the processing rate.
    return snapRatio(static_cast<float>(columnTangents[x] / tangent(sectionFrequency)));
}

float CZktovrinEqCurve::quality(float q, float sectionFrequency) const
{
    if (!warped())
        return q;
    const double design = CBiquad::DesignFrequency(sectionFrequency, processingRate);
    // The Q is scaled by cos(pi f / rate) of the design frequency: at a quarter of the processing
    // rate, Q 1 is read as about 0.707.
    return static_cast<float>(q * std::cos(kPi * design / processingRate));
}

void CZktovrinEqCurve::setSampleRate(double rate)
{
    // A negative or NaN rate counts as unknown (0).
    if (!(rate > 0.0))
        rate = 0.0;
    if (rate == hostRate)
        return;
    const bool wasWarped = warped();
    hostRate = rate;
    // The engine runs at twice the host rate below 64 kHz.
    processingRate = rate < 64000.0 ? rate + rate : rate;
    // Plain ratios do not depend on the rate, so a change between two unwarped rates leaves every
    // offset valid.
    if (!warped() && !wasWarped)
        return;
    if (warped()) {
        // Columns at and above half the processing rate show its value there.
        const double highest = std::nextafter(0.5 * processingRate, 0.0);
        for (long x = 0; x < numColumns; ++x) {
            const double f = std::min(static_cast<double>(columnFrequencies[x]), highest);
            columnTangents[x] = std::tan(kPi * f / processingRate);
        }
    }
    // Both ratio() and quality() have changed, so every row is refilled.
    for (bool& s : stale)
        s = true;
    // The fill keeps showing the section it shows.
    recompute(touchedIndex);
}

void CZktovrinEqCurve::setCurve(int curveIndex, float value)
{
    // store must run first, so recompute sees the new setting and its stale mark.
    store(curveIndex, value);
    recompute(curveIndex);
}

void CZktovrinEqCurve::recompute(int curveIndex)
{
    // With no columns, nothing is computed and no redraw is requested.
    if (numColumns < 1)
        return;
    // The first index after auto-listen was switched owns the fill; later indices do not take it
    // over.
    if (touchedIndex == kNoIndex && curveIndex != kAutoListen)
        touchedIndex = curveIndex;
    bool on[kNumSections];
    const float* offsets[kNumSections];
    int count = 0;
    for (int s = 0; s < kNumSections; ++s) {
        if (!isSummed(s))
            continue;
        if (stale[s]) {
            computeSection(s);
            stale[s] = false;
        }
        offsets[count] = sectionOffsets + static_cast<size_t>(s) * numColumns;
        on[count++] = s == kSectionHp ? hp.on
            : s == kSectionLp        ? lp.on
            : s == kSectionBs        ? bs.on
            : s == kSectionPs        ? ps.on
                                     : bands[s - kSectionLf].on;
    }
    // Only a call for the touched index rebuilds the fill points.
    const bool touched = touchedIndex == curveIndex;
    // Offsets are measured from mid-height; a height of 200 puts the centre 100 pixels below the
    // top.
    const float centre = static_cast<float>(curveTop) + static_cast<float>(curveBottom - curveTop) * 0.5f;
    const CPoint emptyFill(curveLeft, row(centre));
    for (long x = 0; x < numColumns; ++x) {
        float allY = centre;
        float activeY = centre;
        for (int i = 0; i < count; ++i) {
            const float p = offsets[i][x];
            // Subtracting a positive (boost) offset moves the point up, since rows grow downwards.
            allY -= p;
            if (on[i])
                activeY -= p;
        }
        const CCoord h = curveLeft + x;
        allSectionsPoints[x] = CPoint(h, row(allY));
        activePoints[x] = CPoint(h, row(activeY));
        if (touched) {
            const float fillY = autoListenOn ? fillOffsetY(curveIndex, x, centre) : centre;
            fillPoints[x] = CPoint(h, row(fillY));
        } else if (!autoListenOn) {
            // One point everywhere: the shape encloses nothing.
            fillPoints[x] = emptyFill;
        }
    }
    // Requests a redraw; draw reads only the stored points.
    setDirty(true);
}

// ---------------------------------------------------------------------------------------------
// Section magnitudes

float CZktovrinEqCurve::magnitudeToPixels(double magnitude) const
{
    // For a height of 200, pixelsPerDecade is about 166.1, so a magnitude of 4 (0.602 decades)
    // gives a 100-pixel offset.
    return static_cast<float>(static_cast<double>(pixelsPerDecade) * std::log10(magnitude));
}

CCoord CZktovrinEqCurve::row(float y) const
{
    // Only non-finite settings give a NaN; out-of-range rows are held at the limit.
    if (!(y == y))
        return static_cast<CCoord>(curveTop) + (curveBottom - curveTop) / 2;
    if (y > kRowLimit)
        y = kRowLimit;
    else if (y < -kRowLimit)
        y = -kRowLimit;
    return static_cast<CCoord>(y);
}

// Boost is |(1 - w²) + j w g / q| over |(1 - w²) + j w / q|, so at w 1 it is exactly g; a cut
// inverts the ratio with w / (g q) and also reaches g at w 1. Gain exactly 1, or NaN, is flat.
float CZktovrinEqCurve::calcPeak(float gain, float q, float* w)
{
    const double wd = *w;
    const double c = 1.0 - wd * wd;
    const double wq = *w / q;
    if (gain > 1.0f) {
        const double gq = static_cast<double>(gain / q) * wd;
        return magnitudeToPixels(std::sqrt(gq * gq + c * c) / std::sqrt(wq * wq + c * c));
    }
    if (gain < 1.0f) {
        const double wgq = *w / gain / q;
        return magnitudeToPixels(std::sqrt(wq * wq + c * c) / std::sqrt(wgq * wgq + c * c));
    }
    return 0.0f;
}

float CZktovrinEqCurve::calcHiPass(float* w, int order)
{
    const double wd = *w;
    // w^n / sqrt(w^2n + 1) is -3 dB at w 1 for every order. Far below the cutoff the offset grows
    // large and negative, and row clamps it.
    return magnitudeToPixels(std::pow(wd, order) / std::sqrt(std::pow(wd, 2 * order) + 1.0));
}

float CZktovrinEqCurve::calcLoPass(float* w, int order)
{
    const double wd = *w;
    return magnitudeToPixels(1.0 / std::sqrt(std::pow(wd, 2 * order) + 1.0));
}

float CZktovrinEqCurve::calcNotch(float q, float* w)
{
    const double wd = *w;
    const double c = 1.0 - wd * wd;
    const double wq = *w / q;
    if (*w < 1.0f)
        return magnitudeToPixels(c / std::sqrt(c * c + wq * wq));
    if (*w > 1.0f)
        return magnitudeToPixels((wd * wd - 1.0) / std::sqrt(c * c + wq * wq));
    // At the snapped centre the true value would be 0, whose log has no finite value; the floor
    // stands in for it.
    return magnitudeToPixels(kNotchFloor);
}

float CZktovrinEqCurve::calcLoShelv(float gain, float* w)
{
    // A flat gain, or NaN, returns 0 without evaluating the shelf.
    if (!(gain > 1.0f) && !(gain < 1.0f))
        return 0.0f;
    return magnitudeToPixels(loShelfMagnitude(gain, *w));
}

float CZktovrinEqCurve::calcHiShelv(float gain, float* w)
{
    if (!(gain > 1.0f) && !(gain < 1.0f))
        return 0.0f;
    return magnitudeToPixels(hiShelfMagnitude(gain, *w));
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CZktovrinEqCurve::draw(CDrawContext* context)
{
    // A null context draws nothing.
    if (context == nullptr)
        return;
    context->setDrawMode(kAntialias);
    context->setFrameColor(lineColor);
    context->setLineWidth(1);
    if (autoListenOn) {
        context->setFillColor(fillColor);
        // The fill polygon relies on its end points lying on the centre line or bottom edge to
        // close its shape.
        context->drawPolygon(fillPoints, numColumns, kDrawFilled);
    }
    // The dashed sum of every section lies under the solid sum of those switched on.
    context->setLineStyle(kLineOnOffDash);
    context->setLineWidth(1);
    context->drawPolygon(allSectionsPoints, numColumns, kDrawStroked);
    context->setLineStyle(kLineSolid);
    context->setLineWidth(2);
    context->drawPolygon(activePoints, numColumns, kDrawStroked);
    // Children and base drawing come after the curves.
    CView::draw(context);
}
