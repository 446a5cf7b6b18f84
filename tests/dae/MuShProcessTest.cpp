// The MultiShell processes against the DSP memory contract: every word of block 0 for a table
// of states, computed here by hand from the contract's formulas; changed-word-only writes;
// meters and the correlation window from the accumulators of block 2; the delay.
#include <gtest/gtest.h>

#include <functional>

#include "CZktovrinAiFilter.h"
#include "ParameterLaws.h"
#include "MuShTestSupport.h"

namespace {

using Mono = MuShRig<CZktovrin10ProcessMuSh>;
using Stereo = MuShRig<CZktovrin20ProcessMuSh>;

// The first word that differs, for a readable failure.
::testing::AssertionResult SameWords(const std::vector<int32_t>& actual,
                                     const std::vector<int32_t>& expected)
{
    // A length mismatch is reported before any word is compared, so the loop below never indexes
    // past the shorter vector; otherwise only the first differing index is reported, with both
    // values.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "block holds " << actual.size() << " words, "
                                             << expected.size() << " expected";
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i])
            return ::testing::AssertionFailure() << "word " << i << " is " << actual[i]
                                                 << ", expected " << expected[i];
    return ::testing::AssertionSuccess();
}

// The anti-imaging filter is built at twice the rate, and its ten biquads go to consecutive 5-word
// sets at base+3, base+8, … base+48. For base 0 that covers words 3 to 52, which is the 50 words
// that push the coefficient base to 50 when oversampling.
void PutInterpolationSets(std::vector<int32_t>& w, int32_t base, int32_t rate)
{
    CZktovrinAiFilter ai(2.0 * rate);
    for (int i = 0; i < 10; ++i)
        PutSet(w, base + 3 + 5 * i, HandSet(ai.GetBiquad(i)));
}

// Rates under 64000 take the oversampled type: 44100 and 48000 give "nTDM", while 88200 and 96000
// give "mTDM".
const char* MonoTypeAt(int32_t rate)
{
    return rate < 64000 ? "nTDM" : "mTDM";
}

// Expected block 0 for an untouched mono process. Words 0 to 2 hold the input gain word (2097151,
// the GainWord(1.0) value) and the meter attack and release. Below 64000 the interpolation sets
// follow and move the base B to 50. There are fifteen neutral sets from B+3 to B+77, B+78 stays 0,
// and B+79 to B+81 hold output gain, attack and release. The block is B+82 words: 132 at 48 kHz
// and 82 at 96 kHz.
std::vector<int32_t> MonoDefaults(Mono& r, int32_t rate)
{
    const bool os = rate < 64000;
    const int32_t B = os ? 50 : 0;
    std::vector<int32_t> w(static_cast<std::size_t>(r.dsp->GetBlockWords(0)), 0);
    // Checks that the rig's DSP block is exactly as long as the layout these defaults describe.
    EXPECT_EQ(static_cast<int32_t>(w.size()), B + 82);
    int32_t attack, release;
    HandMeterWords(rate, &attack, &release);
    w[0] = 2097151;
    w[1] = attack;
    w[2] = release;
    if (os)
        PutInterpolationSets(w, 0, rate);
    for (int k = 0; k < 15; ++k)
        PutSet(w, B + 3 + 5 * k, kHandNeutral);
    w[B + 79] = 2097151;
    w[B + 80] = attack;
    w[B + 81] = release;
    return w;
}

// A row sets controls through state() on a fresh rig, and words() edits the default expectation so
// that it matches that state.
struct MonoRow {
    const char* name;
    std::function<void(Mono&)> state;
    // Changes to the defaults; B is the coefficient base.
    std::function<void(Mono&, std::vector<int32_t>&, int32_t B)> words;
};

// Each listening row goes through this pair. The idle pass follows the touch at once, and the rows
// expect the listen words to be in block 0 when it is read afterwards.
void Touch(CProcess& p, int32_t index)
{
    p.TouchControl(index);
    p.DoTokenIdle();
}

