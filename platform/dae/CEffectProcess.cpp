/*
 * Implements an effect process's meters and its controls chunk. To save, BuildChunkEntries writes
 * each stored control into fWriter as an entry named by its four-character control ID: a double
 * for a continuous control, a long for a discrete one. GetChunk then copies those entries after a
 * header whose size field it fills in. To restore, SetChunk records the block, LoadChunk parses it
 * into fRestore, RestoreAnswer counts what will restore, and RestoreControlsFromChunk sets each
 * control. HostValueFromChunk is the one conversion from a chunk entry to a host value, shared by
 * restoring, counting and comparing.
 */
#include "CEffectProcess.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "CPlugInMeter.h"
#include "CPluginControl.h"
#include "CPluginControl_Continuous.h"
#include "CPluginControl_Discrete.h"

namespace {

// Takes the ID's bytes most significant first, so the name is always four characters long, zero
// bytes included.
std::string NameOfID(OSType id)
{
    const char name[4] = {static_cast<char>(id >> 24), static_cast<char>(id >> 16),
                          static_cast<char>(id >> 8), static_cast<char>(id)};
    return std::string(name, sizeof name);
}

const unsigned char* BytesOf(const SFicPlugInChunk* chunk)
{
    return reinterpret_cast<const unsigned char*>(chunk);
}

// This is the room passed to GetValueString; the text buffers are one byte larger.
constexpr int32_t kValueTextRoom = 255;

} // namespace

CEffectProcess::CEffectProcess() = default;

CEffectProcess::~CEffectProcess() = default;

int32_t CEffectProcess::Initialize()
{
    if (IsInitialized())
        return kDAENoError;
    EffectInit();
    return CProcess::Initialize();
}

void CEffectProcess::EffectInit() {}

void CEffectProcess::DefineMasterBypassControlIndex(int32_t index)
{
    fMasterBypassIndex = index;
    // The ID is recorded only if the control already exists at that index. If this is called
    // before that control is added, the control is still written to the chunk.
    if (const CPluginControl* control = GetControl(index))
        fUnstoredIDs.insert(control->GetID());
}

int32_t CEffectProcess::AddMeter(CPlugInMeter* meter)
{
    // A null meter is ignored, and 0 is returned instead of a count.
    if (meter == nullptr)
        return 0;
    fMeters.emplace_back(meter);
    const std::size_t n = fMeters.size();
    // Both reading buffers are resized to the meter count on each add, and all earlier readings
    // are reset.
    fMeterValues.assign(n, 0);
    // The empty parentheses value-initialize the array, so every clip flag starts false.
    fMeterClips.reset(new bool[n]());
    return GetNumMeters();
}

const CPlugInMeter* CEffectProcess::GetMeter(int32_t position) const
{
    if (position < 0 || position >= GetNumMeters())
        return nullptr;
    return fMeters[static_cast<std::size_t>(position)].get();
}

int32_t CEffectProcess::GetMetersAndClipIndicators(int32_t* meters, bool* clips)
{
    const std::size_t n = fMeters.size();
    if (n == 0)
        return kDAENoError;
    // Zeroed before each read, so a meter the source leaves untouched reads 0 and unclipped.
    std::fill(fMeterValues.begin(), fMeterValues.end(), 0);
    std::fill(fMeterClips.get(), fMeterClips.get() + n, false);
    GetMetersFromDSPorRTAS(fMeterValues.data(), fMeterClips.get());
    // The caller's arrays must hold at least GetNumMeters entries.
    if (meters != nullptr)
        std::copy(fMeterValues.begin(), fMeterValues.end(), meters);
    if (clips != nullptr)
        std::copy(fMeterClips.get(), fMeterClips.get() + n, clips);
    return kDAENoError;
}

int32_t CEffectProcess::GetClipState(bool* clipped) const
{
    if (clipped == nullptr)
        return kDAEBadParam;
    *clipped = IsClipped();
    return kDAENoError;
}

void CEffectProcess::BuildChunkEntries()
{
    fWriter.Clear();
    // Control indices run from 1 to GetNumControls inclusive.
    for (int32_t index = 1; index <= GetNumControls(); ++index) {
        const CPluginControl* control = GetControl(index);
        // Controls in the unstored set, which holds the master bypass, are not written.
        if (fUnstoredIDs.count(control->GetID()) != 0)
            continue;
        // A control that is neither continuous nor discrete gets no entry.
        if (const auto* continuous = dynamic_cast<const CPluginControl_Continuous*>(control))
            fWriter.AddDouble(NameOfID(control->GetID()), continuous->GetContinuous());
        else if (const auto* discrete = dynamic_cast<const CPluginControl_Discrete*>(control))
            fWriter.AddLong(NameOfID(control->GetID()), discrete->GetDiscrete());
    }
}

