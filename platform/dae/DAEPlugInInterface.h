#pragma once
#include <cstdint>

#include "DAETypes.h"
#include "SFicPlugInChunk.h"

// The boundary between a DAE host and a plug-in bundle built on this library. The host loads
// the bundle, looks up NewMachOPlugIn and CloseMachOPlugIn and from then on knows the plug-in
// only through the abstract classes below; the bundle knows the host only through IDAEHost.
// Only plain data crosses: fixed-size records, character buffers, sample buffers. No call
// lets an exception out; every one answers a result code (kDAENoError on success).

// Result codes beyond those of DAETypes.h.
enum : int32_t {
    kDAEMemoryRange = -20005,   // a DSP memory move reaching outside a block, or no such block
    kDAENoDSPInstance = -20006, // a MultiShell move before the DSP instance is set up
    kDAEUnknownType = -20007,   // no effect type with that ID
    kDAECreatorFailed = -20008, // the type has no creator, or it failed
    kDAEPlugInFailed = -20009,  // the plug-in's code failed (an exception or no group)
    kDAEWrongKind = -20010,     // an RTAS-only call on a DSP instance
    kDAENoHost = -20011,        // a token with no host to take it
    kDAENoView = -20012,        // a view call to an instance without a view
    kDAENoMemory = -20013       // memory ran out in the plug-in's code
};

// Move types of the MultiShell memory layer.
enum : int32_t {
    kDAEMoveWrite = 0x80,         // words into a block
    kDAEMoveWriteBuffered = 0x81, // words into the staging block, then as one into the block
    kDAEMoveReadWindow = 0x82,    // read the correlation window; the DSP side starts a new one
    kDAEMoveRead = 0x83           // words out of a block
};

// Effect type kinds.
enum : int32_t { kDAETypeRTAS = 1, kDAETypeMuSh = 2 };

constexpr int kDAENameRoom = 256; // a name list with its terminator
constexpr int kDAEShortNameRoom = 64;
constexpr int kDAEMaxGestalts = 16;
constexpr int kDAEMaxCardMasks = 8;
constexpr int kDAEMaxGenera = 4;
constexpr int kDAEMaxSpecies = 4;
constexpr int kDAEMaxExternalMemory = 8;
constexpr int kDAEMaxMemBlocks = 8;

// One move of words between the plug-in and a block of an instance's DSP memory.
struct DAEMemoryMove {
    int32_t moveType;
    int32_t block;
    int32_t address;        // first word
    int32_t stagingBlock;   // buffered writes: the block the words pass through
    int32_t stagingAddress;
    int32_t wordBytes;      // 4: int32_t words, 8: int64_t words
    int32_t count;          // words
    void* words;
};

// The DSP memory of one MultiShell instance. The host's DSP side keeps it; the library moves
// words in and out after checking that every move fits its blocks.
class IDAEDSPMemory {
public:
    virtual int32_t GetNumBlocks() = 0;
    virtual int32_t GetBlockWords(int32_t block) = 0;     // 0 for a block that does not exist
    virtual int32_t GetBlockWordBytes(int32_t block) = 0; // 4 or 8
    virtual int32_t MoveWords(const DAEMemoryMove& move) = 0;

protected:
    ~IDAEDSPMemory() = default;
};

struct DAESpeciesInfo {
    char name[kDAEShortNameRoom];
    int32_t chipSet;
    int32_t numExternalMemoryTypes;
    int32_t externalMemoryTypes[kDAEMaxExternalMemory];
    int32_t codePositions[3]; // start, end of the per-instance part, end
    int32_t cyclesPerInstance;
    int32_t fixedCycles;
};

struct DAEMemBlockInfo {
    int32_t number;
    char kind; // 'A': 32-bit words, 'C': 64-bit words
    int32_t wordsPerInstance;
    int32_t fixedWords;
    int32_t modulus; // 0: no circular addressing
};

struct DAEGenusInfo {
    int32_t number;
    char name[kDAEShortNameRoom];
    int32_t flag;
    int32_t numSpecies;
    DAESpeciesInfo species[kDAEMaxSpecies];
    int32_t numMemBlocks;
    DAEMemBlockInfo memBlocks[kDAEMaxMemBlocks];
};

struct DAECardMask {
    int32_t cardType;
    int32_t mask;
};

