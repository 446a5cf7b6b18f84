// Both editors as their processes show them in a DAE host (the processes made as the library
// makes them, their UI objects and views real, the editors drawn headless): the host's
// highlighting of every control, its hit test at every control's centre, edges and the gaps
// beside them, a host change moving the editor's control, meters in the host's format, a drag
// in the editor touching the process with auto-listen, and open, close, open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CBitmap.h"
#include "CCustomView.h"
#include "CFrame.h"
#include "CHeadlessFrame.h"
#include "CMovieBitmap.h"
#include "CPlugInView.h"
#include "CTextButton.h"
#include "CVuMeterEX.h"
#include "CZkTextEdit.h"
#include "CZktovrin10UI.h"
#include "CZktovrin10View.h"
#include "CZktovrin20UI.h"
#include "CZktovrin20View.h"
#include "CZktovrinEqCurve.h"
#include "ConvertToVSTValue.h"
#include "DaeTestSupport.h"
#include "KitTestSupport.h"

namespace {

void* const kNoWindow = reinterpret_cast<void*>(uintptr_t{1});

// The custom views registered and the editors' pictures found, as in the bundle.
struct HostedEditors : ::testing::Test {
    void SetUp() override
    {
        CBitmap::setResourceFolder(ZK_EDITOR_BITMAP_DIR);
        CCustomView::RemoveAllViewProcs();
        CCustomView::AddNewViewProc("zktovrin10View", CreateCZktovrin10View);
        CCustomView::AddNewViewProc("zktovrin20View", CreateCZktovrin20View);
    }
    void TearDown() override
    {
        CCustomView::RemoveAllViewProcs();
        CBitmap::setResourceFolder("");
    }
};

// A process with its view made and shown (headless), as the library and a host do it.
template <class Process>
void Show(Process& p)
{
    // The calls follow the order the library and a host make them: the view rectangle first, then
    // the view, then a port that opens the editor, then a token idle so a test finds the editor up
    // to date before it looks.
    Rect r{};
    p.GetViewRect(&r);
    p.InitializeView();
    p.SetViewPort(kNoWindow);
    p.DoTokenIdle();
}

// Valid only for a mono process whose UI object is the mono UI type; the editor returned has a
// frame only while the view port is open.
CZktovrin10Editor* EditorOf(CZktovrin10Process& p)
{
    return static_cast<CZktovrin10UI*>(p.GetUI())->GetEditor();
}

CZktovrin20Editor* EditorOf(CZktovrin20Process& p)
{
    return static_cast<CZktovrin20UI*>(p.GetUI())->GetEditor();
}

// --- Highlighting ---

// The element that stands for a control: a value box or section button by tag, a label by
// where it lies.
enum class Element { None, Box, Button, Label };
// index is the control index; labelLeft and labelTop are read only for a Label and must equal the
// label view's top-left corner exactly.
struct HighlightCase {
    int32_t index;
    Element element;
    int labelLeft = 0;
    int labelTop = 0;
};

HighlightCase Box(int32_t i)
{
    return {i, Element::Box};
}
HighlightCase Button(int32_t i)
{
    return {i, Element::Button};
}
HighlightCase Label(int32_t i, int left, int top)
{
    return {i, Element::Label, left, top};
}

// Indices missing from this table (0, 1, 3, 9, 13, 30, 35, 44 and beyond) must colour no text at
// all when highlighted.
const HighlightCase kMonoHighlights[] = {
    Label(2, 508, 223), Label(4, 524, 252), Box(5),  Box(6),  Label(7, 449, 33), Box(8),  Box(10), Button(11),
    Box(12),  Box(14),  Box(15),  Button(16), Box(17), Box(18), Box(19), Button(20), Box(21), Box(22), Box(23),
    Button(24), Box(25), Box(26), Box(27), Button(28), Box(29), Box(31), Box(32), Button(33), Box(34), Box(36),
    Button(37), Box(38), Box(39), Button(40), Box(41), Box(42), Button(43),
};

// The stereo table is a shared part for indices 2 to 19, then one channel's pattern for 20 to 64
// repeated 45 higher for 65 to 109; for example Box(20) becomes Box(65) and Button(64) becomes
// Button(109).
std::vector<HighlightCase> StereoHighlights()
{
    std::vector<HighlightCase> cases = {
        Label(2, 489, 231), Label(3, 521, 231), Label(4, 485, 198), Label(6, 516, 263), Label(7, 489, 263),
        Box(8), Box(10), Box(12), Box(14), Box(16), Button(17), Box(18), Button(19),
    };
    // No Label appears here, so the copy at the second loop can drop the label corner without
    // losing anything.
    const HighlightCase left[] = {
        Box(20), Box(22), Button(24), Box(25), Box(27), Box(28), Button(30), Box(31), Box(32), Box(33),
        Button(35), Box(36), Box(37), Box(38), Button(40), Box(41), Box(42), Box(43), Button(45), Box(46),
        Box(48), Box(49), Button(51), Box(52), Box(54), Button(56), Box(57), Box(58), Button(60), Box(61),
        Box(62), Button(64),
    };
    for (const HighlightCase& c : left)
        cases.push_back(c);
    // Each case is shifted by 45 and only index and element are kept.
    for (const HighlightCase& c : left)
        cases.push_back({c.index + 45, c.element});
    return cases;
}

// Every text element of the window with its colour (a section button's on colour).
struct Shown {
    CParamDisplay* view;
    CColor colour;
};

// Only the frame's own views are walked, in their order; CheckHighlights compares two of these
// lists position by position, so that order must not change between calls.
std::vector<Shown> TextColours(CFrame* frame)
{
    std::vector<Shown> shown;
    for (long i = 0; i < frame->getNbViews(); ++i) {
        auto* text = dynamic_cast<CParamDisplay*>(frame->getView(i));
        if (text == nullptr)
            continue;
        auto* button = dynamic_cast<CTextButton*>(text);
        // A section button is judged by its on colour, because that is the colour a highlight
        // changes on it.
        shown.push_back({text, button != nullptr ? button->getOnColor() : text->getFontColor()});
    }
    return shown;
}

// Box takes the editor's value box by index, Button casts the control to a text display (null if
// it is not one), and Label takes the first text view at the given corner that is neither a text
// button nor a text edit, so a box or edit sharing that corner is never taken.
template <class Editor>
CParamDisplay* ElementOf(Editor* editor, const HighlightCase& c)
{
    switch (c.element) {
    case Element::Box: return editor->views().valueBox(c.index);
    case Element::Button: return dynamic_cast<CParamDisplay*>(editor->views().control(c.index));
    case Element::Label:
        for (const Shown& s : TextColours(editor->getFrame())) {
            const CRect& r = s.view->getViewSize();
            if (r.left == c.labelLeft && r.top == c.labelTop && dynamic_cast<CTextButton*>(s.view) == nullptr &&
                dynamic_cast<CZkTextEdit*>(s.view) == nullptr)
                return s.view;
        }
        return nullptr;
    default: return nullptr;
    }
}

// Each control index from 0 to past the last in turn: exactly its element takes the colour,
// every other text keeps its own; taking the highlight away gives white again.
template <class Editor>
void CheckHighlights(Editor* editor, const std::vector<HighlightCase>& cases, int32_t lastIndex)
{
    CFrame* frame = editor->getFrame();
    ASSERT_NE(frame, nullptr);
    const std::vector<Shown> before = TextColours(frame);
    // Runs one index past lastIndex, so an index beyond every control is also checked to colour
    // nothing.
    for (int32_t index = 0; index <= lastIndex + 1; ++index) {
        // The colour code cycles with the index: index 6 gives code 2, index 7 gives code 3, index
        // 8 gives code 0 again.
        const int16_t code = static_cast<int16_t>(index % 4);
        const CColor colour = zk::highlighting::colourOf(1, code);
        const HighlightCase* expected = nullptr;
        // With no index listed twice in either table, at most one case matches; an index with no
        // case leaves expected null and so every text must keep its colour.
        for (const HighlightCase& c : cases)
            if (c.index == index)
                expected = &c;
        CParamDisplay* element = expected != nullptr ? ElementOf(editor, *expected) : nullptr;
        if (expected != nullptr) {
            // A listed case whose element can't be found means the table and the editor's layout
            // disagree, so the test stops here.
            ASSERT_NE(element, nullptr) << "control " << index;
        }

        editor->SetControlHighlight(index, 1, code);
        const std::vector<Shown> after = TextColours(frame);
        // Highlighting must not add or remove text views, or the position-by-position comparison
        // below would pair the wrong views.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            // Only the chosen element may take the highlight colour; every other text must still
            // show what it showed before any highlight.
            const CColor want = after[i].view == element ? colour : before[i].colour;
            EXPECT_EQ(after[i].colour, want) << "control " << index << ", text " << i;
        }
        // Switching off is checked against white rather than the element's earlier colour, so each
        // highlighted element must rest at white.
        editor->SetControlHighlight(index, 0, code);
        if (element != nullptr) {
            const auto* button = dynamic_cast<CTextButton*>(element);
            EXPECT_EQ(button != nullptr ? button->getOnColor() : element->getFontColor(), kWhiteCColor)
                << "control " << index;
        }
    }
}

