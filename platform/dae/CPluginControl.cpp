/*
 * Stores a control's identity. The value starts at INT32_MIN, the lowest host value, until a
 * subclass sets it.
 */
#include "CPluginControl.h"

CPluginControl::CPluginControl(OSType id, const char* name, bool automatable)
    : fID(id), fName(name != nullptr ? name : ""), fAutomatable(automatable), fValue(INT32_MIN)
{
}

CPluginControl::~CPluginControl() = default;