// Built once and shared by every rate. The sets from B+3 are laid out in order: HP at B+3/8/13, LF
// at B+18, BS at B+23/28, LMF at B+33, MF at B+38, HMF at B+43, PS at B+48/53, HF at B+58, and LP
// at B+63/68/73.
const std::vector<MonoRow>& MonoRows()
{
    static const std::vector<MonoRow> rows = {
        {"defaults", [](Mono&) {}, [](Mono&, std::vector<int32_t>&, int32_t) {}},
        {"high-pass", [](Mono& r) { r.Set("lHpF", Host(0.3)); },
         [](Mono& r, std::vector<int32_t>& w, int32_t B) {
             // The high-pass fills the first three consecutive sets.
             for (int i = 0; i < 3; ++i)
                 PutSet(w, B + 3 + 5 * i, HandSet(r.p->BandCoefficients(0, Band::HP, i)));
         }},
        {"high-pass back at 20 Hz",
         [](Mono& r) {
             // Raising the frequency and then returning it to the lowest position must give back
             // the neutral words exactly, because this row's words() changes nothing.
             r.Set("lHpF", Host(0.3));
             r.Set("lHpF", Host(0.0));
         },
         [](Mono&, std::vector<int32_t>&, int32_t) {}},
        {"LF", [](Mono& r) { r.Set("lLfG", Host(0.75)); },
         [](Mono& r, std::vector<int32_t>& w, int32_t B) { PutSet(w, B + 18, HandSet(r.p->BandCoefficients(0, Band::LF))); }},
        {"bass shifter", [](Mono& r) { r.Set("lBsG", Host(0.8)); },
         [](Mono& r, std::vector<int32_t>& w, int32_t B) {
             // The bass shifter takes two sets, 0 and 1 of that band, at B+23 and B+28.
             PutSet(w, B + 23, HandSet(r.p->BandCoefficients(0, Band::BS, 0)));
             PutSet(w, B + 28, HandSet(r.p->BandCoefficients(0, Band::BS, 1)));
         }},
        {"LMF", [](Mono& r) { r.Set("lLmG", Host(0.2)); },
         [](Mono& r, std::vector<int32_t>& w, int32_t B) { PutSet(w, B + 33, HandSet(r.p->BandCoefficients(0, Band::LMF))); }},
        {"MF", [](Mono& r) { r.Set("lMfG", Host(0.75)); },
         [](Mono& r, std::vector<int32_t>& w, int32_t B) { PutSet(w, B + 38, HandSet(r.p->BandCoefficients(0, Band::MF))); }},
        {"HMF", [](Mono& r) { r.Set("lHmG", Host(0.6)); },
         [](Mono& r, std::vector<int32_t>& w, int32_t B) { PutSet(w, B + 43, HandSet(r.p->BandCoefficients(0, Band::HMF))); }},
        {"presence shifter", [](Mono& r) { r.Set("lPsG", Host(0.3)); },
         [](Mono& r, std::vector<int32_t>& w, int32_t B) {
             // The presence shifter also takes two sets, at B+48 and B+53.
             PutSet(w, B + 48, HandSet(r.p->BandCoefficients(0, Band::PS, 0)));
             PutSet(w, B + 53, HandSet(r.p->BandCoefficients(0, Band::PS, 1)));
         }},
        {"HF", [](Mono& r) { r.Set("lHfG", Host(0.9)); },
         [](Mono& r, std::vector<int32_t>& w, int32_t B) { PutSet(w, B + 58, HandSet(r.p->BandCoefficients(0, Band::HF))); }},
        {"low-pass", [](Mono& r) { r.Set("lLpF", Host(0.6)); },
         [](Mono& r, std::vector<int32_t>& w, int32_t B) {
             // The low-pass fills the last three sets, ending at B+77, just before the word at
             // B+78.
             for (int i = 0; i < 3; ++i)
                 PutSet(w, B + 63 + 5 * i, HandSet(r.p->BandCoefficients(0, Band::LP, i)));
         }},
        {"gain exactly 1.0 at another frequency and Q",
         [](Mono& r) {
             // The gain ends at the host value 0.5 after the frequency and Q have moved. The
             // expectation is the defaults, so the MF set must come out neutral whatever the
             // frequency and Q are.
             r.Set("lMfG", Host(0.75));
             r.Set("lMfF", Host(0.2));
             r.Set("lMfQ", Host(0.9));
             r.Set("lMfG", Host(0.5));
         },
         [](Mono&, std::vector<int32_t>&, int32_t) {}},
        {"band off",
         [](Mono& r) {
             // A raised band that is switched off must be written as the neutral set.
             r.Set("lMfG", Host(0.75));
             r.Set("lMfO", kOff);
         },
         [](Mono&, std::vector<int32_t>&, int32_t) {}},
        {"EQ off",
         [](Mono& r) {
             // With the EQ off, the MF gain and the high-pass are both expected to stay neutral.
             r.Set("lMfG", Host(0.75));
             r.Set("lHpF", Host(0.3));
             r.Set("eqOn", kOff);
         },
         [](Mono&, std::vector<int32_t>&, int32_t) {}},
        {"gains and polarity",
         [](Mono& r) {
             r.Set("lInG", Host(0.75));
             r.Set("lOuG", Host(0.2));
             r.Set("phRv", kOn);
         },
         [](Mono& r, std::vector<int32_t>& w, int32_t B) {
             // Polarity reversal is folded into the sign of word 0, the input gain. The output
             // gain at B+79 carries no sign.
             EXPECT_LT(r.p->Polarity(), 0.0);
             w[0] = HandGain(r.p->InputGain() * -1.0);
             w[B + 79] = HandGain(r.p->OutputGain());
         }},
        {"bypass",
         [](Mono& r) {
             r.Set("lMfG", Host(0.75));
             r.Set("lInG", Host(0.75));
             r.Set("bypa", kOn);
         },
         [](Mono& r, std::vector<int32_t>& w, int32_t B) {
             // In bypass, word 0 is 0xFFFFF when oversampling and 0x1FFFFF otherwise. The meter
             // words and B+78 go to 0, and B+79 is unity. The raised MF and input gain set in this
             // state do not appear at all.
             w[0] = r.p->Oversampling() ? 0xFFFFF : 0x1FFFFF;
             w[1] = w[2] = w[B + 78] = w[B + 80] = w[B + 81] = 0;
             w[B + 79] = 0x1FFFFF;
             // When oversampling, the first four interpolation sets become delay sets and the
             // other six become neutral.
             if (r.p->Oversampling())
                 for (int i = 0; i < 10; ++i)
                     PutSet(w, 3 + 5 * i, i < 4 ? kHandDelay : kHandNeutral);
         }},
        {"listening to the LMF frequency",
         [](Mono& r) {
             r.Set("lLmG", Host(0.75));
             r.Set("lMfG", Host(0.75));
             Touch(*r.p, 18);
         },
         [](Mono& r, std::vector<int32_t>& w, int32_t B) {
             // Listening puts the listen coefficients in set 0 (B+3) and the flag 1 at B+78. The
             // raised LMF and MF are expected to stay neutral while this is active.
             PutSet(w, B + 3, HandSet(r.p->ListenCoefficients()));
             w[B + 78] = 1;
         }},
        {"listening to the LMF gain",
         [](Mono& r) {
             r.Set("lLmG", Host(0.75));
             r.Set("lMfG", Host(0.75));
             r.Set("lHpF", Host(0.3));
             // Touching the gain control instead expects only the LMF set and no listen flag. The
             // raised MF and the high-pass stay neutral.
             Touch(*r.p, 19);
         },
         [](Mono& r, std::vector<int32_t>& w, int32_t B) { PutSet(w, B + 33, HandSet(r.p->BandCoefficients(0, Band::LMF))); }},
        {"listening to the LF Q of a raised band",
         [](Mono& r) {
             r.Set("lLfG", Host(0.75));
             r.Set("lMfG", Host(0.75));
             Touch(*r.p, 12);
         },
         [](Mono& r, std::vector<int32_t>& w, int32_t B) {
             // The expectation requires a listen gain below 1. Only the LF set is written, and the
             // output gain word is scaled by that listen gain.
             EXPECT_LT(r.p->ListenGain(), 1.0);
             PutSet(w, B + 18, HandSet(r.p->BandCoefficients(0, Band::LF)));
             w[B + 79] = HandGain(r.p->OutputGain() * r.p->ListenGain());
         }},
    };
    return rows;
}