TEST_F(HostedEditors, MonoHighlightsTheElementOfEachControl)
{
    auto p = NewMono();
    Show(*p);
    // lastIndex 44 checks indices 0 to 45.
    CheckHighlights(EditorOf(*p), std::vector<HighlightCase>(std::begin(kMonoHighlights), std::end(kMonoHighlights)), 44);
}

TEST_F(HostedEditors, StereoHighlightsTheElementOfEachControl)
{
    auto p = NewStereo();
    Show(*p);
    // lastIndex 110 checks indices 0 to 111, past the last repeated channel index 109.
    CheckHighlights(EditorOf(*p), StereoHighlights(), 110);
}

TEST_F(HostedEditors, HighlightColoursAndWhatTheyLastThrough)
{
    // Each row sets highlight on and code for value box 15 in turn: codes 0 to 3 give red, blue,
    // green and yellow, code 7 gives white, an on of -1 still shows green for code 2, and on 0
    // gives white.
    const struct {
        int16_t on, code;
        CColor colour;
    } colours[] = {{1, 0, CColor(255, 0, 0, 255)},   {1, 1, CColor(0, 150, 255, 255)},
                   {1, 2, CColor(0, 255, 0, 255)},   {1, 3, CColor(255, 255, 0, 255)},
                   {1, 7, CColor(255, 255, 255, 255)}, {-1, 2, CColor(0, 255, 0, 255)},
                   {0, 0, CColor(255, 255, 255, 255)}};
    auto p = NewMono();
    Show(*p);
    CZktovrin10Editor* editor = EditorOf(*p);
    for (const auto& c : colours) {
        // Set through the process, so this also checks the process passes the call on to its
        // editor.
        p->SetControlHighliteInfo(15, c.on, c.code);
        EXPECT_EQ(editor->views().valueBox(15)->getFontColor(), c.colour) << c.on << " " << c.code;
    }
    // A section button: the on colour, and half of it when off.
    p->SetControlHighliteInfo(16, 1, 1);
    auto* lf = dynamic_cast<CTextButton*>(editor->views().control(16));
    ASSERT_NE(lf, nullptr);
    EXPECT_EQ(lf->getOnColor(), CColor(0, 150, 255, 255));
    // The off colour is the on colour halved per channel with the fraction dropped: 150 / 2 = 75
    // and 255 / 2 = 127.
    EXPECT_EQ(lf->getOffColor(), CColor(0, 75, 127, 255));
    // The master bypass stays with the library; a highlight lasts through close and open; one
    // made while closed is lost.
    p->SetControlHighliteInfo(1, 1, 0);
    EXPECT_EQ(editor->highlightColour(10), kWhiteCColor);
    // Code 0 shows red on box 15 while the editor is open; the port is then closed, and code 3
    // (yellow) is asked for box 19 while closed.
    p->SetControlHighliteInfo(15, 1, 0);
    p->SetViewPort(nullptr);
    p->SetControlHighliteInfo(19, 1, 3);
    EXPECT_EQ(editor->highlightColour(14), kWhiteCColor);
    // After reopening, box 15 shows red again, while box 19 stays white because its highlight came
    // while the editor was closed.
    p->SetViewPort(kNoWindow);
    EXPECT_EQ(editor->views().valueBox(15)->getFontColor(), CColor(255, 0, 0, 255));
    EXPECT_EQ(editor->views().valueBox(19)->getFontColor(), kWhiteCColor);
    // Each test closes the editor before its process goes out of scope.
    p->SetViewPort(nullptr);
}

