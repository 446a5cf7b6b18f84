/*
 * Declares an AudioEffectX subclass and an AEffEditor subclass that override the glue's virtual
 * operations and append an entry to a list of strings. The effect owns its list in `calls`. The
 * editor holds only a pointer to a list handed in at construction, so one list can collect both
 * objects' entries in a single order. Each class also has a static `destroyed` counter, which is
 * shared by every instance of that class, unlike the per-object list.
 */
#pragma once

// An effect and an editor that write down which virtual operation the glue called, with what,
// and answer with fixed values, so that tests can check the dispatcher's mapping and checks.

#include "AEffEditor.h"
#include "AudioEffectX.h"

#include <string>
#include <vector>

class ProbeEffect : public AudioEffectX {
public:
    // The defaults let a test build one with no host callback, two programs and four parameters.
    explicit ProbeEffect(audioMasterCallback audioMaster = nullptr, int32_t numPrograms = 2, int32_t numParams = 4);
    ~ProbeEffect() override;

    // This is public so a test can read or clear it directly; `note` appends to it in the order
    // the overrides are called.
    std::vector<std::string> calls;
    // This is a plain per-object field, so a test can set it before the call it wants to check.
    int32_t meterAnswer = 3;   // what getMeterValues answers
    static int destroyed;

    void open() override;
    void close() override;
    void suspend() override;
    void resume() override;
    void setSampleRate(float newRate) override;
    void setBlockSize(int32_t newBlockSize) override;
    void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;
    void processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames) override;
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;
    void setProgram(int32_t program) override;
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    void getParameterLabel(int32_t index, char* label) override;
    void getParameterDisplay(int32_t index, char* text) override;
    void getParameterName(int32_t index, char* text) override;
    int32_t getChunk(void** data, bool isPreset) override;
    int32_t setChunk(void* data, int32_t byteSize, bool isPreset) override;
    int32_t processEvents(VstEvents* events) override;
    bool canParameterBeAutomated(int32_t index) override;
    bool string2parameter(int32_t index, char* text) override;
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
    bool getInputProperties(int32_t index, VstPinProperties* properties) override;
    bool getOutputProperties(int32_t index, VstPinProperties* properties) override;
    int32_t getPlugCategory() override;
    bool setBypass(bool onOff) override;
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t getVendorVersion() override;
    intptr_t vendorSpecific(int32_t index, intptr_t value, void* ptr, float opt) override;
    int32_t canDo(char* text) override;
    int32_t getTailSize() override;
    bool getParameterProperties(int32_t index, VstParameterProperties* properties) override;
    int32_t startProcess() override;
    int32_t stopProcess() override;
    // `capacity` is the number of floats `values` has room for.
    int32_t getMeterValues(float* values, int32_t capacity) override;

private:
    // This is the only way the effect adds an entry; it appends and never reorders or drops
    // entries.
    void note(const std::string& call) { calls.push_back(call); }
};

class ProbeEditor : public AEffEditor {
public:
    // `calls` is not owned; the list it points to must outlive the editor.
    explicit ProbeEditor(AudioEffect* effect, std::vector<std::string>* calls);
    ~ProbeEditor() override;

    static int destroyed;

    bool getRect(ERect** rect) override;
    bool open(void* ptr) override;
    void close() override;
    void idle() override;
    bool onKeyDown(VstKeyCode& keyCode) override;
    bool onKeyUp(VstKeyCode& keyCode) override;
    bool setKnobMode(int32_t mode) override;

private:
    // The pointer is borrowed from the constructor and never freed here.
    std::vector<std::string>* calls;
    // Four distinct numbers, so each field of the rectangle can be told apart where it shows up.
    ERect rect{1, 2, 3, 4};
};
