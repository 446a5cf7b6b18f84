/*
 * Simulates the DSP side of a MultiShell instance: it holds the memory blocks a genus describes,
 * takes the plug-in's memory moves into them, and renders audio from what those blocks hold. Block
 * 0 holds 32-bit coefficient and control words, block 1 holds each filter section's state as raw
 * double bits in 64-bit words, and block 2 holds meters and accumulators. MoveWords and Render
 * take the same lock, so a render never runs between the halves of a move. Each render rebuilds
 * its sections from memory, compares their coefficients with those of the previous render
 * (fRanWords), and clears a changed section's state when its transient would outgrow the tracked
 * input level (fLevels). Output reaches the caller two frames late through fPipeline.
 */
#include "CSimDspInstance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>

// The plug-in's DSP word format: the one header of the plug-in the DSP side shares.
#include "MuShWordFormat.h"

namespace {

// Coefficient words are fixed point; dividing a word by this scale gives the double a section
// multiplies by.
constexpr double kCoefficientScale = kCoefficientShare * kWordOne;
constexpr double kGainScale = kGainShare * kWordOne;
constexpr double kSqrt2 = 1.4142135623730951;
// A section's state is x1, x2, y1, y2 as four doubles, each copied bit for bit into one 64-bit
// word of block 1.
constexpr int kStateWords = 4;
constexpr int kEqSets = 15;
constexpr int kInterpolationSets = 10;
// Upper bound of the sample counter kept in accumulator word 7, where it is stored shifted up by
// 24 bits.
constexpr int64_t kCountTop = 0x7FFFFF;

// Clamps to plus or minus kAccumulatorTop, so a long run of additions sticks at the bound instead
// of wrapping.
int64_t AddSaturated(int64_t sum, int64_t term)
{
    const int64_t s = sum + term; // both within 48 bits: no overflow
    return std::max(-kAccumulatorTop, std::min(kAccumulatorTop, s));
}

// An accumulator read as a float: value x 2^-shift.
float Accumulator(int64_t word, int shift)
{
    return static_cast<float>(AccumulatorValue(word, shift));
}

// Inverse of Accumulator: value 0.5 with shift 45 goes to AccumulatorOf as 0.5 x 2^45.
int64_t AccumulatorWord(float value, int shift)
{
    return AccumulatorOf(static_cast<double>(value) * std::ldexp(1.0, shift));
}

// A word equal to kWordOne / 2 gives a coefficient of 0.5.
float MeterCoefficient(int32_t word)
{
    return static_cast<float>(word) / static_cast<float>(kWordOne);
}

double Gain(int32_t word)
{
    return static_cast<double>(word) / kGainScale;
}

// A section whose coefficients changed may start a transient of at most this many times the
// level of its input before its state is cleared: fast changes of coefficients in direct form I
// can feed each other's transients without bound (the engine's guard, SectionGuard, the same).
constexpr double kTransientLimit = 384.0;
// The level of a section's input falls with this time constant after its peaks.
constexpr double kLevelFallSeconds = 2.0;

// One second-order section as the DSP runs it: direct form I, state in block 1. It notes the
// largest input it takes.
struct Section {
    // The output is c0 x + c1 x1 + c2 x2 - d1 y1 - d2 y2, so d1 and d2 are stored with the
    // feedback sign already applied.
    double c0 = 1.0, c1 = 0.0, c2 = 0.0, d1 = 0.0, d2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    // Largest input magnitude since this object was made; sections are rebuilt on each render, so
    // it covers one render and feeds FollowLevel.
    double peak = 0.0;