// --- Hit testing ---

struct HitCase {
    // x and y are the editor's coordinates; an expected index of 0 means the point lies on no
    // control.
    int x, y;
    int32_t index;
};

// Every tested view's centre, its right edge, just right of it and just below it.
const HitCase kMonoHits[] = {
    {534, 244, 4}, {540, 244, 4}, {541, 244, 0}, {534, 251, 0}, {351, 32, 5}, {366, 32, 5},
    {367, 32, 0}, {351, 48, 0}, {351, 57, 5}, {371, 57, 5}, {372, 57, 0}, {351, 65, 0},
    {417, 32, 6}, {432, 32, 6}, {433, 32, 0}, {417, 48, 0}, {417, 57, 6}, {437, 57, 6},
    {438, 57, 0}, {417, 65, 0}, {476, 25, 7}, {482, 25, 7}, {483, 25, 0}, {476, 32, 0},
    {46, 85, 8}, {61, 85, 8}, {62, 85, 0}, {46, 101, 0}, {46, 108, 8}, {68, 108, 8},
    {69, 108, 0}, {46, 115, 0}, {46, 143, 10}, {61, 143, 10}, {62, 143, 0}, {46, 159, 0},
    {46, 168, 10}, {66, 168, 10}, {67, 168, 0}, {46, 176, 11}, {46, 180, 11}, {57, 180, 11},
    {58, 180, 0}, {46, 188, 38}, {117, 85, 12}, {132, 85, 12}, {133, 85, 0}, {117, 101, 0},
    {117, 110, 12}, {139, 110, 12}, {140, 110, 0}, {117, 118, 0}, {117, 143, 14}, {132, 143, 14},
    {133, 143, 0}, {117, 159, 0}, {117, 168, 14}, {137, 168, 14}, {138, 168, 0}, {117, 176, 0},
    {117, 218, 15}, {142, 218, 15}, {143, 218, 0}, {117, 244, 0}, {117, 253, 15}, {137, 253, 15},
    {138, 253, 0}, {117, 261, 16}, {116, 266, 16}, {134, 266, 16}, {135, 266, 0}, {116, 275, 0},
    {184, 85, 17}, {199, 85, 17}, {200, 85, 0}, {184, 101, 0}, {184, 110, 17}, {206, 110, 17},
    {207, 110, 0}, {184, 118, 0}, {184, 143, 18}, {199, 143, 18}, {200, 143, 0}, {184, 159, 0},
    {184, 168, 18}, {204, 168, 18}, {205, 168, 0}, {184, 176, 0}, {184, 218, 19}, {209, 218, 19},
    {210, 218, 0}, {184, 244, 0}, {184, 253, 19}, {204, 253, 19}, {205, 253, 0}, {184, 261, 20},
    {183, 266, 20}, {201, 266, 20}, {202, 266, 0}, {183, 275, 0}, {251, 85, 21}, {266, 85, 21},
    {267, 85, 0}, {251, 101, 0}, {251, 110, 21}, {273, 110, 21}, {274, 110, 0}, {251, 118, 0},
    {250, 143, 22}, {265, 143, 22}, {266, 143, 0}, {250, 159, 0}, {250, 168, 22}, {270, 168, 22},
    {271, 168, 0}, {250, 176, 0}, {251, 218, 23}, {276, 218, 23}, {277, 218, 0}, {251, 244, 0},
    {251, 253, 23}, {271, 253, 23}, {272, 253, 0}, {251, 261, 24}, {250, 266, 24}, {268, 266, 24},
    {269, 266, 0}, {250, 275, 0}, {317, 85, 25}, {332, 85, 25}, {333, 85, 0}, {317, 101, 0},
    {317, 110, 25}, {339, 110, 25}, {340, 110, 0}, {317, 118, 0}, {317, 143, 26}, {332, 143, 26},
    {333, 143, 0}, {317, 159, 0}, {317, 168, 26}, {337, 168, 26}, {338, 168, 0}, {317, 176, 0},
    {317, 218, 27}, {342, 218, 27}, {343, 218, 0}, {317, 244, 0}, {317, 253, 27}, {337, 253, 27},
    {338, 253, 0}, {317, 261, 28}, {316, 266, 28}, {334, 266, 28}, {335, 266, 0}, {316, 275, 0},
    {384, 85, 29}, {399, 85, 29}, {400, 85, 0}, {384, 101, 0}, {384, 110, 29}, {406, 110, 29},
    {407, 110, 0}, {384, 118, 0}, {384, 143, 31}, {399, 143, 31}, {400, 143, 0}, {384, 159, 0},
    {384, 168, 31}, {404, 168, 31}, {405, 168, 0}, {384, 176, 0}, {384, 218, 32}, {409, 218, 32},
    {410, 218, 0}, {384, 244, 0}, {384, 253, 32}, {404, 253, 32}, {405, 253, 0}, {384, 261, 33},
    {383, 266, 33}, {401, 266, 33}, {402, 266, 0}, {383, 275, 0}, {457, 85, 34}, {472, 85, 34},
    {473, 85, 0}, {457, 101, 0}, {457, 110, 34}, {479, 110, 34}, {480, 110, 0}, {457, 118, 0},
    {457, 143, 36}, {472, 143, 36}, {473, 143, 0}, {457, 159, 0}, {457, 168, 36}, {477, 168, 36},
    {478, 168, 0}, {457, 176, 37}, {457, 180, 37}, {468, 180, 37}, {469, 180, 0}, {457, 188, 41},
    {47, 218, 38}, {79, 218, 38}, {80, 218, 0}, {47, 251, 38}, {32, 251, 38}, {55, 251, 38},
    {56, 251, 0}, {32, 258, 40}, {70, 251, 39}, {82, 251, 39}, {83, 251, 0}, {70, 258, 0},
    {46, 266, 40}, {63, 266, 40}, {64, 266, 0}, {46, 275, 0}, {457, 218, 41}, {489, 218, 41},
    {490, 218, 0}, {457, 251, 41}, {442, 251, 41}, {465, 251, 41}, {466, 251, 0}, {442, 258, 43},
    {480, 251, 42}, {492, 251, 42}, {493, 251, 0}, {480, 258, 0}, {456, 266, 43}, {473, 266, 43},
    {474, 266, 0}, {456, 275, 0},
};