// Each row runs on a new rig at each of four rates, so no state carries over between rows. The
// defaults are built after state() runs, and words() reads the coefficients that the process
// computed.
TEST(MuShMonoWords, EveryStateAtEveryRate)
{
    for (int32_t rate : {44100, 48000, 88200, 96000}) {
        for (const MonoRow& row : MonoRows()) {
            Mono r(rate < 64000 ? "nTDM" : "mTDM", rate);
            row.state(r);
            std::vector<int32_t> expected = MonoDefaults(r, rate);
            // The process's own coefficient base is passed, so a base that disagrees with
            // MonoDefaults shows up as differing words.
            row.words(r, expected, r.p->coefficientBase);
            EXPECT_TRUE(SameWords(r.Block0(), expected)) << row.name << " at " << rate << " Hz";
        }
    }
}

TEST(MuShMonoWords, OnlyChangedWordsAreWritten)
{
    Mono r("nTDM", 48000);
    const int32_t B = 50;
    using M = CSimDspInstance::LoggedMove;
    // Returns each logged move as {type, block, address, count} and then clears the log, so every
    // check sees only the moves made since the previous check.
    const auto moves = [&] {
        std::vector<std::vector<int32_t>> list;
        for (const M& m : r.dsp->Moves())
            list.push_back({m.moveType, m.block, m.address, m.count});
        r.dsp->ClearMoves();
        return list;
    };
    using Moves = std::vector<std::vector<int32_t>>;
    r.Set("lMfG", Host(0.75));
    // At 48 kHz B is 50, so the MF set goes out as one 5-word move at address 88.
    EXPECT_EQ(moves(), (Moves{{0x81, 0, B + 38, 5}}));
    // Repeating the same gain, writing back the current frequency value, and switching PaSw must
    // produce no transfer at all.
    r.Set("lMfG", Host(0.75));
    r.Set("lMfF", ValueOf(*r.p, r.IndexOf("lMfF")));
    r.Set("PaSw", kOn);
    EXPECT_EQ(moves(), Moves{});
    r.Set("lInG", Host(0.75));
    // The input gain changes a single word, word 0.
    EXPECT_EQ(moves(), (Moves{{0x80, 0, 0, 1}}));

    // Bypass: the active set goes neutral, the meter words to 0, the interpolation sets to the
    // delay sets, once.
    r.Set("bypa", kOn);
    // B+78 and B+79 are absent from the bypass moves, because in this state they already hold 0
    // and unity. The ten interpolation sets go out last, as one 50-word move.
    EXPECT_EQ(moves(), (Moves{{0x81, 0, B + 38, 5},
                              {0x80, 0, 0, 1},
                              {0x80, 0, 1, 1},
                              {0x80, 0, 2, 1},
                              {0x80, 0, B + 80, 1},
                              {0x80, 0, B + 81, 1},
                              {0x81, 0, 3, 50}}));
    // While bypassed, a band change reaches no word.
    r.Set("lHmG", Host(0.75));
    EXPECT_EQ(moves(), Moves{});
    // Leaving bypass writes MF and also HMF, which was set during bypass. It then writes words 0,
    // 1, 2, B+80 and B+81, and the interpolation sets last, for 8 moves in all.
    r.Set("bypa", kOff);
    const Moves back = moves();
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.back(), (std::vector<int32_t>{0x81, 0, 3, 50}));
    EXPECT_EQ(back.size(), 8u); // MF, HMF, words 0, 1, 2, B+80, B+81, interpolation sets
    // Word 3 returns to the first coefficient of interpolation set 0.
    EXPECT_EQ(r.dsp->Word32(0, 3), HandSet(r.p->InterpolationCoefficients(0, 0))[0]);
}

