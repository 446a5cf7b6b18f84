/*
 * ProbeEffect overrides AudioEffectX operations to note each call, with its arguments, in its
 * calls list and to give fixed answers that the tests compare. ProbeEditor pushes its own notes
 * onto a list given at construction, usually the effect's, so editor and effect calls share one
 * order. Both destructors bump a static counter so that tests can see close delete them. Where the
 * base class keeps state (sample rate, block size, current program), the override calls it first
 * so that later requests see the change.
 */
#include "ProbeEffect.h"

#include "VstStrings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The %g format gives short text: 48000 becomes "48000", 0.75 becomes "0.75", and true becomes
// "1".
std::string num(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Has static storage, so the pointer getChunk hands out stays valid after it returns. Its five
// bytes, counting the terminator, match the size getChunk answers.
char chunkData[5] = "data";

}  // namespace

// Only ever increase. Tests compare them before and after an action.
int ProbeEffect::destroyed = 0;
int ProbeEditor::destroyed = 0;

ProbeEffect::ProbeEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : AudioEffectX(audioMaster, numPrograms, numParams)
{
}

ProbeEffect::~ProbeEffect()
{
    ++destroyed;
}

void ProbeEffect::open() { note("open"); }
void ProbeEffect::close() { note("close"); }
void ProbeEffect::suspend() { note("suspend"); }
void ProbeEffect::resume() { note("resume"); }

void ProbeEffect::setSampleRate(float newRate)
{
    AudioEffectX::setSampleRate(newRate);
    note("setSampleRate " + num(newRate));
}

void ProbeEffect::setBlockSize(int32_t newBlockSize)
{
    AudioEffectX::setBlockSize(newBlockSize);
    note("setBlockSize " + num(newBlockSize));
}

// Notes the frame count and inputs[0][0]; the block test uses that first sample as the offset of
// the slice. Each output frame becomes input + 1.
void ProbeEffect::processReplacing(float** inputs, float** outputs, int32_t sampleFrames)
{
    note("processReplacing " + num(sampleFrames) + " from " + num(inputs[0][0]));
    for (int32_t c = 0; c < aeffect.numOutputs; ++c) {
        for (int32_t i = 0; i < sampleFrames; ++i) {
            outputs[c][i] = inputs[c][i] + 1.0f;
        }
    }
}

void ProbeEffect::processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames)
{
    note("processDoubleReplacing " + num(sampleFrames) + " from " + num(inputs[0][0]));
    for (int32_t c = 0; c < aeffect.numOutputs; ++c) {
        for (int32_t i = 0; i < sampleFrames; ++i) {
            outputs[c][i] = inputs[c][i] + 1.0;
        }
    }
}

void ProbeEffect::setParameter(int32_t index, float value) { note("setParameter " + num(index) + " " + num(value)); }

// Answers 0.25 × index, so index 2 gives 0.5.
float ProbeEffect::getParameter(int32_t index)
{
    note("getParameter " + num(index));
    return 0.25f * static_cast<float>(index);
}

// The base call stores the program, so a later getProgram answers it.
void ProbeEffect::setProgram(int32_t program)
{
    AudioEffectX::setProgram(program);
    note("setProgram " + num(program));
}

void ProbeEffect::setProgramName(char* name) { note("setProgramName " + std::string(name)); }

void ProbeEffect::getProgramName(char* name)
{
    note("getProgramName");
    vst_strncpy(name, "prog", 24);
}

void ProbeEffect::getParameterLabel(int32_t index, char* label)
{
    note("getParameterLabel " + num(index));
    vst_strncpy(label, "lab", 8);
}

// Writes nothing. The empty text the dispatcher test sees afterwards comes from the glue.
void ProbeEffect::getParameterDisplay(int32_t index, char*) { note("getParameterDisplay " + num(index)); }

void ProbeEffect::getParameterName(int32_t index, char* text)
{
    note("getParameterName " + num(index));
    vst_strncpy(text, "name", 8);
}

// Notes isPreset as 0 or 1 and hands out chunkData with size 5.
int32_t ProbeEffect::getChunk(void** data, bool isPreset)
{
    note("getChunk " + num(isPreset));
    *data = chunkData;
    return 5;
}

int32_t ProbeEffect::setChunk(void*, int32_t byteSize, bool isPreset)
{
    note("setChunk " + num(byteSize) + " " + num(isPreset));
    return byteSize;
}

int32_t ProbeEffect::processEvents(VstEvents*)
{
    note("processEvents");
    return 1;
}

// False only for index 1.
bool ProbeEffect::canParameterBeAutomated(int32_t index)
{
    note("canParameterBeAutomated " + num(index));
    return index != 1;
}