// Same four-point pattern; where the point past an edge lands on a neighbour, that neighbour is
// expected, as {264, 52, 8} lies past control 9's edge on box 8.
const HitCase kStereoHits[] = {
    {498, 223, 2}, {504, 223, 2}, {505, 223, 0}, {498, 230, 0}, {525, 223, 3}, {531, 223, 3},
    {532, 223, 0}, {525, 230, 0}, {525, 255, 6}, {531, 255, 6}, {532, 255, 102}, {525, 262, 0},
    {498, 255, 7}, {504, 255, 7}, {505, 255, 0}, {498, 262, 0}, {284, 34, 8}, {299, 34, 8},
    {300, 34, 0}, {284, 50, 0}, {284, 57, 8}, {304, 57, 8}, {305, 57, 0}, {284, 64, 0},
    {257, 52, 9}, {263, 52, 9}, {264, 52, 8}, {257, 59, 0}, {350, 34, 10}, {365, 34, 10},
    {366, 34, 0}, {350, 50, 0}, {350, 57, 10}, {370, 57, 10}, {371, 57, 0}, {350, 64, 0},
    {323, 52, 11}, {329, 52, 11}, {330, 52, 10}, {323, 59, 0}, {668, 34, 12}, {683, 34, 12},
    {684, 34, 0}, {668, 50, 0}, {668, 57, 12}, {688, 57, 12}, {689, 57, 13}, {668, 64, 0},
    {695, 52, 13}, {701, 52, 13}, {702, 52, 0}, {695, 59, 0}, {734, 34, 14}, {749, 34, 14},
    {750, 34, 0}, {734, 50, 0}, {734, 57, 14}, {754, 57, 14}, {755, 57, 15}, {734, 64, 0},
    {761, 52, 15}, {767, 52, 15}, {768, 52, 0}, {761, 59, 0}, {483, 34, 16}, {498, 34, 16},
    {499, 34, 0}, {483, 50, 0}, {483, 57, 16}, {505, 57, 16}, {506, 57, 0}, {483, 64, 0},
    {478, 7, 17}, {510, 7, 17}, {511, 7, 0}, {478, 14, 0}, {540, 34, 18}, {555, 34, 18},
    {556, 34, 0}, {540, 50, 0}, {540, 57, 18}, {562, 57, 18}, {563, 57, 0}, {540, 64, 0},
    {545, 7, 19}, {577, 7, 19}, {578, 7, 0}, {545, 14, 0}, {46, 85, 20}, {61, 85, 20},
    {62, 85, 0}, {46, 101, 0}, {46, 108, 20}, {68, 108, 20}, {69, 108, 0}, {46, 115, 0},
    {46, 143, 22}, {61, 143, 22}, {62, 143, 0}, {46, 159, 0}, {46, 168, 22}, {66, 168, 22},
    {67, 168, 0}, {46, 176, 24}, {19, 161, 23}, {25, 161, 23}, {26, 161, 22}, {19, 168, 0},
    {46, 180, 24}, {57, 180, 24}, {58, 180, 0}, {46, 187, 57}, {117, 85, 25}, {132, 85, 25},
    {133, 85, 0}, {117, 101, 0}, {117, 110, 25}, {139, 110, 25}, {140, 110, 0}, {117, 118, 0},
    {117, 143, 27}, {132, 143, 27}, {133, 143, 0}, {117, 159, 0}, {117, 168, 27}, {137, 168, 27},
    {138, 168, 0}, {117, 176, 0}, {117, 218, 28}, {142, 218, 28}, {143, 218, 0}, {117, 244, 0},
    {117, 253, 28}, {137, 253, 28}, {138, 253, 0}, {117, 261, 30}, {117, 266, 30}, {134, 266, 30},
    {135, 266, 0}, {117, 274, 0}, {90, 246, 29}, {96, 246, 29}, {97, 246, 28}, {90, 253, 0},
    {184, 85, 31}, {199, 85, 31}, {200, 85, 0}, {184, 101, 0}, {184, 110, 31}, {206, 110, 31},
    {207, 110, 0}, {184, 118, 0}, {184, 143, 32}, {199, 143, 32}, {200, 143, 0}, {184, 159, 0},
    {184, 168, 32}, {204, 168, 32}, {205, 168, 0}, {184, 176, 0}, {184, 218, 33}, {209, 218, 33},
    {210, 218, 0}, {184, 244, 0}, {184, 253, 33}, {204, 253, 33}, {205, 253, 0}, {184, 261, 35},
    {184, 266, 35}, {201, 266, 35}, {202, 266, 0}, {184, 274, 0}, {157, 246, 34}, {163, 246, 34},
    {164, 246, 33}, {157, 253, 0}, {251, 85, 36}, {266, 85, 36}, {267, 85, 0}, {251, 101, 0},
    {251, 110, 36}, {273, 110, 36}, {274, 110, 0}, {251, 118, 0}, {250, 143, 37}, {265, 143, 37},
    {266, 143, 0}, {250, 159, 0}, {250, 168, 37}, {270, 168, 37}, {271, 168, 0}, {250, 176, 0},
    {251, 218, 38}, {276, 218, 38}, {277, 218, 0}, {251, 244, 0}, {251, 253, 38}, {271, 253, 38},
    {272, 253, 0}, {251, 261, 40}, {251, 266, 40}, {268, 266, 40}, {269, 266, 0}, {251, 274, 0},
    {224, 246, 39}, {230, 246, 39}, {231, 246, 38}, {224, 253, 0}, {317, 85, 41}, {332, 85, 41},
    {333, 85, 0}, {317, 101, 0}, {317, 110, 41}, {339, 110, 41}, {340, 110, 0}, {317, 118, 0},
    {317, 143, 42}, {332, 143, 42}, {333, 143, 0}, {317, 159, 0}, {317, 168, 42}, {337, 168, 42},
    {338, 168, 0}, {317, 176, 0}, {317, 218, 43}, {342, 218, 43}, {343, 218, 0}, {317, 244, 0},
    {317, 253, 43}, {337, 253, 43}, {338, 253, 0}, {317, 261, 45}, {317, 266, 45}, {334, 266, 45},
    {335, 266, 0}, {317, 274, 0}, {290, 246, 44}, {296, 246, 44}, {297, 246, 43}, {290, 253, 0},
    {384, 85, 46}, {399, 85, 46}, {400, 85, 0}, {384, 101, 0}, {384, 110, 46}, {406, 110, 46},
    {407, 110, 0}, {384, 118, 0}, {384, 143, 48}, {399, 143, 48}, {400, 143, 0}, {384, 159, 0},
    {384, 168, 48}, {404, 168, 48}, {405, 168, 0}, {384, 176, 0}, {384, 218, 49}, {409, 218, 49},
    {410, 218, 0}, {384, 244, 0}, {384, 253, 49}, {404, 253, 49}, {405, 253, 0}, {384, 261, 51},
    {384, 266, 51}, {401, 266, 51}, {402, 266, 0}, {384, 274, 0}, {357, 246, 50}, {363, 246, 50},
    {364, 246, 49}, {357, 253, 0}, {457, 85, 52}, {472, 85, 52}, {473, 85, 0}, {457, 101, 0},
    {457, 110, 52}, {479, 110, 52}, {480, 110, 0}, {457, 118, 0}, {457, 143, 54}, {472, 143, 54},
    {473, 143, 0}, {457, 159, 0}, {457, 168, 54}, {477, 168, 54}, {478, 168, 0}, {457, 176, 56},
    {457, 180, 56}, {468, 180, 56}, {469, 180, 0}, {457, 187, 61}, {430, 161, 55}, {436, 161, 55},
    {437, 161, 54}, {430, 168, 0}, {47, 218, 57}, {79, 218, 57}, {80, 218, 0}, {47, 251, 57},
    {32, 251, 57}, {55, 251, 57}, {56, 251, 0}, {32, 258, 0}, {70, 251, 58}, {82, 251, 58},
    {83, 251, 0}, {70, 258, 0}, {46, 266, 60}, {63, 266, 60}, {64, 266, 0}, {46, 274, 0},
    {10, 239, 59}, {16, 239, 57}, {17, 239, 57}, {10, 246, 57}, {457, 218, 61}, {489, 218, 61},
    {490, 218, 0}, {457, 251, 61}, {442, 251, 61}, {465, 251, 61}, {466, 251, 0}, {442, 258, 0},
    {480, 251, 62}, {492, 251, 7}, {493, 251, 7}, {480, 258, 0}, {457, 266, 64}, {474, 266, 64},
    {475, 266, 0}, {457, 274, 0}, {420, 239, 63}, {426, 239, 61}, {427, 239, 61}, {420, 246, 61},
    {567, 85, 65}, {582, 85, 65}, {583, 85, 0}, {567, 101, 0}, {567, 108, 65}, {589, 108, 65},
    {590, 108, 0}, {567, 115, 0}, {568, 143, 67}, {583, 143, 67}, {584, 143, 0}, {568, 159, 0},
    {568, 168, 67}, {588, 168, 67}, {589, 168, 0}, {568, 176, 69}, {595, 161, 68}, {601, 161, 68},
    {602, 161, 0}, {595, 168, 0}, {567, 180, 69}, {578, 180, 69}, {579, 180, 0}, {567, 187, 102},
    {640, 85, 70}, {655, 85, 70}, {656, 85, 0}, {640, 101, 0}, {640, 110, 70}, {662, 110, 70},
    {663, 110, 0}, {640, 118, 0}, {640, 143, 72}, {655, 143, 72}, {656, 143, 0}, {640, 159, 0},
    {640, 168, 72}, {660, 168, 72}, {661, 168, 0}, {640, 176, 0}, {640, 218, 73}, {665, 218, 73},
    {666, 218, 0}, {640, 244, 0}, {640, 253, 73}, {660, 253, 73}, {661, 253, 0}, {640, 261, 75},
    {641, 266, 75}, {658, 266, 75}, {659, 266, 0}, {641, 274, 0}, {667, 246, 74}, {673, 246, 74},
    {674, 246, 0}, {667, 253, 0}, {707, 85, 76}, {722, 85, 76}, {723, 85, 0}, {707, 101, 0},
    {707, 110, 76}, {729, 110, 76}, {730, 110, 0}, {707, 118, 0}, {707, 143, 77}, {722, 143, 77},
    {723, 143, 0}, {707, 159, 0}, {707, 168, 77}, {727, 168, 77}, {728, 168, 0}, {707, 176, 0},
    {707, 218, 78}, {732, 218, 78}, {733, 218, 0}, {707, 244, 0}, {707, 253, 78}, {727, 253, 78},
    {728, 253, 0}, {707, 261, 80}, {708, 266, 80}, {725, 266, 80}, {726, 266, 0}, {708, 274, 0},
    {734, 246, 79}, {740, 246, 79}, {741, 246, 0}, {734, 253, 0}, {773, 85, 81}, {788, 85, 81},
    {789, 85, 0}, {773, 101, 0}, {773, 110, 81}, {795, 110, 81}, {796, 110, 0}, {773, 118, 0},
    {774, 143, 82}, {789, 143, 82}, {790, 143, 0}, {774, 159, 0}, {774, 168, 82}, {794, 168, 82},
    {795, 168, 0}, {774, 176, 0}, {774, 218, 83}, {799, 218, 83}, {800, 218, 0}, {774, 244, 0},
    {774, 253, 83}, {794, 253, 83}, {795, 253, 0}, {774, 261, 85}, {774, 266, 85}, {791, 266, 85},
    {792, 266, 0}, {774, 274, 0}, {801, 246, 84}, {807, 246, 84}, {808, 246, 0}, {801, 253, 0},
    {840, 85, 86}, {855, 85, 86}, {856, 85, 0}, {840, 101, 0}, {840, 110, 86}, {862, 110, 86},
    {863, 110, 0}, {840, 118, 0}, {840, 143, 87}, {855, 143, 87}, {856, 143, 0}, {840, 159, 0},
    {840, 168, 87}, {860, 168, 87}, {861, 168, 0}, {840, 176, 0}, {840, 218, 88}, {865, 218, 88},
    {866, 218, 0}, {840, 244, 0}, {840, 253, 88}, {860, 253, 88}, {861, 253, 0}, {840, 261, 90},
    {841, 266, 90}, {858, 266, 90}, {859, 266, 0}, {841, 274, 0}, {867, 246, 89}, {873, 246, 89},
    {874, 246, 0}, {867, 253, 0}, {907, 85, 91}, {922, 85, 91}, {923, 85, 0}, {907, 101, 0},
    {907, 110, 91}, {929, 110, 91}, {930, 110, 0}, {907, 118, 0}, {907, 143, 93}, {922, 143, 93},
    {923, 143, 0}, {907, 159, 0}, {907, 168, 93}, {927, 168, 93}, {928, 168, 0}, {907, 176, 0},
    {907, 218, 94}, {932, 218, 94}, {933, 218, 0}, {907, 244, 0}, {907, 253, 94}, {927, 253, 94},
    {928, 253, 0}, {907, 261, 96}, {907, 266, 96}, {924, 266, 96}, {925, 266, 0}, {907, 274, 0},
    {934, 246, 95}, {940, 246, 95}, {941, 246, 106}, {934, 253, 0}, {978, 85, 97}, {993, 85, 97},
    {994, 85, 0}, {978, 101, 0}, {978, 110, 97}, {1000, 110, 97}, {1001, 110, 0}, {978, 118, 0},
    {978, 143, 99}, {993, 143, 99}, {994, 143, 0}, {978, 159, 0}, {978, 168, 99}, {998, 168, 99},
    {999, 168, 0}, {978, 176, 101}, {977, 180, 101}, {988, 180, 101}, {989, 180, 0}, {977, 187, 106},
    {1005, 161, 100}, {1011, 161, 100}, {1012, 161, 0}, {1005, 168, 0}, {567, 218, 102}, {599, 218, 102},
    {600, 218, 0}, {567, 251, 102}, {552, 251, 102}, {575, 251, 102}, {576, 251, 0}, {552, 258, 0},
    {590, 251, 103}, {602, 251, 103}, {603, 251, 0}, {590, 258, 0}, {568, 266, 105}, {585, 266, 105},
    {586, 266, 0}, {568, 274, 0}, {602, 239, 104}, {608, 239, 104}, {609, 239, 0}, {602, 246, 103},
    {978, 218, 106}, {1010, 218, 106}, {1011, 218, 0}, {978, 251, 106}, {963, 251, 106}, {986, 251, 106},
    {987, 251, 0}, {963, 258, 0}, {1001, 251, 107}, {1013, 251, 107}, {1014, 251, 0}, {1001, 258, 0},
    {977, 266, 109}, {994, 266, 109}, {995, 266, 0}, {977, 274, 0}, {1013, 239, 108}, {1019, 239, 108},
    {1020, 239, 0}, {1013, 246, 107},
};

