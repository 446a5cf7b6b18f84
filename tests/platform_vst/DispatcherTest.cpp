// The record's entry points as a host calls them: which virtual operation each request reaches,
// with what, and which requests the glue refuses before they reach the effect.

#include "ProbeEffect.h"
#include "VstMeterRequest.h"
#include "VstOpcodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Each test gets a fresh ProbeEffect made with new, along with its record. TearDown sends close
// through the dispatcher, which deletes the effect, as CloseDeletesTheEffectAndItsEditor shows. A
// test that closes the effect itself sets fx to null so that TearDown does not close it a second
// time.
class Dispatcher : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (fx != nullptr) {
            d(effop::close);
        }
    }

    // Calls through the record's own dispatcher pointer and passes the record as the first
    // argument, as a host does. Arguments left out default to zero or null.
    intptr_t d(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return e->dispatcher(e, opcode, index, value, ptr, opt);
    }

    // The calls the effect noted since the last look.
    Calls take()
    {
        // Copies the notes before clearing them, so each check sees only what happened since the
        // previous take.
        Calls c = fx->calls;
        fx->calls.clear();
        return c;
    }

    // fx must be declared before e, because e is initialised from fx and members are initialised
    // in declaration order.
    ProbeEffect* fx = new ProbeEffect;
    AEffect* e = fx->effectRecord();
};

// A bare AudioEffectX with no host callback, one program and one parameter. EffectRecord inspects
// the defaults through this class, and its getMeterValues shows the base answer.
class PlainEffect : public AudioEffectX {
public:
    PlainEffect() : AudioEffectX(nullptr, 1, 1) {}
    void processReplacing(float**, float**, int32_t) override {}
};

// An effect whose name costs more memory than there is.
class GreedyEffect : public PlainEffect {
public:
    // Every getEffectName request throws, so the test sees what the entry point does with an
    // exception from an operation.
    bool getEffectName(char*) override { throw std::bad_alloc(); }
};

// Used as an impossible sample rate and as a key-up opt value. The glue must reject it or turn it
// into 0.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

// One row per request: the dispatcher arguments, the notes expected from the effect, the
// dispatcher's answer, and optionally the text left in the buffer.
struct MappingCase {
    int32_t opcode;
    int32_t index;
    intptr_t value;
    const char* text;       // ptr: a buffer holding this text, or null
    float opt;
    // Expected notes in order. An empty list means the glue refused the request or answered it
    // itself without reaching the effect.
    Calls calls;
    intptr_t result;
    const char* textAfter;  // the buffer afterwards, when given
};

