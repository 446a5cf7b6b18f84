#pragma once
#include "BandSettings.h"
#include "CZktovrinSignalProcessing.h"
#include "EngineChannel.h"

// Mono engine: input gain and polarity, HP, LF, BS, LMF, MF, HMF, PS, HF, LP, output gain,
// auto-listen and two level meters. Works in physical units only; host layers change it
// through its typed operations.
class CZktovrin10SignalProcessing : public CZktovrinSignalProcessing {
public:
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

private:
    void RunListenStage(double* w, long n);

    double inputGain;
    double outputGain;
    double polarity;
    channelSettings bandSettings;
    EngineChannel filters;
    float meterValues[2];  // 0 input level, 1 output level
};