template <class Editor>
void CheckHits(Editor* editor, const HitCase* cases, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        // Preset to -1, which no case expects, so a call that writes nothing fails rather than
        // passing by chance.
        int32_t index = -1;
        editor->GetControlIndexFromPoint(cases[i].x, cases[i].y, &index);
        EXPECT_EQ(index, cases[i].index) << "at " << cases[i].x << ", " << cases[i].y;
    }
}

TEST_F(HostedEditors, MonoHitTestOrder)
{
    auto p = NewMono();
    Show(*p);
    CheckHits(EditorOf(*p), kMonoHits, std::size(kMonoHits));
    // Through the library: a point on no control, and one on the BS gain box.
    int32_t index = -1;
    // The library's Point takes the vertical coordinate first, as the drag test's press shows.
    p->ChooseControl(Point{5, 5}, &index);
    EXPECT_EQ(index, 0);
    // {252, 70} is x 70, y 252, one pixel below the table's centre {70, 251} of box 39.
    p->ChooseControl(Point{252, 70}, &index);
    EXPECT_EQ(index, 39);
    p->ChooseControl(Point{250, 70}, &index); // the joystick's edge comes first
    EXPECT_EQ(index, 38);
    // Closed: the caller's value stays.
    p->SetViewPort(nullptr);
    // 77 is a value no control has, so it shows the closed editor left the caller's value
    // unwritten.
    index = 77;
    EditorOf(*p)->GetControlIndexFromPoint(47, 218, &index);
    EXPECT_EQ(index, 77);
}

