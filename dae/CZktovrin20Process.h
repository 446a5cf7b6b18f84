#pragma once
#include <cstdint>

#include "CEffectProcess.h"
#include "CZktovrin20View.h"
#include "CZktovrinEditorHosting.h"
#include "CZktovrin20SignalProcessing.h"
#include "ControlLists.h"
#include "IZktovrinProcess.h"

// The stereo process inside a DAE host: the mono design channel by channel, plus the link
// switches and Link All that make a section's left and right controls move together, the
// exclusive solo switches, Mono-Maker and Stereo-Width, the answers to the engine's link
// questions, and the chunk hooks that restore the links before everything else.
//
// The links live only in the link switch controls and Link All. Engine records, filters and
// stored control values are written only under engineLock, one control at a time: the audio
// thread reads link switches through GetLinkStatus while it holds that lock.
class CZktovrin20Process : public IZktovrinProcess,
                           public CZktovrin20SignalProcessing,
                           public virtual CEffectProcess {
public:
    CZktovrin20Process();
    ~CZktovrin20Process() override;

    // IZktovrinProcess; the first three also answer the library's calls of the same name.
    int32_t SetControlValue(int32_t index, int32_t value) override;
    int32_t GetControlValue(int32_t index, int32_t* value) override;
    int32_t GetControlDefaultValue(int32_t index, int32_t* value) override;
    int32_t GetSampleRate() const override;
    void setEditor(void* ui) override;
    int32_t ProcessTouchControl(int32_t index) override;
    int32_t ProcessReleaseControl(int32_t index) override;
    void ProcessDoIdle() override;
    void* ProcessGetModuleHandle() override;
    void SetTextBoxAsCurrentControl() override;

    int32_t DoSetCursor(EventRecord* event) override;
    // Auto-listen runs only from ControlTouched, through the engine's own operations.
    void BeginAutoListen(long control) override;
    void EndAutoListen(long control) override;
    // Editor hosting: the library's view with the custom view, the host's port, the view's
    // size, the token idle that also runs the editor's idle and pushes the meters, control
    // changes to the editor, the host's highlighting and hit testing, and the auto-listen
    // display. The UI object is made on first use and deleted with the process.
    CPlugInView* CreateCPlugInView() override;
    int32_t SetViewPort(GrafPtr port) override;
    int32_t GetViewRect(Rect* rect) override;
    int32_t DoTokenIdle() override;
    virtual void UpdateMeters();
    int32_t UpdateControlGraphic(int32_t index, int32_t value) override;
    int32_t SetControlHighliteInfo(int32_t index, int16_t isHighlighted, int16_t color) override;
    int32_t ChooseControl(Point where, int32_t* index) override;
    void DrawAutoListen(bool on, long control) override;
    // Resizes the editor and the library's view and asks the host for a window of that size.
    virtual void ResizeWindow(int16_t left, int16_t top, int16_t right, int16_t bottom);
    IZktovrin20UI* GetUI() const { return hosting.GetUI(); }
    CZktovrin20View* GetCustomView() const { return hosting.GetCustomView(); }
    int32_t UpdateControlValue(int32_t index, int32_t value) override;
    void UpdateControlValueInAlgorithm(int32_t index) override;
    void ControlTouched(int index, int touched) override;
    void EffectInit() override;
    int32_t SetOrUpdateControlFromChunk(int32_t index, unsigned char update) override;
    int32_t LoadChunk(SFicPlugInChunk* chunk) override;
    // Also asked by the engine on the audio thread, under engineLock: they take no lock.
    uint8_t GetLinkStatus(long index) override;
    long GetLinkedControl(long index) override;
    // Keeps Link All in step with a link switch that changed.
    virtual void UpdateLinkAllValue(int32_t index, int32_t value);

    Rect GetRequestedWindow() const { return requestedWindow; }
    int32_t GetWindowRequests() const { return windowRequests; }

    // Remembered Q values of the couplings (host control values), left and right.
    int32_t lastHpQL;
    int32_t lastLfQL;
    int32_t lastHfQL;
    int32_t lastLpQL;
    int32_t lastHpQR;
    int32_t lastLfQR;
    int32_t lastHfQR;
    int32_t lastLpQR;

protected:
    int32_t StoreAndApply(int32_t index, int32_t value);
    void ApplyEveryControl();

    CZktovrinEditorHosting<IZktovrin20UI, CZktovrin20View> hosting;
    void* moduleHandle;
    Rect requestedWindow;
    int32_t windowRequests;

private:
    int32_t* RememberedQ(ControlSection section, int channel);
    int32_t StoredValue(int32_t index);
    void Copy(int32_t from, int32_t to);
};
