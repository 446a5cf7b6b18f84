#pragma once

// A trivial effect on the glue, built as a plug-in bundle to drive the glue and the host end to
// end. Parameters: 0 "Gain" (gain 2v, shown in dB), 1 "Invert" (switch), 2 "Amount" (v x 100
// as an integer, not automatable). Meter values: the output peak of the last block per channel,
// then the longest block the effect was handed and the block size it was resumed with.

#include "AudioEffectX.h"

#include <vector>

#ifndef ZK_TEST_GAIN_CHANNELS
#define ZK_TEST_GAIN_CHANNELS 2
#endif
// 0: no editor; 1: an editor without drawing; 2: an editor on the GUI kit
#ifndef ZK_TEST_GAIN_EDITOR
#define ZK_TEST_GAIN_EDITOR 1
#endif

class TestGainEffect : public AudioEffectX {
public:
    static constexpr int32_t kChannels = ZK_TEST_GAIN_CHANNELS;
    static constexpr int32_t kNumParams = 3;

    explicit TestGainEffect(audioMasterCallback audioMaster);

    void resume() override;
    void suspend() override;
    void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;
    void processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames) override;
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    void getParameterLabel(int32_t index, char* label) override;
    void getParameterDisplay(int32_t index, char* text) override;
    void getParameterName(int32_t index, char* text) override;
    bool canParameterBeAutomated(int32_t index) override;
    bool getParameterProperties(int32_t index, VstParameterProperties* properties) override;
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t getVendorVersion() override;
    int32_t getMeterValues(float* values, int32_t capacity) override;

private:
    template <typename Sample>
    void process(Sample** inputs, Sample** outputs, int32_t frames);

    float gain = 0.5f;
    float invert = 0.0f;
    float amount = 0.0f;
    char programName[25] = "Default";
    std::vector<double> work;     // sized in resume, as the real effects size theirs
    float peaks[kChannels] = {};
    int32_t longestBlock = 0;
};