// A long render reads the meters at every poll: the DSP side's log of moves keeps the latest
// of them in the room it had from the start.
TEST(MuShMoves, TheLogKeepsTheLatestMovesInAFixedRoom)
{
    Mono r("nTDM", 48000);
    // The log may grow to twice kLoggedMoves but never beyond that, and its capacity must never
    // change from its value at construction.
    const std::size_t most = 2 * CSimDspInstance::kLoggedMoves;
    const std::size_t room = r.dsp->Moves().capacity();
    // The total, 5 × most + 3, makes the log fill past its limit several times, with an odd
    // remainder.
    const int32_t total = static_cast<int32_t>(5 * most + 3);
    for (int32_t n = 0; n < total; ++n) {
        int32_t word = n;
        // Each call writes one 4-byte word to block 0 at address n % 100, so every entry's address
        // identifies the call that made it.
        ASSERT_EQ(r.dsp->MoveWords({kDAEMoveWrite, 0, n % 100, -1, -1, 4, 1, &word}), kDAENoError);
        ASSERT_LE(r.dsp->Moves().size(), most);
    }
    const auto& moves = r.dsp->Moves();
    ASSERT_GE(moves.size(), CSimDspInstance::kLoggedMoves);
    EXPECT_EQ(moves.capacity(), room);
    // The latest moves, in order.
    for (std::size_t k = 0; k < moves.size(); ++k)
        EXPECT_EQ(moves[k].address, (total - static_cast<int32_t>(moves.size() - k)) % 100) << k;
}

// With no DSP instance attached, the process is not ready. A control update still changes its band
// state, the delay is still reported as 2 at 96 kHz, and a null delay pointer gives kDAEBadParam.
TEST(MuShMonoWords, NothingIsWrittenBeforeTheDSPInstanceIsReady)
{
    CProcess::SetHostSampleRate(96000);
    std::unique_ptr<CZktovrin10ProcessMuSh> p(
        dynamic_cast<CZktovrin10ProcessMuSh*>(NewZktovrin10ProcessMuSh()));
    p->Initialize();
    EXPECT_FALSE(p->MuShReady());
    p->UpdateControlValue(23, Host(0.75));
    EXPECT_NEAR(p->Bands().mf.gain, EqGainDae(0.75), 1e-8);
    int32_t delay = 0;
    EXPECT_EQ(p->GetDelaySamplesLong(&delay), 0);
    EXPECT_EQ(delay, 2);
    EXPECT_EQ(p->GetDelaySamplesLong(nullptr), kDAEBadParam);
}

TEST(MuShWords, DelayPerRateFamily)
{
    for (int32_t rate : {44100, 48000, 88200, 96000}) {
        Mono m(MonoTypeAt(rate), rate);
        Stereo s(rate < 64000 ? "tTDM" : "sTDM", rate);
        int32_t delay = 0;
        m.p->GetDelaySamplesLong(&delay);
        // Oversampled rates report a delay of 6 samples and the others report 2, for mono and
        // stereo alike.
        EXPECT_EQ(delay, rate < 64000 ? 6 : 2) << rate;
        s.p->GetDelaySamplesLong(&delay);
        EXPECT_EQ(delay, rate < 64000 ? 6 : 2) << rate;
    }
}

TEST(MuShWords, ConversionsTruncateTowardZeroAndStayDefined)
{
    // Conversions truncate toward zero: 1.0 gives 0xFFFFF rather than a rounded-up value.
    EXPECT_EQ(CoefficientWord(1.0), 0xFFFFF);
    EXPECT_EQ(CoefficientWord(-1.0), -0xFFFFF);
    EXPECT_EQ(CoefficientWord(-1.9), -1992294); // -1.9 x 1048575.875 = -1992294.16
    EXPECT_EQ(GainWord(1.0), 0x1FFFFF);
    EXPECT_EQ(GainWord(0.5), 1048575);
    EXPECT_EQ(WidthWord(1.0), 0xFFFFF);
    EXPECT_EQ(MeterCoefficientWord(0.5f), 4194303);
    // NaN converts to 0, and out-of-range values saturate at the int32 limits instead of wrapping.
    EXPECT_EQ(CoefficientWord(std::nan("")), 0);
    EXPECT_EQ(CoefficientWord(1e300), INT32_MAX);
    EXPECT_EQ(GainWord(-1e300), INT32_MIN);
    // Bit 47 is the sign of the 48-bit value, and bits above bit 47 are dropped. So
    // 0xFFFF100000000000 reads as 0x100000000000.
    EXPECT_EQ(SignExtend48(0x800000000000LL), -(INT64_C(1) << 47));
    EXPECT_EQ(SignExtend48(static_cast<int64_t>(0xFFFF100000000000ull)), INT64_C(0x100000000000));
    // 2^44 reads as 0.5 level, and a negative 48-bit level reads as 0.
    EXPECT_FLOAT_EQ(LevelReading(INT64_C(1) << 44), 0.5f);
    EXPECT_FLOAT_EQ(LevelReading(0x800000000000LL), 0.0f);
    EXPECT_FLOAT_EQ(RatioReading(INT64_C(1) << 46, 47), 0.5f);
    // Sums carry 31 fractional bits, so −3 << 31 reads as −3.0. The sum lambda in the stereo meter
    // test uses the same scale.
    EXPECT_FLOAT_EQ(SumReading(-(INT64_C(3) << 31)), -3.0f);
    EXPECT_EQ(AccumulatorWord(0.25, 46), INT64_C(1) << 44);
    EXPECT_EQ(AccumulatorWord(std::nan(""), 46), 0);
}

