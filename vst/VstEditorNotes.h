#pragma once

// What an effect tells its editor while it holds an engine step (parameter values shown again,
// the engine's auto-listen drawing): kept in order and given to the editor once the step is let
// go, so that neither the editor nor anything it calls runs inside a step.
class VstEditorNotes {
public:
    void Parameter(int index, float value) { Add({false, false, index, value}); }
    void AutoListen(bool on, long control) { Add({true, on, static_cast<int>(control), 0.0f}); }

    // Moves the notes out (under the step), to deliver after it.
    struct Note {
        bool draw;
        bool on;
        int index;
        float value;
    };
    static constexpr int kCapacity = 256;  // more than a whole restore gives in one step (215)
    int Take(Note* out)
    {
        const int n = count;
        for (int i = 0; i < n; ++i)
            out[i] = notes[i];
        count = 0;
        return n;
    }

    template <typename Editor>
    static void Deliver(Editor* editor, const Note* notes, int n)
    {
        if (editor == nullptr)
            return;
        for (int i = 0; i < n; ++i) {
            if (notes[i].draw)
                editor->DrawAutoListen(notes[i].on, notes[i].index);
            else
                editor->setParameter(notes[i].index, notes[i].value);
        }
    }

private:
    void Add(const Note& note)
    {
        if (count < kCapacity)
            notes[count++] = note;
    }
    Note notes[kCapacity] = {};
    int count = 0;
};
