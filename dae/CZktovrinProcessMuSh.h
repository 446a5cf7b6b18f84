#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "CEffectProcessMuSh.h"
#include "MuShChannelSets.h"

// A variant's channels and the words of blocks 1 and 2 that start-up clears.
struct MuShBlocks {
    int channels;
    int32_t stateWords;              // the EQ (and Mono-Maker) states
    int32_t interpolationStateWords; // after them, while oversampling
    int32_t meterWords;
};

// What the mono and the stereo process on the host's DSP cards share. The engine is only a
// model there: every control change is applied to it as on the host computer, then its filters
// are read back as 24-bit words and the words that changed (every word, while sendAllSets) are
// written to the instance's DSP memory. Shared: the start-up that clears the state and meter
// blocks and applies every control, the EQ sets and single words of each channel, the
// interpolation sets while oversampling, the master bypass and the reported delay. Process is
// the variant's process; which words it sends and how it reads its meters are its own
// (SendWords, GetMetersFromDSPorRTAS).
//
// Block 0 holds the words, written directly or through block 3 (staging, same addresses);
// block 1 the filter states, cleared at start-up; block 2 the meter accumulators. A channel's
// words start at its ChannelBase: input gain, attack, release, then, while oversampling, its
// interpolation sets from 3, its EQ sets from coefficientBase + 3.
template <class Process>
class CZktovrinProcessMuSh : public Process, public CEffectProcessMuSh {
public:
    static constexpr int kInterpolationSets = 10;

    // Runs inside the step of the change: the engine mapping, then the DSP words.
    void UpdateControlValueInAlgorithm(int32_t index) override
    {
        Process::UpdateControlValueInAlgorithm(index);
        if (!this->MuShReady())
            return;
        const bool bypassed = MasterBypassOn();
        SendWords(bypassed);
        if (this->Oversampling() && (sendAllSets || bypassed != lastSentBypass))
            SendInterpolationSets(bypassed);
        sendAllSets = false;
    }

    int32_t MuShInit() override
    {
        EngineStep step(*this);
        this->UpdateSampleRate(static_cast<double>(this->GetSampleRate()));
        const bool oversampling = this->Oversampling();
        sendAllSets = true;
        lastSentBypass = false;
        coefficientBase = oversampling ? 50 : 0;
        PlaceChannels(oversampling);

        std::vector<int64_t> zeros(static_cast<std::size_t>(
            std::max({blocks.stateWords, blocks.interpolationStateWords, blocks.meterWords})));
        this->XetLMem(kDAEMoveWrite, kBlockStates, 0, zeros.data(), blocks.stateWords, true, -1, -1);
        if (oversampling)
            this->XetLMem(kDAEMoveWrite, kBlockStates, blocks.stateWords, zeros.data(),
                          blocks.interpolationStateWords, true, -1, -1);
        this->XetLMem(kDAEMoveWrite, kBlockMeters, 0, zeros.data(), blocks.meterWords, true, -1, -1);
        StartMeters();

        for (int32_t index = 1; index <= this->GetNumControls(); ++index)
            Process::UpdateControlValueInAlgorithm(index);
        CZktovrinProcessMuSh::UpdateControlValueInAlgorithm(0);
        return 0;
    }

    int32_t GetDelaySamplesLong(int32_t* delay) override
    {
        if (delay == nullptr)
            return kDAEBadParam;
        EngineStep step(*this);
        *delay = this->Oversampling() ? 6 : 2;
        return 0;
    }

    bool sendAllSets;
    bool lastSentBypass;
    int32_t coefficientBase;

protected:
    static constexpr int kBlockCoefficients = 0;
    static constexpr int kBlockStates = 1;
    static constexpr int kBlockMeters = 2;
    static constexpr int kBlockStaging = 3;

    explicit CZktovrinProcessMuSh(const MuShBlocks& b)
        : sendAllSets(true), lastSentBypass(false), coefficientBase(0), blocks(b)
    {
        this->UpdateSampleRate(static_cast<double>(this->GetSampleRate()));
    }

    // The variant's words for the present state, sent through the helpers below: the EQ sets,
    // the single words and whatever else it has, in that order.
    virtual void SendWords(bool bypassed) = 0;
    // Where channel ch's words start in block 0.
    virtual int32_t ChannelBase(int ch) const = 0;
    // Sets the bases that depend on the rate, at start-up.
    virtual void PlaceChannels(bool oversampling) = 0;
    // At start-up, after the meter block is cleared: the meters that do not start at 0.
    virtual void StartMeters() {}

    bool MasterBypassOn()
    {
        int32_t value = 0;
        CProcess::GetControlValue(this->GetMasterBypassControlIndex(), &value);
        return value > 0;
    }

    // Channel ch's EQ sets that changed, one buffered move each.
    void SendChannelSets(int ch, ChannelSetWords sets, ChannelSetWords sent)
    {
        for (int k = 0; k < kChannelSets; ++k) {
            if (sendAllSets || !SameSet(sets[k], sent[k])) {
                const int32_t address = ChannelBase(ch) + coefficientBase + 3 + kSetWords * k;
                this->SetMemBuffered(kBlockCoefficients, address, kBlockStaging, address, sets[k],
                                     kSetWords, true);
                CopySet(sets[k], sent[k]);
            }
        }
    }

    // The single words that changed, one direct move each.
    void SendSingleWords(const int32_t* addresses, int32_t* words, int32_t* sent, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (sendAllSets || words[i] != sent[i]) {
                this->SetMem(kBlockCoefficients, addresses[i], &words[i], 1, true);
                sent[i] = words[i];
            }
        }
    }

private:
    // Each channel's interpolation sets in one buffered move; while bypassed, four delay sets
    // and six neutral ones.
    void SendInterpolationSets(bool bypassed)
    {
        for (int ch = 0; ch < blocks.channels; ++ch) {
            int32_t words[kInterpolationSets * kSetWords];
            for (int i = 0; i < kInterpolationSets; ++i) {
                int32_t* set = words + kSetWords * i;
                if (bypassed)
                    CopySet(i < 4 ? kDelaySet : kNeutralSet, set);
                else
                    SectionSet(this->InterpolationCoefficients(ch, i), set);
            }
            const int32_t address = ChannelBase(ch) + 3;
            this->SetMemBuffered(kBlockCoefficients, address, kBlockStaging, address, words,
                                 kInterpolationSets * kSetWords, true);
        }
        lastSentBypass = bypassed;
    }

    MuShBlocks blocks;
};
