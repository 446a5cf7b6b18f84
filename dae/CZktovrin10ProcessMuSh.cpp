/*
 * Sends the mono words to the DSP card and reads its level meters back. SendWords fills the
 * channel's EQ sets and seven single words, either a bypass state or the running gains, meter
 * coefficients and listen flag, and passes them with the last-sent copies to the shared sending
 * calls. GetMetersFromDSPorRTAS turns the two level accumulators into host meters.
 */
#include "CZktovrin10ProcessMuSh.h"

#include <algorithm>

namespace {
// One channel: fifteen EQ states and ten interpolation states of four words; two levels.
constexpr MuShBlocks kBlocks = {1, 60, 40, 2};
} // namespace

CZktovrin10ProcessMuSh::CZktovrin10ProcessMuSh()
    : CZktovrinProcessMuSh(kBlocks), sentSets{}, sentWords{}, levels{0.0f, 0.0f}
{
}

CZktovrin10ProcessMuSh::~CZktovrin10ProcessMuSh() = default;

void CZktovrin10ProcessMuSh::SendWords(bool bypassed)
{
    const int32_t B = coefficientBase;
    ChannelSetWords sets;
    // Sets start neutral and stay so unless the chain or the listen filter fills them.
    NeutralSets(sets);
    int32_t words[kSingleWords];
    if (bypassed) {
        // Oversampling makes the bypassed input take the half-gain word rather than unity.
        const int32_t input = Oversampling() ? kHalfGainWord : kUnityGainWord;
        const int32_t bypassWords[kSingleWords] = {input, 0, 0, 0, kUnityGainWord, 0, 0};
        std::copy(bypassWords, bypassWords + kSingleWords, words);
    } else {
        // While listening: the listen filter alone for a frequency control, else the
        // listened section alone.
        const ListenTarget listened = Listening() ? ListenTargetOf(ListenedControl()) : kNoListenTarget;
        int32_t listenFlag = 0;
        if (EqOn() && listened.kind == ListenKind::Frequency) {
            SectionSet(ListenCoefficients(), sets[0]);
            listenFlag = 1;
        } else if (EqOn()) {
            ChainSets(*this, 0, Listening() ? ListenedPosition(listened) : -1, sets);
        }
        const int32_t attack = MeterCoefficientWord(MeterAttack());
        const int32_t release = MeterCoefficientWord(MeterRelease());
        // Polarity is folded into the input gain word, the listen gain into the output gain word.
        const int32_t running[kSingleWords] = {GainWord(InputGain() * Polarity()),
                                               attack,
                                               release,
                                               listenFlag,
                                               GainWord(OutputGain() * ListenGain()),
                                               attack,
                                               release};
        std::copy(running, running + kSingleWords, words);
    }

    SendChannelSets(0, sets, sentSets);
    // Each word goes to the address at the same position: the input trio at 0..2, the listen flag
    // and output trio from B + 78.
    const int32_t addresses[kSingleWords] = {0, 1, 2, B + 78, B + 79, B + 80, B + 81};
    SendSingleWords(addresses, words, sentWords, kSingleWords);
}

void CZktovrin10ProcessMuSh::GetMetersFromDSPorRTAS(int32_t* meters, bool* clips)
{
    const bool bypassed = MasterBypassOn();
    int64_t words[2] = {0, 0};
    XetLMem(kDAEMoveRead, kBlockMeters, 0, words, 2, true, -1, -1);
    // Bypassed, both levels count as zero before conversion.
    if (bypassed)
        words[0] = words[1] = 0;
    levels[0] = LevelReading(words[0]);
    levels[1] = LevelReading(words[1]);
    PutHostMeters(levels, meters, clips);
}

CEffectProcess* NewZktovrin10ProcessMuSh()
{
    return new CZktovrin10ProcessMuSh();
}