bool ProbeEffect::string2parameter(int32_t index, char* text)
{
    note("string2parameter " + num(index) + " " + text);
    return true;
}

bool ProbeEffect::getProgramNameIndexed(int32_t category, int32_t index, char* text)
{
    note("getProgramNameIndexed " + num(category) + " " + num(index));
    vst_strncpy(text, "indexed", 24);
    return true;
}

// Notes the flags as they arrive, before setting isActive, so the test can see the glue had
// cleared them.
bool ProbeEffect::getInputProperties(int32_t index, VstPinProperties* properties)
{
    note("getInputProperties " + num(index) + " flags " + num(properties->flags));
    properties->flags = pinflags::isActive;
    return true;
}

bool ProbeEffect::getOutputProperties(int32_t index, VstPinProperties*)
{
    note("getOutputProperties " + num(index));
    return true;
}

int32_t ProbeEffect::getPlugCategory()
{
    note("getPlugCategory");
    return plugcategory::mastering;
}

bool ProbeEffect::setBypass(bool onOff)
{
    note("setBypass " + num(onOff));
    return true;
}

bool ProbeEffect::getEffectName(char* name)
{
    note("getEffectName");
    vst_strncpy(name, "probe", 32);
    return true;
}

// Answers false and writes nothing, so the buffer keeps whatever the glue left in it.
bool ProbeEffect::getVendorString(char*)
{
    note("getVendorString");
    return false;
}

bool ProbeEffect::getProductString(char* text)
{
    note("getProductString");
    vst_strncpy(text, "probe product", 64);
    return true;
}

int32_t ProbeEffect::getVendorVersion()
{
    note("getVendorVersion");
    return 77;
}

intptr_t ProbeEffect::vendorSpecific(int32_t index, intptr_t value, void*, float opt)
{
    note("vendorSpecific " + num(index) + " " + num(static_cast<double>(value)) + " " + num(opt));
    return 99;
}

int32_t ProbeEffect::canDo(char* text)
{
    note("canDo " + std::string(text));
    // 1 for "yes" and -1 for any other text.
    return std::strcmp(text, "yes") == 0 ? 1 : -1;
}

int32_t ProbeEffect::getTailSize()
{
    note("getTailSize");
    return 12;
}

bool ProbeEffect::getParameterProperties(int32_t index, VstParameterProperties* properties)
{
    note("getParameterProperties " + num(index) + " flags " + num(properties->flags));
    properties->flags |= paramflags::isSwitch;
    return true;
}

int32_t ProbeEffect::startProcess()
{
    note("startProcess");
    return 1;
}

int32_t ProbeEffect::stopProcess()
{
    note("stopProcess");
    return 1;
}

// Fills min(capacity, meterAnswer) slots with 0.5 × i but returns meterAnswer unchanged. Clamping
// the answer is left to the glue. A negative answer fills nothing.
int32_t ProbeEffect::getMeterValues(float* values, int32_t capacity)
{
    note("getMeterValues " + num(capacity));
    for (int32_t i = 0; i < std::min(capacity, meterAnswer); ++i) {
        values[i] = 0.5f * static_cast<float>(i);
    }
    return meterAnswer;
}

// calls is not owned, so the list it points to must outlive the editor.
ProbeEditor::ProbeEditor(AudioEffect* effect, std::vector<std::string>* calls) : AEffEditor(effect), calls(calls) {}

ProbeEditor::~ProbeEditor()
{
    ++destroyed;
}

// Hands out its own rect member, which stays valid only while the editor lives.
bool ProbeEditor::getRect(ERect** r)
{
    calls->push_back("editor getRect");
    *r = &rect;
    return true;
}

// The base open runs after the note. After it, isOpen reports true in the dispatcher test.
bool ProbeEditor::open(void* ptr)
{
    calls->push_back("editor open");
    AEffEditor::open(ptr);
    return true;
}

void ProbeEditor::close()
{
    calls->push_back("editor close");
    AEffEditor::close();
}

void ProbeEditor::idle()
{
    calls->push_back("editor idle");
}

bool ProbeEditor::onKeyDown(VstKeyCode& key)
{
    calls->push_back("editor keyDown " + num(key.character) + " " + num(key.virt) + " " + num(key.modifier));
    return true;
}

// Answers false, so editKeyUp answers 0.
bool ProbeEditor::onKeyUp(VstKeyCode& key)
{
    calls->push_back("editor keyUp " + num(key.character) + " " + num(key.virt) + " " + num(key.modifier));
    return false;
}

bool ProbeEditor::setKnobMode(int32_t mode)
{
    calls->push_back("editor knobMode " + num(mode));
    return true;
}
