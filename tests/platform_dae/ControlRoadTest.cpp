// The control road between a process and its host: requests, the library's store, the
// notices delivered at the token idle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CChunkTestProcess.h"
#include "CPluginControl.h"

using Log = std::vector<std::string>;

namespace {

// Each test starts from a process whose Initialize succeeded. Its log is emptied afterwards, so
// the exact Log comparisons see only entries caused by the test body.
struct ProcessFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_EQ(process.Initialize(), kDAENoError);
        process.log.clear();
    }
    CChunkTestProcess process;
};

using ControlRoad = ProcessFixture;

} // namespace

// Control indices count from 1. Index 1 is the master bypass, and both 0 and one past kNumControls
// give nullptr. A second Initialize returns no error and leaves the count as it was, so controls
// are not declared twice.
TEST_F(ControlRoad, InitializeDeclaresControlsOnce)
{
    EXPECT_EQ(process.GetNumControls(), CChunkTestProcess::kNumControls);
    EXPECT_EQ(process.GetNumMeters(), 2);
    EXPECT_EQ(process.GetMasterBypassControlIndex(), 1);
    // The name holds a long form and a short form separated by a newline.
    EXPECT_EQ(process.GetControl(1)->GetName(), "Master Bypass\nBypass");
    EXPECT_EQ(process.Initialize(), kDAENoError);
    EXPECT_EQ(process.GetNumControls(), CChunkTestProcess::kNumControls);
    EXPECT_EQ(process.GetControl(0), nullptr);
    EXPECT_EQ(process.GetControl(CChunkTestProcess::kNumControls + 1), nullptr);
}

// The default host answers at once, so one request runs straight through: the value is stored and
// the algorithm sees it during the call. The editor's "graphic" entry waits for the token idle.
TEST_F(ControlRoad, RequestIsAnsweredStoredAppliedAndShownAtTokenIdle)
{
    ASSERT_EQ(process.SetControlValue(CChunkTestProcess::kLevel, 5), kDAENoError);
    int32_t value = 0;
    ASSERT_EQ(process.GetControlValue(CChunkTestProcess::kLevel, &value), kDAENoError);
    EXPECT_EQ(value, 5);
    // "algo 6" shows the algorithm already has the new value for index 6 (kLevel) before any idle.
    EXPECT_EQ(process.log, (Log{"algo 6"}));
    // Exactly one notice is queued for the editor.
    EXPECT_EQ(process.PendingHostNotices().size(), 1u);

    process.DoTokenIdle();
    EXPECT_EQ(process.log, (Log{"algo 6", "graphic 6 5"}));
    // The second idle finds the queue empty, so a notice is delivered once and then dropped.
    process.DoTokenIdle();
    EXPECT_EQ(process.log.size(), 2u);
}

TEST_F(ControlRoad, HostThatAnswersLater)
{
    // From here, requests are queued until AnswerHostRequests, and nothing is stored or applied
    // before then.
    process.SetHostAnswersAtOnce(false);
    ASSERT_EQ(process.SetControlValue(CChunkTestProcess::kGain, INT32_MAX), kDAENoError);
    ASSERT_EQ(process.SetControlValue(CChunkTestProcess::kGain, INT32_MIN), kDAENoError);
    ASSERT_EQ(process.TouchControl(CChunkTestProcess::kGain), kDAENoError);
    // The stored value is still 0 and the log is empty: the queued sets have not reached the
    // control or the algorithm.
    EXPECT_EQ(process.GetControl(CChunkTestProcess::kGain)->GetValue(), 0);
    EXPECT_TRUE(process.log.empty());
    // The queue holds the two sets and the touch in the order made, so entry 1 is the INT32_MIN
    // set.
    ASSERT_EQ(process.PendingHostRequests().size(), 3u);
    EXPECT_EQ(process.PendingHostRequests()[1].value, INT32_MIN);

    process.DoTokenIdle(); // nothing was answered, so nothing to deliver
    EXPECT_TRUE(process.log.empty());

    // Answering applies the queued requests in order, so the last set wins with INT32_MIN.
    process.AnswerHostRequests();
    EXPECT_EQ(process.GetControl(CChunkTestProcess::kGain)->GetValue(), INT32_MIN);
    // DoIdle delivers the notices as token idle does: both algorithm runs, then both values to the
    // editor in request order, then the touch.
    process.DoIdle(nullptr);
    EXPECT_EQ(process.log, (Log{"algo 4", "algo 4", "graphic 4 2147483647", "graphic 4 -2147483648",
                                "touched 4 1"}));
}

// Touch, set and release reach the editor at token idle in the order they were made, and only the
// set runs the algorithm. "touched 5 1" and "touched 5 0" bracket the value change.
TEST_F(ControlRoad, TouchAndReleaseReachControlTouchedAtTokenIdle)
{
    ASSERT_EQ(process.TouchControl(CChunkTestProcess::kFreq), kDAENoError);
    ASSERT_EQ(process.SetControlValue(CChunkTestProcess::kFreq, 7), kDAENoError);
    ASSERT_EQ(process.ReleaseControl(CChunkTestProcess::kFreq), kDAENoError);
    EXPECT_EQ(process.log, (Log{"algo 5"}));
    process.DoTokenIdle();
    EXPECT_EQ(process.log, (Log{"algo 5", "touched 5 1", "graphic 5 7", "touched 5 0"}));
}

TEST_F(ControlRoad, HostChangeWithoutRequest)
{
    // Automation: the host calls UpdateControlValue itself; the editor still follows.
    ASSERT_EQ(process.UpdateControlValue(CChunkTestProcess::kSwitch, INT32_MIN), kDAENoError);
    // Even without a request, the change is applied at once ("algo 2") and its notice waits for
    // the token idle.
    process.DoTokenIdle();
    EXPECT_EQ(process.log, (Log{"algo 2", "graphic 2 -2147483648"}));
}

