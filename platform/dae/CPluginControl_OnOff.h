#pragma once
#include <string>

#include "CPluginControl_Discrete.h"

// A switch: position 0 is off (host value -2147483648), 1 is on (2147483647). Its texts are
// "Off" and "On", or "0" and "1" in less than 2 characters of room, unless texts of its own
// are given.
class CPluginControl_OnOff : public CPluginControl_Discrete {
public:
    CPluginControl_OnOff(OSType id, const char* name, bool defaultOn, bool automatable,
                         const char* offText = nullptr, const char* onText = nullptr);
    ~CPluginControl_OnOff() override;

    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;

private:
    bool fOwnTexts[2];
    std::string fTexts[2];
};
