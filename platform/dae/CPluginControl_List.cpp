/*
 * Gives a discrete control one position per item. The position count is taken from the item list
 * before it is patched, so an empty list yields one position whose item is an empty string.
 */
#include "CPluginControl_List.h"

#include "ControlText.h"

CPluginControl_List::CPluginControl_List(OSType id, const char* name,
                                         const std::vector<std::string>& items,
                                         int32_t defaultIndex, bool automatable)
    : CPluginControl_Discrete(id, name, static_cast<int32_t>(items.size()), defaultIndex,
                              automatable),
      fItems(items)
{
    if (fItems.empty())
        fItems.emplace_back();
}

CPluginControl_List::~CPluginControl_List() = default;

const std::string& CPluginControl_List::GetItem(int32_t index) const
{
    // An index out of range gets a static empty string, so the returned reference stays valid.
    static const std::string none;
    if (index < 0 || index >= static_cast<int32_t>(fItems.size()))
        return none;
    return fItems[static_cast<std::size_t>(index)];
}

void CPluginControl_List::GetValueString(char* text, int32_t maxLength, int32_t hostValue) const
{
    // The host value is rounded to the nearest position, and that item's text is copied.
    CopyControlText(text, maxLength, GetItem(ConvertControlToDiscrete(hostValue)));
}
