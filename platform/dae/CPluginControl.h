#pragma once
#include <cstdint>
#include <string>

#include "DAETypes.h"

// One control of a process: ID, name, automation flag and the current host control value.
// The process's control list owns its controls.
class CPluginControl {
public:
    // name may hold several names of decreasing length separated by "\n".
    CPluginControl(OSType id, const char* name, bool automatable);
    virtual ~CPluginControl();
    CPluginControl(const CPluginControl&) = delete;
    CPluginControl& operator=(const CPluginControl&) = delete;

    OSType GetID() const { return fID; }
    const std::string& GetName() const { return fName; }
    bool IsAutomatable() const { return fAutomatable; }

    int32_t GetValue() const { return fValue; }
    void SetValue(int32_t value) { fValue = value; }

    virtual int32_t GetDefaultValue() const = 0;
    virtual int32_t GetNumSteps() const = 0;
    // Text of hostValue in at most maxLength characters; text holds maxLength + 1 bytes.
    virtual void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const = 0;

private:
    OSType fID;
    std::string fName;
    bool fAutomatable;
    int32_t fValue;
};
