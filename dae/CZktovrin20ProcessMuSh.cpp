/*
 * Lays the stereo words out in the DSP card's coefficient block and reads the meter block back.
 * The right channel and the shared stereo words move with oversampling; the Mono-Maker and shared
 * words go out only when they differ from the last-sent copy or sendAllSets is set. Meter reads
 * take balance and correlation ratios, close the correlation window once enough samples have
 * gathered and write the new instant back, then read the levels.
 */
#include "CZktovrin20ProcessMuSh.h"

#include <algorithm>
#include <cmath>

namespace {
// Two channels of fifteen EQ states, the Mono-Maker's two and twenty interpolation states,
// four words each; fifteen meter words.
constexpr MuShBlocks kBlocks = {2, 128, 80, 15};

// Block 2 words.
enum { kWInL, kWInR, kWSumL, kWSumL2, kWSumR, kWSumR2, kWSumLR, kWCount, kWBalance,
       // Offsets in the meter block in enum order; the reads take runs of them: six from kWSumL
       // through kWCount, three from kWBalance, four from kWOutMid, two from kWInL.
       kWCorrelationReading, kWCorrelation, kWOutMid, kWOutSide, kWOutL, kWOutR };
} // namespace

// Starts in the non-oversampled layout, right channel at 79 and shared words at 158.
CZktovrin20ProcessMuSh::CZktovrin20ProcessMuSh()
    : CZktovrinProcessMuSh(kBlocks),
      rightChannelBase(79),
      sharedBase(158),
      sentSets{},
      sentWords{},
      sentMonoMaker{},
      sentShared{},
      readings{},
      correlationInstant(MeterState().instants[kCorrelation])
{
}

CZktovrin20ProcessMuSh::~CZktovrin20ProcessMuSh() = default;

void CZktovrin20ProcessMuSh::PlaceChannels(bool oversampling)
{
    // Oversampling moves the right channel to 129 and the shared area to twice that, 258 instead
    // of 158.
    rightChannelBase = oversampling ? 129 : 79;
    sharedBase = 2 * rightChannelBase;
}

// Balance and correlation start at the centre, as the engine's do, the correlation the DSP
// side follows until the first window closes too.
void CZktovrin20ProcessMuSh::StartMeters()
{
    const MeterState start;
    // Three words from kWBalance: balance, correlation instant and correlation from a default
    // MeterState, with the same scale numbers 47 and 46 that the ratio reads below use.
    int64_t words[3] = {AccumulatorWord(start.meters[kBalance], 47), AccumulatorWord(start.instants[kCorrelation], 46),
                        AccumulatorWord(start.meters[kCorrelation], 46)};
    XetLMem(kDAEMoveWrite, kBlockMeters, kWBalance, words, 3, true, -1, -1);
}

int32_t CZktovrin20ProcessMuSh::SoloWord()
{
    // 0 plays both channels, 1 the left, 2 the right. Listening to a linked control plays both;
    // other listening plays the listened control's channel; otherwise SoloMode 0 maps to 0, 1 to
    // 1, anything else to 2.
    if (Listening()) {
        if (GetLinkStatus(ListenedControl()) != 0)
            return 0;
        return ListenTargetOf(ListenedControl()).channel == 0 ? 1 : 2;
    }
    const int32_t solo = SoloMode();
    return solo == 0 ? 0 : (solo == 1 ? 1 : 2);
}