    // words: b0, b2, b1, a2, a1.
    void Load(const int32_t* words, const int64_t* state)
    {
        // Memory holds b0, b2, b1, a2, a1 in that order, which is why indices 1 and 2, and 3 and
        // 4, cross over here.
        c0 = words[0] / kCoefficientScale;
        c2 = words[1] / kCoefficientScale;
        c1 = words[2] / kCoefficientScale;
        d2 = words[3] / kCoefficientScale;
        d1 = words[4] / kCoefficientScale;
        double s[kStateWords];
        // The 8-byte words are reinterpreted as doubles with memcpy, not converted, because Store
        // writes the raw bits.
        std::memcpy(s, state, sizeof s);
        x1 = s[0];
        x2 = s[1];
        y1 = s[2];
        y2 = s[3];
        // One non-finite value zeroes all four, so a NaN or infinity never carries on into later
        // samples.
        if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2))
            x1 = x2 = y1 = y2 = 0.0;
    }
    void Store(int64_t* state) const
    {
        double s[kStateWords] = {x1, x2, y1, y2};
        // Same rule on the way out, so block 1 never receives a non-finite state.
        if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2))
            s[0] = s[1] = s[2] = s[3] = 0.0;
        std::memcpy(state, s, sizeof s);
    }
    // At least the largest output the state gives with no further input: the transient that
    // coefficients just loaded start. With complex poles the oscillation's amplitude; with real
    // ones, q the faster and rho the slower's magnitude, u[n] = q^n u0 + (u1 - q u0)
    // (p^n - q^n) / (p - q) with the last factor at most 1 / (1 - rho).
    double Transient() const
    {
        // u0 and u1 are the next two outputs with zero input: the c0 term drops out, and for u1
        // the old x1 has become x2.
        const double u0 = ((c1 * x1 + c2 * x2) - d1 * y1) - d2 * y2;
        const double u1 = (c2 * x1 - d1 * u0) - d2 * y1;
        // The poles are h plus or minus sqrt(disc) for z^2 + d1 z + d2; with disc negative they
        // are complex with magnitude sqrt(d2), so d2 of 1 or more counts as unbounded.
        const double h = -0.5 * d1, disc = h * h - d2;
        if (disc < 0.0) {
            const double v = u1 - h * u0;
            return d2 < 1.0 ? std::sqrt(u0 * u0 + v * v / -disc) : HUGE_VAL;
        }
        // Worked case: d1 = -1.4, d2 = 0.48 gives h = 0.7, disc = 0.01, q = 0.6, rho = 0.8, so the
        // bound is |u0| + |u1 - 0.6 u0| / 0.2; rho of 1 or more gives HUGE_VAL, which always
        // clears.
        const double q = h - std::copysign(std::sqrt(disc), h);
        const double rho = std::fabs(h) + std::sqrt(disc);
        return rho < 1.0 ? std::fabs(u0) + std::fabs(u1 - q * u0) / (1.0 - rho) : HUGE_VAL;
    }
    // Words that differ from those of the last render: a change, checked against the level
    // of the section's input.
    void Check(const int32_t* words, const int32_t* ranWords, double level)
    {
        // With level 0.01, a changed set is cleared once its transient bound exceeds 3.84; with
        // level 0, as on the first render, any nonzero transient clears it.
        if (std::equal(words, words + kSetWords, ranWords))
            return;
        if (Transient() > kTransientLimit * level)
            x1 = x2 = y1 = y2 = 0.0;
    }
    double Step(double x)
    {
        // The peak is taken before filtering, so it measures the section's input, not its output.
        peak = std::max(peak, std::fabs(x));
        const double y = (((c0 * x + c1 * x1) + c2 * x2) - d1 * y1) - d2 * y2;
        y2 = y1;
        y1 = y;
        x2 = x1;
        x1 = x;
        return y;
    }
};

// The level meter ballistics of the engine, with the DSP's coefficients.
void FollowKeepTie(float& m, float v, float attack, float release)
{
    // Worked case: m = 0.5, v = 0.8, attack 0.25 gives 0.575; a v above 1 jumps straight in, and
    // an equal v leaves m as it is.
    if (v > 1.0f)
        m = v;
    else if (v > m)
        m = m * (1.0f - attack) + v * attack;
    else if (m > v)
        m = m * (1.0f - release);
}

// Differs from FollowKeepTie only when v equals m: here the meter still decays by the release
// fraction.
void FollowDecayTie(float& m, float v, float attack, float release)
{
    if (v > 1.0f)
        m = v;
    else if (v > m)
        m = m * (1.0f - attack) + v * attack;
    else
        m = m * (1.0f - release);
}

// Used just before a meter is written back, so a non-finite meter is stored as its rest value
// instead.
float Rest(float m, float rest)
{
    return std::isfinite(m) ? m : rest;
}