struct DAEEffectTypeInfo {
    OSType typeID;
    OSType productID;
    int32_t kind;        // kDAETypeRTAS or kDAETypeMuSh
    int32_t gestalt21;   // the third constructor word
    char names[kDAENameRoom];
    int32_t sampleRateSupport;
    int32_t numGestalts;
    int32_t gestalts[kDAEMaxGestalts];
    OSType relationID;
    int32_t stemFormats[3]; // in, out, side chain
    char pageTableName[kDAEShortNameRoom];
    int32_t hasCreator;
    int32_t numCardMasks;
    DAECardMask cardMasks[kDAEMaxCardMasks];
    int32_t numGenera;
    DAEGenusInfo genera[kDAEMaxGenera];
};

struct DAEGroupInfo {
    char manufacturerNames[kDAENameRoom];
    OSType manufacturerID;
    char plugInNames[kDAENameRoom];
    int32_t plugInVersion;
    int32_t numGestalts;
    int32_t gestalts[kDAEMaxGestalts];
    int32_t numEffectTypes;
    int32_t numCustomViews;
};

struct DAEControlInfo {
    OSType id;
    char names[kDAENameRoom];
    char kind[kDAEShortNameRoom]; // the library class of the control
    int32_t automatable;
    int32_t steps;
    int32_t positions; // discrete controls: the number of positions; 0 otherwise
    int32_t value;
    int32_t defaultValue;
};

struct DAEMeterInfo {
    char name[kDAEShortNameRoom];
    char type;
    char orientation;
};

// What the host offers the plug-in.
class IDAEHost {
public:
    virtual int32_t GetSampleRate() = 0;
    // True when the host passes blocks of varying length, at most *maximum frames.
    virtual bool GetVariableRTASQuantum(int32_t* maximum) = 0;
    // DSP memory for a new instance of a MultiShell type, one instance of the genus's blocks;
    // null when the host cannot place it.
    virtual IDAEDSPMemory* NewDSPInstance(OSType typeID, const DAEGenusInfo& genus) = 0;
    virtual void DeleteDSPInstance(IDAEDSPMemory* memory) = 0;
    // A token from an instance (FicSDSDispatchToken.h): length bytes, valid during the call
    // only. The host copies what it needs and acts later, at its own idle, never inside this
    // call (the instance may be in the middle of an editor's event). The window-resize token,
    // 38 bytes: the instance's reference (GetHostReference) at 0 and 20, 'SETV' 'WNRS' 'DGDN'
    // 'Proc' at 4, 8, 12, 16 (32-bit values, first character most significant, machine byte
    // order); the instance's view has its new size (GetViewRect).
    virtual int32_t DispatchToken(const void* token, int32_t length) = 0;

protected:
    ~IDAEHost() = default;
};

// One instance of an effect type. Controls count from 1; texts are written into buffers of
// maxLength + 1 bytes.
class IDAEInstance {
public:
    virtual void Delete() = 0;
    virtual OSType GetTypeID() = 0;

    virtual int32_t GetNumControls() = 0;
    virtual int32_t GetControlInfo(int32_t index, DAEControlInfo* info) = 0;
    virtual int32_t GetControlValue(int32_t index, int32_t* value) = 0;
    // A length byte and the text, as the host's own value strings are.
    virtual int32_t GetValueString(int32_t index, int32_t value, unsigned char* text,
                                   int32_t maxLength) = 0;
    // Discrete controls: the host value and the text of a position.
    virtual int32_t GetPositionValue(int32_t index, int32_t position, int32_t* value) = 0;
    virtual int32_t GetPositionText(int32_t index, int32_t position, char* text,
                                    int32_t maxLength) = 0;
    // A host change (automation, a control surface, a loaded setting).
    virtual int32_t SetControlValue(int32_t index, int32_t value) = 0;
    // A touch or release; the plug-in hears of it at the next token idle.
    virtual int32_t TouchControl(int32_t index) = 0;
    virtual int32_t ReleaseControl(int32_t index) = 0;
    virtual int32_t DoTokenIdle() = 0;

    // RTAS instances only (kDAEWrongKind otherwise).
    virtual int32_t GetMaximumRTASQuantum(int32_t* frames) = 0;
    virtual int32_t RenderAudio(float** inputs, float** outputs, int32_t frames) = 0;

