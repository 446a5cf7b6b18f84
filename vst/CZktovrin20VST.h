#pragma once
#include "CZktovrin20SignalProcessing.h"
#include "CZktovrinVST.h"
#include "VstAutoListenDraws.h"
#include "VstParameterTable.h"

class CZktovrin20Editor;

// The stereo effect: the VST 2.4 face of the stereo engine, with 90 host parameters, the
// per-section links between the left and right controls, Link All and solo.
//
// Every engine write happens under engineLock, one parameter at a time; the lock is never
// held while the effect calls its own setters, the host or the editor.
class CZktovrin20VST : public CZktovrinVST, public CZktovrin20SignalProcessing {
public:
    explicit CZktovrin20VST(audioMasterCallback audioMaster);
    ~CZktovrin20VST() override;

    void suspend() override;
    void resume() override;
    void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;
    void processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames) override;
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;
    void getParameterLabel(int32_t index, char* label) override;
    void getParameterDisplay(int32_t index, char* text) override;
    bool canParameterBeAutomated(int32_t index) override;
    bool getParameterProperties(int32_t index, VstParameterProperties* properties) override;
    bool beginEdit(int32_t index) override;
    bool endEdit(int32_t index) override;
    bool getEffectName(char* name) override;
    // The host's meter request: the eight meter values.
    int32_t getMeterValues(float* values, int32_t capacity) override;

    virtual void GetMeters(float* out);
    virtual void SetParameter(int index, float value);
    virtual void SetThisParameterOnly(int index, float value);
    virtual void UpdateLinkAllValue(int index, float value);
    // Called by the engine under engineLock: they must not lock.
    uint8_t GetLinkStatus(long index) override;
    long GetLinkedControl(long index) override;
    void InitParameters() override;
    void DrawAutoListen(bool on, long control) override;

    bool linkAll;
    bool linkGainIn;
    bool linkGainOut;
    bool linkHp;
    bool linkLf;
    bool linkLmf;
    bool linkMf;
    bool linkHmf;
    bool linkHf;
    bool linkLp;
    bool linkBs;
    bool linkPs;

private:
    bool& LinkFlag(int section);
    double ReadField(const VstParameter& row);
    void LinkSwitch(int section, bool fromRight, int index, float value);
    void SetBandParameter(int index, const VstParameter& row, float value);
    CZktovrin20Editor* Editor() const;
    // Auto-listen drawing the engine asks for under its lock, for the editor afterwards.
    VstAutoListenDraws autoListenDraws;
};