// All rows run against the same effect, so state carries over. getProgram answers 1 because the
// row before it set program 1.
TEST_F(Dispatcher, MapsRequestsToOperations)
{
    // The effect accepts indices 0 to 3, so parameter 4 is refused. Program 2 and -1 are refused,
    // while program 1 is accepted. Sample rates of zero, below zero, NaN or infinity are refused.
    // Block sizes of zero, below zero, or 2^40 (which does not fit an int32) are refused. Refused
    // string requests still leave "", so the glue clears the buffer before asking.
    // getProgramNameIndexed passes value as the category and index as the index: its note reads "3
    // 1". The last three opcodes are ones the glue does not know.
    const MappingCase cases[] = {
        {effop::open, 0, 0, nullptr, 0, {"open"}, 0, nullptr},
        {effop::setProgram, 0, 1, nullptr, 0, {"setProgram 1"}, 0, nullptr},
        {effop::setProgram, 0, 2, nullptr, 0, {}, 0, nullptr},
        {effop::setProgram, 0, -1, nullptr, 0, {}, 0, nullptr},
        {effop::getProgram, 0, 0, nullptr, 0, {}, 1, nullptr},
        {effop::setProgramName, 0, 0, "hello", 0, {"setProgramName hello"}, 0, nullptr},
        {effop::setProgramName, 0, 0, nullptr, 0, {}, 0, nullptr},
        {effop::getProgramName, 0, 0, "old", 0, {"getProgramName"}, 0, "prog"},
        {effop::getProgramName, 0, 0, nullptr, 0, {}, 0, nullptr},
        {effop::getParamLabel, 2, 0, "old", 0, {"getParameterLabel 2"}, 0, "lab"},
        {effop::getParamLabel, 4, 0, "old", 0, {}, 0, ""},
        {effop::getParamLabel, -1, 0, "old", 0, {}, 0, ""},
        {effop::getParamDisplay, 3, 0, "old", 0, {"getParameterDisplay 3"}, 0, ""},
        {effop::getParamName, 0, 0, "old", 0, {"getParameterName 0"}, 0, "name"},
        {effop::getParamName, 0, 0, nullptr, 0, {}, 0, nullptr},
        {effop::setSampleRate, 0, 0, nullptr, 48000.0f, {"setSampleRate 48000"}, 0, nullptr},
        {effop::setSampleRate, 0, 0, nullptr, 0.0f, {}, 0, nullptr},
        {effop::setSampleRate, 0, 0, nullptr, -44100.0f, {}, 0, nullptr},
        {effop::setSampleRate, 0, 0, nullptr, kNaN, {}, 0, nullptr},
        {effop::setSampleRate, 0, 0, nullptr, std::numeric_limits<float>::infinity(), {}, 0, nullptr},
        {effop::setBlockSize, 0, 256, nullptr, 0, {"setBlockSize 256"}, 0, nullptr},
        {effop::setBlockSize, 0, 0, nullptr, 0, {}, 0, nullptr},
        {effop::setBlockSize, 0, -64, nullptr, 0, {}, 0, nullptr},
        {effop::setBlockSize, 0, intptr_t(1) << 40, nullptr, 0, {}, 0, nullptr},
        {effop::mainsChanged, 0, 1, nullptr, 0, {"resume"}, 0, nullptr},
        {effop::mainsChanged, 0, 0, nullptr, 0, {"suspend"}, 0, nullptr},
        {effop::processEvents, 0, 0, "", 0, {"processEvents"}, 1, nullptr},
        {effop::processEvents, 0, 0, nullptr, 0, {}, 0, nullptr},
        {effop::canBeAutomated, 1, 0, nullptr, 0, {"canParameterBeAutomated 1"}, 0, nullptr},
        {effop::canBeAutomated, 2, 0, nullptr, 0, {"canParameterBeAutomated 2"}, 1, nullptr},
        {effop::canBeAutomated, 4, 0, nullptr, 0, {}, 0, nullptr},
        {effop::string2parameter, 2, 0, "0.5", 0, {"string2parameter 2 0.5"}, 1, nullptr},
        {effop::string2parameter, 2, 0, nullptr, 0, {}, 0, nullptr},
        {effop::string2parameter, 9, 0, "0.5", 0, {}, 0, nullptr},
        {effop::getProgramNameIndexed, 1, 3, "old", 0, {"getProgramNameIndexed 3 1"}, 1, "indexed"},
        {effop::getProgramNameIndexed, 2, 0, "old", 0, {}, 0, ""},
        {effop::getPlugCategory, 0, 0, nullptr, 0, {"getPlugCategory"}, plugcategory::mastering, nullptr},
        {effop::setBypass, 0, 1, nullptr, 0, {"setBypass 1"}, 1, nullptr},
        {effop::getEffectName, 0, 0, "old", 0, {"getEffectName"}, 1, "probe"},
        {effop::getEffectName, 0, 0, nullptr, 0, {}, 0, nullptr},
        {effop::getVendorString, 0, 0, "old", 0, {"getVendorString"}, 0, ""},
        {effop::getProductString, 0, 0, "old", 0, {"getProductString"}, 1, "probe product"},
        {effop::getVendorVersion, 0, 0, nullptr, 0, {"getVendorVersion"}, 77, nullptr},
        {effop::vendorSpecific, 5, 6, nullptr, 0.5f, {"vendorSpecific 5 6 0.5"}, 99, nullptr},
        {effop::canDo, 0, 0, "yes", 0, {"canDo yes"}, 1, nullptr},
        {effop::canDo, 0, 0, "no", 0, {"canDo no"}, -1, nullptr},
        {effop::canDo, 0, 0, nullptr, 0, {}, 0, nullptr},
        {effop::getTailSize, 0, 0, nullptr, 0, {"getTailSize"}, 12, nullptr},
        {effop::getVstVersion, 0, 0, nullptr, 0, {}, 2400, nullptr},
        {effop::startProcess, 0, 0, nullptr, 0, {"startProcess"}, 1, nullptr},
        {effop::stopProcess, 0, 0, nullptr, 0, {"stopProcess"}, 1, nullptr},
        {effop::setProcessPrecision, 0, precision::dual, nullptr, 0, {}, 0, nullptr},
        {9, 0, 0, nullptr, 0, {}, 0, nullptr},
        {200, 0, 0, nullptr, 0, {}, 0, nullptr},
        {-1, 0, 0, nullptr, 0, {}, 0, nullptr},
    };
    // The buffer is filled with 'x' before each row, so text the glue neither writes nor
    // terminates shows up in the comparison. A null text leaves ptr null and tests the glue's
    // refusal of a missing buffer.
    for (const MappingCase& c : cases) {
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        void* ptr = nullptr;
        if (c.text != nullptr) {
            std::strcpy(buffer, c.text);
            ptr = buffer;
        }
        // The dispatcher is called before take so that the notes it produces are collected for
        // this row only.
        EXPECT_EQ(d(c.opcode, c.index, c.value, ptr, c.opt), c.result) << "opcode " << c.opcode << " index " << c.index;
        EXPECT_EQ(take(), c.calls) << "opcode " << c.opcode << " index " << c.index << " value " << c.value;
        if (c.textAfter != nullptr) {
            EXPECT_STREQ(buffer, c.textAfter) << "opcode " << c.opcode << " index " << c.index;
        }
    }
}