// A section's input level after a render of n samples at rate whose largest input was peak.
void FollowLevel(double& level, double peak, int32_t n, double rate)
{
    // At 48000 Hz a render of 48000 samples divides the held level by 1 + 48000 / 96000 = 1.5; an
    // infinite or NaN peak never replaces it.
    const double held = level / (1.0 + n / (kLevelFallSeconds * rate));
    level = peak > held && peak <= std::numeric_limits<double>::max() ? peak : held;
}

} // namespace

// The block list, fRanWords and fLevels are all sized here, with NeededWords giving the sizes for
// whatever Oversampling() returns at construction.
CSimDspInstance::CSimDspInstance(const DAEGenusInfo& genus, bool stereo, int32_t sampleRate)
    : fStereo(stereo), fSampleRate(sampleRate)
{
    // MoveWords trims the log back to kLoggedMoves once it reaches twice that, so this reserve
    // keeps it from reallocating.
    fMoves.reserve(2 * kLoggedMoves);
    // The genus's block count is clamped to 0..kDAEMaxMemBlocks before memBlocks is indexed.
    const int n = std::max(0, std::min<int>(genus.numMemBlocks, kDAEMaxMemBlocks));
    for (int i = 0; i < n; ++i) {
        const DAEMemBlockInfo& info = genus.memBlocks[i];
        Block block;
        block.number = info.number;
        // Kind 'C' blocks hold 8-byte words; every other kind holds 4-byte words, and only one of
        // the two vectors is filled.
        block.wordBytes = info.kind == 'C' ? 8 : 4;
        // One instance: its words plus the fixed part, never negative.
        const int64_t words = std::max<int64_t>(
            0, std::min<int64_t>(static_cast<int64_t>(info.wordsPerInstance) + info.fixedWords,
                                 1 << 20));
        if (block.wordBytes == 8)
            block.words64.assign(static_cast<std::size_t>(words), 0);
        else
            block.words32.assign(static_cast<std::size_t>(words), 0);
        fBlocks.push_back(std::move(block));
    }
    // Nothing ran before the first render: every section counts as changed then.
    fRanWords.assign(static_cast<std::size_t>(NeededWords(0)), 0);
    fLevels.assign(static_cast<std::size_t>(NeededWords(1) / kStateWords), 0.0);
}

CSimDspInstance::~CSimDspInstance() = default;

// Linear search by block number; with duplicate numbers the first block wins.
CSimDspInstance::Block* CSimDspInstance::FindBlock(int32_t number)
{
    for (Block& b : fBlocks)
        if (b.number == number)
            return &b;
    return nullptr;
}

const CSimDspInstance::Block* CSimDspInstance::FindBlock(int32_t number) const
{
    for (const Block& b : fBlocks)
        if (b.number == number)
            return &b;
    return nullptr;
}

// One more than the highest block number, not a count: blocks 0 and 2 give 3.
int32_t CSimDspInstance::GetNumBlocks()
{
    int32_t top = 0;
    for (const Block& b : fBlocks)
        top = std::max(top, b.number + 1);
    return top;
}

int32_t CSimDspInstance::GetBlockWords(int32_t block)
{
    const Block* b = FindBlock(block);
    return b != nullptr ? b->Size() : 0;
}

int32_t CSimDspInstance::GetBlockWordBytes(int32_t block)
{
    const Block* b = FindBlock(block);
    return b != nullptr ? b->wordBytes : 0;
}

// The sum is taken in 64 bits so address + count cannot overflow before the size comparison.
bool CSimDspInstance::Fits(const Block* block, int32_t address, int32_t count,
                           int32_t wordBytes) const
{
    return block != nullptr && block->wordBytes == wordBytes && address >= 0 && count >= 0 &&
           static_cast<int64_t>(address) + count <= block->Size();
}

