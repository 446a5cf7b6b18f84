#pragma once
#include <string>

#include "DAEPlugInInterface.h"

// A DAE bundle loaded the way a host loads it: dlopen, then the two entry points.
class CDaePlugInModule {
public:
    CDaePlugInModule() = default;
    ~CDaePlugInModule();
    CDaePlugInModule(const CDaePlugInModule&) = delete;
    CDaePlugInModule& operator=(const CDaePlugInModule&) = delete;

    // False with a message when the file is no DAE bundle.
    bool Load(const std::string& path, std::string& error);
    // NewMachOPlugIn with this host; the plug-in's result code.
    int32_t Open(IDAEHost* host, IDAEPlugIn** plugIn);
    // CloseMachOPlugIn, once, if opened.
    void Close();

private:
    void* fHandle = nullptr;
    NewMachOPlugInProc fNew = nullptr;
    CloseMachOPlugInProc fClose = nullptr;
    bool fOpen = false;
};
