#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CDaePlugInModule.h"
#include "CSimDspInstance.h"
#include "DAEPlugInInterface.h"
#include "HostAudio.h"

// One instance of an effect type of a DAE bundle, as a DAE host holds it. The host knows the
// plug-in only through the library's interfaces: it loads the bundle, opens it with itself as
// the host, and instantiates the type by ID. For a MultiShell type it keeps the instance's DSP
// memory and runs the simulated DSP side on it.
//
// Host changes arrive at the instance as the library delivers them; touches and releases come
// back at the next token idle, which the session runs after every step, as a host's idle.
// Tokens from the instance are kept and answered after the token idle, never inside the call
// that sent them: a window-resize request of this instance is answered by the window's resizer
// (CDaeEditorWindow), or only noted while no window is shown.
class CDaeHostSession final : public IDAEHost {
public:
    // Throws std::runtime_error with a message when the bundle does not load or the type
    // cannot be instantiated, a DSP type at a rate its genus is not built for included
    // (DspGenusRates).
    CDaeHostSession(const std::string& plugInPath, OSType typeID, int32_t sampleRate,
                    int32_t variableQuantum);
    ~CDaeHostSession();
    CDaeHostSession(const CDaeHostSession&) = delete;
    CDaeHostSession& operator=(const CDaeHostSession&) = delete;

    // IDAEHost.
    int32_t GetSampleRate() override { return fSampleRate; }
    bool GetVariableRTASQuantum(int32_t* maximum) override;
    IDAEDSPMemory* NewDSPInstance(OSType typeID, const DAEGenusInfo& genus) override;
    void DeleteDSPInstance(IDAEDSPMemory* memory) override;
    // Copies the token; answered at the end of the next Idle.
    int32_t DispatchToken(const void* token, int32_t length) override;

    bool IsStereo() const { return fStereo; }
    bool IsDSPType() const { return fTypeInfo.kind == kDAETypeMuSh; }
    int Channels() const { return fStereo ? 2 : 1; }
    int32_t SampleRate() const { return fSampleRate; }
    IDAEPlugIn& PlugIn() { return *fPlugIn; }
    IDAEInstance& Instance() { return *fInstance; }
    CSimDspInstance* Dsp() { return fDsp; }

    // A control by index ("12") or four-character ID ("rHpF"); 0 when there is none.
    int32_t FindControl(const std::string& name);
    // "on", "off", "norm:X" (normalised), "item:N" (list position) or a host value.
    bool ParseValue(int32_t index, const std::string& text, int32_t* value, std::string& error);

    // The group and every type with its definitions and genera.
    void ListGroup(std::ostream& out);
    void ListControls(std::ostream& out, const std::vector<int32_t>& rooms);
    void PrintControl(std::ostream& out, int32_t index);
    int32_t SetControl(int32_t index, int32_t value);
    int32_t Touch(int32_t index);
    int32_t Release(int32_t index);
    // The token idle, then the answers to the tokens that came.
    void Idle();

    // Window-resize requests of this instance: how many were answered, the view's size the
    // last one asked for, and who resizes the window (none: the request is only noted).
    int32_t WindowRequests() const { return fWindowRequests; }
    Rect RequestedView() const { return fRequestedView; }
    void SetWindowResizer(std::function<void()> resizer) { fResizer = std::move(resizer); }
    // Lines about what the host does on its own (answered requests) go here; null: nowhere.
    void SetLog(std::ostream* log) { fLog = log; }

    // The host's highlighting and hit testing, through the instance.
    int32_t Highlight(int32_t index, bool on, int16_t colour);
    int32_t HitTest(int16_t x, int16_t y, int32_t* index);
    std::string ControlName(int32_t index);

    // Runs the audio through the instance (RTAS: in blocks of the host's maximum quantum; DSP
    // types: through the DSP side, 32 frames at a time). Without uiIdle it interleaves the
    // token idle (about 60 times a second of audio) and the meters polled as a host's display
    // does (30 times). With uiIdle (a shown window) the audio runs in real time on a thread of
    // its own, as a host's audio does, while this thread runs uiIdle until it is done. The
    // audio is taken, rendered and given on a block at a time, so memory does not grow with its
    // length. False with a message when it cannot, or when the input or the output fails.
    bool Render(HostAudioSource& in, HostAudioSink& out, std::string& error,
                const std::function<void()>& uiIdle = {});
    bool Render(const HostAudio& in, HostAudio& out, std::string& error,
                const std::function<void()>& uiIdle = {});
    // Whether Render can run (a DSP type's layout fits its blocks); false with Render's message.
    bool CanRender(std::string& error);
    void PrintMeters(std::ostream& out);
    void PrintDelay(std::ostream& out);
    // The instance's DSP memory, one word a line; a note for a host-computer type.
    void PrintDspMemory(std::ostream& out);

    // The controls chunk as the host stores it: header and data in one block.
    std::vector<unsigned char> SaveChunk();
    int32_t RestoreChunk(std::vector<unsigned char>& chunk);
    bool CompareChunk(std::vector<unsigned char>& chunk);
    // The same, read as the controls chunk whatever ID its header holds (as RestoreChunk reads
    // it), with how many controls it holds a value for, the ones compared, of how many it could
    // hold. A chunk shorter than its header holds none.
    bool CompareChunk(std::vector<unsigned char>& chunk, int32_t* held, int32_t* restorable);

private:
    void AnswerTokens();
    bool RenderQuantum(int32_t* quantum, std::string& error);

    CDaePlugInModule fModule;
    IDAEPlugIn* fPlugIn = nullptr;
    IDAEInstance* fInstance = nullptr;
    DAEEffectTypeInfo fTypeInfo{};
    bool fStereo = false;
    int32_t fSampleRate;
    int32_t fVariableQuantum;
    std::map<IDAEDSPMemory*, std::unique_ptr<CSimDspInstance>> fDspInstances;
    CSimDspInstance* fDsp = nullptr;
    std::vector<std::vector<unsigned char>> fTokens;
    int32_t fWindowRequests = 0;
    Rect fRequestedView{0, 0, 0, 0};
    std::function<void()> fResizer;
    std::ostream* fLog = nullptr;
};

// "mRTA" and the like as a four-character ID; false for another length.
bool ParseTypeID(const std::string& text, OSType* id);
std::string TypeIDText(OSType id);
