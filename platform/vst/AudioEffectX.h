#pragma once

// The VST 2.4 extensions of AudioEffect: the requests added after the first interface
// generation (automation, pins, category, names, canDo, parameter properties, version, editor
// keys, process start and precision, vendor requests) and the further calls to the host.
// The checks described in AudioEffect apply here too: pin requests come only for existing
// pins, properties records are cleared before the operation fills them.

#include "AudioEffect.h"
#include "VstStructs.h"

struct VstEvents;   // the host's event list; this glue never reads it

class AudioEffectX : public AudioEffect {
public:
    AudioEffectX(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams);
    ~AudioEffectX() override = default;

    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

    virtual int32_t processEvents(VstEvents* events);
    virtual bool canParameterBeAutomated(int32_t index);
    virtual bool string2parameter(int32_t index, char* text);
    virtual bool getProgramNameIndexed(int32_t category, int32_t index, char* text);
    virtual bool getInputProperties(int32_t index, VstPinProperties* properties);
    virtual bool getOutputProperties(int32_t index, VstPinProperties* properties);
    virtual int32_t getPlugCategory();   // plugcategory
    virtual bool setBypass(bool onOff);
    virtual bool getEffectName(char* name);   // 32 characters and terminator
    virtual bool getVendorString(char* text); // 64 characters and terminator
    virtual bool getProductString(char* text);
    virtual int32_t getVendorVersion();
    virtual intptr_t vendorSpecific(int32_t index, intptr_t value, void* ptr, float opt);
    virtual int32_t canDo(char* text);
    virtual int32_t getTailSize();
    virtual bool getParameterProperties(int32_t index, VstParameterProperties* properties);
    virtual int32_t getVstVersion();
    virtual int32_t startProcess();
    virtual int32_t stopProcess();
    virtual bool setProcessPrecision(int32_t mode);   // precision::single or dual

    // The meter request (VstMeterRequest.h): writes at most `capacity` values and answers how
    // many it wrote; the default offers none.
    virtual int32_t getMeterValues(float* values, int32_t capacity);

    // Calls to the host; false or 0 when there is no host callback or it declines.
    virtual bool ioChanged();                          // after setInitialDelay or channel counts
    virtual bool sizeWindow(int32_t width, int32_t height);
    virtual bool updateDisplay();
    virtual int32_t canHostDo(const char* text);       // 1 yes, -1 no, 0 unknown

    // Settings of the record.
    void isSynth(bool state);
    void noTail(bool state);
};
