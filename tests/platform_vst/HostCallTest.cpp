// What the glue tells the host, through the callback it was constructed with.

#include "ProbeEffect.h"
#include "VstOpcodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One recorded call to the host. ptr is read as a C string, and a null ptr becomes empty text.
struct HostCall {
    AEffect* effect;
    int32_t opcode;
    int32_t index;
    intptr_t value;
    std::string text;
    float opt;
};

// The callback is a plain function with no context argument, so it records into this global. SetUp
// clears it before each test.
std::vector<HostCall> hostCalls;

intptr_t recordingHost(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    hostCalls.push_back({effect, opcode, index, value, ptr != nullptr ? static_cast<const char*>(ptr) : "", opt});
    // Fixed answers let getMasterVersion and getCurrentUniqueId be checked. Every other request
    // answers 1.
    return opcode == hostop::version ? 2400 : opcode == hostop::currentId ? 1234 : 1;
}

class HostCalls : public ::testing::Test {
protected:
    void SetUp() override { hostCalls.clear(); }

    // One program and four parameters, so the host knows indices 0 to 3.
    ProbeEffect fx{&recordingHost, 1, 4};
};

}  // namespace

TEST_F(HostCalls, AutomationAndEditsReachTheHostForItsParametersOnly)
{
    // Index 4 is beyond the host's parameters. The effect still gets setParameter, but only index
    // 2 becomes an automate call. beginEdit and endEdit go to the host only for indices 0 to 3.
    fx.setParameterAutomated(2, 0.75f);
    fx.setParameterAutomated(4, 0.25f);   // an editor's own control: the effect hears it, the host does not
    EXPECT_TRUE(fx.beginEdit(3));
    EXPECT_TRUE(fx.endEdit(3));
    EXPECT_FALSE(fx.beginEdit(4));
    EXPECT_FALSE(fx.endEdit(-1));
    EXPECT_EQ(fx.calls, (std::vector<std::string>{"setParameter 2 0.75", "setParameter 4 0.25"}));
    ASSERT_EQ(hostCalls.size(), 3u);
    EXPECT_EQ(hostCalls[0].effect, fx.effectRecord());
    EXPECT_EQ(hostCalls[0].opcode, hostop::automate);
    EXPECT_EQ(hostCalls[0].index, 2);
    EXPECT_EQ(hostCalls[0].opt, 0.75f);
    EXPECT_EQ(hostCalls[1].opcode, hostop::beginEdit);
    EXPECT_EQ(hostCalls[1].index, 3);
    EXPECT_EQ(hostCalls[2].opcode, hostop::endEdit);
}

TEST_F(HostCalls, OtherRequests)
{
    // These seven calls must go out in the order listed at 513. sizeWindow sends the width as
    // index and the height as value. canHostDo with a null string sends nothing and answers 0.
    EXPECT_EQ(fx.getMasterVersion(), 2400);
    EXPECT_EQ(fx.getCurrentUniqueId(), 1234);
    fx.masterIdle();
    EXPECT_TRUE(fx.ioChanged());
    EXPECT_TRUE(fx.sizeWindow(585, 283));
    EXPECT_TRUE(fx.updateDisplay());
    EXPECT_EQ(fx.canHostDo("sizeWindow"), 1);
    EXPECT_EQ(fx.canHostDo(nullptr), 0);
    ASSERT_EQ(hostCalls.size(), 7u);
    const int32_t opcodes[] = {hostop::version,   hostop::currentId,     hostop::idle, hostop::ioChanged,
                               hostop::sizeWindow, hostop::updateDisplay, hostop::canDo};
    for (size_t i = 0; i < hostCalls.size(); ++i) {
        EXPECT_EQ(hostCalls[i].opcode, opcodes[i]) << i;
    }
    EXPECT_EQ(hostCalls[4].index, 585);
    EXPECT_EQ(hostCalls[4].value, 283);
    EXPECT_EQ(hostCalls[6].text, "sizeWindow");
}

// With no callback, each host request answers false or 0, but setParameterAutomated still reaches
// the effect.
TEST(HostCallsWithoutHost, AnswerNothing)
{
    ProbeEffect fx(nullptr, 1, 4);
    fx.setParameterAutomated(1, 0.5f);
    EXPECT_FALSE(fx.beginEdit(1));
    EXPECT_FALSE(fx.endEdit(1));
    EXPECT_FALSE(fx.ioChanged());
    EXPECT_FALSE(fx.sizeWindow(1, 1));
    EXPECT_EQ(fx.getMasterVersion(), 0);
    EXPECT_EQ(fx.calls, std::vector<std::string>{"setParameter 1 0.5"});
}