int32_t CSimDspInstance::MoveWords(const DAEMemoryMove& move)
{
    std::lock_guard<std::mutex> guard(fLock);
    Block* block = FindBlock(move.block);
    // A null words pointer is accepted only when count is 0.
    if (!Fits(block, move.address, move.count, move.wordBytes) ||
        (move.count > 0 && move.words == nullptr))
        return kDAEMemoryRange;
    const std::size_t at = static_cast<std::size_t>(move.address);
    const std::size_t n = static_cast<std::size_t>(move.count);
    switch (move.moveType) {
    case kDAEMoveWrite:
        if (move.wordBytes == 8)
            std::memcpy(block->words64.data() + at, move.words, n * 8);
        else
            std::memcpy(block->words32.data() + at, move.words, n * 4);
        break;
    // Only 4-byte words can move this way, and both the staging range and the target range must
    // fit.
    case kDAEMoveWriteBuffered: {
        // Into the staging block first, then over as one: the program never sees half a set.
        Block* staging = FindBlock(move.stagingBlock);
        if (move.wordBytes != 4 || !Fits(staging, move.stagingAddress, move.count, 4))
            return kDAEMemoryRange;
        int32_t* stage = staging->words32.data() + move.stagingAddress;
        std::memcpy(stage, move.words, n * 4);
        std::memcpy(block->words32.data() + at, stage, n * 4);
        break;
    }
    // Reads serve 8-byte blocks only; a read of a 4-byte block returns kDAEMemoryRange.
    case kDAEMoveRead:
    case kDAEMoveReadWindow:
        if (move.wordBytes != 8)
            return kDAEMemoryRange;
        std::memcpy(move.words, block->words64.data() + at, n * 8);
        // Reading the window starts a new one.
        if (move.moveType == kDAEMoveReadWindow)
            std::fill_n(block->words64.begin() + static_cast<std::ptrdiff_t>(at), n, 0);
        break;
    default:
        return kDAEBadParam;
    }
    // Failed moves return before this point, so only completed moves are logged; the log holds
    // between kLoggedMoves and twice that, newest last.
    if (fMoves.size() == 2 * kLoggedMoves)
        fMoves.erase(fMoves.begin(), fMoves.begin() + static_cast<std::ptrdiff_t>(kLoggedMoves));
    fMoves.push_back({move.moveType, move.block, move.address, move.count});
    return kDAENoError;
}

// Block sizes the render paths index into: mono without oversampling needs 82 words in block 0, 60
// in block 1 and 2 in block 2; stereo needs 2 x 79 + 17 = 175, 128 and 15.
int32_t CSimDspInstance::NeededWords(int32_t block) const
{
    const bool os = Oversampling();
    const int32_t B = os ? 50 : 0;
    if (!fStereo) {
        switch (block) {
        case 0: return B + 82;
        case 1: return kEqSets * kStateWords + (os ? kInterpolationSets * kStateWords : 0);
        case 2: return 2;
        default: return 0;
        }
    }
    const int32_t R = os ? 129 : 79;
    switch (block) {
    case 0: return 2 * R + 17;
    case 1: return (2 * kEqSets + 2) * kStateWords + (os ? 2 * kInterpolationSets * kStateWords : 0);
    case 2: return 15;
    default: return 0;
    }
}

// Blocks 0 to 2 must exist, block 0 with 4-byte words and blocks 1 and 2 with 8-byte words, each
// at least as large as NeededWords says.
bool CSimDspInstance::CheckLayout(std::string& error) const
{
    for (int32_t number = 0; number < 3; ++number) {
        const Block* b = FindBlock(number);
        const int32_t need = NeededWords(number);
        const int32_t bytes = number == 0 ? 4 : 8;
        if (b == nullptr || b->wordBytes != bytes || b->Size() < need) {
            error = "DSP memory block " + std::to_string(number) + " holds " +
                    std::to_string(b != nullptr ? b->Size() : 0) + " words; the layout at " +
                    std::to_string(fSampleRate) + " Hz needs " + std::to_string(need);
            return false;
        }
    }
    return true;
}

// Zero or negative frames return true without touching memory or outputs.
bool CSimDspInstance::Render(const float* const* inputs, float* const* outputs, int32_t frames)
{
    if (frames <= 0)
        return true;
    std::lock_guard<std::mutex> guard(fLock);
    std::string error;
    const int channels = fStereo ? 2 : 1;
    // On a layout that does not fit, the outputs are silenced and the state, meters and pipeline
    // are left untouched.
    if (!CheckLayout(error)) {
        for (int c = 0; c < channels; ++c)
            std::fill(outputs[c], outputs[c] + frames, 0.0f);
        return false;
    }
    if (fStereo)
        RenderStereo(inputs, outputs, frames);
    else
        RenderMono(inputs[0], outputs[0], frames);
    return true;
}