// Chunk requests carry their buffer through ptr and their flags through index. getChunk with index
// 1 is noted as isPreset 1. setChunk with value 7 and index 0 is noted as "setChunk 7 0". A size
// of zero or below zero, or a null ptr, is refused before the effect is asked.
TEST_F(Dispatcher, ChunksNeedABuffer)
{
    // data starts out pointing at itself, so the comparison only passes if getChunk replaced it
    // with the effect's chunk.
    void* data = &data;
    EXPECT_EQ(d(effop::getChunk, 1, 0, &data), 5);
    EXPECT_STREQ(static_cast<char*>(data), "data");
    EXPECT_EQ(d(effop::getChunk, 0, 0, nullptr), 0);
    char chunk[7] = {};
    EXPECT_EQ(d(effop::setChunk, 0, 7, chunk), 7);
    EXPECT_EQ(d(effop::setChunk, 1, 0, chunk), 0);
    EXPECT_EQ(d(effop::setChunk, 1, -7, chunk), 0);
    EXPECT_EQ(d(effop::setChunk, 1, 7, nullptr), 0);
    EXPECT_EQ(take(), (Calls{"getChunk 1", "setChunk 7 0"}));
}

// The records start full of 0x55 bytes. The effect notes "flags 0" and the test sees an empty
// label, which shows the glue zeroes each record before asking. Pin indices are checked against
// the two inputs and outputs; parameter indices are checked against four.
TEST_F(Dispatcher, PropertyRecordsAreClearedAndPinsChecked)
{
    VstPinProperties pin;
    std::memset(&pin, 0x55, sizeof pin);
    EXPECT_EQ(d(effop::getInputProperties, 1, 0, &pin), 1);
    EXPECT_EQ(pin.flags, pinflags::isActive);
    EXPECT_EQ(pin.label[0], '\0');
    EXPECT_EQ(d(effop::getInputProperties, 2, 0, &pin), 0);    // two inputs
    EXPECT_EQ(d(effop::getOutputProperties, 1, 0, &pin), 1);
    EXPECT_EQ(d(effop::getOutputProperties, -1, 0, &pin), 0);
    EXPECT_EQ(d(effop::getOutputProperties, 0, 0, nullptr), 0);

    VstParameterProperties p;
    std::memset(&p, 0x55, sizeof p);
    EXPECT_EQ(d(effop::getParameterProperties, 3, 0, &p), 1);
    // ProbeEffect ORs isSwitch into the flags it receives. Getting exactly isSwitch back confirms
    // the record was cleared first.
    EXPECT_EQ(p.flags, paramflags::isSwitch);
    EXPECT_EQ(p.categoryLabel[0], '\0');
    EXPECT_EQ(d(effop::getParameterProperties, 4, 0, &p), 0);
    EXPECT_EQ(d(effop::getParameterProperties, 0, 0, nullptr), 0);
    EXPECT_EQ(take(), (Calls{"getInputProperties 1 flags 0", "getOutputProperties 1", "getParameterProperties 3 flags 0"}));
}

