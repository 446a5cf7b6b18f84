/*
 * Declares the host-facing instance, which owns its process through fProcess. fRTAS is a second,
 * non-owning pointer to the same process and is valid only while fProcess holds it. The DSP memory
 * and host are kept only so that the destructor can return the memory, and only when both are
 * non-null. Copying is disabled, since two copies would destroy one process and return one memory
 * twice.
 */
#pragma once
#include <memory>

#include "DAEPlugInInterface.h"

class CEffectProcess;
class CEffectProcessRTAS;
class CPlugInLibrary;

// One instance as the host sees it: the library's process of a type, and for a MultiShell
// type the DSP memory the host gave it. Every call is passed to the process; an exception
// from the plug-in's code becomes kDAEPlugInFailed.
class CPlugInInstance final : public IDAEInstance {
public:
    // Takes the process; memory (null for an RTAS type) goes back to the host with it.
    CPlugInInstance(CPlugInLibrary& library, OSType typeID, CEffectProcess* process,
                    IDAEHost* host, IDAEDSPMemory* memory);
    ~CPlugInInstance();
    CPlugInInstance(const CPlugInInstance&) = delete;
    CPlugInInstance& operator=(const CPlugInInstance&) = delete;

    // This dereferences fProcess without a check. It stays valid for the instance's whole life,
    // because fProcess is reset only in the destructor.
    CEffectProcess& Process() { return *fProcess; }

    void Delete() override;
    OSType GetTypeID() override { return fTypeID; }
    int32_t GetNumControls() override;
    int32_t GetControlInfo(int32_t index, DAEControlInfo* info) override;
    int32_t GetControlValue(int32_t index, int32_t* value) override;
    int32_t GetValueString(int32_t index, int32_t value, unsigned char* text,
                           int32_t maxLength) override;
    int32_t GetPositionValue(int32_t index, int32_t position, int32_t* value) override;
    int32_t GetPositionText(int32_t index, int32_t position, char* text, int32_t maxLength) override;
    int32_t SetControlValue(int32_t index, int32_t value) override;
    int32_t TouchControl(int32_t index) override;
    int32_t ReleaseControl(int32_t index) override;
    int32_t DoTokenIdle() override;
    int32_t GetMaximumRTASQuantum(int32_t* frames) override;
    int32_t RenderAudio(float** inputs, float** outputs, int32_t frames) override;
    int32_t GetNumMeters() override;
    int32_t GetMeterInfo(int32_t position, DAEMeterInfo* info) override;
    int32_t GetMetersAndClipIndicators(int32_t* meters, bool* clips) override;
    int32_t GetClipState(bool* clipped) override;
    int32_t ClearClipState() override;
    int32_t GetDelaySamples(int32_t* delay) override;
    int32_t GetChunkSize(OSType chunkID, int32_t* size) override;
    int32_t GetChunk(OSType chunkID, SFicPlugInChunk* chunk, int32_t bytes) override;
    int32_t SetChunk(OSType chunkID, SFicPlugInChunk* chunk, int32_t bytes) override;
    int32_t CompareActiveChunk(SFicPlugInChunk* chunk, unsigned char* isEqual,
                               int32_t bytes) override;
    int32_t CountChunkControls(SFicPlugInChunk* chunk, int32_t bytes, int32_t* held,
                               int32_t* restorable) override;
    int32_t GetHostReference(int32_t* reference) override;
    int32_t GetViewRect(Rect* rect) override;
    int32_t SetViewPort(void* port) override;
    int32_t DrawView(const Rect* area) override;
    int32_t ViewMouseDown(int16_t h, int16_t v, uint16_t modifiers) override;
    int32_t WriteViewPicture(const char* path) override;
    int32_t SetControlHighlight(int32_t index, int16_t on, int16_t colour) override;
    int32_t ChooseControl(int16_t h, int16_t v, int32_t* index) override;

private:
    // This is a reference, so the library must outlive every instance it creates; Delete calls
    // back into it.
    CPlugInLibrary& fLibrary;
    OSType fTypeID;
    // The owned process; it is destroyed in the destructor before the memory is returned.
    std::unique_ptr<CEffectProcess> fProcess;
    // A non-owning alias of fProcess, null for non-RTAS processes; it must not be used after
    // fProcess is reset.
    CEffectProcessRTAS* fRTAS;
    IDAEHost* fHost;
    // This memory is returned through fHost->DeleteDSPInstance when the instance is destroyed, but
    // only when both pointers are non-null.
    IDAEDSPMemory* fMemory;
};
