#pragma once
#include <cstdint>

// The plug-in as the library holds it for one load: created by the plug-in's
// CreateProcessGroup when the host calls NewMachOPlugIn, initialised once, deleted by
// CloseMachOPlugIn.
class CProcessGroup {
public:
    // Defined by the plug-in: a new group of its own class. Failures throw.
    static CProcessGroup* CreateProcessGroup();

    CProcessGroup();
    virtual ~CProcessGroup();
    CProcessGroup(const CProcessGroup&) = delete;
    CProcessGroup& operator=(const CProcessGroup&) = delete;

    virtual int32_t Initialize();
    bool IsInitialized() const { return fInitialized; }

protected:
    void SetInitialized() { fInitialized = true; }

private:
    bool fInitialized = false;
};