TEST(MuShMonoWords, BlocksSmallerThanTheLayoutAreNeverWrittenPast)
{
    // The 96 kHz genus at 44.1 kHz: block 0 holds 82 words where the layout needs 132.
    Mono r("mTDM", 44100);
    // The 96 kHz type run at 44.1 kHz is given a block of 82 words, while the oversampled layout
    // needs 132.
    EXPECT_EQ(r.dsp->GetBlockWords(0), 82);
    EXPECT_EQ(r.dsp->Word32(0, 0), 0x1FFFFF);
    // Setup still wrote the words that fit: word 0 and the first interpolation set.
    EXPECT_EQ(r.dsp->Word32(0, 3), HandSet(r.p->InterpolationCoefficients(0, 0))[0]);
    std::string error;
    EXPECT_FALSE(r.dsp->CheckLayout(error));
    EXPECT_NE(error.find("needs 132"), std::string::npos) << error;
    // The MF set starts at 88, beyond the 82 words, so no move may be logged for it.
    r.Set("lMfG", Host(0.75)); // set 7 lies past the block: refused
    EXPECT_TRUE(r.dsp->Moves().empty());
    float in[4] = {1, 1, 1, 1}, out[4] = {9, 9, 9, 9};
    const float* ins[1] = {in};
    float* outs[1] = {out};
    // Rendering is refused when the layout does not fit. The output buffer was filled with 9
    // beforehand, so a 0 in out[3] shows it was cleared.
    EXPECT_FALSE(r.dsp->Render(ins, outs, 4));
    EXPECT_EQ(out[3], 0.0f);
}

TEST(MuShMonoMeters, LevelsFromTheAccumulators)
{
    Mono r("mTDM", 96000);
    struct Row {
        int64_t in, out;
        int32_t hostIn, hostOut;
        bool clipIn, clipOut;
    };
    // Two 8-byte accumulators in block 2, input then output. 2^44 reads as 1073741824, half of
    // 2^31, and 2^43 as half of that. 2^45 and above reads as −1 with the clip flag set.
    const Row rows[] = {
        {INT64_C(1) << 44, INT64_C(1) << 43, 1073741824, 536870912, false, false},
        {INT64_C(1) << 45, 0, -1, 0, true, false},
        {0, (INT64_C(1) << 45) + 5, 0, -1, false, true},
        // A negative level reads as silence; bits above the 48 are not part of the value.
        {0x800000000000LL, static_cast<int64_t>(0xABCD100000000000ull), 0, 1073741824, false, false},
    };
    for (const Row& row : rows) {
        int64_t words[2] = {row.in, row.out};
        r.dsp->MoveWords({kDAEMoveWrite, 2, 0, -1, -1, 8, 2, words});
        int32_t meters[2];
        bool clips[2];
        r.p->GetMetersAndClipIndicators(meters, clips);
        EXPECT_EQ(meters[0], row.hostIn);
        EXPECT_EQ(meters[1], row.hostOut);
        EXPECT_EQ(clips[0], row.clipIn);
        EXPECT_EQ(clips[1], row.clipOut);
    }
    // The clip seen in the earlier rows must still be reported after the later rows read clean.
    bool clipped = false;
    r.p->GetClipState(&clipped);
    EXPECT_TRUE(clipped);
    r.Set("bypa", kOn);
    int32_t meters[2];
    // A null clip array is accepted, and bypass reads both levels as 0 whatever the accumulators
    // hold.
    r.p->GetMetersAndClipIndicators(meters, nullptr);
    EXPECT_EQ(meters[0], 0);
    EXPECT_EQ(meters[1], 0);
}

// ---- stereo

std::vector<int32_t> StereoDefaults(Stereo& r, int32_t rate)
{
    const bool os = rate < 64000;
    const int32_t B = os ? 50 : 0, R = os ? 129 : 79, T = 2 * R;
    std::vector<int32_t> w(static_cast<std::size_t>(r.dsp->GetBlockWords(0)), 0);
    EXPECT_EQ(static_cast<int32_t>(w.size()), os ? 283 : 183);
    int32_t attack, release;
    HandMeterWords(rate, &attack, &release);
    for (int32_t base : {0, R}) {
        w[static_cast<std::size_t>(base)] = 2097151;
        w[static_cast<std::size_t>(base) + 1] = attack;
        w[static_cast<std::size_t>(base) + 2] = release;
        if (os)
            PutInterpolationSets(w, base, rate);
        for (int k = 0; k < 15; ++k)
            PutSet(w, base + B + 3 + 5 * k, kHandNeutral);
    }
    PutSet(w, T, kHandNeutral);
    PutSet(w, T + 5, kHandNeutral);
    // The seven shared words are width 0xFFFFF, two gain words at unity, the solo word 0, and then
    // release, attack and release.
    const int32_t shared[7] = {0xFFFFF, 2097151, 2097151, 0, release, attack, release};
    for (int i = 0; i < 7; ++i)
        w[static_cast<std::size_t>(T + 10 + i)] = shared[i];
    return w;
}