TEST_F(HostedEditors, StereoHitTestOrder)
{
    auto p = NewStereo();
    Show(*p);
    CheckHits(EditorOf(*p), kStereoHits, std::size(kStereoHits));
    p->SetViewPort(nullptr);
}

// --- The editor on the control road ---

TEST_F(HostedEditors, HostChangeMovesTheEditorsControl)
{
    auto p = NewStereo();
    Show(*p);
    CZktovrin20Editor* editor = EditorOf(*p);
    // Host(0.8) reaches the editor only at the next token idle, so the checks come after
    // DoTokenIdle.
    p->UpdateControlValue(28, Host(0.8)); // left LF gain; its link is on
    p->DoTokenIdle();
    // The editor is expected to show the host value converted by ConvertToVSTValue, the same for
    // knob and value box.
    const float shown = ConvertToVSTValue(Host(0.8));
    EXPECT_EQ(editor->views().control(28)->getValue(), shown);
    EXPECT_EQ(editor->views().valueBox(28)->getValue(), shown);
    // Control 73 is 28 + 45, the same channel offset StereoHighlights uses, so with the link on
    // the right twin moves too.
    EXPECT_EQ(editor->views().control(73)->getValue(), shown) << "the linked right twin";
    p->SetViewPort(nullptr);
}

