#pragma once
#include <cstdint>

// How an editor inside a DAE host talks to its process: control values as host control
// values by control index, touches, the host sample rate and value-box focus. The processes
// forward every call to the plug-in library's process part.
class IZktovrinProcess {
public:
    virtual ~IZktovrinProcess();

    virtual int32_t SetControlValue(int32_t index, int32_t value) = 0;
    virtual int32_t GetControlValue(int32_t index, int32_t* value) = 0;
    virtual int32_t GetControlDefaultValue(int32_t index, int32_t* value) = 0;
    virtual int32_t GetSampleRate() const = 0;
    virtual void setEditor(void* ui) = 0;
    virtual int32_t ProcessTouchControl(int32_t index) = 0;
    virtual int32_t ProcessReleaseControl(int32_t index) = 0;
    virtual void ProcessDoIdle() = 0;
    virtual void* ProcessGetModuleHandle() = 0;
    virtual void SetTextBoxAsCurrentControl() = 0;
};