// The base of the coefficient sets, the base of the right channel, and the base of the shared
// area, in that order.
struct Layout {
    int32_t B, R, T;
};

struct StereoRow {
    const char* name;
    std::function<void(Stereo&)> state;
    std::function<void(Stereo&, std::vector<int32_t>&, Layout)> words;
};

const std::vector<StereoRow>& StereoRows()
{
    static const std::vector<StereoRow> rows = {
        {"defaults", [](Stereo&) {}, [](Stereo&, std::vector<int32_t>&, Layout) {}},
        {"linked MF",
         [](Stereo& r) { r.Set("lMfG", Host(0.75)); },
         [](Stereo& r, std::vector<int32_t>& w, Layout l) {
             // With the channels linked, a left control is expected in both channels' MF set.
             PutSet(w, l.B + 38, HandSet(r.p->BandCoefficients(0, Band::MF)));
             PutSet(w, l.R + l.B + 38, HandSet(r.p->BandCoefficients(1, Band::MF)));
         }},
        {"unlinked left HP, right LP and gains",
         [](Stereo& r) {
             // Unlinked: each control reaches only its own channel. The right input gain lands at
             // R, and the left output gain at T+11.
             r.Set("AllL", kOff);
             r.Set("lHpF", Host(0.3));
             r.Set("rLpF", Host(0.6));
             r.Set("rInG", Host(0.7));
             r.Set("lOuG", Host(0.3));
         },
         [](Stereo& r, std::vector<int32_t>& w, Layout l) {
             for (int i = 0; i < 3; ++i) {
                 PutSet(w, l.B + 3 + 5 * i, HandSet(r.p->BandCoefficients(0, Band::HP, i)));
                 PutSet(w, l.R + l.B + 63 + 5 * i, HandSet(r.p->BandCoefficients(1, Band::LP, i)));
             }
             w[static_cast<std::size_t>(l.R)] = HandGain(r.p->InputGain(1));
             w[static_cast<std::size_t>(l.T + 11)] = HandGain(r.p->OutputGain(0));
         }},
        {"Mono-Maker with the EQ off",
         [](Stereo& r) {
             r.Set("MoMk", Host(0.5));
             r.Set("lMfG", Host(0.75));
             r.Set("eqOn", kOff);
         },
         [](Stereo& r, std::vector<int32_t>& w, Layout l) {
             // The two Mono-Maker sets at T and T+5 are written even with the EQ off, while the
             // raised MF stays neutral.
             PutSet(w, l.T, HandSet(r.p->MonoMakerCoefficients(true)));
             PutSet(w, l.T + 5, HandSet(r.p->MonoMakerCoefficients(false)));
         }},
        {"Mono-Maker off",
         [](Stereo& r) {
             r.Set("MoMk", Host(0.5));
             r.Set("MoMO", kOff);
         },
         [](Stereo&, std::vector<int32_t>&, Layout) {}},
        {"width 150 %",
         [](Stereo& r) { r.Set("StWi", Host(0.75)); },
         [](Stereo& r, std::vector<int32_t>& w, Layout l) {
             EXPECT_GT(r.p->StereoWidth(), 1.0);
             // Width words scale by 0.125 × 8388607. At width 1.0 that is 1048575.875, which
             // truncates to the default 0xFFFFF.
             w[static_cast<std::size_t>(l.T + 10)] = static_cast<int32_t>(0.125 * r.p->StereoWidth() * 8388607.0);
         }},
        {"width off", [](Stereo& r) {
             r.Set("StWi", Host(0.75));
             r.Set("StWO", kOff);
         },
         [](Stereo&, std::vector<int32_t>&, Layout) {}},
        {"solo left", [](Stereo& r) { r.Set("lSol", kOn); },
         [](Stereo&, std::vector<int32_t>& w, Layout l) { w[static_cast<std::size_t>(l.T + 13)] = 1; }},
        {"solo right", [](Stereo& r) { r.Set("rSol", kOn); },
         [](Stereo&, std::vector<int32_t>& w, Layout l) { w[static_cast<std::size_t>(l.T + 13)] = 2; }},
        {"bypass",
         [](Stereo& r) {
             r.Set("lMfG", Host(0.75));
             r.Set("MoMk", Host(0.5));
             r.Set("lSol", kOn);
             r.Set("StWi", Host(0.75));
             r.Set("bypa", kOn);
         },
         [](Stereo& r, std::vector<int32_t>& w, Layout l) {
             for (int32_t base : {0, l.R}) {
                 const std::size_t b = static_cast<std::size_t>(base);
                 w[b] = r.p->Oversampling() ? 0xFFFFF : 0x1FFFFF;
                 w[b + 1] = w[b + 2] = w[b + static_cast<std::size_t>(l.B) + 78] = 0;
                 if (r.p->Oversampling())
                     for (int i = 0; i < 10; ++i)
                         PutSet(w, base + 3 + 5 * i, i < 4 ? kHandDelay : kHandNeutral);
             }
             const int32_t shared[7] = {0xFFFFF, 0x1FFFFF, 0x1FFFFF, 0, 0, 0, 0};
             for (int i = 0; i < 7; ++i)
                 w[static_cast<std::size_t>(l.T + 10 + i)] = shared[i];
         }},
        {"listening to an unlinked right MF frequency",
         [](Stereo& r) {
             r.Set("AllL", kOff);
             r.Set("rMfG", Host(0.75));
             Touch(*r.p, 82);
         },
         [](Stereo& r, std::vector<int32_t>& w, Layout l) {
             // Listening to the right frequency writes the listen set and the flag in both
             // channels, and it soloes the right channel.
             PutSet(w, l.B + 3, HandSet(r.p->ListenCoefficients(0)));
             PutSet(w, l.R + l.B + 3, HandSet(r.p->ListenCoefficients(1)));
             w[static_cast<std::size_t>(l.B + 78)] = w[static_cast<std::size_t>(l.R + l.B + 78)] = 1;
             w[static_cast<std::size_t>(l.T + 13)] = 2;
         }},
        {"listening to a linked left MF gain",
         [](Stereo& r) {
             r.Set("lMfG", Host(0.75));
             r.Set("lLmG", Host(0.75));
             Touch(*r.p, 38);
         },
         [](Stereo& r, std::vector<int32_t>& w, Layout l) {
             // Touching the linked left gain writes the MF set in both channels, while the raised
             // LMF stays neutral.
             PutSet(w, l.B + 38, HandSet(r.p->BandCoefficients(0, Band::MF)));
             PutSet(w, l.R + l.B + 38, HandSet(r.p->BandCoefficients(1, Band::MF)));
         }},
        {"listening to an unlinked left MF Q",
         [](Stereo& r) {
             r.Set("AllL", kOff);
             r.Set("lMfG", Host(0.3));
             Touch(*r.p, 36);
         },
         [](Stereo& r, std::vector<int32_t>& w, Layout l) {
             // An unlinked left Q touch writes only the left MF set and soloes the left channel.
             PutSet(w, l.B + 38, HandSet(r.p->BandCoefficients(0, Band::MF)));
             w[static_cast<std::size_t>(l.T + 13)] = 1;
         }},
    };
    return rows;
}

