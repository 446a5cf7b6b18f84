#pragma once
#include "CZktovrin10SignalProcessing.h"
#include "CZktovrinVST.h"
#include "VstAutoListenDraws.h"
#include "VstParameterTable.h"

class CZktovrin10Editor;

// The mono effect: the VST 2.4 face of the mono engine, with 39 host parameters.
//
// Every engine write happens under engineLock, one parameter at a time; the lock is never
// held while the effect calls the host or the editor.
class CZktovrin10VST : public CZktovrinVST, public CZktovrin10SignalProcessing {
public:
    explicit CZktovrin10VST(audioMasterCallback audioMaster);
    ~CZktovrin10VST() override;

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
    // The host's meter request: input and output level.
    int32_t getMeterValues(float* values, int32_t capacity) override;

    virtual void GetMeters(float* out);
    // Called by the engine under engineLock: must not lock.
    void DrawAutoListen(bool on, long control) override;

private:
    double ReadField(const VstParameter& row);
    CZktovrin10Editor* Editor() const;
    // Auto-listen drawing the engine asks for under its lock, for the editor afterwards.
    VstAutoListenDraws autoListenDraws;
};
