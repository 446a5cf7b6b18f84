#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "CDSPProcess.h"
#include "ChunkDataParser.h"

class CPlugInMeter;

// An effect process: the control list declared in EffectInit, the master bypass, the meters,
// and the controls chunk 'elck', which stores every control but the master bypass.
//
// The chunk calls take the number of bytes the host's block really holds: nothing is read or
// written past it, whatever the chunk's own size field says.
class CEffectProcess : public virtual CDSPProcess {
public:
    static constexpr OSType kControlsChunkID = FourCharID("elck");
    static constexpr const char* kControlsChunkDescription = "Complete Controls State";

    CEffectProcess();
    ~CEffectProcess() override;

    // EffectInit (the controls and meters), then the process's own set-up. Once only.
    int32_t Initialize() override;
    virtual void EffectInit();

    // Notes the master bypass index and leaves that control out of the stored state.
    void DefineMasterBypassControlIndex(int32_t index);
    int32_t GetMasterBypassControlIndex() const { return fMasterBypassIndex; }

    // Meters, in the order added; the process's meter readings follow that order.
    int32_t AddMeter(CPlugInMeter* meter);
    int32_t GetNumMeters() const { return static_cast<int32_t>(fMeters.size()); }
    const CPlugInMeter* GetMeter(int32_t position) const; // from 0
    // Fills one reading and one clip flag per meter (either pointer may be null).
    int32_t GetMetersAndClipIndicators(int32_t* meters, bool* clips);
    int32_t GetClipState(bool* clipped) const;

    // The controls chunk. Another chunk ID goes to the base (GetChunkSize, GetChunk) or is
    // ignored (SetChunk). SetChunk answers kDAENoError when it restored the whole chunk, else
    // how much it restored: kDAEChunkPartlyRestored, kDAEChunkNotRestored, kDAEChunkCutShort.
    int32_t GetChunkSize(OSType chunkID, int32_t* size) override;
    int32_t GetChunk(OSType chunkID, SFicPlugInChunk* chunk, int32_t bufferBytes) override;
    int32_t SetChunk(OSType chunkID, SFicPlugInChunk* chunk, int32_t chunkBytes) override;
    // isEqual is 1 when restoring the chunk would leave every control as it shows now.
    int32_t CompareActiveChunk(SFicPlugInChunk* chunk, unsigned char* isEqual, int32_t chunkBytes);
    // How many controls the chunk holds a value for, read as SetChunk reads it: the ones a
    // restore sets and CompareActiveChunk compares (when the chunk's ID is the controls
    // chunk's). restorable: how many it could hold, every control but the master bypass.
    int32_t CountChunkControls(const SFicPlugInChunk* chunk, int32_t chunkBytes, int32_t* held,
                               int32_t* restorable);

    // Restore hooks, called by SetChunk. LoadChunk parses the chunk being restored (another
    // block parses as empty); SetOrUpdateControlFromChunk restores one control from it through
    // SetControlValue (update 0) or UpdateControlValue (update non-zero).
    virtual int32_t LoadChunk(SFicPlugInChunk* chunk);
    virtual int32_t SetOrUpdateControlFromChunk(int32_t index, unsigned char update);
    // Restores the controls from the chunk LoadChunk parsed. The library's version runs every
    // control but the master bypass through SetOrUpdateControlFromChunk(index, 0).
    virtual void RestoreControlsFromChunk();

protected:
    // The host value the chunk being restored holds for the control at index; false when the
    // control is missing from it (see HostValueFromChunk).
    bool GetChunkHostValue(int32_t index, int32_t* value);

private:
    void BuildChunkEntries();
    // The data part of a chunk as far as both the block and its size field reach.
    // False when the size field claims more than the block holds.
    static bool ParseChunk(const SFicPlugInChunk* chunk, int32_t chunkBytes,
                           ChunkDataParser& parser);
    // What SetChunk answers for the chunk just parsed, before anything is restored.
    int32_t RestoreAnswer(bool whole);
    void CountHeld(ChunkDataParser& parser, int32_t* held, int32_t* restorable) const;
    // The host value a chunk entry gives the control at index; false when the control is
    // missing from the chunk, stored with another type, or stored with a position it lacks.
    bool HostValueFromChunk(int32_t index, ChunkDataParser& parser, int32_t* value) const;

    std::vector<std::unique_ptr<CPlugInMeter>> fMeters;
    std::vector<int32_t> fMeterValues;
    std::unique_ptr<bool[]> fMeterClips;
    int32_t fMasterBypassIndex = 0;
    std::set<OSType> fUnstoredIDs;
    ChunkDataParser fWriter;
    int32_t fChunkSize = 0; // kept after the first GetChunkSize
    ChunkDataParser fRestore;
    const SFicPlugInChunk* fLoadingChunk = nullptr;
    int32_t fLoadingBytes = 0;
    bool fLoadingWhole = false; // the block holds all the chunk declares
};
