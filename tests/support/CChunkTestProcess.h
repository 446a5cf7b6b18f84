#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "CEffectProcessRTAS.h"

// A small RTAS process for the library's tests and the chunk fuzzer: a master bypass and a
// few controls of every kind, two meters, and a log of every call the library makes into it.
class CChunkTestProcess : public CEffectProcessRTAS {
public:
    enum : int32_t {
        kBypass = 1, // 'bypa', on/off, off
        kSwitch,     // 'swch', on/off, on
        kList,       // 'list', "A" "B" "C" "D", item 2
        kGain,       // 'gain', linear -12 .. 12 dB, 0 dB
        kFreq,       // 'freq', linear 20 .. 20000 Hz, 1000 Hz
        kLevel,      // 'levl', linear 0 .. 1, 0.5
        kMode,       // 'mode', seven items, item 6
        kNumControls = kMode
    };

    CChunkTestProcess();

    void EffectInit() override;
    void UpdateControlValueInAlgorithm(int32_t index) override;
    int32_t UpdateControlGraphic(int32_t index, int32_t value) override;
    void ControlTouched(int index, int touched) override;
    int32_t LoadChunk(SFicPlugInChunk* chunk) override;
    int32_t SetOrUpdateControlFromChunk(int32_t index, unsigned char update) override;
    void RenderAudio(float** inputs, float** outputs, int32_t frames) override;
    void GetMetersFromDSPorRTAS(int32_t* meters, bool* clips) override;

    // What the library called, in order: "algo 4", "graphic 4 123", "touched 4 1",
    // "load", "restore 4 0".
    std::vector<std::string> log;
    // Returned by the next meter reads; a clip on meter 1 also sets the clip state.
    int32_t meterReadings[2] = {0, 0};
    bool meterClips[2] = {false, false};
};