// Block 0 in mono: input gain and meter coefficients at 0 to 2, the interpolation sets from 3 when
// oversampling, the EQ sets from B + 3, then listen, output gain and output meter coefficients
// from B + 78.
void CSimDspInstance::RenderMono(const float* input, float* output, int32_t frames)
{
    const bool os = Oversampling();
    const int32_t B = os ? 50 : 0;
    const int32_t* w = FindBlock(0)->words32.data();
    int64_t* state = FindBlock(1)->words64.data();
    int64_t* meters = FindBlock(2)->words64.data();

    // Sections live only for this call; block 1 is what carries their state from one render to the
    // next.
    Section eq[kEqSets];
    Section ai[kInterpolationSets];
    const int32_t* ran = fRanWords.data();
    for (int k = 0; k < kEqSets; ++k) {
        eq[k].Load(w + B + 3 + kSetWords * k, state + kStateWords * k);
        eq[k].Check(w + B + 3 + kSetWords * k, ran + B + 3 + kSetWords * k, fLevels[k]);
    }
    if (os)
        for (int i = 0; i < kInterpolationSets; ++i) {
            ai[i].Load(w + 3 + kSetWords * i, state + kEqSets * kStateWords + kStateWords * i);
            ai[i].Check(w + 3 + kSetWords * i, ran + 3 + kSetWords * i, fLevels[kEqSets + i]);
        }
    const double gainIn = Gain(w[0]);
    const float attackIn = MeterCoefficient(w[1]), releaseIn = MeterCoefficient(w[2]);
    const bool listen = w[B + 78] != 0;
    const double gainOut = Gain(w[B + 79]);
    const float attackOut = MeterCoefficient(w[B + 80]), releaseOut = MeterCoefficient(w[B + 81]);
    float meterIn = Accumulator(meters[0], 45);
    float meterOut = Accumulator(meters[1], 45);

    // With oversampling each frame takes two steps, the second fed with zero after the input gain;
    // the signal is doubled after the input meter, and only the first step's result is kept.
    const int steps = os ? 2 : 1;
    for (int32_t i = 0; i < frames; ++i) {
        double sample = 0.0;
        for (int k = 0; k < steps; ++k) {
            double x = (k == 0 ? static_cast<double>(input[i]) : 0.0) * gainIn;
            FollowKeepTie(meterIn, static_cast<float>(std::fabs(x)), attackIn, releaseIn);
            if (os) {
                x = x + x;
                for (Section& s : ai)
                    x = s.Step(x);
            }
            for (int s = 0; s < kEqSets; ++s)
                x = s == 0 && listen ? x - eq[0].Step(x) : eq[s].Step(x);
            const double y = gainOut * x;
            FollowKeepTie(meterOut, static_cast<float>(std::fabs(y)), attackOut, releaseOut);
            if (k == 0)
                sample = y;
        }
        // Output i is the sample computed two frames earlier, and fPipeline carries it across
        // renders, so the first two outputs come from the pipeline's earlier contents.
        output[i] = static_cast<float>(fPipeline[0][1]);
        fPipeline[0][1] = fPipeline[0][0];
        fPipeline[0][0] = sample;
    }

    // The step rate is used so the level's fall time stays in seconds when each frame takes two
    // steps.
    const double rate = static_cast<double>(fSampleRate) * steps;
    for (int k = 0; k < kEqSets; ++k) {
        eq[k].Store(state + kStateWords * k);
        FollowLevel(fLevels[k], eq[k].peak, frames * steps, rate);
    }
    if (os)
        for (int i = 0; i < kInterpolationSets; ++i) {
            ai[i].Store(state + kEqSets * kStateWords + kStateWords * i);
            FollowLevel(fLevels[kEqSets + i], ai[i].peak, frames * steps, rate);
        }
    // Saved after the run so the next render's Check compares against the words just used.
    fRanWords.assign(w, w + NeededWords(0));
    meters[0] = AccumulatorWord(Rest(meterIn, 0.0f), 45);
    meters[1] = AccumulatorWord(Rest(meterOut, 0.0f), 45);
}

