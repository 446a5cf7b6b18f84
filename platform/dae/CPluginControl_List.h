#pragma once
#include <string>
#include <vector>

#include "CPluginControl_Discrete.h"

// A control with one position per item text, counted from 0; its text is the item's.
class CPluginControl_List : public CPluginControl_Discrete {
public:
    // The items are copied.
    CPluginControl_List(OSType id, const char* name, const std::vector<std::string>& items,
                        int32_t defaultIndex, bool automatable);
    ~CPluginControl_List() override;

    const std::string& GetItem(int32_t index) const;
    void GetValueString(char* text, int32_t maxLength, int32_t hostValue) const override;

private:
    std::vector<std::string> fItems;
};