// Returns the first of the frame's own views whose top-left corner is exactly at left, top, or
// nullptr when none is; the meters are found this way by where they lie.
CView* ViewAt(CFrame* frame, CCoord left, CCoord top)
{
    for (long i = 0; i < frame->getNbViews(); ++i)
        if (frame->getView(i)->getViewSize().left == left && frame->getView(i)->getViewSize().top == top)
            return frame->getView(i);
    return nullptr;
}

TEST_F(HostedEditors, MetersInTheHostsFormatReachTheEditorsMeters)
{
    auto mono = NewPlanted<PlantedMono>();
    Show(*mono);
    mono->planted[0] = 2.0f; // clipped: the host's -1, full scale
    mono->planted[1] = 0.5f;
    mono->DoTokenIdle();
    CZktovrin10Editor* m = EditorOf(*mono);
    CFrame* frame = m->getFrame();
    // The planted 2.0 is expected as CalcMeters(1.0f, false), the same as a full-scale level.
    EXPECT_EQ(dynamic_cast<CVuMeterEX*>(ViewAt(frame, 516, 24))->getValue(), m->CalcMeters(1.0f, false));
    // 0.5 is expected passed through CalcMeters unchanged in level.
    EXPECT_EQ(dynamic_cast<CVuMeterEX*>(ViewAt(frame, 543, 24))->getValue(), m->CalcMeters(0.5f, false));
    mono->SetViewPort(nullptr);

    auto stereo = NewPlanted<PlantedStereo>();
    Show(*stereo);
    // The eight levels are copied into the process's planted values before a token idle carries
    // them to the editor.
    const float levels[8] = {0.25f, 0.125f, 0.5f, 0.0f, 1.5f, 0.75f, 1.0f, 0.25f};
    std::copy(levels, levels + 8, stereo->planted);
    stereo->DoTokenIdle();
    CZktovrin20Editor* s = EditorOf(*stereo);
    frame = s->getFrame();
    // The six meters at y 328 take the first six levels through CalcMeters, with 1.5 shown as
    // CalcMeters(1.0f, false); the two at x 877 hold 1.0 and 0.25, equal to the last two levels
    // with no CalcMeters applied.
    const struct {
        CCoord left, top;
        float value;
    } shown[] = {{650, 328, s->CalcMeters(0.25f, false)}, {677, 328, s->CalcMeters(0.125f, false)},
                 {724, 328, s->CalcMeters(0.5f, false)},  {751, 328, s->CalcMeters(0.0f, false)},
                 {798, 328, s->CalcMeters(1.0f, false)},  {825, 328, s->CalcMeters(0.75f, false)},
                 {500, 71, s->CalcMeters(1.0f, false)},   {877, 406, 1.0f},
                 {877, 472, 0.25f}};
    for (const auto& c : shown) {
        auto* control = dynamic_cast<CControl*>(ViewAt(frame, c.left, c.top));
        // A view that is missing or isn't a control stops the test, naming the corner looked for.
        ASSERT_NE(control, nullptr) << c.left << ", " << c.top;
        EXPECT_EQ(control->getValue(), c.value) << c.left << ", " << c.top;
    }
    stereo->SetViewPort(nullptr);
}