void CZktovrin20ProcessMuSh::SendWords(bool bypassed)
{
    const int32_t B = coefficientBase;
    const int32_t R = rightChannelBase;
    const int32_t T = sharedBase;

    ChannelSetWords sets[2];
    NeutralSets(sets[0]);
    NeutralSets(sets[1]);
    int32_t monoMakerSets[kMonoMakerWords];
    CopySet(kNeutralSet, monoMakerSets);
    CopySet(kNeutralSet, monoMakerSets + kSetWords);
    int32_t words[kSingleWords];
    int32_t shared[kSharedWords];

    if (bypassed) {
        const int32_t input = Oversampling() ? kHalfGainWord : kUnityGainWord;
        // Bypassed: each channel's input takes half or unity gain with no meter coefficients or
        // listen flag; the shared words hold unity width, unity output gains and solo 0.
        const int32_t bypassWords[kSingleWords] = {input, 0, 0, 0, input, 0, 0, 0};
        const int32_t bypassShared[kSharedWords] = {kUnityWidthWord, kUnityGainWord,
                                                    kUnityGainWord,  0, 0, 0, 0};
        std::copy(bypassWords, bypassWords + kSingleWords, words);
        std::copy(bypassShared, bypassShared + kSharedWords, shared);
    } else {
        // While listening: the listen filters alone for a frequency control, else the
        // listened section alone on each channel.
        const ListenTarget listened = Listening() ? ListenTargetOf(ListenedControl()) : kNoListenTarget;
        int32_t listenFlag = 0;
        if (listened.kind == ListenKind::Frequency && EqOn()) {
            SectionSet(ListenCoefficients(0), sets[0][0]);
            SectionSet(ListenCoefficients(1), sets[1][0]);
            listenFlag = 1;
        } else if (EqOn()) {
            for (int ch = 0; ch < 2; ++ch)
                ChainSets(*this, ch, Listening() ? ListenedPosition(listened) : -1, sets[ch]);
        }
        const int32_t attack = MeterCoefficientWord(MeterAttack());
        const int32_t release = MeterCoefficientWord(MeterRelease());
        // Four words per channel: input gain, attack, release, listen flag.
        const int32_t running[kSingleWords] = {GainWord(InputGain(0)), attack, release, listenFlag,
                                               GainWord(InputGain(1)), attack, release, listenFlag};
        // Width stays unity unless Stereo-Width is on; the listen gain scales both output gains.
        const int32_t runningShared[kSharedWords] = {
            StereoWidthOn() ? WidthWord(StereoWidth()) : kUnityWidthWord,
            GainWord(OutputGain(0) * ListenGain()),
            GainWord(OutputGain(1) * ListenGain()),
            SoloWord(),
            release,
            attack,
            release};
        std::copy(running, running + kSingleWords, words);
        std::copy(runningShared, runningShared + kSharedWords, shared);
        // Mono-Maker sets stay neutral unless it is active; MonoMakerCoefficients(true) fills the
        // first set, (false) the second.
        if (MonoMakerActive()) {
            SectionSet(MonoMakerCoefficients(true), monoMakerSets);
            SectionSet(MonoMakerCoefficients(false), monoMakerSets + kSetWords);
        }
    }

    for (int ch = 0; ch < 2; ++ch)
        SendChannelSets(ch, sets[ch], sentSets[ch]);
    // Each channel's four words sit at the same offsets, the right channel's shifted by R.
    const int32_t addresses[kSingleWords] = {0, 1, 2, B + 78, R, R + 1, R + 2, R + B + 78};
    SendSingleWords(addresses, words, sentWords, kSingleWords);
    // Mono-Maker sets are written through kBlockStaging at T, only when sendAllSets is set or they
    // differ from what was last sent; the shared words go directly to T + 10 by the same rule.
    if (sendAllSets || !std::equal(monoMakerSets, monoMakerSets + kMonoMakerWords, sentMonoMaker)) {
        SetMemBuffered(kBlockCoefficients, T, kBlockStaging, T, monoMakerSets, kMonoMakerWords, true);
        std::copy(monoMakerSets, monoMakerSets + kMonoMakerWords, sentMonoMaker);
    }
    if (sendAllSets || !std::equal(shared, shared + kSharedWords, sentShared)) {
        SetMem(kBlockCoefficients, T + 10, shared, kSharedWords, true);
        std::copy(shared, shared + kSharedWords, sentShared);
    }
}

void CZktovrin20ProcessMuSh::GetMetersFromDSPorRTAS(int32_t* meters, bool* clips)
{
    const bool bypassed = MasterBypassOn();
    double rate;
    float release;
    {
        EngineStep step(*this);
        rate = ProcessingSampleRate();
        release = MeterRelease();
    }
    float* values = readings;
    int64_t ratios[3] = {0, 0, 0};
    XetLMem(kDAEMoveRead, kBlockMeters, kWBalance, ratios, 3, true, -1, -1);
    // Bypassed, balance and correlation read as centre, 0.5.
    values[kBalance] = bypassed ? 0.5f : RatioReading(ratios[0], 47);
    values[kCorrelation] = bypassed ? 0.5f : RatioReading(ratios[2], 46);

    int64_t count = 0;
    XetLMem(kDAEMoveRead, kBlockMeters, kWCount, &count, 1, true, -1, -1);
    // The count sits from bit 24 up; the window closes only once it exceeds half a second at the
    // processing rate, for example more than 24000 samples at 48000 Hz.
    const int64_t n = count >> 24;
    if (static_cast<double>(n) > 0.5 * rate) {
        // The window the DSP side gathered, closed with the engine's arithmetic.
        int64_t window[6] = {0, 0, 0, 0, 0, 0};
        XetLMem(kDAEMoveReadWindow, kBlockMeters, kWSumL, window, 6, true, -1, -1);
        // Bypassed, the five sums are zeroed but the count is kept.
        if (bypassed)
            std::fill(window, window + 5, 0);
        CorrelationWindow w;
        w.sumL = SumReading(window[0]);
        w.sumL2 = SumReading(window[1]);
        w.sumR = SumReading(window[2]);
        w.sumR2 = SumReading(window[3]);
        w.sumLR = SumReading(window[4]);
        w.count = static_cast<float>((window[5] >> 24) & 0x7FFFFF);
        // Updates correlationInstant and the correlation value; the new instant is written back at
        // kWCorrelationReading for the DSP side.
        CloseCorrelationWindow(w, rate, release, correlationInstant, values[kCorrelation]);
        int64_t reading = AccumulatorWord(correlationInstant, 46);
        XetLMem(kDAEMoveWrite, kBlockMeters, kWCorrelationReading, &reading, 1, true, -1, -1);
    }

    int64_t inputs[2] = {0, 0};
    int64_t outputs[4] = {0, 0, 0, 0};
    XetLMem(kDAEMoveRead, kBlockMeters, kWInL, inputs, 2, true, -1, -1);
    XetLMem(kDAEMoveRead, kBlockMeters, kWOutMid, outputs, 4, true, -1, -1);
    // Bypassed, every level reads as zero.
    if (bypassed) {
        std::fill(inputs, inputs + 2, 0);
        std::fill(outputs, outputs + 4, 0);
    }
    values[kInL] = LevelReading(inputs[0]);
    values[kInR] = LevelReading(inputs[1]);
    values[kOutMid] = LevelReading(outputs[0]);
    values[kOutSide] = LevelReading(outputs[1]);
    values[kOutL] = LevelReading(outputs[2]);
    values[kOutR] = LevelReading(outputs[3]);
    PutHostMeters(values, meters, clips);
}

CEffectProcess* NewZktovrin20ProcessMuSh()
{
    return new CZktovrin20ProcessMuSh();
}