// Stereo block 0: each channel has R words (the right one starts at R) laid out like the mono
// ones, then T = 2R starts the shared words: the mid set, the side set, width, the output gains,
// solo, smoothing and the output meter coefficients.
void CSimDspInstance::RenderStereo(const float* const* inputs, float* const* outputs,
                                   int32_t frames)
{
    const bool os = Oversampling();
    const int32_t B = os ? 50 : 0;
    const int32_t R = os ? 129 : 79;
    const int32_t T = 2 * R;
    const int32_t* w = FindBlock(0)->words32.data();
    int64_t* state = FindBlock(1)->words64.data();
    int64_t* acc = FindBlock(2)->words64.data();

    // Block 1: left EQ sets, right EQ sets, Mono-Maker mid and side, left and right
    // interpolation sets, four words each.
    Section eq[2][kEqSets];
    Section ai[2][kInterpolationSets];
    Section mid, side;
    const int32_t channelBase[2] = {0, R};
    const int32_t* ran = fRanWords.data();
    for (int ch = 0; ch < 2; ++ch) {
        for (int k = 0; k < kEqSets; ++k) {
            const int32_t at = channelBase[ch] + B + 3 + kSetWords * k;
            eq[ch][k].Load(w + at, state + kStateWords * (kEqSets * ch + k));
            eq[ch][k].Check(w + at, ran + at, fLevels[kEqSets * ch + k]);
        }
        if (os)
            for (int i = 0; i < kInterpolationSets; ++i) {
                const int32_t at = channelBase[ch] + 3 + kSetWords * i;
                // Interpolation states sit after the 30 EQ states and the mid and side states,
                // left channel first.
                const int32_t slot = 2 * kEqSets + 2 + kInterpolationSets * ch + i;
                ai[ch][i].Load(w + at, state + kStateWords * slot);
                ai[ch][i].Check(w + at, ran + at, fLevels[slot]);
            }
    }
    // The mid set is the five words at T, the side set the five at T + 5.
    mid.Load(w + T, state + kStateWords * 2 * kEqSets);
    mid.Check(w + T, ran + T, fLevels[2 * kEqSets]);
    side.Load(w + T + 5, state + kStateWords * (2 * kEqSets + 1));
    side.Check(w + T + 5, ran + T + 5, fLevels[2 * kEqSets + 1]);

    const double gainIn[2] = {Gain(w[0]), Gain(w[R])};
    const float attackIn[2] = {MeterCoefficient(w[1]), MeterCoefficient(w[R + 1])};
    const float releaseIn[2] = {MeterCoefficient(w[2]), MeterCoefficient(w[R + 2])};
    const bool listen[2] = {w[B + 78] != 0, w[R + B + 78] != 0};
    const double width = w[T + 10] / kCoefficientScale;
    const double gainOutL = Gain(w[T + 11]), gainOutR = Gain(w[T + 12]);
    const int32_t solo = w[T + 13];
    const float smoothing = MeterCoefficient(w[T + 14]);
    const float attackOut = MeterCoefficient(w[T + 15]), releaseOut = MeterCoefficient(w[T + 16]);

    float meterIn[2] = {Accumulator(acc[0], 45), Accumulator(acc[1], 45)};
    // The sums are kept as 48-bit accumulators and sign-extended before the additions.
    int64_t sumL = SignExtend48(acc[2]), sumL2 = SignExtend48(acc[3]);
    int64_t sumR = SignExtend48(acc[4]), sumR2 = SignExtend48(acc[5]);
    int64_t sumLR = SignExtend48(acc[6]);
    // The count sits 24 bits up in its word and is clamped to 0..kCountTop when read back.
    int64_t count = std::max<int64_t>(0, std::min(kCountTop, SignExtend48(acc[7]) >> 24));
    float balance = Accumulator(acc[8], 47);
    const float correlationReading = Accumulator(acc[9], 46);
    float correlation = Accumulator(acc[10], 46);
    float meterOut[4] = {Accumulator(acc[11], 45), Accumulator(acc[12], 45),
                         Accumulator(acc[13], 45), Accumulator(acc[14], 45)};
    const double sumScale = std::ldexp(1.0, 31);

    const int steps = os ? 2 : 1;
    for (int32_t i = 0; i < frames; ++i) {
        double sample[2] = {0.0, 0.0};
        for (int k = 0; k < steps; ++k) {
            double x[2];
            for (int ch = 0; ch < 2; ++ch) {
                x[ch] = (k == 0 ? static_cast<double>(inputs[ch][i]) : 0.0) * gainIn[ch];
                FollowDecayTie(meterIn[ch], static_cast<float>(std::fabs(x[ch])), attackIn[ch],
                               releaseIn[ch]);
                if (os) {
                    x[ch] = x[ch] + x[ch];
                    for (Section& s : ai[ch])
                        x[ch] = s.Step(x[ch]);
                }
                for (int s = 0; s < kEqSets; ++s)
                    x[ch] = s == 0 && listen[ch] ? x[ch] - eq[ch][0].Step(x[ch])
                                                 : eq[ch][s].Step(x[ch]);
            }
            // Mid/side: Mono-Maker and width.
            const double m = mid.Step((x[0] + x[1]) / kSqrt2);
            const double sd = side.Step((x[0] - x[1]) / kSqrt2) * width;
            double L = ((m + sd) / kSqrt2) * gainOutL;
            double Rt = ((m - sd) / kSqrt2) * gainOutR;

            // Balance and correlation, before the solo copy.
            const float a = static_cast<float>(std::fabs(L));
            const float b = static_cast<float>(std::fabs(Rt));
            float instant = 0.5f;
            if (a > 1e-10f || b > 1e-10f) {
                float v = 0.0f;
                bool equal = false;
                if (b > a)
                    v = 1.0f - a / b;
                else if (a > b)
                    v = b / a - 1.0f;
                else
                    equal = true;
                if (!equal) {
                    const float y = (v * 4.0f) / 3.0f;
                    instant = y > 1.0f ? 1.0f : (y < -1.0f ? 0.0f : (1.0f + y) * 0.5f);
                }
            }
            float l = 0.0f, r = 0.0f;
            // A side below 0.0002 in magnitude adds nothing to its own sums and enters the product
            // sum as 0.
            if (a >= 0.0002f) {
                l = static_cast<float>(L);
                sumL = AddSaturated(sumL, AccumulatorOf(l * sumScale));
                sumL2 = AddSaturated(sumL2, AccumulatorOf(static_cast<double>(l * l) * sumScale));
            }
            if (b >= 0.0002f) {
                r = static_cast<float>(Rt);
                sumR = AddSaturated(sumR, AccumulatorOf(r * sumScale));
                sumR2 = AddSaturated(sumR2,
                                     AccumulatorOf(static_cast<double>(static_cast<float>(Rt * Rt)) * sumScale));
            }
            sumLR = AddSaturated(sumLR, AccumulatorOf(static_cast<double>(l * r) * sumScale));
            if (count < kCountTop)
                ++count;
            // One-pole smoothing: each step moves balance and correlation toward their targets by
            // the fraction smoothing.
            balance = (1.0f - smoothing) * balance + smoothing * instant;
            correlation = (1.0f - smoothing) * correlation + smoothing * correlationReading;

            // Solo copies one side over the other after the balance and sums are taken, so only
            // the output meters and the output see the copy.
            if (solo == 1)
                Rt = L;
            else if (solo == 2)
                L = Rt;

            const float vMid = std::fabs(static_cast<float>(L + Rt) * 0.5f);
            const float vSide = std::fabs(static_cast<float>(L - Rt) * 0.5f);
            FollowDecayTie(meterOut[0], vMid, attackOut, releaseOut);
            FollowDecayTie(meterOut[1], vSide, attackOut, releaseOut);
            FollowDecayTie(meterOut[2], static_cast<float>(std::fabs(L)), attackOut, releaseOut);
            FollowDecayTie(meterOut[3], static_cast<float>(std::fabs(Rt)), attackOut, releaseOut);
            if (k == 0) {
                sample[0] = L;
                sample[1] = Rt;
            }
        }
        // The same two-frame delay as in mono, kept separately for each channel.
        for (int ch = 0; ch < 2; ++ch) {
            outputs[ch][i] = static_cast<float>(fPipeline[ch][1]);
            fPipeline[ch][1] = fPipeline[ch][0];
            fPipeline[ch][0] = sample[ch];
        }
    }

    const double rate = static_cast<double>(fSampleRate) * steps;
    for (int ch = 0; ch < 2; ++ch) {
        for (int k = 0; k < kEqSets; ++k) {
            eq[ch][k].Store(state + kStateWords * (kEqSets * ch + k));
            FollowLevel(fLevels[kEqSets * ch + k], eq[ch][k].peak, frames * steps, rate);
        }
        if (os)
            for (int i = 0; i < kInterpolationSets; ++i) {
                const int32_t slot = 2 * kEqSets + 2 + kInterpolationSets * ch + i;
                ai[ch][i].Store(state + kStateWords * slot);
                FollowLevel(fLevels[slot], ai[ch][i].peak, frames * steps, rate);
            }
    }
    mid.Store(state + kStateWords * 2 * kEqSets);
    side.Store(state + kStateWords * (2 * kEqSets + 1));
    FollowLevel(fLevels[2 * kEqSets], mid.peak, frames * steps, rate);
    FollowLevel(fLevels[2 * kEqSets + 1], side.peak, frames * steps, rate);
    fRanWords.assign(w, w + NeededWords(0));
    acc[0] = AccumulatorWord(Rest(meterIn[0], 0.0f), 45);
    acc[1] = AccumulatorWord(Rest(meterIn[1], 0.0f), 45);
    acc[2] = sumL;
    acc[3] = sumL2;
    acc[4] = sumR;
    acc[5] = sumR2;
    acc[6] = sumLR;
    // The count goes back 24 bits up, where it was read from.
    acc[7] = count << 24;
    acc[8] = AccumulatorWord(Rest(balance, 0.5f), 47);
    acc[10] = AccumulatorWord(Rest(correlation, 0.5f), 46);
    for (int m = 0; m < 4; ++m)
        acc[11 + m] = AccumulatorWord(Rest(meterOut[m], 0.0f), 45);
}

