// The response curve's points against the analog magnitudes of its band set, worked out in
// AnalogBandSet from the laws and the transfer functions. A row may differ from the exact value
// by less than one pixel (rows are whole pixels, taken by truncation).

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AnalogBandSet.h"
#include "CBiquad.h"
#include "CZktovrinEqCurve.h"
#include "ParameterLaws.h"

using namespace curvetest;

namespace {

using Curve = CZktovrinEqCurve;

// The mono editor's curve rectangle and the stereo editor's.
const Axis kMono{596, 24, 969, 249};
// Axis takes left, top, right, bottom, so this rectangle is 538 by 185 pixels against the mono
// one's 373 by 225. Both keep Axis's default 20 to 40000 Hz, the range MakeCurve gives the curve.
const Axis kStereo{44, 317, 582, 502};
const CColor kLine(255, 0, 0, 255), kFill(255, 191, 0, 255);

// Each helper maps hertz or decibels to a normalised value through the inverse of the law
// SectionOf applies, so the tables can be written in physical units. The range must match the
// control: LowFrequency for LF and LMF, HighFrequency for HMF and HF, and HpLpFrequency for HP, MF
// and LP.
float HpLpFrequency(double hz) { return static_cast<float>(EqFrequency20_26000Inverse(hz)); }
float LowFrequency(double hz) { return static_cast<float>(EqFrequency20_1000Inverse(hz)); }
float HighFrequency(double hz) { return static_cast<float>(EqFrequency400_26000Inverse(hz)); }
float Gain(double dB) { return static_cast<float>(EqGainInverseDb(dB)); }

// The caller owns the returned curve; the tests hold it in a unique_ptr or delete nothing else.
Curve* MakeCurve(const Axis& a)
{
    return new Curve(CRect(a.left, a.top, a.right, a.bottom), 20.0f, 40000.0f, kLine, kFill);
}

// Only indices 0..31 are sent, in order, so auto-listen at 32 keeps whatever state it had.
void Apply(Curve& curve, const BandSet& set)
{
    for (int i = 0; i < 32; ++i)
        curve.setCurve(i, set.v[i]);
}

// Copies n points into a vector so whole curves can be compared with == and printed on failure.
std::vector<CPoint> Points(const CPoint* p, long n)
{
    return std::vector<CPoint>(p, p + n);
}

// Rows the points should have: centre - pixels per decade x the sections' decades; columns with
// a ratio at a snap edge are left out (nan).
std::vector<double> ExpectedRows(const Axis& a, const std::vector<Section>& sections, bool onOnly)
{
    std::vector<double> rows(a.width());
    for (long x = 0; x < a.width(); ++x) {
        const double f = a.columnFrequency(x);
        // Cascaded sections multiply, so their log10 magnitudes add; a column with no sections
        // stays at 0 decades, the centre row.
        double decades = 0.0;
        bool skip = false;
        for (const Section& s : sections) {
            // With onOnly the result is the expected active curve; without it, switched-off
            // sections still count, as in the all-sections curve.
            if (onOnly && !s.on)
                continue;
            bool ambiguous = false;
            decades += ShownDecades(s, f, &ambiguous);
            // One ambiguous section is enough to drop the whole column.
            skip = skip || ambiguous;
        }
        // Rows grow downwards, so a boost lowers the row number: from kMono's centre 136.5, +0.6
        // decades at about 186.9 pixels per decade lands near row 24.4, just below the top edge.
        rows[x] = skip ? std::nan("") : a.centre() - a.pixelsPerDecade() * decades;
    }
    return rows;
}

// Every point in its column, on its expected row within a pixel.
::testing::AssertionResult RowsMatch(const Axis& a, const CPoint* points, const std::vector<double>& rows)
{
    std::ostringstream bad;
    int misses = 0;
    for (long x = 0; x < a.width(); ++x) {
        // The point must also sit in its own column, left + x, so a shifted array fails even when
        // its rows are right.
        const bool column = points[x].h == a.left + x;
        // The 1.001 margin lets truncation lose up to a whole pixel plus float noise; a NaN row
        // accepts any point.
        const bool row = std::isnan(rows[x]) || std::abs(points[x].v - rows[x]) < 1.001;
        if (!column || !row) {
            // Every miss is counted, but only the first five are described, to keep the message
            // short.
            if (++misses <= 5)
                bad << " x " << x << " (" << a.columnFrequency(x) << " Hz): point (" << points[x].h
                    << ", " << points[x].v << "), expected row " << rows[x] << ";";
        }
    }
    if (misses == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << misses << " columns off:" << bad.str();
}

// ---------------------------------------------------------------------------------------------
// The section magnitudes themselves, against the transfer functions.

TEST(CurveSections, EachOperationIsItsAnalogPrototypeInPixels)
{
    std::unique_ptr<Curve> curve(MakeCurve(kMono));
    // For kMono this is 225 / 1.2041433, about 186.9 pixels per decade.
    const double ppd = kMono.pixelsPerDecade();
    struct Case {
        const char* name;
        Section section;
        std::function<float(Curve&, float*)> calc;
    };
    // The brace values fill kind, frequency, gain and q in that order. So {kPeak, 1, 3.5, 2.0} is
    // a peak of gain 3.5 and Q 2, and a shelf's Q stays at the default 1.
    const Case cases[] = {
        {"peak boost", {Section::kPeak, 1, 3.5, 2.0}, [](Curve& c, float* w) { return c.calcPeak(3.5f, 2.0f, w); }},
        {"peak cut", {Section::kPeak, 1, 0.3, 0.7}, [](Curve& c, float* w) { return c.calcPeak(0.3f, 0.7f, w); }},
        {"low shelf boost", {Section::kLowShelf, 1, 2.5}, [](Curve& c, float* w) { return c.calcLoShelv(2.5f, w); }},
        {"low shelf cut", {Section::kLowShelf, 1, 0.4}, [](Curve& c, float* w) { return c.calcLoShelv(0.4f, w); }},
        {"high shelf boost", {Section::kHighShelf, 1, 3.0}, [](Curve& c, float* w) { return c.calcHiShelv(3.0f, w); }},
        {"high shelf cut", {Section::kHighShelf, 1, 0.5}, [](Curve& c, float* w) { return c.calcHiShelv(0.5f, w); }},
        {"notch Q 3", {Section::kNotch, 1, 1, 3.0}, [](Curve& c, float* w) { return c.calcNotch(3.0f, w); }},
        {"notch Q 0.3", {Section::kNotch, 1, 1, 0.3}, [](Curve& c, float* w) { return c.calcNotch(0.3f, w); }},
    };
    for (const Case& c : cases) {
        // The ratios run from far below to far above the centre; 0.97 and 1.05 lie just outside
        // the 2 % snap window.
        for (float w : {0.01f, 0.1f, 0.5f, 0.9f, 0.97f, 1.0f, 1.05f, 1.5f, 3.0f, 20.0f, 300.0f}) {
            // A notch at exactly 1 has zero magnitude and a log of minus infinity;
            // FixedPointsOfTheOperations checks that column instead.
            if (c.section.kind == Section::kNotch && w == 1.0f)
                continue;
            // Each call gets its own float copy of w to point at.
            float arg = w;
            const double expected = ppd * std::log10(Magnitude(c.section, w));
            // The tolerance is 2e-4 pixel plus one part in a million, so large values far down a
            // slope are judged relatively.
            EXPECT_NEAR(c.calc(*curve, &arg), expected, 2e-4 + 1e-6 * std::abs(expected)) << c.name << " at w " << w;
        }
    }
    for (int order = 1; order <= 5; ++order) {
        for (float w : {0.02f, 0.3f, 1.0f, 2.0f, 50.0f}) {
            float arg = w;
            // The brace values are kind, frequency 1, gain 1, q 1 and the order; for these kinds
            // Magnitude reads only the kind and the order.
            const double lp = ppd * std::log10(Magnitude({Section::kLowPass, 1, 1, 1, order}, w));
            const double hp = ppd * std::log10(Magnitude({Section::kHighPass, 1, 1, 1, order}, w));
            EXPECT_NEAR(curve->calcLoPass(&arg, order), lp, 2e-4 + 1e-6 * std::abs(lp)) << "order " << order << " w " << w;
            EXPECT_NEAR(curve->calcHiPass(&arg, order), hp, 2e-4 + 1e-6 * std::abs(hp)) << "order " << order << " w " << w;
        }
    }
}

TEST(CurveSections, FixedPointsOfTheOperations)
{
    std::unique_ptr<Curve> curve(MakeCurve(kMono));
    // 225 is kMono's height, so this is pixelsPerDecade worked out in float.
    const float ppd = 225.0f / 1.2041433f;
    // half is an off-centre ratio, where only a unity or NaN gain could give exactly zero.
    float one = 1.0f, nan = std::numeric_limits<float>::quiet_NaN(), half = 0.5f;
    // Unity and NaN gains add nothing.
    EXPECT_EQ(curve->calcPeak(1.0f, 2.0f, &half), 0.0f);
    // A NaN gain is expected to give exactly 0, like unity, rather than a NaN row.
    EXPECT_EQ(curve->calcPeak(nan, 2.0f, &half), 0.0f);
    EXPECT_EQ(curve->calcLoShelv(1.0f, &half), 0.0f);
    EXPECT_EQ(curve->calcHiShelv(nan, &half), 0.0f);
    // A peak's centre is its gain; a notch's centre (or a NaN ratio) fifteen decades down.
    EXPECT_NEAR(curve->calcPeak(3.981071705534972f, 0.3f, &one), 0.6 * ppd, 1e-4);
    EXPECT_NEAR(curve->calcPeak(0.25118864f, 15.0f, &one), -0.6 * ppd, 1e-4);
    // The wider 1e-2 tolerance allows for the float rounding of 1e-15; a NaN ratio must land on
    // the same depth as the centre.
    EXPECT_NEAR(curve->calcNotch(3.0f, &one), -15.0 * ppd, 1e-2);
    EXPECT_NEAR(curve->calcNotch(3.0f, &nan), -15.0 * ppd, 1e-2);
    // Butterworth corners: -3.01 dB whatever the order.
    for (int order = 1; order <= 5; ++order) {
        // log10(1/sqrt(2)) = -0.150515 decades, the magnitude every order reaches at its corner.
        EXPECT_NEAR(curve->calcLoPass(&one, order), -0.150515 * ppd, 1e-3);
        EXPECT_NEAR(curve->calcHiPass(&one, order), -0.150515 * ppd, 1e-3);
    }
}

// ---------------------------------------------------------------------------------------------
// Whole band sets: both curves against the sum of the sections.

struct BandSetCase {
    const char* name;
    // The pairs are set one after another, so a later pair for the same index wins.
    std::vector<std::pair<int, float>> values;   // over the flat defaults
};

// gtest calls PrintTo to show a parameter, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const BandSetCase& c, std::ostream* os)
{
    *os << c.name;
}

class CurveBandSets : public ::testing::TestWithParam<BandSetCase> {};

TEST_P(CurveBandSets, BothCurvesFollowTheSumOfTheSections)
{
    BandSet set = BandSet::Flat();
    for (const auto& iv : GetParam().values)
        set.set(iv.first, iv.second);
    // Both widths are checked because their columns, and so the frequencies they sample, differ.
    for (const Axis& axis : {kMono, kStereo}) {
        std::unique_ptr<Curve> curve(MakeCurve(axis));
        Apply(*curve, set);
        // ASSERT stops here because the point arrays are read for width() columns below, which is
        // only valid when the counts agree.
        ASSERT_EQ(curve->getNumColumns(), axis.width());
        const std::vector<Section> sections = set.Sections();
        // The all-sections curve is compared with every section counted, and the active one with
        // switched-off sections left out.
        EXPECT_TRUE(RowsMatch(axis, curve->getAllSectionsPoints(), ExpectedRows(axis, sections, false)))
            << "all sections, width " << axis.width();
        EXPECT_TRUE(RowsMatch(axis, curve->getActivePoints(), ExpectedRows(axis, sections, true)))
            << "active, width " << axis.width();
    }
}

// The last entry, Busy, is also the base of the fill tests through BusySet, so it must stay last.
const BandSetCase kBandSetCases[] = {
    {"FlatDefaults", {}},
    {"HpNotchQ3", {{0, 0.3f}, {1, HpLpFrequency(100)}}},
    {"HpNotchQ15", {{0, 0.52f}, {1, HpLpFrequency(60)}}},
    {"HpSlope6", {{0, 0.6f}, {1, HpLpFrequency(300)}}},
    {"HpSlope12", {{0, 0.7f}, {1, HpLpFrequency(200)}}},
    {"HpSlope18", {{0, 0.8f}, {1, HpLpFrequency(80)}}},
    {"HpSlope24", {{0, 0.9f}, {1, HpLpFrequency(150)}}},
    {"HpSlope30", {{0, 1.0f}, {1, HpLpFrequency(500)}}},
    {"LpNotchQ0_3", {{23, 0.0f}, {24, HpLpFrequency(8000)}}},
    {"LpSlope6", {{23, 0.6f}, {24, HpLpFrequency(2000)}}},
    {"LpSlope18", {{23, 0.8f}, {24, HpLpFrequency(5000)}}},
    {"LpSlope30", {{23, 1.0f}, {24, HpLpFrequency(12000)}}},
    {"LfLowShelfBoost", {{3, 0.0f}, {4, LowFrequency(100)}, {5, Gain(6)}}},
    {"LfLowShelfCut", {{3, 0.0f}, {4, LowFrequency(300)}, {5, Gain(-9)}}},
    {"LfLowShelfUnity", {{3, 0.0f}, {4, LowFrequency(300)}, {5, 0.5f}}},
    {"LfPeak", {{3, 0.4f}, {4, LowFrequency(60)}, {5, Gain(8)}}},
    {"LmfBoostWide", {{7, 0.0f}, {8, LowFrequency(1000)}, {9, 1.0f}}},
    {"LmfCut", {{7, 0.6f}, {8, LowFrequency(250)}, {9, Gain(-7)}}},
    {"MfNarrowCut", {{11, 1.0f}, {12, HpLpFrequency(2500)}, {13, 0.0f}}},
    {"HmfBoost", {{15, 0.45f}, {16, HighFrequency(6000)}, {17, Gain(5)}}},
    {"HfHighShelfBoost", {{19, 0.0f}, {20, HighFrequency(8000)}, {21, Gain(8)}}},
    {"HfHighShelfCut", {{19, 0.0f}, {20, HighFrequency(3000)}, {21, 0.0f}}},
    {"HfPeak", {{19, 0.3f}, {20, HighFrequency(15000)}, {21, Gain(-4)}}},
    {"BassShifterBoost", {{26, 0.3f}, {27, 0.9f}}},
    {"BassShifterDip", {{26, 1.0f}, {27, 0.1f}}},
    {"PresenceShifterBoost", {{29, 0.2f}, {30, 1.0f}}},
    {"PresenceShifterDip", {{29, 0.8f}, {30, 0.25f}}},
    {"SectionsOff",
     {{1, HpLpFrequency(50)}, {0, 0.7f}, {2, 0.0f}, {9, Gain(9)}, {10, 0.0f}, {17, Gain(-6)},
      {18, 0.0f}, {27, 0.8f}, {28, 0.0f}}},
    {"Busy",
     {{0, 0.7f}, {1, HpLpFrequency(35)}, {3, 0.0f}, {4, LowFrequency(120)}, {5, Gain(4)},
      {7, 0.5f}, {8, LowFrequency(400)}, {9, Gain(-5)}, {11, 0.7f}, {12, HpLpFrequency(2500)},
      {13, Gain(6)}, {15, 0.55f}, {16, HighFrequency(5000)}, {17, Gain(-3)}, {18, 0.0f},
      {19, 0.0f}, {20, HighFrequency(10000)}, {21, Gain(3)}, {23, 0.9f}, {24, HpLpFrequency(18000)},
      {26, 0.4f}, {27, 0.7f}, {29, 0.5f}, {30, 0.35f}}},
};

// The generator names each instance after its case, so the names must be unique and valid as
// identifiers.
INSTANTIATE_TEST_SUITE_P(Table, CurveBandSets, ::testing::ValuesIn(kBandSetCases),
                         [](const ::testing::TestParamInfo<BandSetCase>& i) { return std::string(i.param.name); });

TEST(CurveBandSetsEdges, FlatDefaultsLieOnTheCentreLine)
{
    std::unique_ptr<Curve> curve(MakeCurve(kMono));
    Apply(*curve, BandSet::Flat());
    // Every column of both curves is expected exactly on the centre row, with no rounding margin.
    const CCoord centre = static_cast<CCoord>(kMono.centre());
    for (long x = 0; x < curve->getNumColumns(); ++x) {
        EXPECT_EQ(curve->getActivePoints()[x], CPoint(kMono.left + x, centre)) << x;
        EXPECT_EQ(curve->getAllSectionsPoints()[x], CPoint(kMono.left + x, centre)) << x;
    }
}

// The column nearest 1000 Hz has its ratio snapped to 1: the full +12 dB, whatever the Q.
TEST(CurveBandSetsEdges, SnappedColumnShowsTheFullGain)
{
    for (const Axis& axis : {kMono, kStereo}) {
        long nearest = 0;
        // The nearest column is chosen by log distance, since the axis is logarithmic.
        for (long x = 1; x < axis.width(); ++x)
            if (std::abs(std::log(axis.columnFrequency(x) / 1000.0))
                < std::abs(std::log(axis.columnFrequency(nearest) / 1000.0)))
                nearest = x;
        // This is 0.6 decades at height / 1.2041433 pixels per decade above the centre: about 112
        // pixels for kMono, close to its top edge.
        const double expected = axis.centre() - 0.6 / 1.2041433 * axis.height();
        // At the snapped column the magnitude is the gain whatever the Q, so three Q values across
        // the control must all land on one row.
        for (float q : {0.0f, 0.5f, 1.0f}) {
            std::unique_ptr<Curve> curve(MakeCurve(axis));
            Apply(*curve, BandSet::Flat().set(7, q).set(8, 1.0f).set(9, 1.0f));
            EXPECT_NEAR(curve->getActivePoints()[nearest].v, expected, 1.0) << "Q v " << q;
        }
    }
}

TEST(CurveBandSetsEdges, HpNotchCentreDropsFarBelowTheView)
{
    std::unique_ptr<Curve> curve(MakeCurve(kMono));
    // A Q value of 0.3 gives a notch at 200 Hz, whose snapped centre goes fifteen decades down.
    Apply(*curve, BandSet::Flat().set(0, 0.3f).set(1, HpLpFrequency(200)));
    // Rows grow downwards, so the deepest point has the largest v.
    CCoord deepest = 0;
    for (long x = 0; x < curve->getNumColumns(); ++x)
        deepest = std::max(deepest, curve->getActivePoints()[x].v);
    // This needs a point more than ten decades of pixels below the bottom edge, which only the
    // snapped centre's -15 decades supplies here.
    EXPECT_GT(deepest, kMono.bottom + 10 * static_cast<CCoord>(kMono.pixelsPerDecade()));
}

TEST(CurveBandSetsEdges, SwitchingASectionOffMovesOnlyTheActiveCurve)
{
    std::unique_ptr<Curve> curve(MakeCurve(kMono));
    // Flat leaves LMF switched on (index 10 is 1), so at first the +9 dB band counts in both
    // curves.
    BandSet set = BandSet::Flat().set(8, LowFrequency(300)).set(9, Gain(9));
    Apply(*curve, set);
    const long n = curve->getNumColumns();
    const std::vector<CPoint> allBefore(curve->getAllSectionsPoints(), curve->getAllSectionsPoints() + n);
    const std::vector<CPoint> activeBefore(curve->getActivePoints(), curve->getActivePoints() + n);
    // With every section on, the two curves must be identical.
    EXPECT_EQ(allBefore, activeBefore);
    curve->setCurve(Curve::kLmfOn, 0.0f);
    // Switching the band off moves only the active curve; the all-sections curve still includes
    // it.
    EXPECT_EQ(std::vector<CPoint>(curve->getAllSectionsPoints(), curve->getAllSectionsPoints() + n), allBefore);
    EXPECT_NE(std::vector<CPoint>(curve->getActivePoints(), curve->getActivePoints() + n), activeBefore);
    curve->setCurve(Curve::kLmfOn, 1.0f);
    // Switching the band back on restores the active curve exactly, so nothing of the off state
    // lingers.
    EXPECT_EQ(std::vector<CPoint>(curve->getActivePoints(), curve->getActivePoints() + n), activeBefore);
}

// From 44.1 kHz of host rate up (and without a rate) the curve is analog: the slope goes on past
// every Nyquist frequency up to 40 kHz, and a peak near the top of the axis keeps its
// log-symmetric shape.
TEST(CurveBandSetsEdges, AnalogResponseIndependentOfAnySampleRate)
{
    std::unique_ptr<Curve> curve(MakeCurve(kStereo));
    // An LP slope (Q value 0.7) at 16 kHz, whose falling side runs on to the top of the axis.
    BandSet set = BandSet::Flat().set(23, 0.7f).set(24, HpLpFrequency(16000));
    Apply(*curve, set);
    const std::vector<double> rows = ExpectedRows(kStereo, set.Sections(), true);
    long checked = 0;
    for (long x = 0; x < kStereo.width(); ++x) {
        // Only columns above 22050 Hz, half of 44.1 kHz, are checked. On kStereo that is
        // log10(40000/22050) / log10(2000) x 538, about 42 columns, hence the > 40 below.
        if (kStereo.columnFrequency(x) < 22050.0)
            continue;
        EXPECT_NEAR(curve->getActivePoints()[x].v, rows[x], 1.001) << kStereo.columnFrequency(x) << " Hz";
        if (x > 0) {
            // A falling response means rows that never decrease from one column to the next.
            EXPECT_GE(curve->getActivePoints()[x].v, curve->getActivePoints()[x - 1].v);
        }
        ++checked;
    }
    EXPECT_GT(checked, 40);

    // HMF +12 dB on the column nearest 20 kHz: the column k to the right mirrors the column k
    // to the left.
    const long centre = std::lround(std::log10(20000.0 / 20.0) / (std::log10(2000.0) / kStereo.width()));
    // The HMF frequency is that column's own frequency, so the peak centre falls exactly on it,
    // with gain value 1.0 and Q value 0.3.
    Apply(*curve, BandSet::Flat().set(16, HighFrequency(kStereo.columnFrequency(centre))).set(17, 1.0f).set(15, 0.3f));
    // Each column spans a factor of about 1.014, so k = 1 is still inside the 2 % snap and is left
    // out. k = 2, at about 1.029, is the first mirror pair, and 489 + 29 stays within 538 columns.
    for (long k = 2; k < 30; ++k)
        EXPECT_NEAR(curve->getActivePoints()[centre + k].v, curve->getActivePoints()[centre - k].v, 1.0) << k;
}

// Below 44.1 kHz of host rate each section is drawn as the engine designs it at the processing
// rate, held below half of it when its frequency lies beyond: every column below half the
// processing rate shows the digital section's magnitude (within the row's pixel). From 44.1 kHz
// up the points are those without a rate.
TEST(CurveBandSetsEdges, BelowTheRateItShowsTheEnginesSections)
{
    // Each case pairs a band set with the engine's parameters for the same section: type, linear
    // gain, frequency and Q.
    const struct {
        const char* name;
        BandSet set;
        filterParameters digital;
    } cases[] = {
        {"LMF peak +9 dB", BandSet::Flat().set(7, 0.4f).set(8, LowFrequency(700)).set(9, Gain(9)),
         SectionParameters(SectionType::Peak, std::pow(10.0, 9.0 / 20.0), 700.0, 0.3 * std::pow(50.0, 0.4))},
        {"HMF peak -8 dB at 6 kHz", BandSet::Flat().set(15, 0.2f).set(16, HighFrequency(6000)).set(17, Gain(-8)),
         SectionParameters(SectionType::Peak, std::pow(10.0, -8.0 / 20.0), 6000.0, 0.3 * std::pow(50.0, 0.2))},
        {"HF shelf +10 dB at 20 kHz, held", BandSet::Flat().set(19, 0.0f).set(20, HighFrequency(20000)).set(21, Gain(10)),
         SectionParameters(SectionType::HighShelf, std::pow(10.0, 10.0 / 20.0), 20000.0, 0.0)},
        {"HP 12 dB/oct at 3 kHz", BandSet::Flat().set(0, 0.7f).set(1, HpLpFrequency(3000)),
         SectionParameters(SectionType::HighPass2, 0.0, 3000.0, 1.4142135623730951)},
    };
    // The processing rate is twice the host rate, 22050 Hz, so half of it is 11025 Hz, well inside
    // the axis.
    const double hostRate = 11025.0, rate = 2.0 * hostRate;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Curve> curve(MakeCurve(kMono));
        Apply(*curve, c.set);
        const std::vector<CPoint> analog(curve->getActivePoints(), curve->getActivePoints() + kMono.width());
        // At 44.1 kHz, at 96 kHz and with no rate (0), the points are expected to match the analog
        // ones exactly.
        for (double r : {44100.0, 96000.0, 0.0}) {
            curve->setSampleRate(r);
            EXPECT_EQ(std::vector<CPoint>(curve->getActivePoints(), curve->getActivePoints() + kMono.width()), analog) << r;
        }
        curve->setSampleRate(hostRate);
        // The engine's section at the frequency the curve holds (float, as the curve keeps it).
        filterParameters p = c.digital;
        // The frequency is narrowed to float before the section is designed, so both sides start
        // from the same value.
        p.frequency = static_cast<float>(c.digital.frequency);
        CBiquad section(rate, p);
        const BiquadCoefficients k = section.Coefficients();
        long checked = 0;
        for (long x = 1; x < kMono.width(); ++x) {
            const double f = kMono.columnFrequency(x);
            // The ratio is taken against the frequency the section is designed at, which
            // DesignFrequency may move away from p.frequency.
            const double ratio = f / CBiquad::DesignFrequency(p.frequency, rate);
            // The 0.97 to 1.03 window is wider than the curve's 2 % snap, so no column near a snap
            // edge is judged.
            if (f >= 0.5 * rate || (ratio > 0.97 && ratio < 1.03))
                continue;   // beyond the rate, and the snapped columns
            // Here z is e^(-jwT), standing for z^-1, so (b0 + b1 z + b2 z^2) / (1 + a1 z + a2 z^2)
            // is the biquad's response with a0 taken as 1.
            const std::complex<double> z = std::polar(1.0, -2.0 * 3.141592653589793 * f / rate);
            const double magnitude = std::abs((k.b0 + k.b1 * z + k.b2 * z * z) / (1.0 + k.a1 * z + k.a2 * z * z));
            const double row = kMono.centre() - kMono.pixelsPerDecade() * std::log10(magnitude);
            // 1.05 leaves a little more room than RowsMatch's 1.001 for the digital evaluation.
            EXPECT_NEAR(curve->getActivePoints()[x].v, row, 1.05) << f << " Hz";
            ++checked;
        }
        // Requiring more than 100 checked columns keeps a case from passing on a handful.
        EXPECT_GT(checked, 100);
        // At the low rate at least one column must differ from the analog points.
        EXPECT_NE(std::vector<CPoint>(curve->getActivePoints(), curve->getActivePoints() + kMono.width()), analog);
    }
}

// A section's offsets are kept until one of its own settings changes: whatever the order and
// repetition of the calls, both curves are those of a fresh curve given the final values.
TEST(CurveBandSetsEdges, PointsDependOnTheFinalValuesOnly)
{
    // A fixed seed gives every run the same sequence, so a failure repeats.
    std::mt19937 random(20240611u);
    // Index 32 is auto-listen, and 33 and 34 lie beyond the controls; only indices below 32 are
    // mirrored into set.
    std::uniform_int_distribution<int> anyIndex(0, 34);
    std::uniform_real_distribution<float> anyValue(0.0f, 1.0f);
    for (const Axis& axis : {kMono, kStereo}) {
        for (int run = 0; run < 20; ++run) {
            std::unique_ptr<Curve> curve(MakeCurve(axis));
            BandSet set = BandSet::Flat();
            Apply(*curve, set);
            for (int call = 0; call < 60; ++call) {
                const int index = anyIndex(random);
                // Often the ends: the HP and LP switch off there.
                const float v = call % 3 == 0 ? static_cast<float>(call % 2) : anyValue(random);
                curve->setCurve(index, v);
                if (index < 32)
                    set.set(index, v);
            }
            // A fresh curve given only the final 32 values is the reference.
            std::unique_ptr<Curve> fresh(MakeCurve(axis));
            Apply(*fresh, set);
            const long n = axis.width();
            // ASSERT ends the test at the first differing run and reports its number.
            ASSERT_EQ(Points(curve->getActivePoints(), n), Points(fresh->getActivePoints(), n)) << "run " << run;
            ASSERT_EQ(Points(curve->getAllSectionsPoints(), n), Points(fresh->getAllSectionsPoints(), n)) << "run " << run;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The auto-listen fill: the touched section alone, as the engine plays it.

struct FillCase {
    const char* name;
    int index;
    float value;                         // given to the touched index
    std::vector<std::pair<int, float>> base;   // over the busy band set
    // The row that both end points of the fill must sit on.
    enum Edge { kCentre, kBottom } edge;
    // The section shown, from the band set after the change.
    std::function<Section(const BandSet&)> shape;
};

void PrintTo(const FillCase& c, std::ostream* os)
{
    *os << c.name;
}

class CurveFill : public ::testing::TestWithParam<FillCase> {};

// Rebuilds the Busy band set from the last table entry, so both suites share one set.
BandSet BusySet()
{
    BandSet set = BandSet::Flat();
    for (const auto& iv : kBandSetCases[sizeof(kBandSetCases) / sizeof(kBandSetCases[0]) - 1].values)
        set.set(iv.first, iv.second);
    return set;
}

// Only kind and frequency matter: Magnitude's band-pass fill ignores gain and Q, and ShownDecades
// holds its centre at +15 decades.
Section BandPassAt(const BandSet& set, int section)
{
    return {Section::kBandPassFill, set.SectionOf(section).frequency};
}

Section PushedBand(const BandSet& set, int section)
{
    // The band keeps its kind, frequency and Q; only the gain is pushed, 4.0 being 10^0.602 (about
    // +12 dB) or its inverse.
    Section s = set.SectionOf(section);
    // Unity gain counts as a boost, as HmfQUnity checks.
    s.gain = s.gain >= 1.0 ? 4.0 : 0.25;
    return s;
}

TEST_P(CurveFill, ShowsTheTouchedSectionAlone)
{
    const FillCase& c = GetParam();
    for (const Axis& axis : {kMono, kStereo}) {
        std::unique_ptr<Curve> curve(MakeCurve(axis));
        BandSet set = BusySet();
        for (const auto& iv : c.base)
            set.set(iv.first, iv.second);
        Apply(*curve, set);
        // Auto-listen goes on before the change, so the changed index becomes the touched one.
        curve->setCurve(Curve::kAutoListen, 1.0f);
        // The band set is updated first, so shape sees the value after the change.
        set.set(c.index, c.value);
        curve->setCurve(c.index, c.value);
        ASSERT_EQ(curve->getTouchedIndex(), c.index);
        const CPoint* fill = curve->getFillPoints();
        const long n = axis.width();
        // Without a shape the fill must lie flat along the centre row.
        std::vector<double> rows(n, axis.centre());
        if (c.shape) {
            rows = ExpectedRows(axis, {c.shape(set)}, false);
            // The fill is a closed shape. Its end columns are pulled to the bottom edge for a
            // slope or to the centre row otherwise, and both end points are then checked exactly
            // below.
            rows[0] = rows[n - 1] = c.edge == FillCase::kBottom ? axis.bottom : axis.centre();
        }
        EXPECT_TRUE(RowsMatch(axis, fill, rows)) << "width " << n;
        EXPECT_EQ(fill[0].v, c.edge == FillCase::kBottom ? axis.bottom : static_cast<CCoord>(axis.centre()));
        EXPECT_EQ(fill[n - 1].v, fill[0].v);
    }
}

// Indices follow the curve layout: HP 0..2, four per band from 3, LP 23..25, and the shifters
// 26..31.
const FillCase kFillCases[] = {
    // Frequency controls: a band-pass around the section's frequency.
    {"HpFrequency", 1, HpLpFrequency(60), {}, FillCase::kCentre, [](const BandSet& s) { return BandPassAt(s, 0); }},
    {"LfFrequency", 4, LowFrequency(80), {}, FillCase::kCentre, [](const BandSet& s) { return BandPassAt(s, 1); }},
    {"LmfFrequency", 8, LowFrequency(700), {}, FillCase::kCentre, [](const BandSet& s) { return BandPassAt(s, 2); }},
    {"MfFrequency", 12, HpLpFrequency(1500), {}, FillCase::kCentre, [](const BandSet& s) { return BandPassAt(s, 3); }},
    {"HmfFrequency", 16, HighFrequency(4000), {}, FillCase::kCentre, [](const BandSet& s) { return BandPassAt(s, 4); }},
    {"HfFrequency", 20, HighFrequency(12000), {}, FillCase::kCentre, [](const BandSet& s) { return BandPassAt(s, 5); }},
    {"LpFrequency", 24, HpLpFrequency(9000), {}, FillCase::kCentre, [](const BandSet& s) { return BandPassAt(s, 6); }},
    // An HP or LP at its off end shows nothing.
    {"HpFrequencyOff", 1, 0.0f, {}, FillCase::kCentre, nullptr},
    {"LpFrequencyOff", 24, 1.0f, {}, FillCase::kCentre, nullptr},
    {"HpQOff", 0, 0.8f, {{1, 0.0f}}, FillCase::kCentre, nullptr},
    // HP and LP Q: the section alone; a slope closes along the bottom edge, a notch on the centre.
    {"HpQSlope", 0, 0.8f, {}, FillCase::kBottom, [](const BandSet& s) { return s.SectionOf(0); }},
    {"HpQNotch", 0, 0.25f, {}, FillCase::kCentre, [](const BandSet& s) { return s.SectionOf(0); }},
    {"LpQSlope", 23, 1.0f, {}, FillCase::kBottom, [](const BandSet& s) { return s.SectionOf(6); }},
    {"LpQNotch", 23, 0.45f, {}, FillCase::kCentre, [](const BandSet& s) { return s.SectionOf(6); }},
    // Band Q controls: the band pushed to +12 dB (gain at least 0 dB) or -12 dB.
    {"LfQShelfBoost", 3, 0.0f, {}, FillCase::kCentre, [](const BandSet& s) { return PushedBand(s, 1); }},
    {"LfQPeakCut", 3, 0.5f, {{5, Gain(-2)}}, FillCase::kCentre, [](const BandSet& s) { return PushedBand(s, 1); }},
    {"LmfQCut", 7, 0.7f, {}, FillCase::kCentre, [](const BandSet& s) { return PushedBand(s, 2); }},
    {"MfQBoost", 11, 0.3f, {}, FillCase::kCentre, [](const BandSet& s) { return PushedBand(s, 3); }},
    {"HmfQUnity", 15, 0.6f, {{17, 0.5f}}, FillCase::kCentre, [](const BandSet& s) { return PushedBand(s, 4); }},
    {"HfQShelfCut", 19, 0.0f, {{21, Gain(-5)}}, FillCase::kCentre, [](const BandSet& s) { return PushedBand(s, 5); }},
    {"HfQPeak", 19, 0.5f, {}, FillCase::kCentre, [](const BandSet& s) { return PushedBand(s, 5); }},
    // Band gain controls: the band alone.
    {"LfGainShelf", 5, Gain(7), {}, FillCase::kCentre, [](const BandSet& s) { return s.SectionOf(1); }},
    {"LmfGain", 9, Gain(-10), {}, FillCase::kCentre, [](const BandSet& s) { return s.SectionOf(2); }},
    {"MfGain", 13, Gain(11), {}, FillCase::kCentre, [](const BandSet& s) { return s.SectionOf(3); }},
    {"HmfGain", 17, Gain(4), {}, FillCase::kCentre, [](const BandSet& s) { return s.SectionOf(4); }},
    {"HfGainPeak", 21, Gain(-8), {{19, 0.4f}}, FillCase::kCentre, [](const BandSet& s) { return s.SectionOf(5); }},
    // Switches and shifters start no listen: the fill stays on the centre line.
    {"LmfOn", 10, 1.0f, {}, FillCase::kCentre, nullptr},
    {"BsFrequency", 26, 0.7f, {}, FillCase::kCentre, nullptr},
    {"PsGain", 30, 0.9f, {}, FillCase::kCentre, nullptr},
};

INSTANTIATE_TEST_SUITE_P(ByIndex, CurveFill, ::testing::ValuesIn(kFillCases),
                         [](const ::testing::TestParamInfo<FillCase>& i) { return std::string(i.param.name); });

// A fill whose points all equal the first one encloses nothing; this is how the tests recognise an
// empty fill.
bool AllOnePoint(const Curve& curve)
{
    const CPoint* p = curve.getFillPoints();
    for (long x = 1; x < curve.getNumColumns(); ++x)
        if (p[x] != p[0])
            return false;
    return true;
}

// Index 32 on keeps the empty shape; the next section value fills it and stays the touched one;
// index 32 off empties it again.
TEST(CurveAutoListen, Index32StartsAndEndsTheFill)
{
    std::unique_ptr<Curve> curve(MakeCurve(kMono));
    const long n = curve->getNumColumns();
    // A new curve starts with no touched index and auto-listen off.
    EXPECT_EQ(curve->getTouchedIndex(), Curve::kNoIndex);
    EXPECT_FALSE(curve->isAutoListenOn());
    Apply(*curve, BusySet());
    // After Apply the touched index is 0 and the fill is still empty, with auto-listen off.
    EXPECT_EQ(curve->getTouchedIndex(), 0);
    EXPECT_TRUE(AllOnePoint(*curve));

    curve->setCurve(Curve::kAutoListen, 1.0f);
    EXPECT_TRUE(curve->isAutoListenOn());
    // Switching auto-listen on clears the touched index and leaves the fill empty until a section
    // value arrives.
    EXPECT_EQ(curve->getTouchedIndex(), Curve::kNoIndex);
    EXPECT_TRUE(AllOnePoint(*curve));

    curve->setCurve(Curve::kLmfFrequency, LowFrequency(500));
    EXPECT_EQ(curve->getTouchedIndex(), Curve::kLmfFrequency);
    // The touched frequency is the forward law applied to the sent value, narrowed to float.
    EXPECT_FLOAT_EQ(curve->getTouchedFrequency(), static_cast<float>(EqFrequency20_1000(LowFrequency(500))));
    const std::vector<CPoint> fill = Points(curve->getFillPoints(), n);
    CCoord highest = fill[0].v;
    for (const CPoint& p : fill)
        highest = std::min(highest, p.v);
    // Rows grow downwards, so the smallest v is the highest point; above kMono.top means the
    // band-pass rises out of the view.
    EXPECT_LT(highest, kMono.top);   // rises above the centre line, out of the view
    // Both ends sit on the centre row, closing the shape there.
    EXPECT_EQ(fill.front().v, static_cast<CCoord>(kMono.centre()));
    EXPECT_EQ(fill.back().v, static_cast<CCoord>(kMono.centre()));

    // Another section's change moves the curves but not the fill.
    const std::vector<CPoint> active = Points(curve->getActivePoints(), n);
    curve->setCurve(Curve::kMfGain, Gain(10));
    // The active curve moves while the fill stays as it was.
    EXPECT_NE(Points(curve->getActivePoints(), n), active);
    EXPECT_EQ(Points(curve->getFillPoints(), n), fill);
    EXPECT_EQ(curve->getTouchedIndex(), Curve::kLmfFrequency);
    // The touched control itself moves it.
    curve->setCurve(Curve::kLmfFrequency, LowFrequency(200));
    EXPECT_NE(Points(curve->getFillPoints(), n), fill);

    curve->setCurve(Curve::kAutoListen, 0.0f);
    EXPECT_FALSE(curve->isAutoListenOn());
    // Switching auto-listen off empties the fill again.
    EXPECT_TRUE(AllOnePoint(*curve));
    // While off, the next section value lays the fill flat on the centre line, enclosing
    // nothing, and becomes the touched one.
    curve->setCurve(Curve::kMfGain, Gain(-3));
    // While off, a section value still becomes the touched index, with the fill as the flat centre
    // line. The next value of another control, MfQ, collapses it to one point.
    EXPECT_EQ(curve->getTouchedIndex(), Curve::kMfGain);
    for (long x = 0; x < n; ++x)
        EXPECT_EQ(curve->getFillPoints()[x], CPoint(kMono.left + x, static_cast<CCoord>(kMono.centre())));
    curve->setCurve(Curve::kMfQ, 0.5f);
    EXPECT_TRUE(AllOnePoint(*curve));
}

TEST(CurveAutoListen, NaNSwitchesOn)
{
    std::unique_ptr<Curve> curve(MakeCurve(kMono));
    // NaN is expected to count as on.
    curve->setCurve(Curve::kAutoListen, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(curve->isAutoListenOn());
}

// ---------------------------------------------------------------------------------------------
// Input a host may send and geometry an editor may give.

TEST(CurveInput, OutOfRangeIndicesStoreNothing)
{
    std::unique_ptr<Curve> curve(MakeCurve(kMono));
    Apply(*curve, BusySet());
    const long n = curve->getNumColumns();
    const std::vector<CPoint> active = Points(curve->getActivePoints(), n);
    const std::vector<CPoint> all = Points(curve->getAllSectionsPoints(), n);
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal
    // before negation.
    for (int index : {-1, 33, 34, 1000, -2147483647 - 1}) {
        curve->setCurve(index, 0.0f);
        EXPECT_EQ(Points(curve->getActivePoints(), n), active) << index;
        EXPECT_EQ(Points(curve->getAllSectionsPoints(), n), all) << index;
    }
}

TEST(CurveInput, NonFiniteAndOutOfRangeValuesGiveBoundedRows)
{
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 1e30f, -1e30f, 2.0f, -1.0f};
    for (float v : values) {
        // Each index from 0 to 32 gets a fresh busy curve with auto-listen on, so the fill is also
        // computed from the bad value.
        for (int index = 0; index <= 32; ++index) {
            std::unique_ptr<Curve> curve(MakeCurve(kMono));
            Apply(*curve, BusySet());
            curve->setCurve(Curve::kAutoListen, 1.0f);
            curve->setCurve(index, v);
            for (long x = 0; x < curve->getNumColumns(); ++x) {
                // 4194304 is 2^22; every row of all three curves must stay within it, and the
                // columns must still be left + x.
                for (const CPoint* p : {curve->getActivePoints(), curve->getAllSectionsPoints(), curve->getFillPoints()})
                    ASSERT_LE(std::abs(p[x].v), 4194304) << "index " << index << " value " << v;
                ASSERT_EQ(curve->getActivePoints()[x].h, kMono.left + x);
                ASSERT_EQ(curve->getAllSectionsPoints()[x].h, kMono.left + x);
            }
        }
    }
}

TEST(CurveInput, EmptyViewComputesNothing)
{
    // A zero width, a negative width, and a single column of zero height.
    for (const CRect& r : {CRect(10, 10, 10, 50), CRect(10, 10, 5, 50), CRect(10, 10, 11, 10)}) {
        Curve curve(r, 20.0f, 40000.0f, kLine, kFill);
        // Cleared first, so isDirty below shows whether setCurve marked the view.
        curve.setDirty(false);
        for (int i = 0; i <= 33; ++i)
            curve.setCurve(i, 0.5f);
        // Without a column nothing is computed, marked or touched; one column is enough for work,
        // even at zero height.
        if (r.width() < 1) {
            EXPECT_EQ(curve.getNumColumns(), 0);
            EXPECT_FALSE(curve.isDirty());
            EXPECT_EQ(curve.getTouchedIndex(), Curve::kNoIndex);
        } else {
            EXPECT_EQ(curve.getNumColumns(), 1);
            EXPECT_TRUE(curve.isDirty());
        }
        // draw is called with a null context for every geometry, and the test only requires that
        // it returns.
        curve.draw(nullptr);
    }
}

}  // namespace
