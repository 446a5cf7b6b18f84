// Both editors' windows against the tables of their layouts, as written out again here from the
// descriptions of the two editors: every view in adding order with its kind, rectangle, tag,
// picture, default, value, text, font, colour, formatter and alignment; in both builds, both
// panel states and at 44.1, 48 and 96 kHz. Highlight entries are checked by giving every entry
// a colour of its own before the window opens; values and defaults by giving every tag its own.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CAnimJoystick.h"
#include "CAnimKnobEX.h"
#include "CBitmap.h"
#include "CFrame.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CTextButton.h"
#include "CTextLabel.h"
#include "CViewContainer.h"
#include "CVuMeterEX.h"
#include "CZkTextEdit.h"
#include "CZktovrinEqCurve.h"
#include "ValueTexts.h"
#include "WindowTestSupport.h"

#if ZK_EDITOR_DAE
#include "ConvertToDigiValue.h"
#include "ConvertToVSTValue.h"
#endif

using namespace wintest;

namespace {

using Convert = CParamDisplay::StringConvert;
// Sentinel shared by defaultArg and value. A knob or switch left at kNone makes the non-DAE
// default check fall back to 0.5. A view whose value is kNone has its value read from the host
// instead of compared with a fixed number.
constexpr float kNone = -1.0f;   // no default argument: the factory asks the editor
// Colour sentinels are negative so they never collide with highlight entries, which start at 0.
// check turns kWhite into kWhiteCColor and kRedText into (255, 0, 0, 255).
constexpr int kWhite = -1;       // colour: white
constexpr int kRedText = -2;     // colour: red

// Rectangle as left, top, right, bottom in pixels; check builds CRect(l, t, r, b) from it in the
// same order.
struct R {
    int l, t, r, b;
};

// One view as the descriptions give it.
struct Expect {
    // Only kind and rectangle are set here. Every other field keeps its default, which means no
    // tag, no picture (0), no font check, white text, centred, no fixed value.
    Expect(const char* k, R r) : kind(k), rect(r) {}
    std::string kind;      // curve, movie, label, switch, menu, knob, box, button, joystick, meter
    R rect;
    int index = -1;        // DAE control index (-1: none; specials by their index)
    // Index of a joystick's second axis; only read when the kind is "joystick".
    int indexY = -1;
    // Resource ID expected from pictureOf; 0 stands for a view without a picture, since check maps
    // a null picture to 0.
    int bitmap = 0;
    // Read only by the non-DAE default check; the DAE build takes every default from the process
    // instead.
    float defaultArg = kNone;
    // Compared only for CTextLabel views, and printed by describe to name the view in failure
    // traces.
    std::string text;
    // A negative font skips the font comparison.
    int font = -1;
    int colour = kWhite;   // highlight entry, kWhite or kRedText
    // Compared with the view's string converter only for boxes.
    Convert format = nullptr;
    // Checked for every CParamDisplay, so labels, buttons and menus must all be centred unless set
    // otherwise.
    CHoriTxtAlign align = kCenterText;
    // Expected LED count; only meters read it.
    long leds = 0;
    float value = kNone;   // a fixed value (movies, buttons that are no parameter)
};

// Labels get no index, so check never looks for a tag, listener or value on them.
Expect label(R r, const char* text, int font, int colour = kWhite)
{
    Expect e{"label", r};
    e.text = text;
    e.font = font;
    e.colour = colour;
    return e;
}
// Tagged view with a picture. Leaving def at kNone lets the non-DAE check expect 0.5.
Expect control(const char* kind, R r, int index, int bitmap, float def = kNone)
{
    Expect e{kind, r};
    e.index = index;
    e.bitmap = bitmap;
    e.defaultArg = def;
    return e;
}
// Every box uses font 5 and shares the index, and so the tag, of the knob or joystick axis it
// displays.
Expect box(R r, int index, Convert f, int hl, CHoriTxtAlign align = kCenterText)
{
    Expect e{"box", r};
    e.index = index;
    e.format = f;
    e.colour = hl;
    e.font = 5;
    e.align = align;
    return e;
}
// Buttons have no picture (bitmap 0). hl is the highlight entry expected as their on colour.
Expect button(R r, int index, const char* text, int font, int hl)
{
    Expect e{"button", r};
    e.index = index;
    e.text = text;
    e.font = font;
    e.colour = hl;
    return e;
}
// The fixed value makes checkValues compare only that value and skip host values and defaults.
Expect movie(R r, int index, int bitmap, float value)
{
    Expect e{"movie", r};
    e.index = index;
    e.bitmap = bitmap;
    e.value = value;
    return e;
}
// Meters carry no index, so only kind, rectangle, picture, LED count and offscreen use are
// checked.
Expect meter(R r, int bitmap, long leds)
{
    Expect e{"meter", r};
    e.bitmap = bitmap;
    e.leds = leds;
    return e;
}

// Knob table rows: knob, box with formatter and highlight entry, and the label made after them.
struct KnobRow {
    // The knob and its box share index, and their rectangles are given separately. The Q, f or G
    // label is pushed by the caller after addKnob returns.
    int index;
    R knob;
    int bitmap;
    float def;
    R box;
    Convert format;
    int hl;
};

// Knob before box: check compares views by position, so this order must match the order in which
// the editor adds them.
void addKnob(std::vector<Expect>& out, const KnobRow& k)
{
    out.push_back(control("knob", k.knob, k.index, k.bitmap, k.def));
    out.push_back(box(k.box, k.index, k.format, k.hl));
}

// --- mono ---------------------------------------------------------------------------------

const KnobRow kMonoGains[] = {
    {5, {336, 17, 366, 47}, 20, 0.5f, {331, 50, 371, 64}, dB2string, 2},
    {6, {402, 17, 432, 47}, 20, 0.5f, {397, 50, 437, 64}, dB2string, 3},
};
// Nineteen rows in section order, 2 for HP, 3 each for LF to HF, 2 for LP. monoLayout walks them
// with one counter, together with the nineteen label rectangles below.
const KnobRow kMonoBands[] = {
    {8, {31, 70, 61, 100}, 20, 0.7f, {24, 103, 68, 114}, quality2stringHiLoPass, 5},
    {10, {31, 128, 61, 158}, 20, 0.0f, {26, 161, 66, 175}, frequency2stringOff_26000, 6},
    {12, {102, 70, 132, 100}, 20, 0.0f, {95, 103, 139, 117}, quality2stringLoShelv, 8},
    {14, {102, 128, 132, 158}, 20, 0.411408089932f, {97, 161, 137, 175}, frequency2string20_1000, 9},
    {15, {92, 193, 142, 243}, 21, 0.5f, {97, 246, 137, 260}, dB2stringEq, 10},
    {17, {169, 70, 199, 100}, 20, 0.319753650568f, {162, 103, 206, 117}, quality2string, 12},
    {18, {169, 128, 199, 158}, 20, 0.704709650594f, {164, 161, 204, 175}, frequency2string20_1000, 13},
    {19, {159, 193, 209, 243}, 21, 0.5f, {164, 246, 204, 260}, dB2stringEq, 14},
    {21, {236, 70, 266, 100}, 20, 0.484946019554f, {229, 103, 273, 117}, quality2string, 16},
    {22, {235, 128, 265, 158}, 20, 0.70562637451f, {230, 161, 270, 175}, frequency2string20_26000, 17},
    {23, {226, 193, 276, 243}, 21, 0.5f, {231, 246, 271, 260}, dB2stringEq, 18},
    {25, {302, 70, 332, 100}, 20, 0.58859191006f, {295, 103, 339, 117}, quality2string, 20},
    {26, {302, 128, 332, 158}, 20, 0.64060866338f, {297, 161, 337, 175}, frequency2string400_26000, 21},
    {27, {292, 193, 342, 243}, 21, 0.5f, {297, 246, 337, 260}, dB2stringEq, 22},
    {29, {369, 70, 399, 100}, 20, 0.0f, {362, 103, 406, 117}, quality2stringHiShelv, 24},
    {31, {369, 128, 399, 158}, 20, 0.81477763364f, {364, 161, 404, 175}, frequency2string400_26000, 25},
    {32, {359, 193, 409, 243}, 21, 0.5f, {364, 246, 404, 260}, dB2stringEq, 26},
    {34, {442, 70, 472, 100}, 20, 0.7f, {435, 103, 479, 117}, quality2stringHiLoPass, 28},
    {36, {442, 128, 472, 158}, 20, 1.0f, {437, 161, 477, 175}, frequency2string20_Off, 29},
};
// "Q", "f", "G" in section order (HP Q f, LF Q f G, ...), as the knobs above.
const R kMonoKnobLabels[] = {
    {16, 64, 28, 76},   {18, 122, 26, 134},  {87, 64, 99, 76},    {89, 122, 97, 134},  {89, 186, 97, 198},
    {154, 64, 166, 76}, {156, 122, 164, 134}, {156, 186, 164, 198}, {221, 64, 233, 76}, {222, 122, 230, 134},
    {223, 186, 231, 198}, {287, 64, 299, 76}, {289, 122, 297, 134}, {289, 186, 297, 198}, {354, 64, 366, 76},
    {356, 122, 364, 134}, {356, 186, 364, 198}, {427, 64, 439, 76}, {429, 122, 437, 134},
};
// Section or shifter button: DAE index, caption, rectangle, font and highlight entry.
struct ButtonRow {
    int index;
    const char* text;
    R rect;
    int font;
    int hl;
};
// The first seven rows are taken in section order (HP to LP) inside the band loop; rows 7 and 8
// (BS, PS) are taken as 7 + s in the shifter loop.
const ButtonRow kMonoButtons[] = {
    {11, "HP", {35, 174, 57, 187}, 5, 7},    {16, "LF", {99, 258, 134, 274}, 3, 11},
    {20, "LMF", {166, 258, 201, 274}, 3, 15}, {24, "MF", {233, 258, 268, 274}, 3, 19},
    {28, "HMF", {299, 258, 334, 274}, 3, 23}, {33, "HF", {366, 258, 401, 274}, 3, 27},
    {37, "LP", {446, 174, 468, 187}, 5, 30},  {40, "BS", {29, 258, 63, 274}, 3, 33},
    {43, "PS", {439, 258, 473, 274}, 3, 36},
};

// Indexed by a knob's position within its section, so the two-knob sections HP and LP only get "Q"
// and "f".
const char* const kQfG[] = {"Q", "f", "G"};

// Pushes the three dB labels of the left scale first, then the right scale at column x, 12 pixels
// high. "+12" and "-12" are 22 wide and "0" 8 wide; e.g. mono at 44.1 kHz (x 944, top 17) gives
// {944, 17, 966, 29}.
void addScales(std::vector<Expect>& out, const R (&left)[3], int x, int y0, const int (&ys)[3])
{
    const char* db[] = {"+12", "0", "-12"};
    for (int i = 0; i < 3; ++i)
        out.push_back(label(left[i], db[i], 3));
    const int widths[] = {22, 8, 22};
    for (int i = 0; i < 3; ++i)
        out.push_back(label({x, ys[i], x + widths[i], ys[i] + 12}, db[i], 3));
    (void)y0;
}

// Builds the mono table in adding order. width is 1024 with the panel shown and 585 with it
// hidden; rightX and mask come from the rate case.
std::vector<Expect> monoLayout(int width, int rightX, float mask)
{
    std::vector<Expect> v;
    // The curve has no index and no picture, and it is the one view not expected to be
    // transparent.
    v.push_back({"curve", {596, 24, 969, 249}});
    // Movie 45's fixed value is the rate case's mask: 1.0 at 44.1 and 32 kHz, 0.5 at 48 kHz, 0.0
    // at 96 kHz.
    v.push_back(movie({939, 0, 1024, 255}, 45, 12, mask));
    addScales(v, {{569, 17, 591, 29}, {583, 129, 591, 141}, {569, 241, 591, 253}}, rightX, 0, {17, 129, 241});
    const struct {
        const char* t;
        int l, r;
    } freqs[] = {{"40", 614, 647},  {"100", 658, 691}, {"200", 692, 725}, {"1k", 771, 804},
                 {"2k", 805, 838}, {"10k", 884, 917}, {"20k", 918, 951}};
    for (const auto& f : freqs)
        v.push_back(label({f.l, 253, f.r, 266}, f.t, 3));
    // Movie 44 shows 0 in the full-width window and 1 when the panel is hidden, so its value
    // follows the panel state.
    v.push_back(movie({553, 0, 585, 283}, 44, 14, width == 1024 ? 0.0f : 1.0f));
    // Anchored to the window's right edge: width 585 gives {560, 259, 585, 283}, width 1024 gives
    // {999, 259, 1024, 283}.
    v.push_back(control("switch", {width - 25, 259, width, 283}, 44, 23));
    // The info switch is a tagged control with a fixed value of 0, so only that value is checked
    // for it.
    Expect info = control("switch", {width - 25, 0, width, 25}, 45, 23);
    info.value = 0.0f;
    v.push_back(info);
    v.push_back(control("switch", {511, 207, 523, 219}, 2, 25, 1.0f));
    v.push_back(label({508, 223, 559, 234}, "Auto listen", 5, 1));
    // A menu has no picture. Its value and default are expected as six times the host value in
    // checkValues.
    Expect menu{"menu", {528, 207, 556, 218}};
    menu.index = 3;
    menu.font = 5;
    v.push_back(menu);
    v.push_back(control("switch", {528, 238, 540, 250}, 4, 25, 1.0f));
    v.push_back(label({524, 252, 543, 265}, "EQ", 5, 0));
    // Gain knobs and their "in"/"out" labels are interleaved: knob, box, label, then the next
    // knob.
    addKnob(v, kMonoGains[0]);
    v.push_back(label({319, 15, 332, 25}, "in", 5));
    addKnob(v, kMonoGains[1]);
    v.push_back(label({382, 15, 396, 25}, "out", 5));
    v.push_back(control("switch", {470, 19, 482, 31}, 7, 25, 0.0f));
    v.push_back(label({449, 33, 503, 46}, "Phase Rev.", 5, 4));
    // Sections HP, LF, LMF, MF, HMF, HF, LP: knobs (Q, f, G as the section has them), then the
    // section button.
    const int knobsPerSection[] = {2, 3, 3, 3, 3, 3, 2};
    // k runs across all sections and indexes both kMonoBands and kMonoKnobLabels, while i restarts
    // per section to pick the letter.
    int k = 0;
    for (int s = 0; s < 7; ++s) {
        // Example: section LF (s = 1) takes rows k = 2, 3, 4 with letters Q, f, G, then its button
        // "LF".
        for (int i = 0; i < knobsPerSection[s]; ++i, ++k) {
            addKnob(v, kMonoBands[k]);
            v.push_back(label(kMonoKnobLabels[k], kQfG[i], 4));
        }
        const ButtonRow& b = kMonoButtons[s];
        v.push_back(button(b.rect, b.index, b.text, b.font, b.hl));
    }
    // BS and PS: joystick, frequency box (right-aligned), gain box (left-aligned), button.
    const struct {
        // x and y are the joystick's two DAE indexes. Each box shows one axis, and hlX and hlY are
        // the boxes' highlight entries.
        int x, y;
        R joy, xBox, yBox;
        Convert f;
        int hlX, hlY;
    } shifters[] = {
        {38, 39, {15, 186, 79, 250}, {9, 246, 55, 257}, {58, 246, 82, 257}, frequency2string40_200, 31, 32},
        {41, 42, {425, 186, 489, 250}, {419, 246, 465, 257}, {468, 246, 492, 257}, frequency2string8000_20000, 34, 35},
    };
    // For each shifter: the joystick tagged by x with indexY y, then the x box right-aligned with
    // the shifter's formatter, the y box left-aligned in dB, and finally the BS or PS button.
    for (int s = 0; s < 2; ++s) {
        Expect joy = control("joystick", shifters[s].joy, shifters[s].x, 22);
        joy.indexY = shifters[s].y;
        v.push_back(joy);
        v.push_back(box(shifters[s].xBox, shifters[s].x, shifters[s].f, shifters[s].hlX, kRightText));
        v.push_back(box(shifters[s].yBox, shifters[s].y, dB2stringIs, shifters[s].hlY, kLeftText));
        const ButtonRow& b = kMonoButtons[7 + s];
        v.push_back(button(b.rect, b.index, b.text, b.font, b.hl));
    }
    // The two level meters share picture 31 with 76 LEDs; their scale labels follow, "over" in
    // red.
    v.push_back(meter({516, 24, 523, 175}, 31, 76));
    v.push_back(meter({543, 24, 550, 175}, 31, 76));
    v.push_back(label({522, 21, 542, 30}, "over", 5, kRedText));
    v.push_back(label({522, 57, 542, 66}, "15", 5));
    v.push_back(label({522, 94, 542, 103}, "30", 5));
    v.push_back(label({522, 131, 542, 140}, "45", 5));
    v.push_back(label({522, 167, 542, 176}, "60", 5));
    v.push_back(label({509, 181, 529, 194}, "in", 4));
    v.push_back(label({536, 181, 556, 194}, "out", 4));
    return v;
}

// --- stereo -------------------------------------------------------------------------------

struct BandRow {
    // The kind string selects the branch in addBandSet. Fields a kind does not use keep their
    // defaults; hl and hlY start at -1.
    int index;
    const char* kind;   // "knob", "link", "button", "joystick"
    R rect;
    int bitmap = 0;
    float def = kNone;
    R box{}, boxY{};
    Convert format = nullptr;
    int hl = -1, hlY = -1;
    const char* text = nullptr;
    int font = -1;
};
// Knob row carrying its box rectangle, formatter and highlight entry; its label is added later
// from the knob counter.
BandRow K(int index, R rect, int bitmap, float def, R box, Convert format, int hl)
{
    BandRow r{index, "knob", rect};
    r.bitmap = bitmap;
    r.def = def;
    r.box = box;
    r.format = format;
    r.hl = hl;
    return r;
}
// Link switch with picture 25 and default 1.0.
BandRow L(int index, R rect)
{
    BandRow r{index, "link", rect};
    r.bitmap = 25;
    r.def = 1.0f;
    return r;
}
// Button row: highlight entry, caption and font; no picture.
BandRow B(int index, R rect, int hl, const char* text, int font)
{
    BandRow r{index, "button", rect};
    r.hl = hl;
    r.text = text;
    r.font = font;
    return r;
}
// Joystick with picture 22. The Y box takes the next highlight entry: for row 57, entry 39 gives
// 40.
BandRow J(int index, R rect, R box, R boxY, Convert format, int hl)
{
    BandRow r{index, "joystick", rect};
    r.bitmap = 22;
    r.box = box;
    r.boxY = boxY;
    r.format = format;
    r.hl = hl;
    r.hlY = hl + 1;
    return r;
}

// The left band set of the stereo description; the right set follows from the second table.
const BandRow kLeftSet[] = {
    K(20, {31, 70, 61, 100}, 20, 0.7f, {24, 103, 68, 114}, quality2stringHiLoPass, 13),
    K(22, {31, 128, 61, 158}, 20, 0.0f, {26, 161, 66, 175}, frequency2stringOff_26000, 14),
    L(23, {13, 155, 25, 167}),
    B(24, {36, 175, 57, 186}, 15, "HP", 5),
    K(25, {102, 70, 132, 100}, 20, 0.0f, {95, 103, 139, 117}, quality2stringLoShelv, 16),
    K(27, {102, 128, 132, 158}, 20, 0.411408089932f, {97, 161, 137, 175}, frequency2string20_1000, 17),
    K(28, {92, 193, 142, 243}, 21, 0.5f, {97, 246, 137, 260}, dB2stringEq, 18),
    L(29, {84, 240, 96, 252}),
    B(30, {100, 259, 134, 273}, 19, "LF", 3),
    K(31, {169, 70, 199, 100}, 20, 0.319753650568f, {162, 103, 206, 117}, quality2string, 20),
    K(32, {169, 128, 199, 158}, 20, 0.704709650594f, {164, 161, 204, 175}, frequency2string20_1000, 21),
    K(33, {159, 193, 209, 243}, 21, 0.5f, {164, 246, 204, 260}, dB2stringEq, 22),
    L(34, {151, 240, 163, 252}),
    B(35, {167, 259, 201, 273}, 23, "LMF", 3),
    K(36, {236, 70, 266, 100}, 20, 0.484946019554f, {229, 103, 273, 117}, quality2string, 24),
    K(37, {235, 128, 265, 158}, 20, 0.70562637451f, {230, 161, 270, 175}, frequency2string20_26000, 25),
    K(38, {226, 193, 276, 243}, 21, 0.5f, {231, 246, 271, 260}, dB2stringEq, 26),
    L(39, {218, 240, 230, 252}),
    B(40, {234, 259, 268, 273}, 27, "MF", 3),
    K(41, {302, 70, 332, 100}, 20, 0.58859191006f, {295, 103, 339, 117}, quality2string, 28),
    K(42, {302, 128, 332, 158}, 20, 0.64060866338f, {297, 161, 337, 175}, frequency2string400_26000, 29),
    K(43, {292, 193, 342, 243}, 21, 0.5f, {297, 246, 337, 260}, dB2stringEq, 30),
    L(44, {284, 240, 296, 252}),
    B(45, {300, 259, 334, 273}, 31, "HMF", 3),
    K(46, {369, 70, 399, 100}, 20, 0.0f, {362, 103, 406, 117}, quality2stringHiShelv, 32),
    K(48, {369, 128, 399, 158}, 20, 0.81477763364f, {364, 161, 404, 175}, frequency2string400_26000, 33),
    K(49, {359, 193, 409, 243}, 21, 0.5f, {364, 246, 404, 260}, dB2stringEq, 34),
    L(50, {351, 240, 363, 252}),
    B(51, {367, 259, 401, 273}, 35, "HF", 3),
    K(52, {442, 70, 472, 100}, 20, 0.7f, {435, 103, 479, 117}, quality2stringHiLoPass, 36),
    K(54, {442, 128, 472, 158}, 20, 1.0f, {437, 161, 477, 175}, frequency2string20_Off, 37),
    L(55, {424, 155, 436, 167}),
    B(56, {447, 175, 468, 186}, 38, "LP", 5),
    J(57, {15, 186, 79, 250}, {9, 246, 55, 257}, {58, 246, 82, 257}, frequency2string40_200, 39),
    L(59, {4, 233, 16, 245}),
    B(60, {29, 259, 63, 273}, 41, "BS", 3),
    J(61, {425, 186, 489, 250}, {419, 246, 465, 257}, {468, 246, 492, 257}, frequency2string8000_20000, 42),
    L(63, {414, 233, 426, 245}),
    B(64, {440, 259, 474, 273}, 44, "PS", 3),
};
// The right set's rectangles (knob or joystick, box, Y box) in the same order.
const R kRightRects[][3] = {
    {{552, 70, 582, 100}, {545, 103, 589, 114}},    {{553, 128, 583, 158}, {548, 161, 588, 175}},
    {{589, 155, 601, 167}},                          {{557, 175, 578, 186}},
    {{625, 70, 655, 100}, {618, 103, 662, 117}},    {{625, 128, 655, 158}, {620, 161, 660, 175}},
    {{615, 193, 665, 243}, {620, 246, 660, 260}},   {{661, 240, 673, 252}},
    {{624, 259, 658, 273}},                          {{692, 70, 722, 100}, {685, 103, 729, 117}},
    {{692, 128, 722, 158}, {687, 161, 727, 175}},   {{682, 193, 732, 243}, {687, 246, 727, 260}},
    {{728, 240, 740, 252}},                          {{691, 259, 725, 273}},
    {{758, 70, 788, 100}, {751, 103, 795, 117}},    {{759, 128, 789, 158}, {754, 161, 794, 175}},
    {{749, 193, 799, 243}, {754, 246, 794, 260}},   {{795, 240, 807, 252}},
    {{757, 259, 791, 273}},                          {{825, 70, 855, 100}, {818, 103, 862, 117}},
    {{825, 128, 855, 158}, {820, 161, 860, 175}},   {{815, 193, 865, 243}, {820, 246, 860, 260}},
    {{861, 240, 873, 252}},                          {{824, 259, 858, 273}},
    {{892, 70, 922, 100}, {885, 103, 929, 117}},    {{892, 128, 922, 158}, {887, 161, 927, 175}},
    {{882, 193, 932, 243}, {887, 246, 927, 260}},   {{928, 240, 940, 252}},
    {{890, 259, 924, 273}},                          {{963, 70, 993, 100}, {956, 103, 1000, 117}},
    {{963, 128, 993, 158}, {958, 161, 998, 175}},   {{999, 155, 1011, 167}},
    {{967, 175, 988, 186}},                          {{535, 186, 599, 250}, {529, 246, 575, 257}, {578, 246, 602, 257}},
    {{596, 233, 608, 245}},                          {{551, 259, 585, 273}},
    {{946, 186, 1010, 250}, {940, 246, 986, 257}, {989, 246, 1013, 257}}, {{1007, 233, 1019, 245}},
    {{960, 259, 994, 273}},
};
// Knob labels of the left and right sets, in knob order (Q, f, G per section).
const R kStereoKnobLabels[2][19] = {
    {{16, 64, 28, 76},    {18, 122, 26, 134},   {87, 64, 99, 76},     {89, 122, 97, 134},   {89, 186, 97, 198},
     {154, 64, 166, 76},  {156, 122, 164, 134}, {156, 186, 164, 198}, {221, 64, 233, 76},   {222, 122, 230, 134},
     {223, 186, 231, 198}, {287, 64, 299, 76},  {289, 122, 297, 134}, {289, 186, 297, 198}, {354, 64, 366, 76},
     {356, 122, 364, 134}, {356, 186, 364, 198}, {427, 64, 439, 76},  {429, 122, 437, 134}},
    {{537, 64, 549, 76},  {540, 122, 548, 134}, {610, 64, 622, 76},   {612, 122, 620, 134}, {612, 186, 620, 198},
     {677, 64, 689, 76},  {679, 122, 687, 134}, {679, 186, 687, 198}, {743, 64, 755, 76},   {746, 122, 754, 134},
     {746, 186, 754, 198}, {810, 64, 822, 76},  {812, 122, 820, 134}, {812, 186, 820, 198}, {877, 64, 889, 76},
     {879, 122, 887, 134}, {879, 186, 887, 198}, {948, 64, 960, 76},  {950, 122, 958, 134}},
};

// For the right set every row is copied and shifted: index + 45, highlight entries + 32,
// rectangles from kRightRects row i. Example: left HP Q knob, index 20 and entry 13, becomes index
// 65 and entry 45.
void addBandSet(std::vector<Expect>& v, bool right)
{
    // Counts knobs only, so it indexes letters and the label rectangles in step with the knob
    // rows, whatever rows lie between them.
    int knob = 0;
    for (size_t i = 0; i < std::size(kLeftSet); ++i) {
        // A copy, so the shift for the right set never touches kLeftSet.
        BandRow row = kLeftSet[i];
        if (right) {
            row.index += 45;
            // Rows of kRightRects given with fewer than three rectangles leave the rest as {0, 0,
            // 0, 0}. Only link and button rows have fewer, and their branches read rect alone.
            row.rect = kRightRects[i][0];
            row.box = kRightRects[i][1];
            row.boxY = kRightRects[i][2];
            row.hl += 32;
            row.hlY += 32;
        }
        // Comparing a std::string, since the row stores a const char* and pointer comparison would
        // not match the literals.
        const std::string kind = row.kind;
        if (kind == "knob") {
            v.push_back(control("knob", row.rect, row.index, row.bitmap, row.def));
            v.push_back(box(row.box, row.index, row.format, row.hl));
            // HP has Q and f, LF to HF Q, f and G, LP Q and f.
            static const char* const letters[] = {"Q", "f", "Q", "f", "G", "Q", "f", "G", "Q", "f",
                                                  "G", "Q", "f", "G", "Q", "f", "G", "Q", "f"};
            // The label comes after the knob and its box, matching the order the band table
            // describes.
            v.push_back(label(kStereoKnobLabels[right ? 1 : 0][knob], letters[knob], 4));
            ++knob;
        } else if (kind == "link") {
            // Every link is checked as a switch with picture 25 and default 1.0, whatever the row
            // holds.
            v.push_back(control("switch", row.rect, row.index, 25, 1.0f));
        } else if (kind == "button") {
            v.push_back(button(row.rect, row.index, row.text, row.font, row.hl));
        } else {
            // The Y axis is the row's index + 1: 58 and 62 on the left, 103 and 107 on the right.
            Expect joy = control("joystick", row.rect, row.index, 22);
            joy.indexY = row.index + 1;
            v.push_back(joy);
            v.push_back(box(row.box, row.index, row.format, row.hl, kRightText));
            v.push_back(box(row.boxY, row.index + 1, dB2stringIs, row.hlY, kLeftText));
        }
    }
}

// Stereo keeps width 1024 in both panel states, so only rightX and mask vary between cases.
std::vector<Expect> stereoLayout(int rightX, float mask)
{
    std::vector<Expect> v;
    // Two curves are expected with the same rectangle, one after the other.
    v.push_back({"curve", {44, 317, 582, 502}});
    v.push_back({"curve", {44, 317, 582, 502}});
    // Movie 111's fixed value is the rate case's mask, as in mono.
    v.push_back(movie({538, 288, 621, 530}, 111, 13, mask));
    addScales(v, {{17, 310, 39, 322}, {31, 402, 39, 414}, {17, 494, 39, 506}}, rightX, 0, {310, 402, 494});
    const struct {
        const char* t;
        int l, r;
    } freqs[] = {{"40", 81, 104},  {"100", 145, 168}, {"200", 194, 217}, {"1k", 308, 331},
                 {"2k", 357, 380}, {"10k", 471, 494}, {"20k", 520, 543}};
    for (const auto& f : freqs)
        v.push_back(label({f.l, 506, f.r, 519}, f.t, 3));
    // Index 110 is the panel tag; this switch uses picture 24, where the mono panel switch uses
    // 23.
    v.push_back(control("switch", {999, 259, 1024, 283}, 110, 24));
    Expect info = control("switch", {999, 0, 1024, 25}, 111, 23);
    info.value = 0.0f;
    v.push_back(info);
    v.push_back(control("switch", {492, 184, 504, 196}, 4, 25, 1.0f));
    v.push_back(label({485, 198, 540, 209}, "Auto listen", 5, 4));
    Expect menu{"menu", {509, 184, 535, 195}};
    menu.index = 5;
    menu.font = 5;
    v.push_back(menu);
    v.push_back(control("switch", {492, 217, 504, 229}, 2, 25, 0.0f));
    v.push_back(label({489, 231, 502, 244}, "L", 5, 0));
    v.push_back(control("switch", {519, 217, 531, 229}, 3, 25, 0.0f));
    v.push_back(label({521, 231, 534, 244}, "R", 5, 1));
    // "Solo" is added after the L and R labels, and position decides the match, so it sits here in
    // the table.
    v.push_back(label({497, 231, 526, 244}, "Solo", 5));
    v.push_back(control("switch", {519, 249, 531, 261}, 6, 25, 1.0f));
    v.push_back(label({516, 263, 534, 276}, "Link", 5, 3));
    v.push_back(control("switch", {492, 249, 504, 261}, 7, 25, 1.0f));
    v.push_back(label({489, 263, 507, 276}, "EQ", 5, 2));
    // Each gain brings four views: knob, box, link switch and label.
    const struct {
        int index;
        R knob, box, link, label;
        int hl;
        const char* text;
    } gains[] = {
        {8, {269, 19, 299, 49}, {264, 52, 304, 63}, {251, 46, 263, 58}, {252, 17, 265, 24}, 5, "in"},
        {10, {335, 19, 365, 49}, {330, 52, 370, 63}, {317, 46, 329, 58}, {315, 17, 329, 24}, 6, "out"},
        {12, {653, 19, 683, 49}, {648, 52, 688, 63}, {689, 46, 701, 58}, {636, 17, 649, 24}, 7, "in"},
        {14, {719, 19, 749, 49}, {714, 52, 754, 63}, {755, 46, 767, 58}, {699, 17, 713, 24}, 8, "out"},
    };
    // Gains at indexes 8, 10, 12 and 14 put their links at 9, 11, 13 and 15.
    for (const auto& g : gains) {
        v.push_back(control("knob", g.knob, g.index, 20, 0.5f));
        v.push_back(box(g.box, g.index, dB2string, g.hl));
        v.push_back(control("switch", g.link, g.index + 1, 25, 1.0f));
        v.push_back(label(g.label, g.text, 5));
    }
    // Mono-Maker knob, box and button, then Stereo-Width knob, box and button, each button above
    // its knob.
    v.push_back(control("knob", {468, 19, 498, 49}, 16, 20, 0.0f));
    v.push_back(box({461, 52, 505, 63}, 16, frequency2stringOff_26000, 9));
    v.push_back(button({447, 2, 510, 13}, 17, "Mono-Maker", 5, 10));
    v.push_back(control("knob", {525, 19, 555, 49}, 18, 20, 0.5f));
    v.push_back(box({518, 52, 562, 63}, 18, percent2stringStWi, 11));
    v.push_back(button({514, 2, 577, 13}, 19, "Stereo-Width", 5, 12));
    // The whole left band set precedes the whole right one, 74 views each.
    addBandSet(v, false);
    addBandSet(v, true);
    const struct {
        R r;
        int bitmap;
        long leds;
    } meters[] = {
        {{500, 71, 507, 174}, 30, 52},  {{517, 71, 524, 174}, 30, 52},  {{650, 328, 657, 479}, 31, 76},
        {{677, 328, 684, 479}, 31, 76}, {{724, 328, 731, 479}, 31, 76}, {{751, 328, 758, 479}, 31, 76},
        {{798, 328, 805, 479}, 31, 76}, {{825, 328, 832, 479}, 31, 76},
    };
    // Two meters of 52 LEDs with picture 30, then six of 76 with picture 31, three pairs for the
    // groups below.
    for (const auto& m : meters)
        v.push_back(meter(m.r, m.bitmap, m.leds));
    // sep adds one pixel to the bottom of every label in the two output groups; titleBottom sets
    // the bottom of the group's title.
    const struct {
        const char* title;
        int x, titleBottom, sep;
        const char* a;
        const char* b;
    } groups[] = {{"input", 643, 314, 0, "L", "R"}, {"output", 717, 315, 1, "M", "S"}, {"output", 791, 315, 1, "L", "R"}};
    // Example: the input group (x 643, sep 0) puts "over" at {656, 325, 676, 334}. The first
    // output group (x 717, sep 1) puts it at {730, 325, 750, 335}.
    for (const auto& g : groups) {
        const int dx = g.x + 13;
        v.push_back(label({g.x, 301, g.x + 46, g.titleBottom}, g.title, 4));
        v.push_back(label({dx, 325, dx + 20, 334 + g.sep}, "over", 5, kRedText));
        const char* steps[] = {"15", "30", "45", "60"};
        const int tops[] = {361, 398, 435, 471};
        for (int i = 0; i < 4; ++i)
            v.push_back(label({dx, tops[i], dx + 20, tops[i] + 9 + g.sep}, steps[i], 5));
        // Channel letters sit under the two meters of the group, 27 pixels apart.
        v.push_back(label({g.x, 485, g.x + 20, 498 + g.sep}, g.a, 4));
        v.push_back(label({g.x + 27, 485, g.x + 47, 498 + g.sep}, g.b, 4));
    }
    // The balance and correlation movies share index 200 with pictures 32 and 33, and each has a
    // fixed value of 0.5.
    v.push_back(movie({877, 406, 982, 413}, 200, 32, 0.5f));
    v.push_back(movie({877, 472, 982, 479}, 200, 33, 0.5f));
    const struct {
        const char* t;
        R r;
    } displayLabels[] = {
        {"balance", {906, 384, 952, 399}}, {"-12", {876, 392, 893, 407}},      {"+12", {965, 392, 982, 407}},
        {"L", {871, 417, 888, 432}},       {"C", {921, 417, 938, 432}},        {"R", {971, 417, 988, 432}},
        {"correlation", {902, 450, 956, 465}}, {"-1", {870, 483, 895, 498}}, {"0", {918, 483, 943, 498}},
        {"+1", {966, 483, 991, 498}},
    };
    // Scale labels of the two displays, all in font 4 and white.
    for (const auto& l : displayLabels)
        v.push_back(label(l.r, l.t, 4));
    return v;
}

// --- checks -------------------------------------------------------------------------------

// The meter's lit picture (the kit keeps it to itself).
struct MeterPicture : CVuMeterEX {
    // The pointer to member is formed inside a class derived from the meter, where naming the
    // field is allowed. pictureOf applies the pointer outside it to any CVuMeterEX.
    static CBitmap* CVuMeter::*lit() { return &MeterPicture::onBitmap; }
};

// Meters report their lit picture and every other view its background; either may be null, which
// check counts as picture 0.
CBitmap* pictureOf(CView* view)
{
    if (auto* meter = dynamic_cast<CVuMeterEX*>(view))
        return meter->*MeterPicture::lit();
    return view->getBackground();
}

// The first matching cast wins, so the order decides the kind of a view that matches more than one
// class. A view matching none gives "?", which fails the kind assertion.
std::string kindOf(CView* view)
{
    if (dynamic_cast<CZktovrinEqCurve*>(view))
        return "curve";
    if (dynamic_cast<CMovieBitmap*>(view))
        return "movie";
    if (dynamic_cast<CTextButton*>(view))
        return "button";
    if (dynamic_cast<CZkTextEdit*>(view))
        return "box";
    if (dynamic_cast<COptionMenu*>(view))
        return "menu";
    if (dynamic_cast<CTextLabel*>(view))
        return "label";
    if (dynamic_cast<CAnimKnobEX*>(view))
        return "knob";
    if (dynamic_cast<CAnimJoystick*>(view))
        return "joystick";
    if (dynamic_cast<CVuMeterEX*>(view))
        return "meter";
    if (dynamic_cast<COnOffButton*>(view))
        return "switch";
    return "?";
}

// Trace text such as "knob (31, 70)-(61, 100) index 8"; text and index appear only when set.
std::string describe(const Expect& e)
{
    std::ostringstream s;
    s << e.kind << " (" << e.rect.l << ", " << e.rect.t << ")-(" << e.rect.r << ", " << e.rect.b << ")";
    if (!e.text.empty())
        s << " \"" << e.text << "\"";
    if (e.index >= 0)
        s << " index " << e.index;
    return s.str();
}

// Values and defaults of each tag as the editor reads them: distinct for every tag.
[[maybe_unused]] float valueOfTag(long tag)
{
    // tag % 120 = k gives 0.05 + 0.0073k, from 0.05 up to about 0.919, distinct for tags 0 to 119.
    // Example: tag 10 gives 0.123.
    return 0.05f + 0.0073f * static_cast<float>(tag % 120);
}
[[maybe_unused]] float defaultOfTag(long tag)
{
    // Falls from 0.9 to about 0.293 as k runs from 0 to 119. Example: tag 10 gives 0.849, so a
    // default never equals its tag's value.
    return 0.9f - 0.0051f * static_cast<float>(tag % 120);
}

// Entry e gives (10 + e, 200 − e, 3e, 255), distinct for every entry. Entries up to 76, the
// largest set, keep each channel within 0 to 255; e.g. entry 5 gives (15, 195, 15, 255).
CColor highlightColour(int entry)
{
    return CColor(static_cast<uint8_t>(10 + entry), static_cast<uint8_t>(200 - entry), static_cast<uint8_t>(3 * entry), 255);
}

// Fixture holding the window under test; each openWindow call replaces it.
class Layout : public ::testing::Test {
protected:
    // The window of a variant opened at a rate, with or without its panel.
    void openWindow(Variant variant, float rate, bool panelHidden)
    {
        // Assigning a new window destroys the one from the previous case, so every case starts
        // from a fresh editor.
        window = std::make_unique<EditorWindow>(variant, rate);
        // Entries 0–36 for mono and 0–76 for stereo, the highest entries the tables use, are set
        // before open so the views pick them up when they are created.
        for (int i = 0; i < (variant == Variant::Mono ? 37 : 77); ++i)
            window->setHighlight(i, highlightColour(i));
        // The panel state is carried by the tag of index 44 (mono) or 110 (stereo).
        panelTag = tagOf(variant, variant == Variant::Mono ? 44 : 110);
#if ZK_EDITOR_DAE
        // Tags 0 to 111 receive their distinct value and default in the process's own
        // representation.
        for (long tag = 0; tag < 112; ++tag) {
            window->process.values[tag] = ConvertToDigiValue(valueOfTag(tag));
            window->process.defaults[tag] = ConvertToDigiValue(defaultOfTag(tag));
        }
        // Written after the loop so the panel state overrides the value the loop gave this tag.
        window->process.values[panelTag] = ConvertToDigiValue(panelHidden ? 1.0f : 0.0f);
#else
        // Without the process tables only the panel state is pushed to the host, and other values
        // come from the host itself.
        window->hostSets(panelTag, panelHidden ? 1.0f : 0.0f);
#endif
        // Opened last, so every colour and value above is in place when the views are built.
        window->open();
    }

