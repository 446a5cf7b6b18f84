// The effects' own tables as the engine reads them: which parameters take part in auto-listen
// (the numbers come from the rows, and must be these), and the section layout's laws against
// the rows' kinds, which give the texts and the values read back.
#include <gtest/gtest.h>

#include "CZktovrin10VST.h"
#include "CZktovrin20VST.h"
#include "ListenNumbersCheck.h"
#include "ParameterLaws.h"
#include "VstParameterTable.h"

namespace {

intptr_t Host(AEffect*, int32_t, int32_t, intptr_t, void*, float) { return 0; }

TEST(VstTables, AutoListenNumbersComeFromTheRows)
{
    CZktovrin10VST mono(Host);
    CheckListenNumbers(mono,
                       {{Band::HP, 6, 7, -1},
                        {Band::LF, 9, 10, 11},
                        {Band::LMF, 13, 14, 15},
                        {Band::MF, 17, 18, 19},
                        {Band::HMF, 21, 22, 23},
                        {Band::HF, 25, 26, 27},
                        {Band::LP, 29, 30, -1}},
                       0, kMonoParameters + 5);
    CZktovrin20VST stereo(Host);
    CheckListenNumbers(stereo,
                       {{Band::HP, 25, 26, -1},
                        {Band::LF, 28, 29, 30},
                        {Band::LMF, 32, 33, 34},
                        {Band::MF, 36, 37, 38},
                        {Band::HMF, 40, 41, 42},
                        {Band::HF, 44, 45, 46},
                        {Band::LP, 48, 49, -1}},
                       32, kLastRightButton + 5);
}

// Setting a band row goes through the layout's law; reading it back through the row's kind. The
// two must be one law: the value set reads back as the value given.
TEST(VstTables, BandRowsSetAndReadBackThroughOneLaw)
{
    int checked = 0;
    for (int32_t index = 0; index < kStereoParameters; ++index) {
        const VstParameter& row = *StereoParameter(index);
        if (row.field != VstField::Band || row.bandField == BandField::On)
            continue;
        ASSERT_NE(LawOf(row.band, row.bandField), BandLaw::None) << index;
        for (float v : {0.0f, 0.2f, 0.5f, 0.77f, 1.0f}) {
            // The HP and LP Q's slope rows read back at their rows' lower ends.
            const bool slope = (row.kind == VstKind::HpQ || row.kind == VstKind::LpQ) && v > 0.5f;
            const float expected = slope ? KindValue(row.kind, EqNotchPassQ(v)) : v;
            EXPECT_NEAR(KindValue(row.kind, BandRowValue(row, v)), expected, 2e-6) << index << " " << v;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 2 * 23);
}

}  // namespace
