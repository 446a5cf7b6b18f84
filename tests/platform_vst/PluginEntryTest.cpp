// VSTPluginMain: the version handshake and what reaches the host when the effect cannot be made.

#include "ProbeEffect.h"
#include "VstOpcodes.h"
#include "VstPluginEntry.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace {

// make chooses whether createEffectInstance returns an effect, returns null or throws. made counts
// how often it was called, and SetUp resets both.
enum class Make { Effect, Nothing, Throw };
Make make = Make::Effect;
int made = 0;
intptr_t versionAnswer = 2400;
std::vector<AEffect*> versionAskedBy;

// Records which record asked for the host's version and answers versionAnswer, so a test can play
// a host with no version.
intptr_t host(AEffect* effect, int32_t opcode, int32_t, intptr_t, void*, float)
{
    if (opcode == hostop::version) {
        versionAskedBy.push_back(effect);
        return versionAnswer;
    }
    return 0;
}

class PluginEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        make = Make::Effect;
        made = 0;
        versionAnswer = 2400;
        versionAskedBy.clear();
    }
};

}  // namespace

// VSTPluginMain calls this factory, as made shows. Throw and Nothing let a test break
// construction.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    ++made;
    if (make == Make::Throw) {
        throw std::bad_alloc();
    }
    return make == Make::Nothing ? nullptr : new ProbeEffect(audioMaster);
}

TEST_F(PluginEntry, AnswersTheRecordOfANewEffect)
{
    AEffect* e = VSTPluginMain(&host);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->magic, kEffectMagic);
    // The version is asked with a null record, before any effect exists.
    EXPECT_EQ(versionAskedBy, std::vector<AEffect*>{nullptr});
    EXPECT_EQ(made, 1);
    EXPECT_EQ(e->dispatcher(e, effop::close, 0, 0, nullptr, 0.0f), 1);
}

TEST_F(PluginEntry, NoEffectForAHostWithoutVersionOrCallback)
{
    // A host that answers version 0, or a missing callback, gets null, and made stays 0: the
    // factory is never called.
    versionAnswer = 0;
    EXPECT_EQ(VSTPluginMain(&host), nullptr);
    EXPECT_EQ(VSTPluginMain(nullptr), nullptr);
    EXPECT_EQ(made, 0);
}

// A factory that throws and one that returns null both give null. Both attempts reach the factory,
// so made is 2.
TEST_F(PluginEntry, FailedConstructionGivesNull)
{
    make = Make::Throw;
    EXPECT_EQ(VSTPluginMain(&host), nullptr);
    make = Make::Nothing;
    EXPECT_EQ(VSTPluginMain(&host), nullptr);
    EXPECT_EQ(made, 2);
}