TEST(MuShStereoWords, EveryStateAtBothRateFamilies)
{
    for (int32_t rate : {48000, 96000}) {
        for (const StereoRow& row : StereoRows()) {
            Stereo r(rate < 64000 ? "tTDM" : "sTDM", rate);
            row.state(r);
            std::vector<int32_t> expected = StereoDefaults(r, rate);
            // The process's own three bases are passed, so a moved area shows up as differing
            // words.
            row.words(r, expected, {r.p->coefficientBase, r.p->rightChannelBase, r.p->sharedBase});
            EXPECT_TRUE(SameWords(r.Block0(), expected)) << row.name << " at " << rate << " Hz";
        }
    }
}

TEST(MuShStereoWords, LayoutAndChangedOnlyTransfers)
{
    Stereo r("sTDM", 96000);
    // At 96 kHz there is no interpolation area, so each channel takes 79 words and the shared area
    // starts at 158.
    EXPECT_EQ(r.p->rightChannelBase, 79);
    EXPECT_EQ(r.p->sharedBase, 158);
    using Moves = std::vector<std::vector<int32_t>>;
    const auto moves = [&] {
        Moves list;
        for (const auto& m : r.dsp->Moves())
            list.push_back({m.moveType, m.block, m.address, m.count});
        r.dsp->ClearMoves();
        return list;
    };
    r.Set("lSol", kOn);
    // Solo sends all seven shared words, T+10 to T+16, as one move.
    EXPECT_EQ(moves(), (Moves{{0x80, 0, 168, 7}}));
    r.Set("MoMk", Host(0.5));
    // Mono-Maker sends both of its sets, 10 words at T, in one move.
    EXPECT_EQ(moves(), (Moves{{0x81, 0, 158, 10}}));
    r.Set("MoMk", Host(0.5));
    EXPECT_EQ(moves(), Moves{});
    r.Set("rMfG", Host(0.75)); // linked: both channels' set 7
    // A right control on linked channels writes the left set first and then the right.
    EXPECT_EQ(moves(), (Moves{{0x81, 0, 38, 5}, {0x81, 0, 79 + 38, 5}}));
}

