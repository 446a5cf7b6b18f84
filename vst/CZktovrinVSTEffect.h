#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "CZktovrinVST.h"
#include "VstEditorNotes.h"
#include "VstParameterTable.h"
#include "VstStateChunk.h"
#include "VstText.h"

// What the mono and the stereo effect share on top of their engine: work buffers, latency and
// meters across resume and suspend, processing, the meter request, the parameter texts and
// properties from the effect's table, auto-listen from beginEdit and endEdit, and the entry of
// a host call into the engine.
//
// Every host call that changes the engine is one engine step (Entry): the changes it makes,
// a linked twin's and a link's copies included, reach the audio together. What the editor is
// to show meanwhile waits in the notes until the step is let go; nothing calls the host or
// the editor from inside a step.
template <class Engine, class Editor>
class CZktovrinVSTEffect : public CZktovrinVST, public Engine {
public:
    struct Variant {
        int32_t uniqueId;
        int channels;
        int parameters;
        const VstParameter* (*row)(int32_t index);
        int meters;
        uint32_t lastUnautomatable;  // parameters 0 .. this one are not automatable
        const char* name;
    };

    CZktovrinVSTEffect(audioMasterCallback audioMaster, const Variant& v)
        : CZktovrinVST(audioMaster, 1, v.parameters), Engine(), variant(v)
    {
        aeffect.numInputs = v.channels;
        aeffect.numOutputs = v.channels;
        aeffect.uniqueID = v.uniqueId;
        this->UpdateSampleRate(static_cast<double>(getSampleRate()));
    }

    void resume() override
    {
        this->UpdateSampleRate(static_cast<double>(getSampleRate()));
        bool oversampled;
        {
            EngineStep step(*this);
            oversampled = this->Oversampling();
        }
        // At 64 kHz and above the engine adds no delay, and the host is told so again.
        const int32_t delay = oversampled ? kLatencyWhileOversampling : 0;
        if (oversampled || aeffect.initialDelay != delay) {
            setInitialDelay(delay);
            ioChanged();
        }
        // A block size the memory cannot hold leaves the effect without buffers: blocks then
        // write silence, as before the first resume.
        this->InstallWorkBuffers(getBlockSize());
    }

    void suspend() override
    {
        this->ReleaseWorkBuffers();
        this->ResetMeters();
    }

    void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override
    {
        this->ProcessFloats(inputs, outputs, sampleFrames);
    }

    void processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames) override
    {
        this->ProcessDoubles(inputs, outputs, sampleFrames);
    }

    // The meter values the engine reads out.
    virtual void GetMeters(float* out) { this->ReadMeters(out); }

    // The host's meter request.
    int32_t getMeterValues(float* values, int32_t capacity) override
    {
        float meters[kMostMeters];
        GetMeters(meters);
        const int32_t n = std::min<int32_t>(capacity, variant.meters);
        if (n <= 0)
            return 0;
        std::memcpy(values, meters, sizeof(float) * static_cast<size_t>(n));
        return n;
    }

    bool getEffectName(char* name) override
    {
        CopyPadded(name, variant.name, 32);
        return true;
    }

    void getParameterLabel(int32_t index, char* label) override
    {
        const VstParameter* row = variant.row(index);
        if (row == nullptr || index == PanelParameter())
            return;
        WriteKindLabel(row->kind, Read(*row), label);
    }

    void getParameterDisplay(int32_t index, char* text) override
    {
        if (const VstParameter* row = variant.row(index))
            WriteKindDisplay(row->kind, Read(*row), text);
    }

    bool canParameterBeAutomated(int32_t index) override
    {
        // The index is taken unsigned.
        return static_cast<uint32_t>(index) > variant.lastUnautomatable;
    }

    bool getParameterProperties(int32_t index, VstParameterProperties* p) override
    {
        return FillParameterProperties(variant.row(index), index, PanelParameter(), p);
    }

    // The whole state as one chunk, bank and program alike (VstStateChunk.h), read in one step.
    // The chunk stays the effect's until its next getChunk.
    int32_t getChunk(void** data, bool) override
    {
        EngineStep step(*this);
        float values[kStereoParameters];
        for (int i = 0; i < variant.parameters; ++i)
            values[i] = getParameter(i);
        *data = chunk;
        return static_cast<int32_t>(WriteStateChunk(variant.uniqueId, values, variant.parameters, chunk));
    }

    // A stored state, taken whole in one step, so that a block hears the state before it or
    // after it and never a part. A chunk of another kind changes nothing and answers 0. The
    // editor shows the values once the step is let go, and the host is told, as after a
    // program change.
    int32_t setChunk(void* data, int32_t byteSize, bool) override
    {
        float values[kStereoParameters];
        if (byteSize < 0 ||
            !ReadStateChunk(data, static_cast<size_t>(byteSize), variant.uniqueId, variant.parameters, values))
            return 0;
        {
            Entry entry(*this);
            RestoreState(values);
        }
        updateDisplay();
        return 1;
    }

    bool beginEdit(int32_t index) override
    {
        {
            Entry entry(*this);
            this->BeginAutoListen(index);
        }
        return CZktovrinVST::beginEdit(index);
    }

    bool endEdit(int32_t index) override
    {
        {
            Entry entry(*this);
            this->EndAutoListen(index);
        }
        return CZktovrinVST::endEdit(index);
    }

    // Called by the engine inside a step: the editor hears of it after the step.
    void DrawAutoListen(bool on, long control) override
    {
        if (entries > 0)
            notes.AutoListen(on, control);
        else if (Editor* e = EditorWindow())
            e->DrawAutoListen(on, static_cast<int>(control));
    }

    // The auto-listen numbers are the parameter indices of this effect's table.
    ListenTarget ListenTargetOf(long control) override
    {
        return control >= INT32_MIN && control <= INT32_MAX ? ListenTargetOfRow(variant.row(static_cast<int32_t>(control)))
                                                            : kNoListenTarget;
    }