    // Every view against the description, in order.
    void check(const std::vector<Expect>& expected)
    {
        const Variant variant = window->variant;
        // Views are compared in this order with the expected table, position by position.
        const std::vector<CView*> views = viewsOf(window->frame());
        // An assertion, since a count mismatch would make the indexing below pair the wrong views
        // or read past the end.
        ASSERT_EQ(views.size(), expected.size());
        for (size_t i = 0; i < views.size(); ++i) {
            const Expect& e = expected[i];
            CView* view = views[i];
            SCOPED_TRACE("view " + std::to_string(i) + ": " + describe(e));
            // Asserted, so that a wrong kind stops this case before the kind-specific checks cast
            // the view.
            ASSERT_EQ(kindOf(view), e.kind);
            EXPECT_EQ(view->getViewSize(), CRect(e.rect.l, e.rect.t, e.rect.r, e.rect.b));
            // A view without a picture compares as resource 0.
            EXPECT_EQ(pictureOf(view) != nullptr ? pictureOf(view)->getResourceID() : 0, e.bitmap);
            if (e.kind != "curve") {
                EXPECT_TRUE(view->getTransparency());
            }
            auto* c = dynamic_cast<CControl*>(view);
            // Every view with an index must be a control tagged through tagOf, with the editor as
            // its listener.
            if (e.index >= 0) {
                ASSERT_NE(c, nullptr);
                const long tag = tagOf(variant, e.index);
                EXPECT_EQ(c->getTag(), tag);
                EXPECT_EQ(c->getListener(), static_cast<CControlListener*>(window->editor()));
                checkValues(c, e, tag);
            }
            if (auto* text = dynamic_cast<CParamDisplay*>(view)) {
                if (e.font >= 0) {
                    EXPECT_EQ(text->getFont(), e.font);
                }
                // Menus skip the colour check; every other text view compares its colour.
                if (e.kind != "menu") {
                    // Sentinels map to white or red, and any other value is an entry given to
                    // highlightColour before the window opened.
                    const CColor colour = e.colour == kWhite ? kWhiteCColor
                                          : e.colour == kRedText ? CColor(255, 0, 0, 255)
                                                                  : highlightColour(e.colour);
                    // Buttons show their highlight as the on colour, other text views as the font
                    // colour.
                    if (auto* button = dynamic_cast<CTextButton*>(view)) {
                        EXPECT_EQ(button->getOnColor(), colour);
                    } else {
                        EXPECT_EQ(text->getFontColor(), colour);
                    }
                }
                EXPECT_EQ(text->getHoriAlign(), e.align);
                if (e.kind == "box") {
                    EXPECT_EQ(text->getStringConvert(), e.format);
                }
            }
            // Labels whose table text is empty must show an empty text.
            if (auto* label = dynamic_cast<CTextLabel*>(view)) {
                EXPECT_EQ(std::string(label->getText()), e.text);
            }
            // Every meter must draw without an offscreen buffer.
            if (auto* meter = dynamic_cast<CVuMeterEX*>(view)) {
                EXPECT_EQ(meter->getNbLed(), e.leds);
                EXPECT_FALSE(meter->getUseOffscreen());
            }
        }
    }

