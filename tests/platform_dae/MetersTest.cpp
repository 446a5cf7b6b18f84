// Meters, clip state, and the host-computer process layer: bypass flag, quantum, sample rate.
#include <gtest/gtest.h>

#include "CChunkTestProcess.h"
#include "CPlugInMeter.h"

TEST(Meters, ReadingsClipFlagsAndLatchedClipState)
{
    CChunkTestProcess process;
    process.Initialize();
    ASSERT_EQ(process.GetNumMeters(), 2);
    EXPECT_EQ(process.GetMeter(0)->GetName(), "in_G");
    EXPECT_EQ(process.GetMeter(1)->GetType(), 1);
    EXPECT_EQ(process.GetMeter(1)->GetOrientation(), 0);
    EXPECT_EQ(process.GetMeter(2), nullptr);
    EXPECT_EQ(process.GetMeter(-1), nullptr);

    // meterReadings and meterClips are the test process's own arrays. GetMetersAndClipIndicators
    // copies them over whatever the caller's arrays held (7s, and a set clip flag for meter 0), so
    // 1073741824 and -1 come back unchanged and clips mirror meterClips.
    process.meterReadings[0] = 1073741824;
    process.meterReadings[1] = -1;
    process.meterClips[1] = true;
    int32_t meters[2] = {7, 7};
    bool clips[2] = {true, false};
    EXPECT_EQ(process.GetMetersAndClipIndicators(meters, clips), kDAENoError);
    EXPECT_EQ(meters[0], 1073741824);
    EXPECT_EQ(meters[1], -1);
    EXPECT_FALSE(clips[0]);
    EXPECT_TRUE(clips[1]);

    // The clip state stays until the host clears it, whatever later readings say.
    process.meterClips[1] = false;
    process.meterReadings[1] = 5;
    EXPECT_EQ(process.GetMetersAndClipIndicators(meters, clips), kDAENoError);
    // The per-call clip flag follows meterClips again, so it is false here, while GetClipState
    // below still reports true.
    EXPECT_FALSE(clips[1]);
    bool clipped = false;
    EXPECT_EQ(process.GetClipState(&clipped), kDAENoError);
    EXPECT_TRUE(clipped);
    process.ClearClipped();
    EXPECT_EQ(process.GetClipState(&clipped), kDAENoError);
    EXPECT_FALSE(clipped);
    // A null out pointer is refused, while the null arrays on the next line are accepted with
    // kDAENoError.
    EXPECT_EQ(process.GetClipState(nullptr), kDAEBadParam);
    EXPECT_EQ(process.GetMetersAndClipIndicators(nullptr, nullptr), kDAENoError);
}

TEST(RTASProcess, BypassFlagFollowsTheMasterBypassOnly)
{
    CChunkTestProcess process;
    process.Initialize();
    float in[4] = {1.0f, -1.0f, 0.5f, 0.25f};
    float out[4] = {};
    float* inputs[1] = {in};
    float* outputs[1] = {out};

    // Control 1 sets the flag only for positive values: INT32_MAX and 1 set it, while 0, -1 and
    // INT32_MIN clear it. The step on control 2 keeps the true left by the step before it.
    const struct {
        int32_t index;
        int32_t value;
        bool bypassed;
    } steps[] = {
        {1, INT32_MAX, true}, {1, 0, false},
        {1, 1, true},         {2, INT32_MIN, true}, // another control leaves the flag alone
        {1, -1, false},       {1, INT32_MIN, false},
    };
    for (const auto& s : steps) {
        process.SetControlValue(s.index, s.value);
        EXPECT_EQ(process.IsBypassed(), s.bypassed) << s.index << " " << s.value;
        process.RenderAudio(inputs, outputs, 4);
        // The third sample shows the flag. 0.5 is the input passed through; 0.25 is what the
        // process makes of that sample when not bypassed.
        EXPECT_EQ(out[2], s.bypassed ? 0.5f : 0.25f);
    }
}

TEST(RTASProcess, QuantumAndSampleRateFromTheHost)
{
    const struct {
        bool variable;
        int32_t maximum;
        int32_t quantum;
    } cases[] = {{false, 0, 32}, {false, 128, 32}, {true, 0, 32}, {true, -8, 32}, {true, 64, 64}};
    for (const auto& c : cases) {
        // The setting is static, so a fresh process is built after each call. It is reset to
        // (false, 0) after the loop so that later tests see 32.
        CEffectProcessRTAS::SetHostRTASQuantum(c.variable, c.maximum);
        CChunkTestProcess process;
        EXPECT_EQ(process.GetMaximumRTASQuantum(), c.quantum);
    }
    CEffectProcessRTAS::SetHostRTASQuantum(false, 0);

    EXPECT_EQ(CChunkTestProcess().GetSampleRate(), 44100);
    CProcess::SetHostSampleRate(96000);
    CChunkTestProcess at96k;
    // The host rate is restored before at96k is checked, which shows that the rate was taken when
    // the process was built.
    CProcess::SetHostSampleRate(44100);
    EXPECT_EQ(at96k.GetSampleRate(), 96000);

    int32_t delay = 9;
    // Delay is preset to 9 so that the check proves the call writes 0.
    EXPECT_EQ(at96k.GetDelaySamplesLong(&delay), kDAENoError);
    EXPECT_EQ(delay, 0);
}
