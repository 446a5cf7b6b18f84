#pragma once
#include "AutoListenNumbers.h"
#include "BandSettings.h"
#include "CBiquad.h"
#include "CMonoMaker.h"
#include "CZktovrinAiFilter.h"
#include "CZktovrinHpLpFilter.h"
#include "CZktovrinShifter.h"
#include "CZktovrinSignalProcessing.h"

// Mono engine: input gain and polarity, HP, LF, BS, LMF, MF, HMF, PS, HF, LP, output gain,
// auto-listen and two level meters. Works in physical units only; the host layer writes the
// public members and updates the filters (holding engineLock).
class CZktovrin10SignalProcessing : public CZktovrinSignalProcessing {
public:
    CZktovrin10SignalProcessing();
    ~CZktovrin10SignalProcessing() override;

    bool UpdateSampleRate(double hostRate) override;
    virtual void BeginAutoListen(long control);
    virtual void EndAutoListen(long control);
    virtual void InitParameters();
    virtual void ProcessFloats(float** inputs, float** outputs, long frames);
    virtual void ProcessDoubles(double** inputs, double** outputs, long frames);
    virtual void ProcessSampleBuffer(long n);
    virtual void InitBuffers();

    // Installs a work buffer of length doubles (twice the host block while oversampling),
    // freeing the old one; the engine owns it from here. Null frees it.
    void SetWorkBuffer(double* buffer, long length);

    bool autoListenEnabled;
    int32_t autoListenMode;
    bool eqOn;
    double inputGain;
    double outputGain;
    double polarity;
    bool listening;
    int32_t listenedControl;
    double listenGain;
    channelSettings bandSettings;
    bool panelHidden;
    double* workBuffer;
    long workBufferLength;  // doubles in workBuffer
    CZktovrinAiFilter* aiFilter;
    CBiquad* listenFilter;
    CBiquad* lfFilter;
    CBiquad* lmfFilter;
    CBiquad* mfFilter;
    CBiquad* hmfFilter;
    CBiquad* hfFilter;
    CZktovrinHpLpFilter* hpFilter;
    CZktovrinHpLpFilter* lpFilter;
    CZktovrinShifter* bsFilter;
    CZktovrinShifter* psFilter;
    float meterValues[2];  // 0 input level, 1 output level

private:
    void ListenPass(long control);
    void RunListenStage(double* w, long n);
    CBiquad* BandSection(int section) const;
    eqBandSettings* BandRecord(int section);
};
