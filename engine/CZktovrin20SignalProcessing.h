#pragma once
#include "AutoListenNumbers.h"
#include "BandSettings.h"
#include "CBiquad.h"
#include "CMonoMaker.h"
#include "CZktovrinAiFilter.h"
#include "CZktovrinHpLpFilter.h"
#include "CZktovrinShifter.h"
#include "CZktovrinSignalProcessing.h"

// Stereo engine: two independent band sets (index 0 left, 1 right), then Mono-Maker and
// Stereo-Width in mid/side, output gains, balance and correlation, solo and listen copy, and
// eight meters. Works in physical units only; the host layer writes the public members and
// updates the filters (holding engineLock).
class CSectionRun;

class CZktovrin20SignalProcessing : public CZktovrinSignalProcessing {
public:
    CZktovrin20SignalProcessing();
    ~CZktovrin20SignalProcessing() override;

    bool UpdateSampleRate(double hostRate) override;
    virtual void BeginAutoListen(long control);
    virtual void EndAutoListen(long control);
    virtual void InitParameters();
    virtual uint8_t GetLinkStatus(long control);
    virtual long GetLinkedControl(long control);
    virtual void ProcessFloats(float** inputs, float** outputs, long frames);
    virtual void ProcessDoubles(double** inputs, double** outputs, long frames);
    virtual void ProcessSampleBuffer(long n);
    virtual void ConvertBetweenMsAndLr(long n);
    virtual void CalcCorrelation();
    virtual void InitBuffers();

    // Installs both work buffers of length doubles each (twice the host block while
    // oversampling), freeing the old ones; the engine owns them from here. Nulls free them.
    void SetWorkBuffers(double* left, double* right, long length);

    // A solo switch of one side (1 left, 2 right), the one rule for every host layer. On solos
    // that side, replacing the other side's solo. Off clears the solo only when that side is the
    // one soloed: hosts restore the switches one after the other, and the other side's off must
    // not undo the solo just restored.
    void SetSoloSwitch(int32_t side, bool on)
    {
        if (on)
            soloMode = side;
        else if (soloMode == side)
            soloMode = 0;
    }

    // Meter values order.
    enum { kInL, kInR, kOutMid, kOutSide, kOutL, kOutR, kBalance, kCorrelation, kMeters };

    int32_t soloMode;
    bool eqOn;
    bool autoListenEnabled;
    int32_t autoListenMode;
    bool listening;
    int32_t listenedControl;
    double listenGain;
    double inputGainL;
    double outputGainL;
    double inputGainR;
    double outputGainR;
    double monoMakerFrequency;
    bool monoMakerOn;
    double stereoWidth;
    bool stereoWidthOn;
    channelSettings bandSettings[2];
    bool panelHidden;
    double* workBuffer[2];
    long workBufferLength;  // doubles in each work buffer
    CZktovrinAiFilter* aiFilter[2];
    CBiquad* listenFilter[2];
    CBiquad* lfFilter[2];
    CBiquad* lmfFilter[2];
    CBiquad* mfFilter[2];
    CBiquad* hmfFilter[2];
    CBiquad* hfFilter[2];
    CZktovrinHpLpFilter* hpFilter[2];
    CZktovrinHpLpFilter* lpFilter[2];
    CZktovrinShifter* bsFilter[2];
    CZktovrinShifter* psFilter[2];
    CMonoMaker* monoMaker;
    float corrCount;
    float corrSumLR, corrSumL, corrSumR, corrSumL2, corrSumR2;
    float instantValues[kMeters];
    float meterValues[kMeters];

private:
    void AddChain(int ch, CSectionRun& run);
    void RunListenStage(int ch, double* w, long n);
    CBiquad* BandSection(int ch, int section) const;
    void ListenPass(long control);
    void EndListenPass(long control);
    void ResetBypassMeters();
    void ResetCorrelationWindow();
};