int32_t CEffectProcess::GetChunkSize(OSType chunkID, int32_t* size)
{
    if (chunkID != kControlsChunkID)
        return CProcess::GetChunkSize(chunkID, size);
    if (size == nullptr)
        return kDAEBadParam;
    // The size is built only on the first call and kept after that. GetChunk computes its own
    // total from the current entries.
    if (fChunkSize == 0) {
        BuildChunkEntries();
        fChunkSize = kChunkHeaderSize + fWriter.GetDataSize();
    }
    *size = fChunkSize;
    return kDAENoError;
}

int32_t CEffectProcess::GetChunk(OSType chunkID, SFicPlugInChunk* chunk, int32_t bufferBytes)
{
    if (chunkID != kControlsChunkID)
        return CProcess::GetChunk(chunkID, chunk, bufferBytes);
    if (chunk == nullptr)
        return kDAEBadParam;
    // Rebuilt from the current control values on every call.
    BuildChunkEntries();
    const int32_t total = kChunkHeaderSize + fWriter.GetDataSize();
    // If the host's block cannot hold the header plus the data, nothing is written.
    if (bufferBytes < total)
        return kDAEChunkTooSmall;
    unsigned char* bytes = reinterpret_cast<unsigned char*>(chunk);
    // Only the size field of the header is written here; the other header bytes are left as the
    // host set them.
    std::memcpy(bytes + kChunkSizeOffset, &total, sizeof total);
    fWriter.Write(bytes + kChunkHeaderSize);
    return kDAENoError;
}

bool CEffectProcess::ParseChunk(const SFicPlugInChunk* chunk, int32_t chunkBytes,
                                ChunkDataParser& parser)
{
    // A block too small even for the header parses as empty.
    if (chunk == nullptr || chunkBytes < kChunkHeaderSize) {
        parser.Clear();
        return false;
    }
    int32_t declared;
    std::memcpy(&declared, BytesOf(chunk) + kChunkSizeOffset, sizeof declared);
    // A size field that claims more than the block holds is cut to the block; one that does
    // not even cover the header leaves no data.
    const int32_t total = std::min(declared, chunkBytes);
    if (total < kChunkHeaderSize)
        parser.Clear();
    else
        parser.Parse(BytesOf(chunk) + kChunkHeaderSize, total - kChunkHeaderSize);
    // For example, with a block of 80 bytes: a declared size of 100 parses the first 80 bytes and
    // returns false, while a declared size of 60 parses 60 bytes and returns true.
    return declared <= chunkBytes;
}

int32_t CEffectProcess::SetChunk(OSType chunkID, SFicPlugInChunk* chunk, int32_t chunkBytes)
{
    // Any other chunk ID is accepted without doing anything.
    if (chunkID != kControlsChunkID)
        return kDAENoError;
    if (chunk == nullptr)
        return kDAEBadParam;
    // LoadChunk parses only when it is given this same block. fLoadingBytes supplies the block
    // size, which LoadChunk's signature does not carry.
    fLoadingChunk = chunk;
    fLoadingBytes = chunkBytes;
    fLoadingWhole = false;
    LoadChunk(chunk);
    // The answer is worked out from fRestore before any control is set. If LoadChunk is overridden
    // and leaves fRestore empty, the answer is kDAEChunkNotRestored whenever any control is
    // restorable.
    const int32_t answer = RestoreAnswer(fLoadingWhole);
    RestoreControlsFromChunk();
    // The loading state is cleared, so a later LoadChunk call outside SetChunk parses as empty and
    // GetChunkHostValue finds nothing.
    fLoadingChunk = nullptr;
    fLoadingBytes = 0;
    fRestore.Clear();
    return answer;
}

void CEffectProcess::CountHeld(ChunkDataParser& parser, int32_t* held, int32_t* restorable) const
{
    *held = 0;
    *restorable = 0;
    for (int32_t index = 1; index <= GetNumControls(); ++index) {
        // When no master bypass is defined, its index stays 0, which no control index matches, so
        // no control is skipped.
        if (index == fMasterBypassIndex)
            continue;
        int32_t value;
        // Counted before the lookup, so restorable also includes controls whose lookup fails. For
        // example, 5 controls with the bypass at 1 and 3 valid entries give held 3 and restorable
        // 4.
        ++*restorable;
        if (HostValueFromChunk(index, parser, &value))
            ++*held;
    }
}

int32_t CEffectProcess::CountChunkControls(const SFicPlugInChunk* chunk, int32_t chunkBytes,
                                           int32_t* held, int32_t* restorable)
{
    if (held == nullptr || restorable == nullptr)
        return kDAEBadParam;
    ChunkDataParser parser;
    ParseChunk(chunk, chunkBytes, parser);
    CountHeld(parser, held, restorable);
    return kDAENoError;
}

