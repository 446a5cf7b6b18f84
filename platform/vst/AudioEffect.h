#pragma once

// Base of a VST 2.4 effect: owns the AEffect record handed to the host, turns the host's calls
// into virtual operations and offers the calls back to the host. The requests of the first
// interface generation (programs, parameter texts, rate and block size, resume and suspend,
// editor, chunks) are handled here; AudioEffectX adds the rest.
//
// What reaches the virtual operations has been checked: text requests come only with a buffer,
// parameter requests only with 0 <= index < numParams, program requests only with a program
// that exists, rates only when finite and positive, block sizes only when positive. Before a
// text operation runs, the first byte of the host's buffer is cleared, so an operation that
// writes nothing leaves an empty text. Audio blocks of 0 frames, blocks without channel
// buffers and blocks longer than the block size the effect was resumed with are never passed
// on as such: the first two are dropped (the outputs stay as they were), the last is processed
// in slices of that block size.

#include "AEffect.h"

#include <atomic>
#include <cstdint>

class AEffEditor;

class AudioEffect {
public:
    AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams);
    virtual ~AudioEffect();   // deletes the editor

    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    // The host's requests, after the checks above; effop::close deletes the effect.
    virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    virtual void open() {}
    virtual void close() {}
    virtual void suspend() {}
    virtual void resume() {}
    virtual void setSampleRate(float newRate);
    virtual void setBlockSize(int32_t newBlockSize);

    virtual void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) = 0;
    virtual void processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames);

    virtual void setParameter(int32_t index, float value);
    virtual float getParameter(int32_t index);
    // setParameter, then the host is told (hostop::automate).
    virtual void setParameterAutomated(int32_t index, float value);

    virtual int32_t getProgram();
    virtual void setProgram(int32_t program);
    virtual void setProgramName(char* name);
    virtual void getProgramName(char* name);

    virtual void getParameterLabel(int32_t index, char* label);
    virtual void getParameterDisplay(int32_t index, char* text);
    virtual void getParameterName(int32_t index, char* text);

    // Chunks (only asked for when programsAreChunks(true)): answer the size, 0 for none.
    virtual int32_t getChunk(void** data, bool isPreset);
    virtual int32_t setChunk(void* data, int32_t byteSize, bool isPreset);

    // Start and end of a user's change (hostop::beginEdit, endEdit): true when the host agrees.
    virtual bool beginEdit(int32_t index);
    virtual bool endEdit(int32_t index);

    // Settings of the record.
    void setUniqueID(int32_t id);
    void setNumInputs(int32_t inputs);
    void setNumOutputs(int32_t outputs);
    void setInitialDelay(int32_t delay);
    void canProcessReplacing(bool state);
    void canDoubleReplacing(bool state);
    void programsAreChunks(bool state);

    // The editor is owned by the effect from here on and deleted with it; setting it also sets
    // or clears effflags::hasEditor. A replaced editor is not deleted.
    void setEditor(AEffEditor* newEditor);
    AEffEditor* currentEditor() const { return editor; }

    // The host sets these on one thread and the effect and its editor read them on others.
    float getSampleRate() const { return sampleRate.load(std::memory_order_relaxed); }
    int32_t getBlockSize() const { return blockSize.load(std::memory_order_relaxed); }

    AEffect* effectRecord() { return &aeffect; }

    // Calls to the host; 0 when there is no host callback.
    intptr_t getMasterVersion();
    intptr_t getCurrentUniqueId();
    void masterIdle();

    // Value texts. Each writes at most w = min(maxLen, 8) characters and a terminator.
    // float2string: fixed-point with as many decimals as fit into w characters ("0.500000",
    //   "-12.0000", "1234.568"; no point when none fits: "12345678"), rounded to nearest from
    //   the float's exact value (an exact tie to even, as printf does), in every locale with a
    //   point; a rounded zero has no sign; NaN gives "NaN"; a value whose integer part does not
    //   fit, or an infinity, gives "Huge!".
    // dB2string: "-oo" for value <= 0, else float2string of 20 * log10(value) (computed in
    //   double, narrowed to float).
    // int2string: the decimal integer ("-42"); "Huge!" when it does not fit into w characters.
    // Texts longer than maxLen are cut to maxLen characters; nothing is written when text is
    // null or maxLen < 0.
    static void dB2string(float value, char* text, int32_t maxLen);
    static void float2string(float value, char* text, int32_t maxLen);
    static void int2string(int32_t value, char* text, int32_t maxLen);

protected:
    intptr_t callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    audioMasterCallback audioMaster;
    AEffEditor* editor = nullptr;
    std::atomic<float> sampleRate{44100.0f};
    std::atomic<int32_t> blockSize{1024};
    int32_t numPrograms;
    int32_t numParams;
    int32_t curProgram = 0;
    AEffect aeffect;   // the record the host holds

private:
    template <typename Sample>
    void processChecked(Sample** inputs, Sample** outputs, int32_t sampleFrames);

    static intptr_t dispatchEntry(AEffect* e, int32_t opcode, int32_t index, intptr_t value,
                                  void* ptr, float opt);
    static void accumulateEntry(AEffect* e, float** inputs, float** outputs, int32_t frames);
    static void processEntry(AEffect* e, float** inputs, float** outputs, int32_t frames);
    static void processDoubleEntry(AEffect* e, double** inputs, double** outputs, int32_t frames);
    static void setParameterEntry(AEffect* e, int32_t index, float value);
    static float getParameterEntry(AEffect* e, int32_t index);

    // The block size of the last resume: longer blocks are sliced to it.
    std::atomic<int32_t> resumedBlockSize{1024};
};
