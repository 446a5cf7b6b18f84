#pragma once
#include <cstdint>
#include <vector>

#include "CEffectProcess.h"
#include "CZktovrinEditorHosting.h"
#include "ControlLists.h"
#include "IZktovrinProcess.h"
#include "ParameterLaws.h"
#include "QTypeCoupling.h"

// What the mono and the stereo process share: the editor's IZktovrinProcess forwards to the
// library, the editor hosting, the touch hook that drives auto-listen, the control list, and
// the mapping of a section control onto the engine through the section layout. Engine is the
// variant's engine, UI and View its editor's interface and custom view.
//
// Every host change is one engine step (UpdateControlValue opens it): a coupled partner, a
// linked twin, a link's copies and Link All reach the audio with the change that made them.
template <class Engine, class UI, class View>
class CZktovrinProcess : public IZktovrinProcess, public Engine, public virtual CEffectProcess {
public:
    struct Variant {
        const ControlList& (*controls)();
        const std::vector<MeterRow>& (*meters)();
        UI* (*createUI)(void* process);
        const char* viewDescription;
        // The window the panel switch asks for: panel hidden (switch on), panel shown.
        int16_t hiddenWidth, hiddenHeight, shownWidth, shownHeight;
    };

    explicit CZktovrinProcess(const Variant& v)
        : hosting(*this, *this, v.createUI, v.viewDescription), moduleHandle(nullptr), requestedWindow{0, 0, 0, 0},
          windowRequests(0), variant(v)
    {
    }

    // IZktovrinProcess; the first three also answer the library's calls of the same name.
    int32_t SetControlValue(int32_t index, int32_t value) override { return CProcess::SetControlValue(index, value); }
    int32_t GetControlValue(int32_t index, int32_t* value) override { return CProcess::GetControlValue(index, value); }
    int32_t GetControlDefaultValue(int32_t index, int32_t* value) override
    {
        return CProcess::GetControlDefaultValue(index, value);
    }
    int32_t GetSampleRate() const override { return CProcess::GetSampleRate(); }
    void setEditor(void* newUI) override { hosting.SetUI(newUI); }
    int32_t ProcessTouchControl(int32_t index) override { return CProcess::TouchControl(index); }
    int32_t ProcessReleaseControl(int32_t index) override { return CProcess::ReleaseControl(index); }
    void ProcessDoIdle() override { CProcess::DoIdle(nullptr); }
    void* ProcessGetModuleHandle() override { return moduleHandle; }
    void SetTextBoxAsCurrentControl() override { Engine::SetTextBoxAsCurrentControl(); }

    int32_t DoSetCursor(EventRecord*) override { return 0; }
    // Auto-listen runs only from ControlTouched, through the engine's own operations.
    void BeginAutoListen(long) override {}
    void EndAutoListen(long) override {}

    // Editor hosting: the library's view with the custom view, the host's port, the view's
    // size, the token idle that also runs the editor's idle and pushes the meters, control
    // changes to the editor, the host's highlighting and hit testing, and the auto-listen
    // display. The UI object is made on first use and deleted with the process.
    CPlugInView* CreateCPlugInView() override { return hosting.CreateCPlugInView(); }
    int32_t SetViewPort(GrafPtr port) override
    {
        const int32_t result = CProcess::SetViewPort(port);
        hosting.SetViewPort(port);
        return result;
    }
    int32_t GetViewRect(Rect* rect) override { return hosting.GetViewRect(rect); }
    int32_t DoTokenIdle() override
    {
        const int32_t result = CProcess::DoTokenIdle();
        // A listen that a change ended (auto-listen switched off while a control is held).
        hosting.DeliverAutoListen();
        hosting.Idle();
        UpdateMeters();
        return result;
    }
    virtual void UpdateMeters() { hosting.UpdateMeters(); }
    int32_t UpdateControlGraphic(int32_t index, int32_t value) override
    {
        return hosting.UpdateControlGraphic(index, value);
    }
    int32_t SetControlHighliteInfo(int32_t index, int16_t isHighlighted, int16_t color) override
    {
        return hosting.SetControlHighliteInfo(index, isHighlighted, color);
    }
    int32_t ChooseControl(Point where, int32_t* index) override { return hosting.ChooseControl(where, index); }
    // Called by the engine inside a step: the editor hears of it after the step.
    void DrawAutoListen(bool on, long control) override { hosting.DrawAutoListen(on, control); }
    // Resizes the editor and the library's view and asks the host for a window of that size.
    virtual void ResizeWindow(int16_t left, int16_t top, int16_t right, int16_t bottom)
    {
        requestedWindow = Rect{top, left, bottom, right};
        ++windowRequests;
        hosting.ResizeWindow(left, top, right, bottom);
    }
    UI* GetUI() const { return hosting.GetUI(); }
    View* GetCustomView() const { return hosting.GetCustomView(); }

    // Touched: the engine's own auto-listen start, released: its end; then the control again.
    void ControlTouched(int index, int touched) override
    {
        if (index == this->GetMasterBypassControlIndex())
            return;
        {
            EngineStep step(*this);
            if (touched != 0)
                Engine::BeginAutoListen(index);
            else
                Engine::EndAutoListen(index);
            this->UpdateControlValueInAlgorithm(index);
        }
        hosting.DeliverAutoListen();
    }

    void EffectInit() override { DeclareControlsAndMeters(*this, variant.controls(), variant.meters()); }

