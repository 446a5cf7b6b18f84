#pragma once
#include <cstdint>

#include "AEffGUIEditor.h"
#include "AEffect.h"
#include "CVSTDummyPI.h"
#include "ConvertToVSTValue.h"
#include "DAETypes.h"
#include "IZktovrinProcess.h"
#include "VstOpcodes.h"

// The object that hosts a variant editor inside a DAE host (the mono and stereo UI objects are
// CZktovrinUI<CZktovrin10Editor, IZktovrin10UI> and CZktovrinUI<CZktovrin20Editor,
// IZktovrin20UI>). It makes a dummy effect for the editor to belong to and the editor itself,
// bound to the process, and passes the process's calls on to it. The editor lives as long as
// this object; the host's port opens and closes it any number of times in between.
template <class Editor, class Interface>
class CZktovrinUI : public Interface {
public:
    // process: the process as IZktovrinProcess* (or null).
    explicit CZktovrinUI(void* process) : Interface(process)
    {
        // The kit finds its pictures from the bundle's own path: it needs no module handle.
        dummy = new CVSTDummyPI(&CZktovrinUI::VSTCallback);
        try {
            editor = new Editor(static_cast<IZktovrinProcess*>(process), dummy);
        } catch (...) {
            delete dummy;
            throw;
        }
    }

    // Deletes the dummy effect, which deletes the editor. An editor still open (a host that
    // deletes the instance while its window shows) is closed first, so that it releases what
    // it holds.
    ~CZktovrinUI() override
    {
        if (editor != nullptr && editor->getFrame() != nullptr)
            editor->close();
        delete dummy;
        dummy = nullptr;
        editor = nullptr;
    }

    int32_t Init() override { return 1; }

    int32_t Open(void* newWindow) override
    {
        window = newWindow;
        if (editor == nullptr)
            return 1;
        return editor->open(newWindow) ? 1 : 0;
    }

    int32_t Close() override
    {
        if (editor != nullptr && window != nullptr)
            editor->close();
        return 0;
    }

    int32_t UpdateGraphicControl(int32_t index, int32_t value) override
    {
        if (index != 1 && editor != nullptr)
            editor->setParameter(index, ConvertToVSTValue(value));
        return 0;
    }

    void Idle() override
    {
        if (editor != nullptr)
            editor->idle();
    }

    void Draw(int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        if (editor == nullptr)
            return;
        ERect area{static_cast<int16_t>(top), static_cast<int16_t>(left),
                   static_cast<int16_t>(bottom), static_cast<int16_t>(right)};
        editor->draw(&area);
    }

    int32_t GetRect(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) override
    {
        if (editor == nullptr)
            return 0;
        editor->GetBackgroundRect(&rect);
        if (left != nullptr)
            *left = rect.left;
        if (top != nullptr)
            *top = rect.top;
        if (right != nullptr)
            *right = rect.right;
        if (bottom != nullptr)
            *bottom = rect.bottom;
        return 0;
    }

    int32_t SetRect(int16_t left, int16_t top, int16_t right, int16_t bottom) override
    {
        if (editor == nullptr)
            return 0;
        Rect r{top, left, bottom, right};
        editor->SetBackgroundRect(&r);
        return 0;
    }

    void SetMeters(float* values) override
    {
        if (editor != nullptr)
            editor->SetMeters(values, false);
    }

    int32_t SetControlHighlight(int32_t index, int16_t on, int16_t colour) override
    {
        if (editor != nullptr)
            editor->SetControlHighlight(index, on, colour);
        return 0;
    }

    int32_t GetControlIndexFromPoint(int32_t x, int32_t y, int32_t* index) override
    {
        if (index == nullptr)
            return 0;
        *index = 0;
        if (editor != nullptr)
            editor->GetControlIndexFromPoint(x, y, index);
        return 0;
    }

    int32_t MouseCommmand(int32_t x, int32_t y) override
    {
        if (editor != nullptr)
            editor->AEffGUIEditor::mouse(x, y);
        return 0;
    }

    void DrawAutoListen(bool on, int32_t control) override
    {
        if (editor != nullptr)
            editor->DrawAutoListen(on, control);
    }

    bool WritePicture(const char* path) override
    {
        return editor != nullptr && editor->writeEditorPicture(path);
    }

    // The dummy effect's host callback: 0 without an effect; the host's version request is
    // answered here, since the effect's dispatcher would take its code for the effect's own
    // close request; every other request goes to the effect's own dispatcher. The DAE build's
    // editor sends the host nothing (its process calls take the place of the host calls).
    static intptr_t VSTCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                void* ptr, float opt)
    {
        if (effect == nullptr)
            return 0;
        if (opcode == hostop::version)
            return kVstVersion;
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }

    Editor* GetEditor() const { return editor; }
    CVSTDummyPI* GetDummy() const { return dummy; }
    void* GetWindow() const { return window; }

private:
    void* window = nullptr;
    Rect rect{0, 0, 0, 0};
    Editor* editor = nullptr;
    CVSTDummyPI* dummy = nullptr;
};
