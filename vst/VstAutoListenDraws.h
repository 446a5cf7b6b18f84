#pragma once
#include <mutex>

#include "CEngineLock.h"

// Auto-listen drawing the engine asks for while the effect holds the engine lock (the engine's
// DrawAutoListen hook runs inside BeginAutoListen and EndAutoListen): kept here, then given to
// the editor once the lock is let go, so that the audio thread never waits for the editor.
class VstAutoListenDraws {
public:
    // From the engine's hook, under the lock: a control and, linked, its twin.
    void record(bool on, long control)
    {
        if (count < kMax)
            draws[count++] = {on, control};
    }

    // Starts or ends auto-listen of a control on the engine under its lock, then tells the editor.
    template <typename Engine, typename Editor>
    void edit(Engine& engine, Editor* editor, long control, bool begin)
    {
        Draw taken[kMax];
        int n;
        {
            std::lock_guard<CEngineLock> guard(engine.engineLock);
            if (begin)
                engine.BeginAutoListen(control);
            else
                engine.EndAutoListen(control);
            n = count;
            for (int i = 0; i < n; ++i)
                taken[i] = draws[i];
            count = 0;
        }
        if (editor != nullptr)
            for (int i = 0; i < n; ++i)
                editor->DrawAutoListen(taken[i].on, static_cast<int>(taken[i].control));
    }

private:
    struct Draw {
        bool on;
        long control;
    };
    static constexpr int kMax = 4;
    Draw draws[kMax] = {};
    int count = 0;
};
