/*
 * Builds the mono or stereo editor for headless tests and records what it sends out. In the VST
 * build it runs on the real effect, and a static host callback writes automation, edit and size
 * requests into file-level vectors. In the DAE build the editor runs on a `Process` double plus a
 * dummy effect, and the `Process` keeps those records itself. Only one `EditorWindow` is meant to
 * exist at a time, because `current` and the host vectors are shared. `tagOf` converts a DAE
 * control index into the tag that the current build uses.
 */
#include "WindowTestSupport.h"

#include <map>

#include "AudioEffectX.h"
#include "CBitmap.h"
#include "CFrame.h"
#include "CHeadlessFrame.h"
#include "CZkTextEdit.h"
#include "VstOpcodes.h"

#if ZK_EDITOR_DAE
#include "ConvertToDigiValue.h"
#include "ConvertToVSTValue.h"
#else
#include "CZktovrin10VST.h"
#include "CZktovrin20VST.h"
#endif

namespace wintest {

namespace {

// The VST tags of the Parts' VST tables, by DAE control index.
const std::map<int, int> kMonoVstTags = {
    {2, 0},   {3, 1},   {4, 2},   {5, 3},   {6, 4},   {7, 5},   {8, 6},   {10, 7},  {11, 8},  {12, 9},
    {14, 10}, {15, 11}, {16, 12}, {17, 13}, {18, 14}, {19, 15}, {20, 16}, {21, 17}, {22, 18}, {23, 19},
    {24, 20}, {25, 21}, {26, 22}, {27, 23}, {28, 24}, {29, 25}, {31, 26}, {32, 27}, {33, 28}, {34, 29},
    {36, 30}, {37, 31}, {38, 32}, {39, 33}, {40, 34}, {41, 35}, {42, 36}, {43, 37}, {44, 38}, {45, 40},
};
// Keys are the stereo DAE indices. Several pairs are listed out of key order, but a `std::map`
// sorts them, so only the key-to-tag pairs matter.
const std::map<int, int> kStereoVstTags = {
    // switches, gains, links of the gains, Mono-Maker, Stereo-Width, panel, special, displays
    {2, 0}, {3, 1}, {4, 2}, {5, 3}, {7, 4}, {6, 5}, {8, 17}, {10, 18}, {12, 19}, {14, 20},
    {9, 6}, {11, 7}, {13, 91}, {15, 92}, {16, 21}, {17, 22}, {18, 23}, {19, 24},
    {110, 89}, {111, 102}, {200, 200},
    // left set: Q, frequency, gain, on; link
    {20, 25}, {22, 26}, {24, 27}, {23, 8},
    {25, 28}, {27, 29}, {28, 30}, {30, 31}, {29, 9},
    {31, 32}, {32, 33}, {33, 34}, {35, 35}, {34, 10},
    {36, 36}, {37, 37}, {38, 38}, {40, 39}, {39, 11},
    {41, 40}, {42, 41}, {43, 42}, {45, 43}, {44, 12},
    {46, 44}, {48, 45}, {49, 46}, {51, 47}, {50, 13},
    {52, 48}, {54, 49}, {56, 50}, {55, 14},
    {57, 51}, {58, 52}, {60, 53}, {59, 15},
    {61, 54}, {62, 55}, {64, 56}, {63, 16},
    // right set
    {65, 57}, {67, 58}, {69, 59}, {68, 93},
    {70, 60}, {72, 61}, {73, 62}, {75, 63}, {74, 94},
    {76, 64}, {77, 65}, {78, 66}, {80, 67}, {79, 95},
    {81, 68}, {82, 69}, {83, 70}, {85, 71}, {84, 96},
    {86, 72}, {87, 73}, {88, 74}, {90, 75}, {89, 97},
    {91, 76}, {93, 77}, {94, 78}, {96, 79}, {95, 98},
    {97, 80}, {99, 81}, {101, 82}, {100, 99},
    {102, 83}, {103, 84}, {105, 85}, {104, 100},
    {106, 86}, {107, 87}, {109, 88}, {108, 101},
};

// Set by the constructor and cleared by the destructor, so it points at the live window or is
// null.
EditorWindow* current = nullptr;
// Written by `host` and read back by `sent()`, `requests()` and `clearRecords()` in the VST build.
std::vector<Sent> hostSent;
std::vector<std::string> hostRequests;

#if !ZK_EDITOR_DAE
// Acts as the host for the effect. It records automation as (`index`, `opt`) and each edit or size
// request as text, and answers every other opcode with 0.
intptr_t host(AEffect*, int32_t opcode, int32_t index, intptr_t value, void*, float opt)
{
    switch (opcode) {
    case hostop::version: return 2400;
    case hostop::automate: hostSent.push_back({index, opt}); return 0;
    case hostop::beginEdit: hostRequests.push_back("begin " + std::to_string(index)); return 1;
    case hostop::endEdit: hostRequests.push_back("end " + std::to_string(index)); return 1;
    case hostop::sizeWindow:
        // A size request arrives with the width in `index` and the height in `value`, giving for
        // example "size 585x283".
        hostRequests.push_back("size " + std::to_string(index) + "x" + std::to_string(value));
        return 1;
    default: return 0;
    }
}
#endif

}  // namespace

// Example: `tagOf(Mono, 45)` gives 40 in the VST build and 45 in the DAE build. An index missing
// from the table gives -1.
long tagOf(Variant variant, int daeIndex)
{
#if ZK_EDITOR_DAE
    (void)variant;
    return daeIndex;
#else
    const auto& map = variant == Variant::Mono ? kMonoVstTags : kStereoVstTags;
    const auto it = map.find(daeIndex);
    return it == map.end() ? -1 : it->second;
#endif
}

long specialTag(Variant variant)
{
    return tagOf(variant, variant == Variant::Mono ? 45 : 111);
}

#if ZK_EDITOR_DAE
// Stores the raw DAE value for later `GetControlValue` calls, and records it converted back to a
// normalised float so both builds compare `Sent` the same way.
int32_t Process::SetControlValue(int32_t index, int32_t value)
{
    values[index] = value;
    sent.push_back({index, ConvertToVSTValue(value)});
    return 0;
}

// An index that was never set leaves `*value` unchanged. The call answers 0 either way.
int32_t Process::GetControlValue(int32_t index, int32_t* value)
{
    const auto it = values.find(index);
    if (it != values.end())
        *value = it->second;
    return 0;
}

int32_t Process::GetControlDefaultValue(int32_t index, int32_t* value)
{
    const auto it = defaults.find(index);
    if (it != defaults.end())
        *value = it->second;
    return 0;
}

int32_t Process::ProcessTouchControl(int32_t index)
{
    edits.push_back("begin " + std::to_string(index));
    return 0;
}

int32_t Process::ProcessReleaseControl(int32_t index)
{
    edits.push_back("end " + std::to_string(index));
    return 0;
}

namespace {
class DummyEffect : public AudioEffectX {
public:
    DummyEffect() : AudioEffectX(nullptr, 1, 0) {}
    void processReplacing(float**, float**, int32_t) override {}
};
}  // namespace
#endif

// The host records are cleared here so a new window starts with none, even though the vectors
// outlive each window.
EditorWindow::EditorWindow(Variant v, float sampleRate) : variant(v)
{
    CBitmap::setResourceFolder(ZK_EDITOR_BITMAP_DIR);
    current = this;
    hostSent.clear();
    hostRequests.clear();
#if ZK_EDITOR_DAE
    process.rate = static_cast<int32_t>(sampleRate);
    dummy = new DummyEffect();
    if (stereo())
        base = stereoEditor = new StereoEditor(&process, dummy);
    else
        base = mono = new MonoEditor(&process, dummy);
#else
    // The effect made its own editor; the tests put theirs in its place.
    effect = stereo() ? static_cast<AudioEffectX*>(new CZktovrin20VST(host)) : new CZktovrin10VST(host);
    effect->setSampleRate(sampleRate);
    // The effect's own editor is fetched before the test editor is built, so it can still be
    // deleted once the test editor has taken its place.
    AEffEditor* made = effect->currentEditor();
    if (stereo())
        base = stereoEditor = new StereoEditor(effect);
    else
        base = mono = new MonoEditor(effect);
    delete made;
#endif
}

EditorWindow::~EditorWindow()
{
#if ZK_EDITOR_DAE
    // `AudioEffect`'s destructor deletes its editor, so detaching first keeps `base` from being
    // deleted twice. The dummy is deleted last.
    dummy->setEditor(nullptr);   // the editor registered itself with it
    delete base;
    delete dummy;
#else
    delete effect;   // and its editor
#endif
    current = nullptr;
}

void EditorWindow::open()
{
    base->open(nullptr);
}

void EditorWindow::close()
{
    base->close();
}

void EditorWindow::idle()
{
    base->idle();
}

CFrame* EditorWindow::frame() const
{
    return base->getFrame();
}

// Null before `open` or when the platform frame is not a `CHeadlessFrame`.
CHeadlessFrame* EditorWindow::platform() const
{
    return frame() != nullptr ? dynamic_cast<CHeadlessFrame*>(frame()->getPlatformFrame()) : nullptr;
}

// Dereferences `platform()`, so it must only be called on an opened headless window.
CInputScript& EditorWindow::input() const
{
    return platform()->input();
}

void EditorWindow::setHighlight(int entry, const CColor& c)
{
    if (stereo())
        stereoEditor->setHighlight(entry, c);
    else
        mono->setHighlight(entry, c);
}

void EditorWindow::setParameter(long tag, float value)
{
    base->setParameter(static_cast<int32_t>(tag), value);
}

void EditorWindow::valueChanged(CControl* control)
{
    if (stereo())
        stereoEditor->valueChanged(nullptr, control);
    else
        mono->valueChanged(nullptr, control);
}

void EditorWindow::drawAutoListen(bool on, int control)
{
    if (stereo())
        stereoEditor->DrawAutoListen(on, control);
    else
        mono->DrawAutoListen(on, control);
}

void EditorWindow::setMeters(float* values, bool isDb)
{
    if (stereo())
        stereoEditor->SetMeters(values, isDb);
    else
        mono->SetMeters(values, isDb);
}

const CZkEditorViews& EditorWindow::views() const
{
    return stereo() ? stereoEditor->views() : mono->views();
}

const CZkInfoPages& EditorWindow::pages() const
{
    return stereo() ? stereoEditor->infoPages() : mono->infoPages();
}

// `getRect` fills in a pointer to the editor's rectangle, which is read at once. For a 585-wide
// rectangle starting at 0, this returns 585.
int EditorWindow::width() const
{
    ERect* r = nullptr;
    base->getRect(&r);
    return r->right - r->left;
}

int EditorWindow::height() const
{
    ERect* r = nullptr;
    base->getRect(&r);
    return r->bottom - r->top;
}

void EditorWindow::hostSets(long tag, float value)
{
#if ZK_EDITOR_DAE
    // The converted value goes into `process.values` first, so an editor that reads the value back
    // through `GetControlValue` sees the host's value.
    process.values[static_cast<int32_t>(tag)] = ConvertToDigiValue(value);
    base->setParameter(static_cast<int32_t>(tag), value);
#else
    effect->setParameter(static_cast<int32_t>(tag), value);
#endif
}

float EditorWindow::hostValue(long tag)
{
    return base->GetValue(tag);
}

void EditorWindow::setSampleRate(float rate)
{
#if ZK_EDITOR_DAE
    process.rate = static_cast<int32_t>(rate);
#else
    effect->setSampleRate(rate);
#endif
}

// Both accessors return copies, so later records do not change a vector a test has already taken.
std::vector<Sent> EditorWindow::sent() const
{
#if ZK_EDITOR_DAE
    return process.sent;
#else
    return hostSent;
#endif
}

std::vector<std::string> EditorWindow::requests() const
{
#if ZK_EDITOR_DAE
    return process.edits;
#else
    return hostRequests;
#endif
}

void EditorWindow::clearRecords()
{
#if ZK_EDITOR_DAE
    process.sent.clear();
    process.edits.clear();
#else
    hostSent.clear();
    hostRequests.clear();
#endif
}

// A null frame gives an empty list.
std::vector<CView*> viewsOf(CFrame* frame)
{
    std::vector<CView*> views;
    for (long i = 0; frame != nullptr && i < frame->getNbViews(); ++i)
        views.push_back(frame->getView(i));
    return views;
}

// Returns the first view, in adding order, whose size equals `rect` exactly. A null `type` matches
// a view of any kind.
CView* viewAt(CFrame* frame, const CRect& rect, const char* type)
{
    for (CView* v : viewsOf(frame))
        if (v->getViewSize() == rect && (type == nullptr || v->isTypeOf(type)))
            return v;
    return nullptr;
}

// Example: a rectangle from 0 to 100 across gives x = 50.
CPoint centreOf(const CView* view)
{
    const CRect r = view->getFrameRect();
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

}  // namespace wintest
