/*
 * Implements the editor test fixture. SetUp writes small generated pictures, builds a ParamEffect
 * and a TestEditor over it (and, in the DAE build, over the TestProcess), opens it and clears all
 * records. The doubles append each call they get to vectors that the fixture reads back. edits()
 * turns either the process's touch and release calls or the host's beginEdit and endEdit calls
 * into the same "begin N" and "end N" form, so tests can compare both builds alike. shownFrame
 * works out which frame is drawn by matching a pixel's colour against frameColour.
 */
#include "EditorTestSupport.h"

#include <cairo.h>

#include <cstdlib>

#include "CFrame.h"
#include "CHeadlessFrame.h"
#include "VstOpcodes.h"

#if ZK_EDITOR_DAE
#include "ConvertToDigiValue.h"
#endif

namespace edtest {

// Uses the recording host callback, one program and 128 parameters, which matches the size of the
// params array.
ParamEffect::ParamEffect() : AudioEffectX(kittest::recordingHost, 1, 128) {}

float ParamEffect::getParameter(int32_t index)
{
    reads.push_back(index);
    // Out-of-range reads are still recorded, but they return 0.
    return index >= 0 && index < 128 ? params[index] : 0.0f;
}

void ParamEffect::setParameter(int32_t index, float value)
{
    if (index >= 0 && index < 128)
        params[index] = value;
}

#if ZK_EDITOR_DAE
namespace {
std::string call(const char* what, int32_t index)
{
    return std::string(what) + " " + std::to_string(index);
}
}  // namespace

int32_t TestProcess::SetControlValue(int32_t index, int32_t value)
{
    calls.push_back(call("set", index));
    // Stores without a range check; GetControlValue leaves *value untouched for an index never
    // set, so the caller's initial value shows through.
    values[index] = value;
    return 0;
}

int32_t TestProcess::GetControlValue(int32_t index, int32_t* value)
{
    calls.push_back(call("get", index));
    const auto it = values.find(index);
    if (it != values.end())
        *value = it->second;
    return 0;
}

int32_t TestProcess::GetControlDefaultValue(int32_t index, int32_t* value)
{
    calls.push_back(call("default", index));
    const auto it = defaults.find(index);
    if (it != defaults.end())
        *value = it->second;
    return 0;
}

int32_t TestProcess::ProcessTouchControl(int32_t index)
{
    calls.push_back(call("touch", index));
    return 0;
}

int32_t TestProcess::ProcessReleaseControl(int32_t index)
{
    calls.push_back(call("release", index));
    return 0;
}

void TestProcess::ProcessDoIdle()
{
    calls.push_back("idle");
}

void TestProcess::SetTextBoxAsCurrentControl()
{
    calls.push_back("textbox");
}

TestEditor::TestEditor(IZktovrinProcess* process, AudioEffect* effect, CCoord width, CCoord height)
    : CZktovrinEditor(process, effect)
#else
TestEditor::TestEditor(AudioEffect* effect, CCoord width, CCoord height) : CZktovrinEditor(effect)
#endif
{
    setSize(width, height);
}

bool TestEditor::open(void* ptr)
{
    AEffGUIEditor::open(ptr);
    // The frame takes the size that setSize wrote into rect, so a setSize call only takes effect
    // at the next open.
    frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), ptr, this);
    return true;
}

void TestEditor::valueChanged(CDrawContext* context, CControl* control)
{
    recorder.valueChanged(context, control);
}

void TestEditor::setSize(CCoord width, CCoord height)
{
    rect.right = static_cast<int16_t>(width);
    rect.bottom = static_cast<int16_t>(height);
}

void TestEditor::SetTextBoxAsCurrentControl()
{
    // With countTextBoxHooks on (the default), the hook is only counted and the base editor's
    // focus behaviour never runs.
    if (countTextBoxHooks)
        ++textBoxHooks;
    else
        CZktovrinEditor::SetTextBoxAsCurrentControl();
}

