// The bundle's exported entry points; linked into the bundle on its own, beside the plug-in's
// code, which defines CProcessGroup::CreateProcessGroup.
#include "CPlugInLibrary.h"
#include "CProcessGroup.h"

extern "C" __attribute__((visibility("default"))) int32_t NewMachOPlugIn(IDAEHost* host,
                                                                         IDAEPlugIn** plugIn)
{
    return OpenDAEPlugIn(host, plugIn, &CProcessGroup::CreateProcessGroup);
}

extern "C" __attribute__((visibility("default"))) int32_t CloseMachOPlugIn(void)
{
    return CloseDAEPlugIn();
}
