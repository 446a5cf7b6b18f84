/*
 * Implements the plug-in object the host talks to. The constructor builds the process group from a
 * factory. The query methods read names, gestalts and effect types from that group when it is an
 * effect group, and otherwise answer with empty text or kDAEBadIndex. NewInstance copies the
 * host's sample rate and RTAS quantum into process-wide statics before it constructs the process,
 * and for a MultiShell type it also gets DSP memory from the host. Every instance made is kept in
 * fInstances until DeleteInstance erases it. OpenDAEPlugIn keeps one library per load in gPlugIn,
 * and CloseDAEPlugIn destroys it.
 */
#include "CPlugInLibrary.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "CCustomView.h"
#include "CEffectGroup.h"
#include "CEffectProcess.h"
#include "CEffectProcessRTAS.h"
#include "CEffectTypeMuSh.h"
#include "CMultiShellProcess.h"
#include "CPlugInInstance.h"
#include "CProcessGroup.h"
#include "ControlText.h"
#include "FicSDSDispatchToken.h"

namespace {

// The one library of this load. OpenDAEPlugIn creates it only while this is empty, so a later open
// gets the same object even when it passes another host or factory.
std::unique_ptr<CPlugInLibrary> gPlugIn;

// Returns kDAEBadParam for a null buffer or a negative length. Otherwise it copies through
// CopyControlText. An empty name, used when there is no effect group, still succeeds.
int32_t CopyName(const std::string& name, char* text, int32_t maxLength)
{
    if (text == nullptr || maxLength < 0)
        return kDAEBadParam;
    CopyControlText(text, maxLength, name);
    return kDAENoError;
}

// Gives DSP memory back to the host unless released.
struct DSPMemoryHold {
    IDAEHost* host;
    IDAEDSPMemory* memory;
    // Runs on every early return of MakeInstance after NewDSPInstance, so failed setup gives the
    // memory back. MakeInstance sets memory to null once the instance is stored, which disarms it.
    ~DSPMemoryHold()
    {
        if (memory != nullptr)
            host->DeleteDSPInstance(memory);
    }
};

} // namespace

CPlugInLibrary::CPlugInLibrary(IDAEHost* host, GroupFactory factory)
    : fHost(host), fEffectGroup(nullptr)
{
    // A null group throws. OpenDAEPlugIn turns that into kDAEPlugInFailed.
    fGroup.reset(factory());
    if (!fGroup)
        throw std::runtime_error("no process group");
    // A group of another kind leaves this null, and every name and effect-type query then answers
    // empty or kDAEBadIndex.
    fEffectGroup = dynamic_cast<CEffectGroup*>(fGroup.get());
    fGroup->Initialize();
    SetSDSTokenHost(fHost);
}

CPlugInLibrary::~CPlugInLibrary()
{
    // The instances are destroyed first, while the token host and the group they were made under
    // still exist.
    fInstances.clear();
    SetSDSTokenHost(nullptr);
    fGroup.reset();
    CCustomView::RemoveAllViewProcs();
}

int32_t CPlugInLibrary::GetGroupInfo(DAEGroupInfo* info)
{
    if (info == nullptr)
        return kDAEBadParam;
    // Zeroing first means a library without an effect group reports zero counts and empty names,
    // with only the custom view count filled in.
    std::memset(info, 0, sizeof *info);
    info->numCustomViews = CCustomView::GetNumViewProcs();
    if (fEffectGroup == nullptr)
        return kDAENoError;
    const CEffectGroup& g = *fEffectGroup;
    // One byte of kDAENameRoom is kept back because CopyControlText writes maxLength characters
    // plus a terminator.
    CopyControlText(info->manufacturerNames, kDAENameRoom - 1, g.GetManufacturerNames());
    info->manufacturerID = g.GetManufacturerID();
    CopyControlText(info->plugInNames, kDAENameRoom - 1, g.GetPlugInNames());
    info->plugInVersion = g.GetPlugInVersion();
    // The gestalts are clamped to the room in the struct. For example, 20 gestalts with
    // kDAEMaxGestalts of 16 copy only the first 16.
    info->numGestalts = static_cast<int32_t>(std::min<std::size_t>(g.GetGestalts().size(), kDAEMaxGestalts));
    std::copy_n(g.GetGestalts().begin(), info->numGestalts, info->gestalts);
    info->numEffectTypes = g.GetNumEffectTypes();
    return kDAENoError;
}

int32_t CPlugInLibrary::GetManufacturerName(int32_t maxLength, char* text)
{
    if (fEffectGroup == nullptr)
        return CopyName({}, text, maxLength);
    return CopyName(PickName(fEffectGroup->GetManufacturerNames(), maxLength), text, maxLength);
}

int32_t CPlugInLibrary::GetPlugInName(int32_t maxLength, char* text)
{
    if (fEffectGroup == nullptr)
        return CopyName({}, text, maxLength);
    return CopyName(PickName(fEffectGroup->GetPlugInNames(), maxLength), text, maxLength);
}

