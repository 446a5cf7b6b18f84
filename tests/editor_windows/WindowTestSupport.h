#pragma once

// The mono and stereo editors under test in either build, opened headless over the generated
// pictures: in the VST build on the real effect (whose host callback writes down what reaches
// the host), in the DAE build on a double of the process.

#include <cstdint>
#include <string>
#include <vector>

#include "CColor.h"
#include "CZktovrin10Editor.h"
#include "CZktovrin20Editor.h"
#include "EditorBuild.h"

#if ZK_EDITOR_DAE
#include <map>

#include "AudioEffectX.h"
#include "IZktovrinProcess.h"
#endif

class AudioEffectX;
class CControl;
class CFrame;
class CHeadlessFrame;
class CInputScript;
class CView;

namespace wintest {

enum class Variant { Mono, Stereo };

// What a user's change sent: the process's SetControlValue (DAE, value converted back to
// normalised) or the host's automate (VST), with the index and value.
struct Sent {
    int32_t index;
    float value;
    bool operator==(const Sent& o) const { return index == o.index && value == o.value; }
};

#if ZK_EDITOR_DAE
class Process : public IZktovrinProcess {
public:
    int32_t SetControlValue(int32_t index, int32_t value) override;
    int32_t GetControlValue(int32_t index, int32_t* value) override;
    int32_t GetControlDefaultValue(int32_t index, int32_t* value) override;
    int32_t GetSampleRate() const override { return rate; }
    void setEditor(void*) override {}
    int32_t ProcessTouchControl(int32_t index) override;
    int32_t ProcessReleaseControl(int32_t index) override;
    void ProcessDoIdle() override {}
    void* ProcessGetModuleHandle() override { return nullptr; }
    void SetTextBoxAsCurrentControl() override { ++textBoxHooks; }

    std::map<int32_t, int32_t> values;
    std::map<int32_t, int32_t> defaults;
    std::vector<Sent> sent;
    std::vector<std::string> edits;
    int32_t rate = 44100;
    int textBoxHooks = 0;
};
#endif

// The editors with their highlight colours open to the tests.
class MonoEditor : public CZktovrin10Editor {
public:
    using CZktovrin10Editor::CZktovrin10Editor;
    void setHighlight(int entry, const CColor& c) { highlights[entry] = c; }
};
class StereoEditor : public CZktovrin20Editor {
public:
    using CZktovrin20Editor::CZktovrin20Editor;
    void setHighlight(int entry, const CColor& c) { highlights[entry] = c; }
};

class EditorWindow {
public:
    explicit EditorWindow(Variant variant, float sampleRate = 44100.0f);
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    Variant variant;
    bool stereo() const { return variant == Variant::Stereo; }

    // The editor's calls.
    void open();
    void close();
    void idle();
    CZktovrinEditor* editor() const { return base; }
    CFrame* frame() const;
    CHeadlessFrame* platform() const;
    CInputScript& input() const;
    void setHighlight(int entry, const CColor& c);
    void setParameter(long tag, float value);
    void valueChanged(CControl* control);
    void drawAutoListen(bool on, int control);
    void setMeters(float* values, bool isDb);
    const CZkEditorViews& views() const;
    const CZkInfoPages& pages() const;
    // The editor rectangle as getRect answers it.
    int width() const;
    int height() const;

    // The host side: the host (VST: the effect's setParameter, which shows it in the editor; DAE:
    // the process's value, then the editor's setParameter) sets a value, and its value as the
    // editor reads it.
    void hostSets(long tag, float value);
    float hostValue(long tag);
    void setSampleRate(float rate);

    // What went out of the editor, and the host's edit and size requests ("begin 5", "end 5",
    // "size 585x283").
    std::vector<Sent> sent() const;
    std::vector<std::string> requests() const;
    void clearRecords();

#if ZK_EDITOR_DAE
    Process process;
    AudioEffectX* dummy = nullptr;
#else
    AudioEffectX* effect = nullptr;
#endif

private:
    CZktovrinEditor* base = nullptr;
    MonoEditor* mono = nullptr;
    StereoEditor* stereoEditor = nullptr;
};

// Control tags of this build, from the DAE control index of the Parts' tables.
long tagOf(Variant variant, int daeIndex);
// The build's special tag (mono 45 / 40, stereo 111 / 102).
long specialTag(Variant variant);

// The frame's views in adding order; a view of a kind by its rectangle.
std::vector<CView*> viewsOf(CFrame* frame);
CView* viewAt(CFrame* frame, const CRect& rect, const char* type);
// The centre of a view's rectangle, in frame coordinates.
CPoint centreOf(const CView* view);

}  // namespace wintest
