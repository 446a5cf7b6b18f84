#pragma once
#include "BandSettings.h"
#include "CBiquad.h"
#include "CMonoMaker.h"
#include "CZktovrinSignalProcessing.h"
#include "EngineChannel.h"
#include "LatestValue.h"

// Stereo engine: two independent band sets (index 0 left, 1 right), then Mono-Maker and
// Stereo-Width in mid/side, output gains, balance and correlation, solo and listen copy, and
// eight meters. Works in physical units only; host layers change it through its typed
// operations, and blocks run from the plan the last change handed over.

class CZktovrin20SignalProcessing : public CZktovrinSignalProcessing {
public:
    CZktovrin20SignalProcessing();
    ~CZktovrin20SignalProcessing() override;

    bool UpdateSampleRate(double hostRate) override;
    virtual void InitParameters();
    virtual uint8_t GetLinkStatus(long control);
    virtual long GetLinkedControl(long control);
    virtual void ProcessFloats(float** inputs, float** outputs, long frames);
    virtual void ProcessDoubles(double** inputs, double** outputs, long frames);
    virtual void ProcessSampleBuffer(long n);
    virtual void ConvertBetweenMsAndLr(long n);
    // A meter reader's close of the correlation window, once it is long enough: seen by readers
    // at once, carried out on the audio side before its next block.
    virtual void CalcCorrelation();
    virtual void InitBuffers();

    // The typed road in (SetBand and the shared switches are the base's).
    void SetInputGain(int channel, double gain);
    void SetOutputGain(int channel, double gain);
    // The Mono-Maker frequency (its filters follow) and switch, the Stereo-Width and switch.
    void SetMonoMakerFrequency(double frequency);
    void SetMonoMakerOn(bool on);
    void SetStereoWidth(double width);
    void SetStereoWidthOn(bool on);

    int32_t SoloMode() const { return soloMode; }
    double InputGain(int ch) const { return ch == 0 ? inputGainL : inputGainR; }
    double OutputGain(int ch) const { return ch == 0 ? outputGainL : outputGainR; }
    double MonoMakerFrequency() const { return monoMakerFrequency; }
    bool MonoMakerOn() const { return monoMakerOn; }
    double StereoWidth() const { return stereoWidth; }
    bool StereoWidthOn() const { return stereoWidthOn; }
    // The Mono-Maker runs: switched on and above 20 Hz.
    bool MonoMakerActive() const { return monoMakerOn && monoMakerFrequency > 20.0; }
    // Its mid low shelf (mid true) or side high-pass.
    BiquadCoefficients MonoMakerCoefficients(bool mid) const { return monoMaker->GetBiquad(mid)->Coefficients(); }
    filterParameters MonoMakerParameters(bool mid) const { return monoMaker->GetBiquad(mid)->Parameters(); }

    // The eight meter values, after closing the correlation window if it is long enough (as
    // every meter reader does).
    virtual void ReadMeters(float* out);
    // Levels to 0, balance and correlation to 0.5, as a host's suspend has it.
    void ResetMeters();

    // A solo switch of one side (1 left, 2 right), the one rule for every host layer. On solos
    // that side, replacing the other side's solo. Off clears the solo only when that side is the
    // one soloed: hosts restore the switches one after the other, and the other side's off must
    // not undo the solo just restored.
    void SetSoloSwitch(int32_t side, bool on)
    {
        EngineStep step(*this);
        MarkChanged();
        if (on)
            soloMode = side;
        else if (soloMode == side)
            soloMode = 0;
    }

    // A correlation window: the samples counted and the five sums.
    struct CorrelationWindow {
        float count = 0.0f;
        float sumLR = 0.0f, sumL = 0.0f, sumR = 0.0f, sumL2 = 0.0f, sumR2 = 0.0f;
    };
    // Closes window once it holds half a second at processingRate: the correlation instant
    // value, one smoothing step of the correlation meter with release, and an empty window.
    // False, and nothing changed, before that.
    static bool CloseCorrelationWindow(CorrelationWindow& window, double processingRate, float release,
                                       float& instant, float& meter);

    // Meter values order.
    enum { kInL, kInR, kOutMid, kOutSide, kOutL, kOutR, kBalance, kCorrelation, kMeters };

    // The meters as they stand, without closing the correlation window: the eight meter values,
    // the eight instant values and the open window. They start where a reset puts them: levels
    // at 0, balance and correlation at the centre, whose instant values start there too (no
    // window has closed yet), so that neither meter leans before the signal says anything.
    struct MeterState {
        float meters[kMeters] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f};
        float instants[kMeters] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f};
        CorrelationWindow window;
    };
    MeterState PeekMeters();

protected:
    long NextListenPass(long control, int passes) override;
    void Publish() override;

private:
    static constexpr int kMonoMakerMidSlot = 2 * EngineChannel::kSlots;
    static constexpr int kMonoMakerSideSlot = kMonoMakerMidSlot + 1;

    // What a block needs, as the control side hands it over.
    struct BlockPlan {
        uint64_t generation = 0;
        bool oversampling = true;
        double* work[2] = {nullptr, nullptr};
        long capacity = 0;
        float meterAttack = 0.0f;
        float meterRelease = 0.0f;
        double processingRate = 0.0;
        double levelFall = 0.0;
        double inputGain[2] = {1.0, 1.0};
        double outputGain[2] = {1.0, 1.0};  // times the listen gain
        int copy = 0;                       // 1: left to right, 2: right to left
        SectionPlan sections[2];
        bool invert[2] = {false, false};    // the listen filter's complement after the sections
        BiquadCoefficients listen[2] = {};
        double listenReach[2] = {1.0, 1.0};
        double outputReach[2] = {1.0, 1.0};  // what reaches the stereo tools (SectionPlan::reach)
        bool monoMakerActive = false;
        BiquadCoefficients mid = {}, side = {};
        bool midIdentity = true, sideIdentity = true;
        bool widthOn = true;
        double width = 1.0;
    };

    template <typename Sample>
    void Block(Sample** inputs, Sample** outputs, long frames);
    void CarryOut(uint32_t requests, double processingRate, float release);
    MeterState Meters(bool close);
    void ResetBypassMeters();
    void ResetCorrelationWindow();

    // Control side.
    int32_t soloMode;
    double inputGainL;
    double outputGainL;
    double inputGainR;
    double outputGainR;
    double monoMakerFrequency;
    bool monoMakerOn;
    double stereoWidth;
    bool stereoWidthOn;
    channelSettings bandSettings[2];
    EngineChannel filters[2];
    CMonoMaker* monoMaker;
    LatestValue<BlockPlan> plans;
    // The rate and release meter readers close a window with, as the last plan has them.
    std::atomic<double> readerRate;
    std::atomic<float> readerRelease;

    // Audio side.
    const BlockPlan* plan;
    uint64_t loadedGeneration;
    LiveSections live;
    float corrCount;
    float corrSumLR, corrSumL, corrSumR, corrSumL2, corrSumR2;
    float instantValues[kMeters];
    float meterValues[kMeters];
    // The input levels of a piece up to this long (|left|, |right| per sample), kept for the
    // input meters to follow beside the output meters: their recursions then overlap.
    static constexpr long kKeptLevels = 1024;
    alignas(16) float inputLevels[2 * kKeptLevels];

    // Between the audio side and meter readers.
    LatestValue<MeterState> meters;
};