    // Checks a control's value and default against the host and the table, or against a fixed
    // value alone when one is given.
    void checkValues(CControl* c, const Expect& e, long tag)
    {
        // Fixed values are exact, so EXPECT_EQ is used rather than a float tolerance.
        if (e.value != kNone) {
            EXPECT_EQ(c->getValue(), e.value);
            return;
        }
        // A menu's value is the host value times 6, e.g. 0.5 from the host means 3.
        const float value = window->hostValue(tag);
        const float menuScale = e.kind == "menu" ? 6.0f : 1.0f;
        EXPECT_FLOAT_EQ(c->getValue(), value * menuScale);
        // The joystick's Y value comes from the host value of the tag of its second index.
        if (e.kind == "joystick") {
            EXPECT_FLOAT_EQ(static_cast<CAnimJoystick*>(c)->getYValue(), window->hostValue(tagOf(window->variant, e.indexY)));
        }
        // The special tag and the panel indexes 44 and 110 get no default check.
        if (tag == specialTag(window->variant) || e.index == 44 || e.index == 110)
            return;   // no default asked for
#if ZK_EDITOR_DAE
        // Every default comes from the process.
        EXPECT_FLOAT_EQ(c->getDefaultValue(), ConvertToVSTValue(ConvertToDigiValue(defaultOfTag(tag))) * menuScale) ;
#else
        // Knobs and switches take the layout's default, everything else 0.5.
        const float def = e.defaultArg != kNone ? e.defaultArg : 0.5f;
        // Examples: the mono in-gain knob expects 0.5, the HP frequency knob 0.0, a box 0.5 and a
        // menu 0.5 × 6 = 3.
        EXPECT_FLOAT_EQ(c->getDefaultValue(), def * menuScale);
#endif
    }