namespace {

// A grid of cols x rows frames of w x h; cell (c, r) is filled with frameColour(r * cols + c).
void writeGrid(kittest::ResourceFolder& folder, long id, int w, int h, int cols, int rows)
{
    // Cells are indexed row by row: in a 5-column grid, cell (2, 1) gets frameColour(7).
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * cols, h * rows);
    cairo_t* cr = cairo_create(image);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const CColor k = kittest::frameColour(r * cols + c);
            cairo_set_source_rgb(cr, k.red / 255.0, k.green / 255.0, k.blue / 255.0);
            cairo_rectangle(cr, c * w, r * h, w, h);
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);
    // writePicture only writes the PNG, so the surface is destroyed here afterwards.
    folder.writePicture(id, image);
    cairo_surface_destroy(image);
}

}  // namespace

void writeTestPictures(kittest::ResourceFolder& folder)
{
    folder.writeStrip(kKnobStrip, 30, 30, kKnobFrames, kittest::frameColours(kKnobFrames));
    writeGrid(folder, kJoystickGrid, 64, 64, 5, 3);
    folder.writeStrip(kSwitch, 12, 12, 2, kittest::frameColours(2));
    // The LED picture is a single frame in one fixed colour, so it carries no frame index.
    folder.writeStrip(kLeds, 7, 151, 1, {CColor(53, 200, 90)});
}

void EditorTest::SetUp()
{
    kittest::hostCalls.clear();
    writeTestPictures(folder);
    effect = new ParamEffect;
#if ZK_EDITOR_DAE
    editor = new TestEditor(&process, effect, 300, 200);
#else
    editor = new TestEditor(effect, 300, 200);
#endif
    editor->open(nullptr);
    frame = editor->getFrame();
    // Clearing after open means calls made while opening do not count in a test's checks.
    clearRecords();
}

void EditorTest::TearDown()
{
    editor->close();
    delete effect;   // and its editor
}

CInputScript& EditorTest::input()
{
    return kittest::headless(frame)->input();
}

std::vector<std::string> EditorTest::edits() const
{
    std::vector<std::string> out;
#if ZK_EDITOR_DAE
    for (const std::string& c : process.calls) {
        // rfind(prefix, 0) == 0 is a prefix test; substr then drops "touch " (6 characters) or
        // "release " (8) and keeps the index text.
        if (c.rfind("touch ", 0) == 0)
            out.push_back("begin " + c.substr(6));
        else if (c.rfind("release ", 0) == 0)
            out.push_back("end " + c.substr(8));
    }
#else
    for (const kittest::HostCall& c : kittest::hostCalls) {
        if (c.opcode == hostop::beginEdit)
            out.push_back("begin " + std::to_string(c.index));
        else if (c.opcode == hostop::endEdit)
            out.push_back("end " + std::to_string(c.index));
    }
#endif
    return out;
}

void EditorTest::clearRecords()
{
    kittest::hostCalls.clear();
    editor->changes.clear();
    editor->textBoxHooks = 0;
    effect->reads.clear();
#if ZK_EDITOR_DAE
    process.calls.clear();
#endif
}

std::vector<long> EditorTest::changedTags() const
{
    std::vector<long> tags;
    for (const kittest::Change& c : editor->changes)
        tags.push_back(c.tag);
    return tags;
}

int EditorTest::shownFrame(CCoord x, CCoord y, int frames) const
{
    const CColor shown = kittest::framePixel(frame, static_cast<int>(x), static_cast<int>(y));
    // Returns the first index below frames whose colour matches exactly, or -1 when none does.
    // frameColour is distinct for indices 0 to 119, so the answer is unambiguous for up to 120
    // frames.
    for (int i = 0; i < frames; ++i)
        if (kittest::frameColour(i) == shown)
            return i;
    return -1;
}

void EditorTest::setParameter(long tag, float value)
{
#if ZK_EDITOR_DAE
    // The DAE editor reads values through the process, so the float is stored as a host value via
    // ConvertToDigiValue; the VST build writes the float straight into the effect.
    process.values[static_cast<int32_t>(tag)] = ConvertToDigiValue(value);
#else
    effect->params[tag] = value;
#endif
}

#if ZK_EDITOR_DAE
void EditorTest::setDefault(long tag, float value)
{
    process.defaults[static_cast<int32_t>(tag)] = ConvertToDigiValue(value);
}
#endif

}  // namespace edtest
