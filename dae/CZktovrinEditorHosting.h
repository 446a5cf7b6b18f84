#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "CEffectProcess.h"
#include "CNoResourceView.h"
#include "FicSDSDispatchToken.h"
#include "HostWindow.h"
#include "IZktovrinProcess.h"
#include "WindowResizeToken.h"

// What a DAE process does to show its editor in the host's plug-in window: the UI object
// (made on first use, owned), the library view with the custom view that passes drawing and
// presses to it, the host's port, the window rectangle, the window-resize request, the meters
// pushed at the host's idle, highlighting and hit testing. The mono and stereo processes hold
// one each (UI: IZktovrin10UI or IZktovrin20UI; View: CZktovrin10View or CZktovrin20View) and
// forward their library operations to it. Everything runs on the host's user-interface thread.
template <class UI, class View>
class CZktovrinEditorHosting {
public:
    using UIFactory = UI* (*)(void* process);
    static constexpr int kMaxMeters = 8;

    // viewDescription: how the library's view finds the custom view ("!name[...]").
    CZktovrinEditorHosting(CEffectProcess& process, IZktovrinProcess& editorSide, UIFactory factory,
                           const char* viewDescription)
        : process(process), editorSide(editorSide), factory(factory), viewDescription(viewDescription)
    {
        pendingAutoListen.reserve(4);
    }
    ~CZktovrinEditorHosting() { delete ui; }
    CZktovrinEditorHosting(const CZktovrinEditorHosting&) = delete;
    CZktovrinEditorHosting& operator=(const CZktovrinEditorHosting&) = delete;

    // The library's view: (0, 0) to the editor's size, holding the custom view with the UI
    // object. Null (and no UI object) when anything fails.
    CPlugInView* CreateCPlugInView()
    {
        CNoResourceView* view = nullptr;
        try {
            if (ui == nullptr) {
                MakeUI();
                ReadRect();
            }
            view = new CNoResourceView();
            view->SetSize(windowRect.right, windowRect.bottom);
            customView = dynamic_cast<View*>(view->AddView2(viewDescription, 0, 0, windowRect.right,
                                                            windowRect.bottom, 0));
            if (customView != nullptr)
                customView->SetCustomUI(ui);
            return view;
        } catch (...) {
            delete ui;
            ui = nullptr;
            editorOpen = false;
            customView = nullptr;
            delete view;
            return nullptr;
        }
    }

    // After the library's own SetViewPort: a port opens the editor in the port's window (an
    // editor still open in another port is closed first) and draws it; null closes it.
    int32_t SetViewPort(GrafPtr newPort)
    {
        port = newPort;
        if (newPort != nullptr) {
            if (ui == nullptr)
                return 0;
            if (editorOpen)
                ui->Close();
            editorOpen = ui->Open(GetWindowFromPort(newPort)) != 0;
            if (customView != nullptr)
                customView->SetEnable(true);
            ui->Draw(windowRect.left, windowRect.top, windowRect.right, windowRect.bottom);
        } else {
            if (ui != nullptr)
                ui->Close();
            editorOpen = false;
            if (customView != nullptr)
                customView->SetEnable(false);
        }
        return 0;
    }

    int32_t GetViewRect(Rect* r)
    {
        if (ui == nullptr)
            MakeUI();
        ReadRect();
        if (r != nullptr)
            *r = windowRect;
        return 0;
    }

    // The panel switch: the editor's rectangle (for its next opening), the library view's, and
    // a request to the host to resize its window.
    void ResizeWindow(int16_t left, int16_t top, int16_t right, int16_t bottom)
    {
        if (ui != nullptr)
            ui->SetRect(left, top, right, bottom);
        if (CPlugInView* view = process.GetPlugInView())
            view->SetRect(Rect{top, left, bottom, right});
        unsigned char token[kWindowResizeTokenBytes];
        MakeWindowResizeToken(process.GetHostReference(), token);
        FicSDSDispatchToken(token);
    }

    // The editor's idle (the host's idle reaches it through the token idle).
    void Idle()
    {
        if (ui != nullptr)
            ui->Idle();
    }

    // The library's meter readings to the editor: -1 (full scale and above) as 1.0, any other
    // reading x as x * 2^-31; the clip flags are not used.
    void UpdateMeters()
    {
        const int n = std::min<int32_t>(process.GetNumMeters(), kMaxMeters);
        process.GetMetersAndClipIndicators(meterValues, meterClips);
        float values[kMaxMeters] = {};
        for (int m = 0; m < n; ++m)
            values[m] = meterValues[m] == -1 ? 1.0f
                                             : static_cast<float>(meterValues[m]) * 4.656612873077393e-10f;
        if (ui != nullptr)
            ui->SetMeters(values);
    }

    int32_t UpdateControlGraphic(int32_t index, int32_t value)
    {
        return ui != nullptr ? ui->UpdateGraphicControl(index, value) : 0;
    }

    // The master bypass has no editor control: the library highlights it in its own view.
    int32_t SetControlHighliteInfo(int32_t index, int16_t on, int16_t colour)
    {
        if (index == 1)
            return process.CProcess::SetControlHighliteInfo(index, on, colour);
        if (ui != nullptr)
            ui->SetControlHighlight(index, on, colour);
        return 0;
    }

    int32_t ChooseControl(Point where, int32_t* index)
    {
        if (index == nullptr)
            return 0;
        *index = 0;
        if (ui != nullptr)
            ui->GetControlIndexFromPoint(where.h, where.v, index);
        return 0;
    }

    // The engine's auto-listen reaches the editor after the step is over (the process calls
    // DeliverAutoListen once it has let the engine go): the editor is never called from inside
    // a step, which other threads changing the engine would wait for.
    void DrawAutoListen(bool on, long control) { pendingAutoListen.push_back({on, control}); }
    void DeliverAutoListen()
    {
        std::vector<AutoListenChange> changes;
        changes.swap(pendingAutoListen);
        if (ui == nullptr)
            return;
        for (const AutoListenChange& c : changes)
            ui->DrawAutoListen(c.on, static_cast<int32_t>(c.control));
    }

    // setEditor: replaces the UI object (the process keeps and deletes the new one).
    void SetUI(void* newUI) { ui = static_cast<UI*>(newUI); }

    UI* GetUI() const { return ui; }
    View* GetCustomView() const { return customView; }
    GrafPtr GetPort() const { return port; }
    const Rect& GetWindowRect() const { return windowRect; }

private:
    struct AutoListenChange {
        bool on;
        long control;
    };

    void MakeUI() { ui = factory != nullptr ? factory(&editorSide) : nullptr; }

    void ReadRect()
    {
        if (ui == nullptr)
            return;
        ui->GetRect(&windowRect.left, &windowRect.top, &windowRect.right, &windowRect.bottom);
    }

    CEffectProcess& process;
    IZktovrinProcess& editorSide;
    UIFactory factory;
    const char* viewDescription;
    UI* ui = nullptr;
    View* customView = nullptr; // owned by the library's view
    GrafPtr port = nullptr;
    bool editorOpen = false;
    Rect windowRect{0, 0, 0, 0};
    int32_t meterValues[kMaxMeters] = {};
    bool meterClips[kMaxMeters] = {};
    std::vector<AutoListenChange> pendingAutoListen;
};