    // Owns the window opened last; it stays open until the next openWindow or the end of the test.
    std::unique_ptr<EditorWindow> window;
    // Tag of the panel switch for the window's variant.
    long panelTag = 0;
};

// Per rate: the x of the right-hand dB scale in mono and in stereo, and the fixed value of the
// info movie.
struct RateCase {
    float rate;
    int monoX, stereoX;
    float mask;
};
// 32 kHz is expected to lay out exactly as 44.1 kHz.
const RateCase kRates[] = {{44100.0f, 944, 545, 1.0f}, {48000.0f, 951, 551, 0.5f}, {96000.0f, 972, 588, 0.0f},
                           {32000.0f, 944, 545, 1.0f}};

TEST_F(Layout, MonoAtEveryRateAndBothWidths)
{
    for (const RateCase& r : kRates) {
        for (bool hidden : {false, true}) {
            SCOPED_TRACE(std::to_string(r.rate) + (hidden ? " Hz, panel hidden" : " Hz"));
            openWindow(Variant::Mono, r.rate, hidden);
            // Hiding the panel narrows the mono window to 585 and keeps its height at 283.
            const int width = hidden ? 585 : 1024;
            EXPECT_EQ(window->frame()->getWidth(), width);
            EXPECT_EQ(window->frame()->getHeight(), 283);
            EXPECT_EQ(window->width(), width);
            EXPECT_EQ(window->height(), 283);
            check(monoLayout(width, r.monoX, r.mask));
            // The pages are centred on the window (half its width truncated) and not shown.
            const int left = width / 2 - 187;
            for (int n = 1; n <= 3; ++n) {
                EXPECT_EQ(window->pages().page(n)->getViewSize(), CRect(left, 12, left + 374, 270));
                // Pages exist after opening but stay out of the frame until an info or tab button
                // adds them.
                EXPECT_FALSE(window->frame()->isChild(window->pages().page(n)));
            }
        }
    }
}

TEST_F(Layout, StereoAtEveryRateAndBothHeights)
{
    for (const RateCase& r : kRates) {
        for (bool hidden : {false, true}) {
            SCOPED_TRACE(std::to_string(r.rate) + (hidden ? " Hz, panel hidden" : " Hz"));
            openWindow(Variant::Stereo, r.rate, hidden);
            // Stereo keeps width 1024 and drops to height 283 when the panel is hidden, 530
            // otherwise.
            const int height = hidden ? 283 : 530;
            EXPECT_EQ(window->frame()->getWidth(), 1024);
            EXPECT_EQ(window->frame()->getHeight(), height);
            EXPECT_EQ(window->height(), height);
            check(stereoLayout(r.stereoX, r.mask));
            for (int n = 1; n <= 3; ++n)
                EXPECT_EQ(window->pages().page(n)->getViewSize(), CRect(325, 12, 699, 270));
        }
    }
}

// The pages' pictures and views, as each page shows them (page 1 drawn with the VST build's own
// picture in the stereo bundle).
TEST_F(Layout, InfoPages)
{
    for (Variant variant : {Variant::Mono, Variant::Stereo}) {
        openWindow(variant, 44100.0f, false);
        const bool stereo = variant == Variant::Stereo;
        // Page 1's picture is 42 in mono; in stereo it depends on the build, 43 for DAE and 45
        // otherwise.
        const int page1 = !stereo ? 42 : (ZK_EDITOR_DAE ? 43 : 45);
        const int pictures[] = {page1, 46, 47};
        // Every page control shares this special tag, which checkValues also exempts from default
        // checks.
        const long special = specialTag(variant);
        const CZkInfoPages& pages = window->pages();
        // on[n − 1] says whether the control is a child of page n. A page's own tab is absent from
        // it, and the knob mode switch appears only on page 2.
        const struct {
            CControl* view;
            R rect;
            int bitmap;
            bool on[3];
        } buttons[] = {
            {pages.closeButton(), {348, 10, 364, 27}, 23, {true, true, true}},
            {pages.tabButton(1), {11, 10, 55, 27}, 23, {false, true, true}},
            {pages.tabButton(2), {59, 10, 143, 27}, 23, {true, false, true}},
            {pages.tabButton(3), {147, 10, 219, 27}, 23, {true, true, false}},
            {pages.manualButton(), {223, 10, 278, 27}, 23, {true, true, true}},
            {pages.webButton(), {282, 10, 344, 27}, 23, {true, true, true}},
            {pages.knobModeSwitch(), {20, 126, 32, 171}, 48, {false, true, false}},
        };
        // Pages are opened in order 1, 2, 3 through the editor's valueChanged, exactly as a click
        // would route them.
        for (int n = 1; n <= 3; ++n) {
            // Shown through the info button (page 1) or a tab of another page.
            if (n == 1)
                window->valueChanged(window->views().infoButton());
            else
                window->valueChanged(pages.tabButton(n));
            CViewContainer* page = pages.page(n);
            // Opening a page must add it to the frame.
            ASSERT_TRUE(window->frame()->isChild(page));
            EXPECT_EQ(page->getBackground()->getResourceID(), pictures[n - 1]);
            for (const auto& b : buttons) {
                EXPECT_EQ(page->isChild(b.view), b.on[n - 1]) << "page " << n << " view at " << b.rect.l;
                EXPECT_EQ(b.view->getViewSize(), CRect(b.rect.l, b.rect.t, b.rect.r, b.rect.b));
                EXPECT_EQ(b.view->getTag(), special);
                EXPECT_EQ(b.view->getBackground()->getResourceID(), b.bitmap);
            }
            // The version label belongs to page 1 only.
            EXPECT_EQ(page->isChild(pages.versionLabel()), n == 1);
        }
        // Checked once per variant after all pages have been shown: text, rectangle, left
        // alignment, no background and style 0.
        CTextLabel* version = pages.versionLabel();
        EXPECT_EQ(std::string(version->getText()), "1.0.9");
        EXPECT_EQ(version->getViewSize(), CRect(65, 75, 112, 87));
        EXPECT_EQ(version->getHoriAlign(), kLeftText);
        EXPECT_EQ(version->getBackground(), nullptr);
        EXPECT_EQ(version->getStyle(), 0);
    }
}

// The pictures open loads, each once per open; the background once for the editor's life.
TEST_F(Layout, OpenCloseOpenLoadsThePicturesAgain)
{
    // ids are loaded once per open; the background is loaded when the editor is built and not
    // again.
    const struct {
        Variant variant;
        std::vector<int> ids;
        int background;
    } cases[] = {
        {Variant::Mono, {12, 14, 20, 21, 22, 23, 25, 31, 42, 46, 47, 48}, 10},
        {Variant::Stereo, {13, 20, 21, 22, 24, 23, 25, 30, 31, 32, 33, ZK_EDITOR_DAE ? 43 : 45, 46, 47, 48}, 11},
    };
    for (const auto& c : cases) {
        EditorWindow w(c.variant);
        CZktovrinEditor* e = w.editor();
        // Construction alone loads only the background, exactly once.
        EXPECT_EQ(e->bitmapLoads(c.background), 1);
        for (int id : c.ids) {
            EXPECT_EQ(e->bitmapLoads(id), 0);
        }
        // Closing must clear the frame, the views and the pages, so the second open builds them
        // again.
        w.open();
        w.close();
        EXPECT_EQ(w.frame(), nullptr);
        EXPECT_EQ(w.views().curve(0), nullptr);
        EXPECT_EQ(w.pages().page(1), nullptr);
        w.open();
        // Sums loads over IDs 0 to 63: the background once plus each id twice. Mono with 12 ids
        // gives 25, stereo with 15 gives 31, so no other picture may be loaded.
        int loaded = 0;
        for (int id = 0; id < 64; ++id)
            loaded += e->bitmapLoads(id);
        EXPECT_EQ(loaded, 1 + 2 * static_cast<int>(c.ids.size()));
        for (int id : c.ids) {
            EXPECT_EQ(e->bitmapLoads(id), 2) << id;
        }
        // The background stays at one load after a second open.
        EXPECT_EQ(e->bitmapLoads(c.background), 1);
        // The editor's rectangle is the background's size.
        EXPECT_EQ(w.width(), 1024);
        EXPECT_EQ(w.height(), c.variant == Variant::Mono ? 283 : 530);
    }
}

}  // namespace