// A meter request uses vendorSpecific with index kMeterRequest, the capacity in value and a float
// buffer in ptr. It reaches getMeterValues, not the effect's vendorSpecific. With a capacity of 8,
// the probe answers 3 and writes values 0, 0.5 and 1, leaving values[3] at 9.
TEST_F(Dispatcher, MeterRequestHonoursTheCapacity)
{
    float values[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(d(effop::vendorSpecific, kMeterRequest, 8, values), 3);
    EXPECT_EQ(values[1], 0.5f);
    EXPECT_EQ(values[3], 9.0f);
    fx->meterAnswer = 10;   // claims more than there is room for
    // The effect answers 10 but only two slots exist, so the glue's answer is clamped to 2. A
    // negative answer becomes 0.
    EXPECT_EQ(d(effop::vendorSpecific, kMeterRequest, 2, values), 2);
    fx->meterAnswer = -5;
    EXPECT_EQ(d(effop::vendorSpecific, kMeterRequest, 2, values), 0);
    // A null buffer, or a capacity of zero or below, is refused without calling getMeterValues.
    EXPECT_EQ(d(effop::vendorSpecific, kMeterRequest, 8, nullptr), 0);
    EXPECT_EQ(d(effop::vendorSpecific, kMeterRequest, 0, values), 0);
    EXPECT_EQ(d(effop::vendorSpecific, kMeterRequest, -1, values), 0);
    EXPECT_EQ(take(), (Calls{"getMeterValues 8", "getMeterValues 2", "getMeterValues 2"}));
    EXPECT_EQ(PlainEffect().getMeterValues(values, 8), 0);
}

// With no editor, every editor request answers 0. editGetRect also writes null through ptr. rect
// starts out pointing at itself, so the check at 268 shows that null was written.
TEST_F(Dispatcher, EditorRequests)
{
    ERect* rect = reinterpret_cast<ERect*>(&rect);
    EXPECT_EQ(d(effop::editGetRect, 0, 0, &rect), 0);
    EXPECT_EQ(rect, nullptr);
    int window = 0;
    EXPECT_EQ(d(effop::editOpen, 0, 0, &window), 0);
    EXPECT_EQ(d(effop::editClose), 0);
    EXPECT_EQ(d(effop::editIdle), 0);
    EXPECT_EQ(d(effop::editKeyDown, 'a', vstkey::up), 0);
    EXPECT_EQ(d(effop::setEditKnobMode, 0, 2), 0);

    // The editor writes into the effect's own list, so editor and effect notes come out of take in
    // one order.
    auto* editor = new ProbeEditor(fx, &fx->calls);
    fx->setEditor(editor);
    EXPECT_EQ(e->flags, effflags::hasEditor);
    EXPECT_EQ(d(effop::editGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->left, 2);
    EXPECT_EQ(d(effop::editGetRect, 0, 0, nullptr), 0);
    EXPECT_EQ(d(effop::editOpen, 0, 0, nullptr), 0);
    EXPECT_EQ(d(effop::editOpen, 0, 0, &window), 1);
    EXPECT_TRUE(editor->isOpen());
    EXPECT_EQ(d(effop::editIdle), 1);
    // The note "keyDown 97 12 5" shows the glue puts index into the character, value into the
    // virtual key, and opt, truncated, into the modifier.
    EXPECT_EQ(d(effop::editKeyDown, 'a', vstkey::up, nullptr, 5.0f), 1);
    // A virtual key of 300 arrives as 255 and a NaN opt arrives as modifier 0. The answer is 0
    // because ProbeEditor's onKeyUp returns false.
    EXPECT_EQ(d(effop::editKeyUp, 0, 300, nullptr, kNaN), 0);
    EXPECT_EQ(d(effop::setEditKnobMode, 0, 2), 1);
    EXPECT_EQ(d(effop::editClose), 1);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(take(), (Calls{"editor getRect", "editor open", "editor idle", "editor keyDown 97 12 5",
                             "editor keyUp 0 255 0", "editor knobMode 2", "editor close"}));
    // Once detached, the editor is no longer deleted with the effect, so the test deletes it
    // itself.
    fx->setEditor(nullptr);
    EXPECT_EQ(e->flags, 0);
    delete editor;
}

// close answers 1 and deletes both the effect and its editor. Each destroyed counter rises by
// exactly one.
TEST_F(Dispatcher, CloseDeletesTheEffectAndItsEditor)
{
    fx->setEditor(new ProbeEditor(fx, &fx->calls));
    const int effects = ProbeEffect::destroyed;
    const int editors = ProbeEditor::destroyed;
    EXPECT_EQ(d(effop::close), 1);
    // The effect is already gone, so fx is cleared to keep TearDown from closing it again.
    fx = nullptr;
    EXPECT_EQ(ProbeEffect::destroyed, effects + 1);
    EXPECT_EQ(ProbeEditor::destroyed, editors + 1);
}

// A copy of the record with a null object pointer, and a dispatcher call with a null record, both
// answer 0. The processing and parameter entries do nothing, and take shows that nothing reached
// the effect.
TEST_F(Dispatcher, RecordWithoutObjectAnswersNothing)
{
    AEffect copy = *e;
    copy.object = nullptr;
    float in[1] = {1.0f};
    float* ins[2] = {in, in};
    EXPECT_EQ(copy.dispatcher(&copy, effop::getVstVersion, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(e->dispatcher(nullptr, effop::getVstVersion, 0, 0, nullptr, 0.0f), 0);
    copy.processReplacing(&copy, ins, ins, 1);
    copy.setParameter(&copy, 0, 1.0f);
    EXPECT_EQ(copy.getParameter(&copy, 1), 0.0f);
    EXPECT_TRUE(take().empty());
}

// A host of another language or runtime cannot take an exception: a request that throws
// answers 0, and the effect goes on answering.
TEST(DispatcherExceptions, EndAtTheInterface)
{
    // Not owned by a fixture. The close at 333 is what deletes it.
    auto* fx = new GreedyEffect;
    AEffect* e = fx->effectRecord();
    char name[64] = "x";
    // getEffectName throws bad_alloc, and the entry point turns that into an answer of 0. The next
    // request, at 332, is still answered normally.
    EXPECT_EQ(e->dispatcher(e, effop::getEffectName, 0, 0, name, 0.0f), 0);
    EXPECT_EQ(e->dispatcher(e, effop::getVstVersion, 0, 0, nullptr, 0.0f), 2400);
    e->dispatcher(e, effop::close, 0, 0, nullptr, 0.0f);
}

// Indices outside 0 to 3 are dropped without reaching the effect, and getParameter answers 0.0 for
// them. Index 2 reaches the probe, which answers 0.25 × 2 = 0.5. Index INT32_MIN checks the most
// negative value.
TEST_F(Dispatcher, ParameterEntriesCheckTheIndex)
{
    e->setParameter(e, 3, 0.5f);
    e->setParameter(e, 4, 0.5f);
    e->setParameter(e, -1, 0.5f);
    EXPECT_EQ(e->getParameter(e, 2), 0.5f);
    EXPECT_EQ(e->getParameter(e, 4), 0.0f);
    EXPECT_EQ(e->getParameter(e, std::numeric_limits<int32_t>::min()), 0.0f);
    EXPECT_EQ(take(), (Calls{"setParameter 3 0.5", "getParameter 2"}));
}

// Left inputs hold i and right inputs hold -i. The probe notes each call's frame count and
// inputs[0][0], which here equals the offset of the slice. It writes input + 1 to each output.
TEST_F(Dispatcher, BlocksAreCheckedAndSlicedToTheResumedBlockSize)
{
    constexpr int32_t frames = 150;
    float inL[frames], inR[frames], outL[frames], outR[frames];
    double dInL[frames], dInR[frames], dOutL[frames], dOutR[frames];
    for (int32_t i = 0; i < frames; ++i) {
        inL[i] = static_cast<float>(i);
        inR[i] = static_cast<float>(-i);
        dInL[i] = i;
        dInR[i] = -i;
        outL[i] = outR[i] = 0.0f;
        dOutL[i] = dOutR[i] = 0.0;
    }
    float* ins[2] = {inL, inR};
    float* outs[2] = {outL, outR};
    float* halfOuts[2] = {outL, nullptr};
    double* dIns[2] = {dInL, dInR};
    double* dOuts[2] = {dOutL, dOutR};

    // All these calls are refused: zero or negative frames, null channel arrays, a null output
    // channel, and a double block of zero frames. The process entry never reaches the effect.
    // outL[0] staying 0 confirms nothing was written.
    e->processReplacing(e, ins, outs, 0);
    e->processReplacing(e, ins, outs, -1);
    e->processReplacing(e, nullptr, outs, frames);
    e->processReplacing(e, ins, nullptr, frames);
    e->processReplacing(e, ins, halfOuts, frames);
    e->processDoubleReplacing(e, dIns, dOuts, 0);
    e->process(e, ins, outs, frames);   // the accumulating entry adds nothing
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(outL[0], 0.0f);

    e->processReplacing(e, ins, outs, frames);   // never resumed: the default 1024 frames
    EXPECT_EQ(take(), (Calls{"processReplacing 150 from 0"}));

    // The block size set before resume is what slices later blocks. 4096, set while resumed, does
    // not take effect. 150 frames become calls of 64, 64 and 22 starting at 0, 64 and 128. A
    // 64-frame double block passes in one call.
    d(effop::setBlockSize, 0, 64);
    d(effop::mainsChanged, 0, 1);
    d(effop::setBlockSize, 0, 4096);   // while resumed: the buffers are still those of 64
    take();
    e->processReplacing(e, ins, outs, frames);
    e->processDoubleReplacing(e, dIns, dOuts, 64);
    e->processDoubleReplacing(e, dIns, dOuts, frames);
    EXPECT_EQ(take(), (Calls{"processReplacing 64 from 0", "processReplacing 64 from 64", "processReplacing 22 from 128",
                             "processDoubleReplacing 64 from 0", "processDoubleReplacing 64 from 0",
                             "processDoubleReplacing 64 from 64", "processDoubleReplacing 22 from 128"}));
    // Every output frame holding input + 1 shows each slice wrote to the right offset and covered
    // all 150 frames.
    for (int32_t i = 0; i < frames; ++i) {
        ASSERT_EQ(outL[i], static_cast<float>(i + 1)) << i;
        ASSERT_EQ(outR[i], static_cast<float>(1 - i)) << i;
        ASSERT_EQ(dOutL[i], i + 1.0) << i;
        ASSERT_EQ(dOutR[i], 1.0 - i) << i;
    }
}

// One program and one parameter come from PlainEffect. Two inputs and outputs, 44100 Hz, a block
// of 1024, the effect category, a tail of 0 and a canDo answer of 0 are the base defaults.
TEST(EffectRecord, DefaultsAndSettings)
{
    PlainEffect fx;
    AEffect* e = fx.effectRecord();
    EXPECT_EQ(e->magic, 0x56737450);   // 'VstP'
    EXPECT_EQ(e->object, &fx);
    EXPECT_EQ(e->user, nullptr);
    EXPECT_EQ(e->numPrograms, 1);
    EXPECT_EQ(e->numParams, 1);
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->flags, 0);
    EXPECT_EQ(e->initialDelay, 0);
    EXPECT_EQ(e->ioRatio, 1.0f);
    EXPECT_EQ(e->version, 1);
    EXPECT_EQ(e->uniqueID, 0);
    EXPECT_EQ(fx.getSampleRate(), 44100.0f);
    EXPECT_EQ(fx.getBlockSize(), 1024);
    EXPECT_EQ(e->dispatcher(e, effop::getPlugCategory, 0, 0, nullptr, 0.0f), plugcategory::effect);
    EXPECT_EQ(e->dispatcher(e, effop::getTailSize, 0, 0, nullptr, 0.0f), 0);
    char yes[] = "receiveVstEvents";
    EXPECT_EQ(e->dispatcher(e, effop::canDo, 0, 0, yes, 0.0f), 0);

    // Each setter turns its flag on or off in the record. A request for double precision is
    // accepted only while canDoubleReplacing is on, and single precision is accepted as well.
    fx.canProcessReplacing(true);
    fx.canDoubleReplacing(true);
    fx.isSynth(false);
    fx.programsAreChunks(false);
    EXPECT_EQ(e->flags, effflags::canReplacing | effflags::canDoubleReplacing);
    EXPECT_EQ(e->dispatcher(e, effop::setProcessPrecision, 0, precision::dual, nullptr, 0.0f), 1);
    fx.canDoubleReplacing(false);
    EXPECT_EQ(e->dispatcher(e, effop::setProcessPrecision, 0, precision::dual, nullptr, 0.0f), 0);
    EXPECT_EQ(e->dispatcher(e, effop::setProcessPrecision, 0, precision::single, nullptr, 0.0f), 1);
    // isSynth also changes the category the glue answers, and noTail shows up as the noSoundInStop
    // flag.
    fx.isSynth(true);
    fx.noTail(true);
    fx.programsAreChunks(true);
    EXPECT_EQ(e->flags, effflags::canReplacing | effflags::isSynth | effflags::noSoundInStop | effflags::programChunks);
    EXPECT_EQ(e->dispatcher(e, effop::getPlugCategory, 0, 0, nullptr, 0.0f), plugcategory::synth);

    fx.setNumInputs(1);
    fx.setNumOutputs(1);
    // vstFourCC packs the four characters first-to-last from the high byte down: 'z'=0x7a,
    // 'k'=0x6b, 't'=0x74 and '2'=0x32 give 0x7a6b7432.
    fx.setUniqueID(vstFourCC("zkt2"));
    fx.setInitialDelay(4);
    EXPECT_EQ(e->numInputs, 1);
    EXPECT_EQ(e->numOutputs, 1);
    EXPECT_EQ(e->uniqueID, 0x7a6b7432);
    EXPECT_EQ(e->initialDelay, 4);
}
