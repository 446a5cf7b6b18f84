#pragma once
#include <cstdint>

#include "CEffectProcess.h"
#include "CZktovrin10View.h"
#include "CZktovrinEditorHosting.h"
#include "CZktovrin10SignalProcessing.h"
#include "ControlLists.h"
#include "IZktovrinProcess.h"

// The mono process inside a DAE host: the library's effect process holding the mono control
// list, the editor's IZktovrinProcess, and the mono engine. A control change runs the Q/type
// couplings and the panel switch, is stored by the library and then mapped onto the engine.
//
// Engine records and filters are written only under engineLock, one complete control at a
// time, so a block on the audio thread never sees half an update.
class CZktovrin10Process : public IZktovrinProcess,
                           public CZktovrin10SignalProcessing,
                           public virtual CEffectProcess {
public:
    CZktovrin10Process();
    ~CZktovrin10Process() override;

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
    IZktovrin10UI* GetUI() const { return hosting.GetUI(); }
    CZktovrin10View* GetCustomView() const { return hosting.GetCustomView(); }
    int32_t UpdateControlValue(int32_t index, int32_t value) override;
    void UpdateControlValueInAlgorithm(int32_t index) override;
    void ControlTouched(int index, int touched) override;
    void EffectInit() override;
    int32_t SetOrUpdateControlFromChunk(int32_t index, unsigned char update) override;

    // The last window asked for (all 0 before the first request) and the number of requests.
    Rect GetRequestedWindow() const { return requestedWindow; }
    int32_t GetWindowRequests() const { return windowRequests; }

    // Remembered Q values of the couplings (host control values).
    int32_t lastHpQ;
    int32_t lastLfQ;
    int32_t lastHfQ;
    int32_t lastLpQ;

protected:
    // The library's own store-apply-notify of one control, under the engine lock.
    int32_t StoreAndApply(int32_t index, int32_t value);
    // Every control's stored value to the engine, in index order.
    void ApplyEveryControl();

    CZktovrinEditorHosting<IZktovrin10UI, CZktovrin10View> hosting;
    void* moduleHandle;
    Rect requestedWindow;
    int32_t windowRequests;

private:
    int32_t* RememberedQ(ControlSection section);
};