int32_t CPlugInLibrary::GetEffectTypeInfo(int32_t position, DAEEffectTypeInfo* info)
{
    // The index is checked before info, so a bad position reports kDAEBadIndex even when info is
    // null.
    const CEffectType* type = fEffectGroup != nullptr ? fEffectGroup->GetEffectType(position) : nullptr;
    if (type == nullptr)
        return kDAEBadIndex;
    if (info == nullptr)
        return kDAEBadParam;
    type->FillInfo(*info);
    return kDAENoError;
}

int32_t CPlugInLibrary::GetEffectTypeName(int32_t position, int32_t maxLength, char* text)
{
    const CEffectType* type = fEffectGroup != nullptr ? fEffectGroup->GetEffectType(position) : nullptr;
    if (type == nullptr)
        return kDAEBadIndex;
    return CopyName(PickName(type->GetTypeNames(), maxLength), text, maxLength);
}

int32_t CPlugInLibrary::GetCustomViewName(int32_t position, char* text, int32_t maxLength)
{
    // Custom views are counted from 0 and are listed even when there is no effect group.
    if (position < 0 || position >= CCustomView::GetNumViewProcs())
        return kDAEBadIndex;
    return CopyName(CCustomView::GetViewProcName(position), text, maxLength);
}

int32_t CPlugInLibrary::NewInstance(OSType typeID, IDAEInstance** instance)
{
    if (instance == nullptr)
        return kDAEBadParam;
    *instance = nullptr;
    // Any exception thrown by the plug-in's code becomes kDAECreatorFailed, and *instance stays
    // null on every failure.
    try {
        return MakeInstance(typeID, instance);
    } catch (...) {
        return kDAECreatorFailed;
    }
}

int32_t CPlugInLibrary::MakeInstance(OSType typeID, IDAEInstance** instance)
{
    const CEffectType* type = fEffectGroup != nullptr ? fEffectGroup->FindEffectType(typeID) : nullptr;
    if (type == nullptr)
        return kDAEUnknownType;
    if (type->GetCreator() == nullptr)
        return kDAECreatorFailed;

    // The process takes the host's rate and block size when it is constructed.
    CProcess::SetHostSampleRate(fHost->GetSampleRate());
    int32_t maximum = 0;
    const bool variable = fHost->GetVariableRTASQuantum(&maximum);
    CEffectProcessRTAS::SetHostRTASQuantum(variable, maximum);

    // The unique_ptr deletes the process on each early return below, until the process is stored
    // in an instance.
    std::unique_ptr<CEffectProcess> process(type->CreateProcess());
    if (!process)
        return kDAECreatorFailed;
    process->Initialize();

    DSPMemoryHold hold{fHost, nullptr};
    // A MultiShell type needs a CMultiShellProcess and at least one genus. The first genus decides
    // the DSP instance asked of the host.
    if (const auto* mushType = dynamic_cast<const CEffectTypeMuSh*>(type)) {
        auto* mush = dynamic_cast<CMultiShellProcess*>(process.get());
        if (mush == nullptr || mushType->GetGenera().empty())
            return kDAECreatorFailed;
        DAEGenusInfo genus;
        mushType->GetGenera().front().FillInfo(genus);
        hold.memory = fHost->NewDSPInstance(typeID, genus);
        if (hold.memory == nullptr)
            return kDAENoDSPInstance;
        mush->AttachDSPMemory(hold.memory);
        const int32_t result = mush->MuShInitNoThrow();
        // The memory is detached before the hold returns it to the host, so the process is not
        // left holding memory it no longer has.
        if (result != kDAENoError) {
            mush->AttachDSPMemory(nullptr);
            return result;
        }
    }
    // References count up from 1 and are not reused after an instance is deleted.
    process->SetHostReference(++fLastReference);
    process->InitializeView();
    fInstances.emplace_back(
        new CPlugInInstance(*this, typeID, process.get(), fHost, hold.memory));
    // The library stops freeing the process and the DSP memory only after the instance holding
    // them is stored.
    process.release();
    hold.memory = nullptr;
    *instance = fInstances.back().get();
    return kDAENoError;
}

// A pointer not in the list is ignored. Erasing the entry destroys the instance.
void CPlugInLibrary::DeleteInstance(CPlugInInstance* instance)
{
    const auto it = std::find_if(fInstances.begin(), fInstances.end(),
                                 [instance](const auto& p) { return p.get() == instance; });
    if (it != fInstances.end())
        fInstances.erase(it);
}

// All three arguments are checked before *plugIn is touched.
int32_t OpenDAEPlugIn(IDAEHost* host, IDAEPlugIn** plugIn, CPlugInLibrary::GroupFactory factory)
{
    if (plugIn == nullptr || host == nullptr || factory == nullptr)
        return kDAEBadParam;
    *plugIn = nullptr;
    try {
        if (!gPlugIn)
            gPlugIn.reset(new CPlugInLibrary(host, factory));
    } catch (...) {
        return kDAEPlugInFailed;
    }
    *plugIn = gPlugIn.get();
    return kDAENoError;
}

// Destroys the library with its group and instances. With nothing open, this is a no-op that
// succeeds.
int32_t CloseDAEPlugIn()
{
    try {
        gPlugIn.reset();
    } catch (...) {
        return kDAEPlugInFailed;
    }
    return kDAENoError;
}
