#include "CZktovrin10ProcessMuSh.h"

#include <algorithm>

#include "HostMeters.h"

namespace {
constexpr int kBlockCoefficients = 0;
constexpr int kBlockStates = 1;
constexpr int kBlockMeters = 2;
constexpr int kBlockStaging = 3;
constexpr int32_t kStateWords = 60;
constexpr int32_t kInterpolationStateWords = 40;
} // namespace

CZktovrin10ProcessMuSh::CZktovrin10ProcessMuSh()
    : sendAllSets(true), lastSentBypass(false), coefficientBase(0), sentSets{}, sentWords{}, levels{0.0f, 0.0f}
{
    UpdateSampleRate(static_cast<double>(GetSampleRate()));
}

CZktovrin10ProcessMuSh::~CZktovrin10ProcessMuSh() = default;

bool CZktovrin10ProcessMuSh::MasterBypassOn()
{
    int32_t value = 0;
    CProcess::GetControlValue(GetMasterBypassControlIndex(), &value);
    return value > 0;
}

int32_t CZktovrin10ProcessMuSh::MuShInit()
{
    EngineStep step(*this);
    UpdateSampleRate(static_cast<double>(GetSampleRate()));
    const bool oversampling = Oversampling();
    sendAllSets = true;
    lastSentBypass = false;
    coefficientBase = oversampling ? 50 : 0;

    int64_t zeros[kStateWords] = {};
    XetLMem(kDAEMoveWrite, kBlockStates, 0, zeros, kStateWords, true, -1, -1);
    if (oversampling)
        XetLMem(kDAEMoveWrite, kBlockStates, kStateWords, zeros, kInterpolationStateWords, true,
                -1, -1);
    XetLMem(kDAEMoveWrite, kBlockMeters, 0, zeros, 2, true, -1, -1);

    for (int32_t index = 1; index <= GetNumControls(); ++index)
        CZktovrin10Process::UpdateControlValueInAlgorithm(index);
    CZktovrin10ProcessMuSh::UpdateControlValueInAlgorithm(0);
    return 0;
}

void CZktovrin10ProcessMuSh::UpdateControlValueInAlgorithm(int32_t index)
{
    CZktovrin10Process::UpdateControlValueInAlgorithm(index);
    if (!MuShReady())
        return;
    const bool bypassed = MasterBypassOn();
    const int32_t B = coefficientBase;
    const bool oversampling = Oversampling();

    ChannelSetWords sets;
    NeutralSets(sets);
    int32_t words[kSingleWords];
    if (bypassed) {
        const int32_t input = oversampling ? kHalfGainWord : kUnityGainWord;
        const int32_t bypassWords[kSingleWords] = {input, 0, 0, 0, kUnityGainWord, 0, 0};
        std::copy(bypassWords, bypassWords + kSingleWords, words);
    } else {
        // While listening: the listen filter alone for a frequency control, else the
        // listened section alone.
        const ListenTarget listened = Listening() ? ListenTargetOf(ListenedControl()) : kNoListenTarget;
        int32_t listenFlag = 0;
        if (!EqOn()) {
        } else if (listened.kind == ListenKind::Frequency) {
            SectionSet(ListenCoefficients(), sets[0]);
            listenFlag = 1;
        } else {
            ChainSets(*this, 0, Listening() ? ListenedPosition(listened) : -1, sets);
        }
        const int32_t attack = MeterCoefficientWord(MeterAttack());
        const int32_t release = MeterCoefficientWord(MeterRelease());
        const int32_t running[kSingleWords] = {GainWord(InputGain() * Polarity()),
                                               attack,
                                               release,
                                               listenFlag,
                                               GainWord(OutputGain() * ListenGain()),
                                               attack,
                                               release};
        std::copy(running, running + kSingleWords, words);
    }

    for (int k = 0; k < kChannelSets; ++k) {
        if (sendAllSets || !SameSet(sets[k], sentSets[k])) {
            const int32_t address = B + 3 + kSetWords * k;
            SetMemBuffered(kBlockCoefficients, address, kBlockStaging, address, sets[k], kSetWords,
                           true);
            CopySet(sets[k], sentSets[k]);
        }
    }
    const int32_t addresses[kSingleWords] = {0, 1, 2, B + 78, B + 79, B + 80, B + 81};
    for (int i = 0; i < kSingleWords; ++i) {
        if (sendAllSets || words[i] != sentWords[i]) {
            SetMem(kBlockCoefficients, addresses[i], &words[i], 1, true);
            sentWords[i] = words[i];
        }
    }
    if (oversampling && (sendAllSets || bypassed != lastSentBypass))
        SendInterpolationSets(bypassed);
    sendAllSets = false;
}

void CZktovrin10ProcessMuSh::SendInterpolationSets(bool bypassed)
{
    int32_t words[kInterpolationSets * kSetWords];
    for (int i = 0; i < kInterpolationSets; ++i) {
        int32_t* set = words + kSetWords * i;
        if (bypassed)
            CopySet(i < 4 ? kDelaySet : kNeutralSet, set);
        else
            SectionSet(InterpolationCoefficients(0, i), set);
    }
    SetMemBuffered(kBlockCoefficients, 3, kBlockStaging, 3, words, kInterpolationSets * kSetWords,
                   true);
    lastSentBypass = bypassed;
}

void CZktovrin10ProcessMuSh::GetMetersFromDSPorRTAS(int32_t* meters, bool* clips)
{
    const bool bypassed = MasterBypassOn();
    int64_t words[2] = {0, 0};
    XetLMem(kDAEMoveRead, kBlockMeters, 0, words, 2, true, -1, -1);
    if (bypassed)
        words[0] = words[1] = 0;
    levels[0] = LevelReading(words[0]);
    levels[1] = LevelReading(words[1]);
    meters[0] = HostLevel(levels[0], &clips[0]);
    meters[1] = HostLevel(levels[1], &clips[1]);
    if (clips[1])
        SetClipped(true);
}

int32_t CZktovrin10ProcessMuSh::GetDelaySamplesLong(int32_t* delay)
{
    if (delay == nullptr)
        return kDAEBadParam;
    EngineStep step(*this);
    *delay = Oversampling() ? 6 : 2;
    return 0;
}

CEffectProcess* NewZktovrin10ProcessMuSh()
{
    return new CZktovrin10ProcessMuSh();
}