    // A restore gives every control the value the chunk holds for it, in one step and without
    // the couplings and links of a live change, which would overwrite values restored before
    // them. Values that no live change can leave side by side (a hand-made or damaged chunk)
    // are first made consistent by the variant's ReconcileRestore. A control missing from the
    // chunk keeps its value; a switch or list comes back at its stored position's host value
    // (the chunk holds positions). A restored coupled Q in its kept range is remembered, as a
    // live change of it would be; a restored panel switch asks for its window.
    void RestoreControlsFromChunk() override
    {
        const int32_t n = this->GetNumControls();
        RestoredControls state;
        state.value.assign(static_cast<std::size_t>(n) + 1, kHostOff);
        state.restored.assign(static_cast<std::size_t>(n) + 1, false);
        for (int32_t index = 1; index <= n; ++index) {
            int32_t value = kHostOff;
            CProcess::GetControlValue(index, &value);
            state.value[static_cast<std::size_t>(index)] = value;
            if (index != this->GetMasterBypassControlIndex() && this->GetChunkHostValue(index, &value))
                state.Set(index, value);
        }
        ReconcileRestore(state);
        int32_t panel = 0;
        {
            EngineStep step(*this);
            for (int32_t index = 1; index <= n; ++index) {
                if (!state.restored[static_cast<std::size_t>(index)])
                    continue;
                const int32_t value = state.value[static_cast<std::size_t>(index)];
                CProcess::UpdateControlValue(index, value);
                const ControlRow* row = ControlRowAt(variant.controls(), index);
                if (row == nullptr)
                    continue;
                if (row->role == ControlRole::Panel)
                    panel = index;
                int32_t* remembered = IsCoupledQ(*row) ? RememberedQ(*row) : nullptr;
                if (remembered != nullptr && IsKeptQ(row->section, value))
                    *remembered = value;
            }
        }
        if (panel != 0)
            SwitchPanel(state.value[static_cast<std::size_t>(panel)]);
    }

    // The auto-listen numbers are the control indices of this process's list.
    ListenTarget ListenTargetOf(long control) override
    {
        const ControlRow* row = control >= 1 && control <= INT32_MAX
                                    ? ControlRowAt(variant.controls(), static_cast<int32_t>(control))
                                    : nullptr;
        Band band;
        BandField field;
        if (row == nullptr || !SectionFieldOf(*row, &band, &field))
            return kNoListenTarget;
        return ListenTargetOfField(row->channel, band, field);
    }

    // The last window asked for (all 0 before the first request) and the number of requests.
    Rect GetRequestedWindow() const { return requestedWindow; }
    int32_t GetWindowRequests() const { return windowRequests; }

protected:
    // The values a restore gives the controls (by index, from 1) and which of them it sets.
    struct RestoredControls {
        std::vector<int32_t> value;
        std::vector<bool> restored;
        int32_t Get(int32_t index) const { return value[static_cast<std::size_t>(index)]; }
        void Set(int32_t index, int32_t v)
        {
            value[static_cast<std::size_t>(index)] = v;
            restored[static_cast<std::size_t>(index)] = true;
        }
    };
    // Makes the values a restore is about to give a state that live changes can reach.
    virtual void ReconcileRestore(RestoredControls& state) = 0;

    // The remembered Q of the row's section and channel when the section has a coupled Q and
    // type switch (HP, LF, HF, LP); null otherwise.
    virtual int32_t* RememberedQ(const ControlRow& row) = 0;

    // The Q/type coupling of a live change of a coupled Q or type switch: the partner is set
    // first, from the value and the remembered Q.
    void CoupleQAndType(const ControlRow& row, int32_t index, int32_t value)
    {
        int32_t* remembered = RememberedQ(row);
        int32_t partner = 0;
        int32_t partnerValue = 0;
        if (remembered != nullptr && CouplingPartner(row, index, value, *remembered, &partner, &partnerValue))
            StoreAndApply(partner, partnerValue);
    }

    // The window the panel switch's value asks for.
    void SwitchPanel(int32_t value)
    {
        if (value > 0)
            ResizeWindow(0, 0, variant.hiddenWidth, variant.hiddenHeight);
        else
            ResizeWindow(0, 0, variant.shownWidth, variant.shownHeight);
    }

    // The library's own store-apply-notify of one control, inside the step.
    int32_t StoreAndApply(int32_t index, int32_t value)
    {
        EngineStep step(*this);
        return CProcess::UpdateControlValue(index, value);
    }

    // Every control's stored value to the engine, in index order, as one step.
    void ApplyEveryControl()
    {
        EngineStep step(*this);
        for (int32_t index = 1; index <= this->GetNumControls(); ++index)
            this->UpdateControlValueInAlgorithm(index);
    }

    // A section control (HP .. PS) of the row's channel onto the engine: the section layout's
    // law in its snapped form, switches on for any discrete value other than 0. False for every
    // other row.
    bool ApplySectionControl(const ControlRow& row, double v, int32_t d)
    {
        Band band;
        BandField field;
        if (!SectionFieldOf(row, &band, &field))
            return false;
        const double value = field == BandField::On ? (d != 0 ? 1.0 : 0.0)
                                                    : BandLawValue(LawOf(band, field), LawForm::Snapped, v);
        Engine::SetBand(row.channel, band, field, value);
        return true;
    }

    CZktovrinEditorHosting<UI, View> hosting;
    void* moduleHandle;
    Rect requestedWindow;
    int32_t windowRequests;
    const Variant& variant;
};