protected:
    static constexpr int32_t kLatencyWhileOversampling = 4;
    static constexpr int kMostMeters = 8;

    // A normalised value as the effect takes it: the nearest one in 0..1, so that what plays
    // is what getParameter reports and the host saves. False for a value that is not a number,
    // which changes nothing.
    static bool TakeNormalised(float& v)
    {
        if (v != v)
            return false;
        v = std::clamp(v, 0.0f, 1.0f);
        return true;
    }

    // One host call into the engine: one step, and the editor's notes delivered after it.
    // Entries nest; the outermost one delivers.
    class Entry {
    public:
        explicit Entry(CZktovrinVSTEffect& e) : effect(e)
        {
            step.emplace(e);
            ++effect.entries;
        }
        ~Entry()
        {
            VstEditorNotes::Note taken[VstEditorNotes::kCapacity];
            const int n = --effect.entries == 0 ? effect.notes.Take(taken) : 0;
            step.reset();
            VstEditorNotes::Deliver(effect.EditorWindow(), taken, n);
        }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        CZktovrinVSTEffect& effect;
        std::optional<EngineStep> step;
    };

    // A state read from a chunk: every value in index order, through the host's setter.
    virtual void RestoreState(const float* values)
    {
        for (int i = 0; i < variant.parameters; ++i)
            setParameter(i, values[i]);
    }

    // The physical value a row's field holds (switches 1 or 0, modes as numbers).
    virtual double ReadField(const VstParameter& row) = 0;

    double Read(const VstParameter& row)
    {
        EngineStep step(*this);
        return ReadField(row);
    }

    // The editor shows index at value: at once outside a step, else after it.
    void TellEditor(int index, float value)
    {
        if (EditorWindow() == nullptr)
            return;
        if (entries > 0) {
            notes.Parameter(index, value);
            return;
        }
        EditorWindow()->setParameter(index, value);
    }

    // What the editor shows for index just set to v. A switch (and the panel switch) shows what
    // the effect made of the value, as getParameter reads it back: a value between 0 and 1 is
    // on or off by the effect's own threshold, as the editor reopened would show it. Any other
    // parameter shows the value itself.
    float ShownValue(int index, float v)
    {
        const VstParameter* row = variant.row(index);
        return row != nullptr && (row->isSwitch || row->kind == VstKind::Panel) ? getParameter(index) : v;
    }

    int32_t PanelParameter() const { return variant.parameters - 1; }
    Editor* EditorWindow() const { return static_cast<Editor*>(editor); }

    const Variant& variant;

private:
    unsigned char chunk[kStateChunkMostBytes] = {};
    VstEditorNotes notes;
    int entries = 0;  // Entry nesting, under the step
};
