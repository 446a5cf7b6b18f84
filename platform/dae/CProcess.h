#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "DAETypes.h"
#include "SFicPlugInChunk.h"

class CPluginControl;
class CPlugInView;

// Base of every process: the control list and the exchange with the host.
//
// Control road. The plug-in's own changes are requests to the host: SetControlValue,
// TouchControl and ReleaseControl queue a host request. The host answers a value request by
// calling the process's UpdateControlValue (a host's own changes, automation say, arrive the
// same way), and a touch or release by a touch notice. The library's UpdateControlValue stores
// the value, calls UpdateControlValueInAlgorithm and queues a value notice. DoTokenIdle
// delivers the queued notices: value notices to UpdateControlGraphic, touch notices to
// ControlTouched.
//
// By default the host answers every request at once, inside the call that made it; a host
// that answers later turns that off (SetHostAnswersAtOnce(false)) and calls
// AnswerHostRequests itself.
//
// Control indices count from 1 in the order the controls were added.
class CProcess {
public:
    struct HostRequest {
        enum Kind : int32_t { kSetValue, kTouch, kRelease };
        Kind kind;
        int32_t index;
        int32_t value; // kSetValue only
    };
    struct HostNotice {
        enum Kind : int32_t { kValueChanged, kTouched, kReleased };
        Kind kind;
        int32_t index;
        int32_t value; // kValueChanged only
    };

    CProcess();
    virtual ~CProcess();
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;

    // The host's sample rate, taken by every process constructed afterwards (44100 until set).
    static void SetHostSampleRate(int32_t hz);
    static int32_t GetHostSampleRate();

    virtual int32_t Initialize();
    bool IsInitialized() const { return fInitialized; }

    // Controls. AddControl takes ownership and answers the new control's index.
    int32_t AddControl(CPluginControl* control);
    int32_t GetNumControls() const { return static_cast<int32_t>(fControls.size()); }
    CPluginControl* GetControl(int32_t index) const; // null for an invalid index
    virtual int32_t GetControlValue(int32_t index, int32_t* value);
    virtual int32_t GetControlDefaultValue(int32_t index, int32_t* value);
    int32_t GetNumControlSteps(int32_t index, int32_t* steps) const;
    // Text of a value for the host: a length byte and at most maxLength (up to 255)
    // characters; valueString holds maxLength + 1 bytes.
    int32_t GetValueString(int32_t index, int32_t value, unsigned char* valueString,
                           int32_t maxLength) const;
    // The control's text of a value; text holds maxLength + 1 bytes.
    int32_t MapControlValToString(int32_t index, int32_t value, char* text,
                                  int32_t maxLength) const;

    // Plug-in side of the control road.
    virtual int32_t SetControlValue(int32_t index, int32_t value);
    virtual int32_t TouchControl(int32_t index);
    virtual int32_t ReleaseControl(int32_t index);
    // Stores the value, applies it (UpdateControlValueInAlgorithm) and tells the host.
    virtual int32_t UpdateControlValue(int32_t index, int32_t value);
    virtual void UpdateControlValueInAlgorithm(int32_t index);
    virtual int32_t UpdateControlGraphic(int32_t index, int32_t value);
    virtual void ControlTouched(int index, int touched);

    // Idle. DoTokenIdle delivers the host notices queued so far; DoIdle runs it.
    virtual int32_t DoTokenIdle();
    virtual int32_t DoIdle(EventRecord* event);

    virtual int32_t GetSampleRate() const { return fSampleRate; }
    virtual int32_t GetDelaySamplesLong(int32_t* delay);
    // Readings of the process's meters, one entry each; the library's own version reads none.
    virtual void GetMetersFromDSPorRTAS(int32_t* meters, bool* clips);
    // Latches the clip state until the host clears it.
    void SetClipped(bool clipped);
    bool IsClipped() const { return fClipped; }
    void ClearClipped() { fClipped = false; }

    // Chunks. The library's own versions keep no chunk.
    virtual int32_t GetChunkSize(OSType chunkID, int32_t* size);
    virtual int32_t GetChunk(OSType chunkID, SFicPlugInChunk* chunk, int32_t bufferBytes);
    virtual int32_t SetChunk(OSType chunkID, SFicPlugInChunk* chunk, int32_t chunkBytes);

    // The plug-in window. The library makes the process's view once, when it makes the
    // instance (InitializeView, from CreateCPlugInView, which answers null for no view), and
    // keeps it until the process goes. The host shows the window by giving the process a port
    // (SetViewPort; null when the window goes away) and asks for its size (GetViewRect). The
    // library's own versions: SetViewPort keeps the port, GetViewRect answers an empty
    // rectangle, CreateCPlugInView makes no view.
    void InitializeView();
    CPlugInView* GetPlugInView() const { return fPlugInView.get(); }
    virtual int32_t SetViewPort(GrafPtr port);
    GrafPtr GetViewPort() const { return fViewPort; }
    virtual int32_t GetViewRect(Rect* rect);
    virtual CPlugInView* CreateCPlugInView();
    // The host highlights a control in a colour (isHighlighted non-zero) or takes the highlight
    // away. The library's version shows it in the library's own views, which here means it
    // keeps the state, readable through GetControlHighlight.
    virtual int32_t SetControlHighliteInfo(int32_t index, int16_t isHighlighted, int16_t color);
    bool GetControlHighlight(int32_t index, int16_t* isHighlighted, int16_t* color) const;
    // The host asks which control lies under a point of the window; 0 for none.
    virtual int32_t ChooseControl(Point where, int32_t* index);
    virtual int32_t DoSetCursor(EventRecord* event);

    // The library's 32-bit reference of this process towards the host (0 until the library
    // gives one); it travels in the tokens the process sends.
    int32_t GetHostReference() const { return fHostReference; }
    void SetHostReference(int32_t reference) { fHostReference = reference; }

    // Host side.
    void SetHostAnswersAtOnce(bool atOnce) { fAnswerAtOnce = atOnce; }
    bool GetHostAnswersAtOnce() const { return fAnswerAtOnce; }
    // Answers the queued requests in order, also those queued while answering.
    void AnswerHostRequests();
    const std::deque<HostRequest>& PendingHostRequests() const { return fRequests; }
    const std::deque<HostNotice>& PendingHostNotices() const { return fNotices; }

private:
    void QueueRequest(const HostRequest& request);

    std::vector<std::unique_ptr<CPluginControl>> fControls;
    std::unique_ptr<CPlugInView> fPlugInView;
    bool fViewInitialized = false;
    GrafPtr fViewPort = nullptr;
    std::map<int32_t, std::pair<int16_t, int16_t>> fHighlights;
    int32_t fHostReference = 0;
    std::deque<HostRequest> fRequests;
    std::deque<HostNotice> fNotices;
    int32_t fSampleRate;
    bool fInitialized = false;
    bool fAnswerAtOnce = true;
    bool fAnswering = false;
    bool fClipped = false;
};
