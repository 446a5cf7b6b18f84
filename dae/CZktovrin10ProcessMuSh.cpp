#include "CZktovrin10ProcessMuSh.h"

#include <algorithm>
#include <mutex>

#include "HostMeters.h"

namespace {
// Listen lookups in the mono control numbers: the frequency controls per chain position, and
// the Q and gain controls, two entries per chain position.
constexpr int32_t kListenFrequencies[kChainPositions] = {10, 14, -1, 18, 22, 26, -1, 31, 36};
constexpr int32_t kListenQsAndGains[2 * kChainPositions] = {8,  -1, 15, 12, -1, -1, 19, 17, 23,
                                                            21, 27, 25, -1, -1, 32, 29, 34, -1};
constexpr int kBlockCoefficients = 0;
constexpr int kBlockStates = 1;
constexpr int kBlockMeters = 2;
constexpr int kBlockStaging = 3;
constexpr int32_t kStateWords = 60;
constexpr int32_t kInterpolationStateWords = 40;
} // namespace

CZktovrin10ProcessMuSh::CZktovrin10ProcessMuSh()
    : sendAllSets(true), lastSentBypass(false), coefficientBase(0), sentSets{}, sentWords{}
{
    std::lock_guard<CEngineLock> guard(engineLock);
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
    std::lock_guard<CEngineLock> guard(engineLock);
    UpdateSampleRate(static_cast<double>(GetSampleRate()));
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

    ChannelSetWords sets;
    NeutralSets(sets);
    int32_t words[kSingleWords];
    if (bypassed) {
        const int32_t input = oversampling ? kHalfGainWord : kUnityGainWord;
        const int32_t bypassWords[kSingleWords] = {input, 0, 0, 0, kUnityGainWord, 0, 0};
        std::copy(bypassWords, bypassWords + kSingleWords, words);
    } else {
        int f = -1;
        int s = -1;
        if (listening) {
            f = TablePosition(kListenFrequencies, kChainPositions, listenedControl);
            s = TablePosition(kListenQsAndGains, 2 * kChainPositions, listenedControl);
            if (s >= 0)
                s /= 2;
        }
        int32_t listenFlag = 0;
        if (!eqOn) {
        } else if (listening && f >= 0) {
            SectionSet(listenFilter, sets[0]);
            listenFlag = 1;
        } else {
            const ChannelFilters filters{hpFilter,  lfFilter, lmfFilter, mfFilter, hmfFilter,
                                         hfFilter,  lpFilter, bsFilter,  psFilter};
            ChainSets(bandSettings, filters, listening ? s : -1, sets);
        }
        const int32_t attack = MeterCoefficientWord(meterAttack);
        const int32_t release = MeterCoefficientWord(meterRelease);
        const int32_t running[kSingleWords] = {GainWord(inputGain * polarity),
                                               attack,
                                               release,
                                               listenFlag,
                                               GainWord(outputGain * listenGain),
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
            SectionSet(aiFilter->GetBiquad(i), set);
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
    float levels[2];
    {
        std::lock_guard<CEngineLock> guard(engineLock);
        meterValues[0] = LevelReading(words[0]);
        meterValues[1] = LevelReading(words[1]);
        levels[0] = meterValues[0];
        levels[1] = meterValues[1];
    }
    meters[0] = HostLevel(levels[0], &clips[0]);
    meters[1] = HostLevel(levels[1], &clips[1]);
    if (clips[1])
        SetClipped(true);
}

int32_t CZktovrin10ProcessMuSh::GetDelaySamplesLong(int32_t* delay)
{
    if (delay == nullptr)
        return kDAEBadParam;
    *delay = oversampling ? 6 : 2;
    return 0;
}

CEffectProcess* NewZktovrin10ProcessMuSh()
{
    return new CZktovrin10ProcessMuSh();
}