// A missing block, a different word size or an index out of range gives 0 instead of an error.
int32_t CSimDspInstance::Word32(int32_t block, int32_t index) const
{
    const Block* b = FindBlock(block);
    if (b == nullptr || b->wordBytes != 4 || index < 0 || index >= b->Size())
        return 0;
    return b->words32[static_cast<std::size_t>(index)];
}

int64_t CSimDspInstance::Word64(int32_t block, int32_t index) const
{
    const Block* b = FindBlock(block);
    if (b == nullptr || b->wordBytes != 8 || index < 0 || index >= b->Size())
        return 0;
    return b->words64[static_cast<std::size_t>(index)];
}

// Writes that do not fit are ignored without notice.
void CSimDspInstance::Poke32(int32_t block, int32_t index, int32_t value)
{
    Block* b = FindBlock(block);
    if (b != nullptr && b->wordBytes == 4 && index >= 0 && index < b->Size())
        b->words32[static_cast<std::size_t>(index)] = value;
}

// Each word is printed in hex, then as a number: 32-bit words as a fraction of kWordOne, block 1
// as its raw double bits, other 64-bit words as accumulators with shift 47.
void CSimDspInstance::PrintMemory(std::ostream& out) const
{
    for (const Block& b : fBlocks) {
        out << "block " << b.number << ": " << b.Size() << " words of " << 8 * b.wordBytes
            << " bits\n";
        for (int32_t i = 0; i < b.Size(); ++i) {
            out << b.number << ':' << i << '\t';
            // The stream's flags are restored after each hex field so the decimal value that
            // follows and later output are not printed in hex.
            const auto flags = out.flags();
            if (b.wordBytes == 4) {
                const int32_t v = b.words32[static_cast<std::size_t>(i)];
                out << "0x" << std::hex << std::uppercase << std::setw(8) << std::setfill('0')
                    << static_cast<uint32_t>(v);
                out.flags(flags);
                out << std::setfill(' ') << '\t' << std::setprecision(9)
                    << static_cast<double>(v) / kWordOne;
            } else {
                const int64_t v = b.words64[static_cast<std::size_t>(i)];
                out << "0x" << std::hex << std::uppercase << std::setw(16) << std::setfill('0')
                    << static_cast<uint64_t>(v);
                out.flags(flags);
                out << std::setfill(' ') << '\t' << std::setprecision(9);
                if (b.number == 1) {
                    double state;
                    std::memcpy(&state, &v, sizeof state);
                    out << state;
                } else {
                    out << AccumulatorValue(v, 47);
                }
            }
            out.flags(flags);
            out << '\n';
        }
    }
}