// A request made from inside UpdateControlValue is not handled before the current one. The gain
// update finishes ("algo 4") before the level update starts ("update 6").
TEST_F(ControlRoad, RequestMadeWhileAnsweringWaitsItsTurn)
{
    // Logs each update, and for kGain also requests kLevel with the same value before the base
    // class handles the gain.
    struct Chained : CChunkTestProcess {
        int32_t UpdateControlValue(int32_t index, int32_t value) override
        {
            log.push_back("update " + std::to_string(index));
            if (index == kGain)
                SetControlValue(kLevel, value);
            return CChunkTestProcess::UpdateControlValue(index, value);
        }
    } chained;
    // This is a separate object from the fixture's process, so it needs its own Initialize, and
    // its log is not cleared.
    chained.Initialize();
    chained.SetControlValue(CChunkTestProcess::kGain, 3);
    EXPECT_EQ(chained.log, (Log{"update 4", "algo 4", "update 6", "algo 6"}));
}

// Each entry point rejects index 0, -1, one past the end and both int32 extremes with
// kDAEBadIndex.
TEST_F(ControlRoad, InvalidIndicesChangeNothing)
{
    // Each output starts from a known value, so a write made on a rejected call would show in the
    // checks after the loop.
    int32_t value = 12345;
    int32_t steps = 12345;
    char text[8] = "keep";
    unsigned char hostText[8] = {9};
    for (int32_t index : {0, -1, CChunkTestProcess::kNumControls + 1, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(process.SetControlValue(index, 1), kDAEBadIndex);
        EXPECT_EQ(process.UpdateControlValue(index, 1), kDAEBadIndex);
        EXPECT_EQ(process.TouchControl(index), kDAEBadIndex);
        EXPECT_EQ(process.ReleaseControl(index), kDAEBadIndex);
        EXPECT_EQ(process.GetControlValue(index, &value), kDAEBadIndex);
        EXPECT_EQ(process.GetControlDefaultValue(index, &value), kDAEBadIndex);
        EXPECT_EQ(process.GetNumControlSteps(index, &steps), kDAEBadIndex);
        EXPECT_EQ(process.MapControlValToString(index, 0, text, 7), kDAEBadIndex);
        EXPECT_EQ(process.GetValueString(index, 0, hostText, 7), kDAEBadIndex);
    }
    EXPECT_EQ(value, 12345);
    EXPECT_EQ(steps, 12345);
    EXPECT_STREQ(text, "keep");
    EXPECT_EQ(hostText[0], 9);
    // A valid index with a null output pointer is a bad parameter, not a bad index.
    EXPECT_EQ(process.GetControlValue(1, nullptr), kDAEBadParam);
    // The rejected calls queued no notices, so the idle logs nothing.
    process.DoTokenIdle();
    EXPECT_TRUE(process.log.empty());
}

// Every control, discrete or continuous, gives back the exact host value it was set to, with no
// snapping to a step.
TEST_F(ControlRoad, ExtremeHostValuesAreKeptAsGiven)
{
    for (int32_t index = 1; index <= process.GetNumControls(); ++index) {
        for (int32_t host : {INT32_MIN, INT32_MAX, -1, 0}) {
            process.SetControlValue(index, host);
            int32_t value = 0;
            process.GetControlValue(index, &value);
            EXPECT_EQ(value, host) << index;
        }
    }
}

TEST_F(ControlRoad, DefaultsStepsAndValueTexts)
{
    int32_t value = 0;
    EXPECT_EQ(process.GetControlDefaultValue(CChunkTestProcess::kSwitch, &value), kDAENoError);
    // The switch defaults to on (INT32_MAX), and the level's default is host value 0.
    EXPECT_EQ(value, INT32_MAX);
    EXPECT_EQ(process.GetControlDefaultValue(CChunkTestProcess::kLevel, &value), kDAENoError);
    EXPECT_EQ(value, 0);

    int32_t steps = 0;
    EXPECT_EQ(process.GetNumControlSteps(CChunkTestProcess::kList, &steps), kDAENoError);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(process.GetNumControlSteps(CChunkTestProcess::kLevel, &steps), kDAENoError);
    EXPECT_EQ(steps, 101);

    char text[16];
    // The two ends of the frequency range. Room 9 holds "20.0 Hz", but "20.0 kHz" needs 8
    // characters, so with room 7 the space goes and "20.0kHz" fits.
    EXPECT_EQ(process.MapControlValToString(CChunkTestProcess::kFreq, INT32_MIN, text, 9),
              kDAENoError);
    EXPECT_STREQ(text, "20.0 Hz");
    EXPECT_EQ(process.MapControlValToString(CChunkTestProcess::kFreq, INT32_MAX, text, 7),
              kDAENoError);
    EXPECT_STREQ(text, "20.0kHz");

    unsigned char hostText[256];
    // The host text is length-prefixed: byte 0 holds the count and the characters follow without a
    // terminator.
    EXPECT_EQ(process.GetValueString(CChunkTestProcess::kMode, INT32_MIN, hostText, 300),
              kDAENoError);
    EXPECT_EQ(hostText[0], 1);
    EXPECT_EQ(hostText[1], '0');
    // Room 6 yields the 5-character "20.0k", so the length byte takes one place of the room.
    EXPECT_EQ(process.GetValueString(CChunkTestProcess::kFreq, INT32_MAX, hostText, 6),
              kDAENoError);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(hostText + 1), hostText[0]), "20.0k");
    // A negative room is a bad parameter.
    EXPECT_EQ(process.GetValueString(CChunkTestProcess::kFreq, 0, hostText, -1), kDAEBadParam);
}
