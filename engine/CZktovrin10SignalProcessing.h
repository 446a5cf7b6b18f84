#pragma once
#include "BandSettings.h"
#include "CZktovrinSignalProcessing.h"
#include "EngineChannel.h"
#include "LatestValue.h"

// Mono engine: input gain and polarity, HP, LF, BS, LMF, MF, HMF, PS, HF, LP, output gain,
// auto-listen and two level meters. Works in physical units only; host layers change it
// through its typed operations, and blocks run from the plan the last change handed over.
class CZktovrin10SignalProcessing : public CZktovrinSignalProcessing {
public:
    struct MeterPair {
        float values[2];
    };

    CZktovrin10SignalProcessing();
    ~CZktovrin10SignalProcessing() override;

    bool UpdateSampleRate(double hostRate) override;
    virtual void InitParameters();
    virtual void ProcessFloats(float** inputs, float** outputs, long frames);
    virtual void ProcessDoubles(double** inputs, double** outputs, long frames);
    virtual void ProcessSampleBuffer(long n);
    virtual void InitBuffers();

    // The typed road in: a section's field, the gains and the polarity (+1 or -1).
    using CZktovrinSignalProcessing::SetBand;
    void SetBand(Band band, BandField field, double value) { SetBand(0, band, field, value); }
    void SetInputGain(double gain);
    void SetOutputGain(double gain);
    void SetPolarity(double polarity);

    double InputGain() const { return inputGain; }
    double OutputGain() const { return outputGain; }
    double Polarity() const { return polarity; }

    // Meter values: 0 input level, 1 output level.
    virtual void ReadMeters(float* out);
    // Both meters back to rest (0), as a host's suspend has it.
    void ResetMeters();

protected:
    void Publish() override;

private:
    // What a block needs, as the control side hands it over.
    struct BlockPlan {
        uint64_t generation = 0;
        bool oversampling = true;
        double* work = nullptr;
        long capacity = 0;
        float meterAttack = 0.0f;
        float meterRelease = 0.0f;
        double levelFall = 0.0;
        double inputGain = 1.0;
        double polarity = 1.0;
        double outputGain = 1.0;  // times the listen gain
        SectionPlan sections;
        bool invert = false;  // the listen filter's complement after the sections
        BiquadCoefficients listen = {};
        double listenReach = 1.0;
    };

    template <typename Sample>
    void Block(Sample** inputs, Sample** outputs, long frames);

    // Control side.
    double inputGain;
    double outputGain;
    double polarity;
    channelSettings bandSettings;
    EngineChannel filters;
    LatestValue<BlockPlan> plans;

    // Audio side.
    const BlockPlan* plan;
    uint64_t loadedGeneration;
    LiveSections live;
    float meterValues[2];  // 0 input level, 1 output level

    // Between the audio side and meter readers.
    LatestValue<MeterPair> meters;
};
