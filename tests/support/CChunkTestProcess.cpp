/*
 * Sets up a test process's controls and meters, then answers each library callback by appending a
 * text entry to log. LoadChunk and SetOrUpdateControlFromChunk also pass on to the CEffectProcess
 * versions, so the library's real restore path still runs. Audio is a plain gain on channel 0, and
 * meter reads return the values a test planted.
 */
#include "CChunkTestProcess.h"

#include "CPlugInMeter.h"
#include "CPluginControl_Linear.h"
#include "CPluginControl_List.h"
#include "CPluginControl_OnOff.h"
#include "cStandardPrefixDictionary.h"

CChunkTestProcess::CChunkTestProcess() = default;

void CChunkTestProcess::EffectInit()
{
    // Controls are added in the same order as the header's enum, which starts at kBypass = 1, so
    // the bypass can be registered as the master bypass by that constant.
    AddControl(new CPluginControl_OnOff(FourCharID("bypa"), "Master Bypass\nBypass", false, true));
    DefineMasterBypassControlIndex(kBypass);
    AddControl(new CPluginControl_OnOff(FourCharID("swch"), "Switch", true, true));
    // The default is item 2 of four; the mode list below defaults to its last item, 6 of seven.
    AddControl(new CPluginControl_List(FourCharID("list"), "List", {"A", "B", "C", "D"}, 2, false));
    auto* gain = new CPluginControl_Linear(FourCharID("gain"), "Gain", -12.0, 12.0, 0.1, 0.0, true,
                                           kPrefixNone, kPrefixExa);
    gain->SetUnit("dB");
    AddControl(gain);
    auto* freq = new CPluginControl_Linear(FourCharID("freq"), "Frequency", 20.0, 20000.0, 1.0,
                                           1000.0, true, kPrefixNone, kPrefixExa);
    freq->SetUnit("Hz");
    AddControl(freq);
    AddControl(new CPluginControl_Linear(FourCharID("levl"), "Level", 0.0, 1.0, 0.01, 0.5, true,
                                         kPrefixNone, kPrefixExa));
    AddControl(new CPluginControl_List(FourCharID("mode"), "Mode",
                                       {"0", "1", "2", "3", "4", "5", "6"}, 6, false));
    AddMeter(new CPlugInMeter("in_G", 0, 0));
    AddMeter(new CPlugInMeter("outG", 1, 0));
}

void CChunkTestProcess::UpdateControlValueInAlgorithm(int32_t index)
{
    log.push_back("algo " + std::to_string(index));
}

int32_t CChunkTestProcess::UpdateControlGraphic(int32_t index, int32_t value)
{
    log.push_back("graphic " + std::to_string(index) + " " + std::to_string(value));
    return 0;
}

void CChunkTestProcess::ControlTouched(int index, int touched)
{
    log.push_back("touched " + std::to_string(index) + " " + std::to_string(touched));
}

int32_t CChunkTestProcess::LoadChunk(SFicPlugInChunk* chunk)
{
    log.push_back("load");
    return CEffectProcess::LoadChunk(chunk);
}

int32_t CChunkTestProcess::SetOrUpdateControlFromChunk(int32_t index, unsigned char update)
{
    log.push_back("restore " + std::to_string(index) + " " + std::to_string(update));
    return CEffectProcess::SetOrUpdateControlFromChunk(index, update);
}

void CChunkTestProcess::RenderAudio(float** inputs, float** outputs, int32_t frames)
{
    // When bypassed the input passes through at unity, otherwise it is halved: 0.8 in gives 0.4
    // out. Only channel 0 is written.
    const float gain = IsBypassed() ? 1.0f : 0.5f;
    for (int32_t i = 0; i < frames; ++i)
        outputs[0][i] = inputs[0][i] * gain;
}

void CChunkTestProcess::GetMetersFromDSPorRTAS(int32_t* meters, bool* clips)
{
    for (int i = 0; i < 2; ++i) {
        meters[i] = meterReadings[i];
        clips[i] = meterClips[i];
    }
    // A clip on meter 1 also sets the process's clip state; a clip on meter 0 is only reported
    // through clips.
    if (meterClips[1])
        SetClipped(true);
}