// The process's touches as the library delivers them, with what the engine and the editor
// show right after each.
struct Touch {
    // index and touched as ControlTouched received them; listening is the engine's Listening() and
    // shown the first curve's auto-listen flag, both read just after the base class handled the
    // touch.
    int index;
    int touched;
    bool listening;
    bool shown;
    // Lets EXPECT_EQ compare whole vectors of touches.
    bool operator==(const Touch& o) const
    {
        return index == o.index && touched == o.touched && listening == o.listening && shown == o.shown;
    }
};

// The mono process made directly rather than by NewMono, so it can record every touch.
class TouchedMono : public CZktovrin10ProcessRTAS {
public:
    void ControlTouched(int index, int touched) override
    {
        // The base class runs first, so the record shows the engine and editor state the touch
        // produced.
        CZktovrin10ProcessRTAS::ControlTouched(index, touched);
        CZktovrin10Editor* editor = static_cast<CZktovrin10UI*>(GetUI())->GetEditor();
        touches.push_back({index, touched, Listening(), editor->views().curve(0)->isAutoListenOn()});
    }
    std::vector<Touch> touches;
};

TEST_F(HostedEditors, DragInTheEditorTouchesAndReleasesWithAutoListen)
{
    // Set before Initialize, since this process is built here without the NewMono helper.
    CProcess::SetHostSampleRate(44100);
    CEffectProcessRTAS::SetHostRTASQuantum(false, 0);
    TouchedMono p;
    p.Initialize();
    p.UpdateControlValue(2, kOn);       // auto-listen on
    p.UpdateControlValue(3, Host(1.0)); // every mode
    Show(p);
    // Control 15 is the LF gain, whose knob lies at (117, 218) as the mono hit table shows.
    const int32_t before = ValueOf(p, 15);
    CFrame* frame = EditorOf(p)->getFrame();
    // The LF gain knob, (92, 193)-(142, 243), dragged up as the host passes the press on.
    kittest::headless(frame)->input().press(117, 218).move(117, 200).move(117, 180).release(117, 180);
    // The scripted press, moves and release were queued on the headless frame before this click;
    // the press's Point is vertical first, {218, 117} for x 117, y 218, the knob's centre.
    EventRecord press{};
    press.what = kMouseDownEvent;
    press.where = Point{218, 117};
    // A false return would mean the library's view did not take the press.
    ASSERT_TRUE(p.GetPlugInView()->Click(press));
    // The token idle delivers the drag's touch and release to the process before they are checked.
    p.DoTokenIdle();
    // Dragging up from y 218 to y 180 must raise the LF gain.
    EXPECT_GT(ValueOf(p, 15), before);
    // Exactly two touches: the press touches 15 with the engine listening and the curve showing
    // it, and the release ends both.
    EXPECT_EQ(p.touches, (std::vector<Touch>{{15, 1, true, true}, {15, 0, false, false}}));
    p.SetViewPort(nullptr);
}

TEST_F(HostedEditors, OpenCloseOpen)
{
    auto p = NewStereo();
    Show(*p);
    CZktovrin20Editor* editor = EditorOf(*p);
    // Code 2 is green; this highlight is set once, before the cycles, and must last through all of
    // them.
    p->SetControlHighliteInfo(73, 1, 2);
    // Five close and open cycles, each closing twice, check that repeated closes leave the editor
    // able to open again.
    for (int i = 0; i < 5; ++i) {
        p->SetViewPort(nullptr);
        // A closed editor has no frame.
        EXPECT_EQ(editor->getFrame(), nullptr);
        p->SetViewPort(nullptr); // twice: the closed editor finds nothing to release
        p->SetViewPort(kNoWindow);
        // ASSERT stops the loop at the first open that fails to make a frame.
        ASSERT_NE(editor->getFrame(), nullptr);
    }
    p->UpdateControlValue(73, Host(0.25));
    p->DoTokenIdle();
    // Value updates still reach the reopened editor through the token idle.
    EXPECT_EQ(editor->views().control(73)->getValue(), ConvertToVSTValue(Host(0.25)));
    // The green from before the first close is still shown after five reopenings.
    EXPECT_EQ(editor->views().valueBox(73)->getFontColor(), CColor(0, 255, 0, 255));
    int32_t index = 0;
    // Point is vertical first: {218, 640} is x 640, y 218, the stereo table's centre for control
    // 73.
    p->ChooseControl(Point{218, 640}, &index);
    EXPECT_EQ(index, 73);
    p->SetViewPort(nullptr);
}

} // namespace