int32_t CEffectProcess::RestoreAnswer(bool whole)
{
    // Looked up in a copy: the restore's own lookups start where they always do.
    ChunkDataParser parser = fRestore;
    int32_t stored = 0;
    int32_t found = 0;
    CountHeld(parser, &found, &stored);
    // The checks run in this order: nothing found, then partly found, then a block shorter than
    // its declared size. For example, with 4 stored: finding 0 gives kDAEChunkNotRestored, and
    // finding 3 gives kDAEChunkPartlyRestored.
    if (found == 0 && stored > 0)
        return kDAEChunkNotRestored;
    if (found < stored)
        return kDAEChunkPartlyRestored;
    return whole ? kDAENoError : kDAEChunkCutShort;
}

void CEffectProcess::RestoreControlsFromChunk()
{
    for (int32_t index = 1; index <= GetNumControls(); ++index) {
        if (index != fMasterBypassIndex)
            SetOrUpdateControlFromChunk(index, 0);
    }
}

bool CEffectProcess::GetChunkHostValue(int32_t index, int32_t* value)
{
    return value != nullptr && HostValueFromChunk(index, fRestore, value);
}

int32_t CEffectProcess::LoadChunk(SFicPlugInChunk* chunk)
{
    // Only the block SetChunk is restoring is parsed; any other pointer clears fRestore.
    // fLoadingWhole records whether the block held everything the chunk declares.
    if (chunk != nullptr && chunk == fLoadingChunk)
        fLoadingWhole = ParseChunk(chunk, fLoadingBytes, fRestore);
    else
        fRestore.Clear();
    return kDAENoError;
}

bool CEffectProcess::HostValueFromChunk(int32_t index, ChunkDataParser& parser,
                                        int32_t* value) const
{
    const CPluginControl* control = GetControl(index);
    if (control == nullptr)
        return false;
    const std::string name = NameOfID(control->GetID());
    if (const auto* continuous = dynamic_cast<const CPluginControl_Continuous*>(control)) {
        // The entry must have been stored as a double; an entry with this name but the long type
        // counts as missing.
        const ChunkDataParser::Entry* entry = parser.Find(name, ChunkDataParser::kDouble);
        if (entry == nullptr)
            return false;
        *value = continuous->ConvertContinuousToControl(entry->doubleValue);
        return true;
    }
    if (const auto* discrete = dynamic_cast<const CPluginControl_Discrete*>(control)) {
        const ChunkDataParser::Entry* entry = parser.Find(name, ChunkDataParser::kLong);
        // A long entry must also be a valid discrete position for this control.
        if (entry == nullptr || !discrete->IsValidDiscrete(entry->longValue))
            return false;
        *value = discrete->ConvertDiscreteToControl(entry->longValue);
        return true;
    }
    return false;
}

int32_t CEffectProcess::SetOrUpdateControlFromChunk(int32_t index, unsigned char update)
{
    if (GetControl(index) == nullptr)
        return kDAEBadIndex;
    int32_t value;
    if (!HostValueFromChunk(index, fRestore, &value))
        return kDAENoError;
    return update != 0 ? UpdateControlValue(index, value) : SetControlValue(index, value);
}

int32_t CEffectProcess::CompareActiveChunk(SFicPlugInChunk* chunk, unsigned char* isEqual,
                                           int32_t chunkBytes)
{
    // Only a null isEqual is an error; anything that cannot be compared counts as equal.
    if (isEqual == nullptr)
        return kDAEBadParam;
    *isEqual = 1;
    if (chunk == nullptr || chunkBytes < kChunkHeaderSize)
        return kDAENoError;
    OSType id;
    std::memcpy(&id, BytesOf(chunk) + kChunkIDOffset, sizeof id);
    // A chunk with another ID is reported as equal.
    if (id != kControlsChunkID)
        return kDAENoError;

    ChunkDataParser parser;
    ParseChunk(chunk, chunkBytes, parser);
    char stored[kValueTextRoom + 1];
    char current[kValueTextRoom + 1];
    for (int32_t index = 1; index <= GetNumControls(); ++index) {
        if (index == fMasterBypassIndex)
            continue;
        const CPluginControl* control = GetControl(index);
        int32_t value;
        // Controls the chunk holds no usable value for are not compared.
        if (!HostValueFromChunk(index, parser, &value))
            continue;
        bool same;
        if (const auto* discrete = dynamic_cast<const CPluginControl_Discrete*>(control)) {
            // A discrete control is compared by the host value of its current position.
            same = discrete->ConvertDiscreteToControl(discrete->GetDiscrete()) == value;
        } else {
            // Other controls are compared by their displayed text, so values that differ only
            // below the display's precision count as equal.
            control->GetValueString(stored, kValueTextRoom, value);
            control->GetValueString(current, kValueTextRoom, control->GetValue());
            same = std::strcmp(stored, current) == 0;
        }
        if (!same) {
            *isEqual = 0;
            break;
        }
    }
    return kDAENoError;
}
