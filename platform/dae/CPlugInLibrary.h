#pragma once
#include <memory>
#include <vector>

#include "DAEPlugInInterface.h"

class CProcessGroup;
class CEffectGroup;
class CPlugInInstance;

// The loaded plug-in as the host sees it: the process group's names, gestalts and effect
// types, and the instances made of them. For a MultiShell type the library asks the host for
// the instance's DSP memory (one instance of the type's first genus), attaches it and runs the
// process's MuShInit before handing the instance out.
class CPlugInLibrary final : public IDAEPlugIn {
public:
    using GroupFactory = CProcessGroup* (*)();

    // Creates and initialises the group; throws what the plug-in's code throws.
    CPlugInLibrary(IDAEHost* host, GroupFactory factory);
    ~CPlugInLibrary();
    CPlugInLibrary(const CPlugInLibrary&) = delete;
    CPlugInLibrary& operator=(const CPlugInLibrary&) = delete;

    int32_t GetGroupInfo(DAEGroupInfo* info) override;
    int32_t GetManufacturerName(int32_t maxLength, char* text) override;
    int32_t GetPlugInName(int32_t maxLength, char* text) override;
    int32_t GetEffectTypeInfo(int32_t position, DAEEffectTypeInfo* info) override;
    int32_t GetEffectTypeName(int32_t position, int32_t maxLength, char* text) override;
    int32_t GetCustomViewName(int32_t position, char* text, int32_t maxLength) override;
    int32_t NewInstance(OSType typeID, IDAEInstance** instance) override;

    void DeleteInstance(CPlugInInstance* instance);

private:
    int32_t MakeInstance(OSType typeID, IDAEInstance** instance);

    IDAEHost* fHost;
    std::unique_ptr<CProcessGroup> fGroup;
    CEffectGroup* fEffectGroup; // the group as an effect group, or null
    std::vector<std::unique_ptr<CPlugInInstance>> fInstances;
    int32_t fLastReference = 0; // each instance's reference towards the host, from 1
};

// What the entry points do, with the group factory as an argument: NewMachOPlugIn opens the
// plug-in once per load (later calls hand out the same one) and turns any exception into
// kDAEPlugInFailed; CloseMachOPlugIn deletes it with its group and instances.
int32_t OpenDAEPlugIn(IDAEHost* host, IDAEPlugIn** plugIn, CPlugInLibrary::GroupFactory factory);
int32_t CloseDAEPlugIn();
