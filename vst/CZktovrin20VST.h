#pragma once
#include "CZktovrin20Editor.h"
#include "CZktovrin20SignalProcessing.h"
#include "CZktovrinVSTEffect.h"
#include "VstParameterTable.h"

// The stereo effect: the VST 2.4 face of the stereo engine, with 90 host parameters, the
// per-section links between the left and right controls, Link All and solo.
//
// A host call is one engine step: a linked twin, a link's copies and Link All's reach the
// audio with the change that made them.
class CZktovrin20VST : public CZktovrinVSTEffect<CZktovrin20SignalProcessing, CZktovrin20Editor> {
public:
    explicit CZktovrin20VST(audioMasterCallback audioMaster);
    ~CZktovrin20VST() override;

    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;

    virtual void SetParameter(int index, float value);
    virtual void SetThisParameterOnly(int index, float value);
    virtual void UpdateLinkAllValue(int index, float value);
    // Asked by the engine inside a step.
    uint8_t GetLinkStatus(long index) override;
    long GetLinkedControl(long index) override;
    void InitParameters() override;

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

protected:
    void RestoreState(const float* values) override;

private:
    bool& LinkFlag(int section);
    double ReadField(const VstParameter& row) override;
    void LinkSwitch(int section, bool fromRight, int index, float value);
};