TEST(MuShStereoMeters, LevelsBalanceAndTheCorrelationWindow)
{
    Stereo r("tTDM", 48000); // processing rate 96 kHz: the window closes above 48000 samples
    const int64_t n = 50000;
    // Window sums carry 31 fractional bits. The sample count at word 7 is written as n << 24.
    const auto sum = [](double v) { return static_cast<int64_t>(v * 2147483648.0); };
    // Left and right the same signal of power 0.25: correlation 1.
    int64_t words[15] = {INT64_C(1) << 44, INT64_C(1) << 43, 0, sum(0.25 * n), 0, sum(0.25 * n),
                         sum(0.25 * n), n << 24, INT64_C(1) << 46, 0, INT64_C(1) << 45,
                         INT64_C(1) << 42, INT64_C(1) << 41, INT64_C(1) << 45, INT64_C(1) << 44};
    // Fifteen 8-byte accumulators are written from block 2 word 0. Words 2 to 7 form the
    // correlation window: three equal sums of 0.25n and a count of 50000 samples, more than the
    // 48000 needed to close it.
    r.dsp->MoveWords({kDAEMoveWrite, 2, 0, -1, -1, 8, 15, words});
    int32_t meters[8];
    bool clips[8];
    r.p->GetMetersAndClipIndicators(meters, clips);
    EXPECT_EQ(meters[0], 1073741824);
    EXPECT_EQ(meters[1], 536870912);
    // Further levels read on the same scale: 2^42 gives 268435456, 2^41 gives 134217728, and 2^45
    // gives −1 with its clip flag set.
    EXPECT_EQ(meters[2], 268435456);
    EXPECT_EQ(meters[3], 134217728);
    EXPECT_EQ(meters[4], -1);
    EXPECT_TRUE(clips[4]);
    EXPECT_EQ(meters[5], 1073741824);
    EXPECT_EQ(meters[6], 1073741824); // balance 0.5
    EXPECT_FLOAT_EQ(r.p->correlationInstant, 1.0f);
    const float release = r.p->MeterRelease();
    // The expected reading mixes 0.5 and the instant correlation 1.0, with weight (1 − release) on
    // 0.5 and release on 1.0.
    EXPECT_FLOAT_EQ(r.p->readings[7], (1.0f - release) * 0.5f + release * 1.0f);
    // The reading went back to word 9 and the window started again.
    EXPECT_EQ(r.dsp->Word64(2, 9), INT64_C(1) << 46);
    for (int i = 2; i <= 7; ++i)
        EXPECT_EQ(r.dsp->Word64(2, i), 0) << i;
    EXPECT_EQ(r.dsp->Word64(2, 8), INT64_C(1) << 46);

    // A window not yet half a second long is left alone.
    int64_t shortWindow[6] = {0, sum(100.0), 0, sum(100.0), sum(-100.0), INT64_C(40000) << 24};
    r.dsp->MoveWords({kDAEMoveWrite, 2, 2, -1, -1, 8, 6, shortWindow});
    r.p->GetMetersAndClipIndicators(meters, clips);
    EXPECT_EQ(r.dsp->Word64(2, 7), INT64_C(40000) << 24);
    EXPECT_EQ(r.dsp->Word64(2, 9), INT64_C(1) << 46);

    // Bypassed: levels 0, balance and correlation at the centre.
    r.Set("bypa", kOn);
    r.p->GetMetersAndClipIndicators(meters, clips);
    // In bypass the six levels read 0, and the two centred readings stay at 1073741824.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(meters[i], 0) << i;
    EXPECT_EQ(meters[6], 1073741824);
    EXPECT_EQ(meters[7], 1073741824);
}

} // namespace

namespace {

TEST(MuShDspSide, GarbageInEveryBlockStaysInsideTheBlocks)
{
    // One mono and one stereo type at 48 kHz, each tested with arbitrary contents in all four
    // blocks.
    for (const char* type : {"nTDM", "tTDM"}) {
        SCOPED_TRACE(type);
        std::unique_ptr<Mono> mono;
        std::unique_ptr<Stereo> stereo;
        CSimDspInstance* dsp;
        CEffectProcess* p;
        if (type[0] == 'n') {
            mono.reset(new Mono(type, 48000));
            dsp = mono->dsp.get();
            p = mono->p.get();
        } else {
            stereo.reset(new Stereo(type, 48000));
            dsp = stereo->dsp.get();
            p = stereo->p.get();
        }
        uint64_t seed = 12345;
        // A fixed 64-bit linear congruential sequence, so every run writes the same arbitrary
        // words.
        const auto next = [&seed] {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            return seed;
        };
        for (int32_t block = 0; block < 4; ++block) {
            for (int32_t i = 0; i < dsp->GetBlockWords(block); ++i) {
                const uint64_t bits = next();
                // Blocks with 8-byte words take all 64 bits, and blocks with 4-byte words take the
                // upper 32.
                if (dsp->GetBlockWordBytes(block) == 8) {
                    int64_t word = static_cast<int64_t>(bits);
                    dsp->MoveWords({kDAEMoveWrite, block, i, -1, -1, 8, 1, &word});
                } else {
                    int32_t word = static_cast<int32_t>(bits >> 32);
                    dsp->MoveWords({kDAEMoveWrite, block, i, -1, -1, 4, 1, &word});
                }
            }
        }
        std::vector<std::vector<float>> in(2, std::vector<float>(64, 0.25f));
        std::vector<std::vector<float>> out(2, std::vector<float>(64));
        const float* ins[2] = {in[0].data(), in[1].data()};
        float* outs[2] = {out[0].data(), out[1].data()};
        // Rendering must still succeed with such words in every block.
        EXPECT_TRUE(dsp->Render(ins, outs, 64));
        std::vector<int32_t> meters(static_cast<std::size_t>(p->GetNumMeters()));
        // The clip flags are value-initialized to false before the process fills them.
        std::unique_ptr<bool[]> clips(new bool[meters.size()]());
        p->GetMetersAndClipIndicators(meters.data(), clips.get());
        for (int32_t m : meters)
            EXPECT_GE(m, -1); // a reading, or the full-scale code
    }
}

} // namespace
