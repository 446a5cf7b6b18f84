#include "CDaePlugInModule.h"

#include <dlfcn.h>

CDaePlugInModule::~CDaePlugInModule()
{
    Close();
    if (fHandle != nullptr)
        dlclose(fHandle);
}

bool CDaePlugInModule::Load(const std::string& path, std::string& error)
{
    // A bare file name is a file here, not a library to search for.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
#ifdef ZK_SANITIZED
    // The leak checker reports at exit: a library unloaded by then leaves frames it cannot name
    // (nor match against its suppressions), so sanitizer builds keep it mapped.
    fHandle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
#else
    fHandle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
    if (fHandle == nullptr) {
        const char* why = dlerror();
        error = why != nullptr ? why : path + ": cannot load";
        return false;
    }
    fNew = reinterpret_cast<NewMachOPlugInProc>(dlsym(fHandle, "NewMachOPlugIn"));
    fClose = reinterpret_cast<CloseMachOPlugInProc>(dlsym(fHandle, "CloseMachOPlugIn"));
    if (fNew == nullptr || fClose == nullptr) {
        error = path + ": not a DAE plug-in (no NewMachOPlugIn or CloseMachOPlugIn)";
        return false;
    }
    return true;
}

int32_t CDaePlugInModule::Open(IDAEHost* host, IDAEPlugIn** plugIn)
{
    if (fNew == nullptr)
        return kDAEPlugInFailed;
    const int32_t result = fNew(host, plugIn);
    fOpen = result == kDAENoError;
    return result;
}

void CDaePlugInModule::Close()
{
    if (fOpen && fClose != nullptr)
        fClose();
    fOpen = false;
}
