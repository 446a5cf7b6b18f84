#pragma once
#include "CZktovrin10Editor.h"
#include "CZktovrin10SignalProcessing.h"
#include "CZktovrinVSTEffect.h"
#include "VstParameterTable.h"

// The mono effect: the VST 2.4 face of the mono engine, with 39 host parameters.
class CZktovrin10VST : public CZktovrinVSTEffect<CZktovrin10SignalProcessing, CZktovrin10Editor> {
public:
    explicit CZktovrin10VST(audioMasterCallback audioMaster);
    ~CZktovrin10VST() override;

    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;

private:
    double ReadField(const VstParameter& row) override;
};