    virtual int32_t GetNumMeters() = 0;
    virtual int32_t GetMeterInfo(int32_t position, DAEMeterInfo* info) = 0;
    virtual int32_t GetMetersAndClipIndicators(int32_t* meters, bool* clips) = 0;
    virtual int32_t GetClipState(bool* clipped) = 0;
    virtual int32_t ClearClipState() = 0;
    virtual int32_t GetDelaySamples(int32_t* delay) = 0;

    // Chunks: bytes is the length of the host's block, header included.
    virtual int32_t GetChunkSize(OSType chunkID, int32_t* size) = 0;
    virtual int32_t GetChunk(OSType chunkID, SFicPlugInChunk* chunk, int32_t bytes) = 0;
    virtual int32_t SetChunk(OSType chunkID, SFicPlugInChunk* chunk, int32_t bytes) = 0;
    virtual int32_t CompareActiveChunk(SFicPlugInChunk* chunk, unsigned char* isEqual,
                                       int32_t bytes) = 0;
    // How many of the instance's controls the chunk holds a value for (the ones SetChunk sets
    // and CompareActiveChunk compares), and how many it could hold.
    virtual int32_t CountChunkControls(SFicPlugInChunk* chunk, int32_t bytes, int32_t* held,
                                       int32_t* restorable) = 0;

    // The plug-in window. The host asks for the view's size, makes a window of it and gives
    // the instance its port (on X11 the window's id as a pointer; a value no X server knows
    // makes the view draw without a window); a null port when the window goes away. Draws and
    // presses are in window coordinates; Draw with a null area draws everything. The host's
    // idle (DoTokenIdle) lets the view redraw what changed. DrawView, ViewMouseDown and
    // WriteViewPicture answer kDAENoView when the instance has no view.
    virtual int32_t GetHostReference(int32_t* reference) = 0;
    virtual int32_t GetViewRect(Rect* rect) = 0;
    virtual int32_t SetViewPort(void* port) = 0;
    virtual int32_t DrawView(const Rect* area) = 0;
    // modifiers as in EventRecord (the host's modifier keys).
    virtual int32_t ViewMouseDown(int16_t h, int16_t v, uint16_t modifiers) = 0;
    // The open view's picture as a PNG file (a stand-in of this library for hosts without a
    // screen to grab); kDAENoView when no open view can write one.
    virtual int32_t WriteViewPicture(const char* path) = 0;
    // Highlighting a control in one of the host's colours (on non-zero) or taking the
    // highlight away, and which control lies under a point of the window (0 for none).
    virtual int32_t SetControlHighlight(int32_t index, int16_t on, int16_t colour) = 0;
    virtual int32_t ChooseControl(int16_t h, int16_t v, int32_t* index) = 0;

protected:
    ~IDAEInstance() = default;
};

// The loaded plug-in: its process group and effect types.
class IDAEPlugIn {
public:
    virtual int32_t GetGroupInfo(DAEGroupInfo* info) = 0;
    // The first name of a list that fits maxLength characters.
    virtual int32_t GetManufacturerName(int32_t maxLength, char* text) = 0;
    virtual int32_t GetPlugInName(int32_t maxLength, char* text) = 0;
    // Types by position, from 0, in the order the group added them.
    virtual int32_t GetEffectTypeInfo(int32_t position, DAEEffectTypeInfo* info) = 0;
    virtual int32_t GetEffectTypeName(int32_t position, int32_t maxLength, char* text) = 0;
    virtual int32_t GetCustomViewName(int32_t position, char* text, int32_t maxLength) = 0;
    // A new instance of the type; the host deletes it (IDAEInstance::Delete) before closing.
    virtual int32_t NewInstance(OSType typeID, IDAEInstance** instance) = 0;

protected:
    ~IDAEPlugIn() = default;
};

// The bundle's entry points. NewMachOPlugIn creates the process group once per load and hands
// out the plug-in; CloseMachOPlugIn deletes the group, with any instance still left.
extern "C" {
int32_t NewMachOPlugIn(IDAEHost* host, IDAEPlugIn** plugIn);
int32_t CloseMachOPlugIn(void);
}
using NewMachOPlugInProc = int32_t (*)(IDAEHost*, IDAEPlugIn**);
using CloseMachOPlugInProc = int32_t (*)();
