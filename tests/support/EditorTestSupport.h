#pragma once

// Shared pieces of the editor's tests, for both builds: an effect with parameters, a process
// double (DAE build), an editor that writes down what its listener part hears, and a fixture
// that opens it on a headless frame with small pictures of distinct frame colours.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AudioEffectX.h"
#include "CZktovrinEditor.h"
#include "EditorBuild.h"
#include "KitTestSupport.h"

#if ZK_EDITOR_DAE
#include "IZktovrinProcess.h"
#endif

class CFrame;
class CInputScript;

namespace edtest {

// Picture IDs and sizes of the fixture's pictures.
constexpr long kKnobStrip = 20;     // 11 frames of 30 x 30
constexpr int kKnobFrames = 11;
constexpr long kJoystickGrid = 22;  // 5 columns, 3 rows of 64 x 64
constexpr long kSwitch = 25;        // 12 x 12, two states
constexpr long kLeds = 31;          // 7 x 151, one colour

// The pictures above, each frame (or cell) filled with kittest::frameColour of its index.
void writeTestPictures(kittest::ResourceFolder& folder);

// A VST effect with 128 parameters that writes down which ones were read.
class ParamEffect : public AudioEffectX {
public:
    ParamEffect();
    void processReplacing(float**, float**, int32_t) override {}
    float getParameter(int32_t index) override;
    void setParameter(int32_t index, float value) override;

    float params[128] = {};
    std::vector<int32_t> reads;
};

#if ZK_EDITOR_DAE
// The process as an editor in a DAE host sees it: host control values by index (0 unless set)
// and every call written down as "what index" ("touch 5", "get 5", "default 5", "idle", ...).
class TestProcess : public IZktovrinProcess {
public:
    int32_t SetControlValue(int32_t index, int32_t value) override;
    int32_t GetControlValue(int32_t index, int32_t* value) override;
    int32_t GetControlDefaultValue(int32_t index, int32_t* value) override;
    int32_t GetSampleRate() const override { return 44100; }
    void setEditor(void*) override {}
    int32_t ProcessTouchControl(int32_t index) override;
    int32_t ProcessReleaseControl(int32_t index) override;
    void ProcessDoIdle() override;
    void* ProcessGetModuleHandle() override { return nullptr; }
    void SetTextBoxAsCurrentControl() override;

    std::map<int32_t, int32_t> values;
    std::map<int32_t, int32_t> defaults;
    std::vector<std::string> calls;
};
#endif

// The base editor with an empty open (a frame of the given size) and a listener that writes
// down every change. It leaves the value-box focus hook to the base unless told to count.
class TestEditor : public CZktovrinEditor {
public:
#if ZK_EDITOR_DAE
    TestEditor(IZktovrinProcess* process, AudioEffect* effect, CCoord width, CCoord height);
#else
    TestEditor(AudioEffect* effect, CCoord width, CCoord height);
#endif
    bool open(void* ptr) override;
    void valueChanged(CDrawContext* context, CControl* control) override;
    // The size of the frame the next open makes.
    void setSize(CCoord width, CCoord height);
    void SetTextBoxAsCurrentControl() override;

    // What the protected state says.
    int32_t sampleRate() const { return currentSampleRate; }
#if ZK_EDITOR_DAE
    bool isTouchPending() const { return touchPending; }
#else
    void markPanelResized() { panelResized = true; }
    bool isPanelResized() const { return panelResized; }
#endif

    kittest::RecordingListener recorder;
    std::vector<kittest::Change>& changes = recorder.changes;
    bool countTextBoxHooks = true;
    int textBoxHooks = 0;
};

// An editor over the fixture's effect (and process), opened on a headless frame.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CInputScript& input();
    // The edits since the last clear, as "begin N" and "end N": the process's touches and
    // releases in the DAE build, the effect's beginEdit and endEdit (to the host) in the VST
    // builds.
    std::vector<std::string> edits() const;
    void clearRecords();
    // A parameter's value as the editor reads it (through the process or the effect), and (DAE
    // build) its default.
    void setParameter(long tag, float value);
#if ZK_EDITOR_DAE
    void setDefault(long tag, float value);
#endif
    // The tags of the changes the listener heard.
    std::vector<long> changedTags() const;
    // Which frame of a strip (or cell of the grid) shows at a point of the frame's image.
    int shownFrame(CCoord x, CCoord y, int frames) const;

    kittest::ResourceFolder folder;
    ParamEffect* effect = nullptr;
#if ZK_EDITOR_DAE
    TestProcess process;
#endif
    TestEditor* editor = nullptr;
    CFrame* frame = nullptr;
};

}  // namespace edtest
