#pragma once

// Types of the editors' layout tables. Each editor's table lists every view the editor places, in
// the order the editor adds them, with the rectangle, text, font and colour it gives them; the
// bitmap generator draws its backgrounds against the same tables (plates behind the sections,
// wells behind the value boxes, grids behind the curves), so a rectangle lives in one place.
//
// Coordinates are frame pixels; right and bottom lie just outside, as in the kit's CRect.

namespace zk::layout {

struct Box {
    int left, top, right, bottom;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr Box moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    constexpr bool contains(const Box& b) const
    {
        return b.left >= left && b.top >= top && b.right <= right && b.bottom <= bottom;
    }
    constexpr bool overlaps(const Box& b) const
    {
        return b.left < right && left < b.right && b.top < bottom && top < b.bottom;
    }
};

enum class Kind {
    Curve,          // response display (draws no background of its own)
    SampleRateMask, // movie bitmap, picture 12 or 13
    PanelEdge,      // movie bitmap, picture 14 (mono)
    PanelSwitch,    // two-state button, picture 23 (mono) or 24 (stereo)
    InfoButton,     // two-state button, picture 23
    Label,          // text label drawn by the editor, transparent
    ValueBox,       // value box, transparent: the editor draws only its text
    SectionButton,  // text button, transparent: the text colour shows the state
    Switch,         // small two-state switch, picture 25
    Menu,           // auto-listen mode pop-up menu, transparent, text only
    KnobSmall,      // knob, picture 20
    KnobLarge,      // knob, picture 21
    Joystick,       // two-axis control, picture 22
    MeterShort,     // 52 LEDs, picture 30
    MeterLong,      // 76 LEDs, picture 31
    Balance,        // movie bitmap, picture 32
    Correlation,    // movie bitmap, picture 33
};

enum class Align { Left, Centre, Right };

struct Rgb {
    unsigned char r, g, b;
};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};

// Kit font numbers the editors use and their sizes (a point is a pixel).
inline constexpr int kFontNormal = 3;  // 12 pt
inline constexpr int kFontSmall = 4;   // 10 pt
inline constexpr int kFontSmaller = 5; // 9 pt
constexpr double fontPoints(int font)
{
    switch (font) {
    case 0: return 12.0;
    case 1: return 18.0;
    case 2: return 14.0;
    case 3: return 12.0;
    case 4: return 10.0;
    case 5: return 9.0;
    case 6: return 8.0;
    default: return 12.0;
    }
}

// Value texts of the value boxes, by the formatter that writes them (the editors pair each with
// its parser).
enum class Format {
    None,
    Db,              // input and output gains
    DbEq,            // band gains
    DbIs,            // shifter gains
    PercentStWi,     // Stereo-Width
    Freq20_1000,     // LF, LMF frequency
    Freq20_26000,    // MF frequency
    FreqOff_26000,   // HP frequency, Mono-Maker
    Freq20_Off,      // LP frequency
    Freq400_26000,   // HMF, HF frequency
    Freq40_200,      // BS frequency
    Freq8000_20000,  // PS frequency
    Quality,         // LMF, MF, HMF Q
    QualityLoShelv,  // LF Q
    QualityHiShelv,  // HF Q
    QualityHiLoPass, // HP, LP Q
};

// A control's tag in each build: its DAE control index and its VST parameter index (or
// editor-only tag). kNoTag: the view is no control; kSpecialTag: the editor's tag for controls
// that are no parameter (the sample-rate mask, the info button and the info pages' buttons).
inline constexpr int kNoTag = -1;
inline constexpr int kSpecialTag = -2;
struct Tag {
    int dae = kNoTag;
    int vst = kNoTag;
};
inline constexpr Tag kSpecial{kSpecialTag, kSpecialTag};

// No default argument: the factory asks the editor for the default.
inline constexpr float kNoDefault = -1.0f;

struct View {
    Kind kind;
    Box box;
    const char* text = nullptr; // labels, section buttons
    int font = kFontSmaller;
    Rgb colour = kWhite;
    Align align = Align::Centre;

    // What the editors make of it besides the picture.
    Tag tag{};                        // the control's tag (a joystick's X axis)
    Tag tagY{};                       // a joystick's Y axis
    float defaultValue = kNoDefault;  // knobs and switches: the factory's default argument
    Format format = Format::None;     // value boxes
    int highlight = -1;               // entry of the highlight colours that gives the text colour
    int curve = -1;                   // response-curve input of the control (a joystick's X)
    int curveY = -1;                  // a joystick's Y
    int side = 0;                     // stereo: 0 the left curve and band set, 1 the right
    int meter = -1;                   // meters, balance, correlation: index of the meter value
    bool followsRate = false;         // right-hand dB labels: the x of the sample rate's column

    constexpr View onRight() const
    {
        View v = *this;
        v.side = 1;
        return v;
    }
};

// Table entries, as the editors make them.
constexpr View label(Box b, const char* text, int font = kFontSmaller, Rgb colour = kWhite)
{
    return View{Kind::Label, b, text, font, colour};
}
// A label whose colour is a highlight entry (white unless the host highlights its control).
constexpr View highlightLabel(Box b, const char* text, int highlight)
{
    View v{Kind::Label, b, text};
    v.highlight = highlight;
    return v;
}
constexpr View rateLabel(Box b, const char* text)
{
    View v{Kind::Label, b, text, kFontNormal};
    v.followsRate = true;
    return v;
}
constexpr View knob(Kind kind, Box b, Tag tag, float defaultValue, int curve = -1)
{
    View v{kind, b};
    v.tag = tag;
    v.defaultValue = defaultValue;
    v.curve = curve;
    return v;
}
constexpr View smallKnob(Box b, Tag tag, float defaultValue, int curve = -1)
{
    return knob(Kind::KnobSmall, b, tag, defaultValue, curve);
}
constexpr View largeKnob(Box b, Tag tag, float defaultValue, int curve)
{
    return knob(Kind::KnobLarge, b, tag, defaultValue, curve);
}
constexpr View valueBox(Box b, Tag tag, Format format, int highlight, Align align = Align::Centre)
{
    View v{Kind::ValueBox, b, nullptr, kFontSmaller, kWhite, align};
    v.tag = tag;
    v.format = format;
    v.highlight = highlight;
    return v;
}
constexpr View toggle(Box b, Tag tag, float defaultValue)
{
    View v{Kind::Switch, b};
    v.tag = tag;
    v.defaultValue = defaultValue;
    return v;
}
constexpr View sectionButton(Box b, Tag tag, const char* text, int font, int highlight, int curve = -1)
{
    View v{Kind::SectionButton, b, text, font};
    v.tag = tag;
    v.highlight = highlight;
    v.curve = curve;
    return v;
}
constexpr View joystick(Box b, Tag x, Tag y, int curveX, int curveY)
{
    View v{Kind::Joystick, b};
    v.tag = x;
    v.tagY = y;
    v.curve = curveX;
    v.curveY = curveY;
    return v;
}
constexpr View meter(Kind kind, Box b, int index)
{
    View v{kind, b};
    v.meter = index;
    return v;
}
constexpr View control(Kind kind, Box b, Tag tag, const char* text = nullptr)
{
    View v{kind, b, text};
    v.tag = tag;
    return v;
}

// A picture an editor loads when it opens, and whether black is its transparent colour. The
// stereo editor's first info page has another picture in each build.
struct BitmapUse {
    int dae;
    int vst;
    bool blackIsTransparent;
};

// What the pictures add behind the views: raised plates grouping the sections, and legends
// engraved into the background (text no view draws).
struct Plate {
    Box box;
};

// An engraved vertical divider between sections that share a plate.
struct Groove {
    int x, top, bottom;
};

struct Legend {
    Box box;
    const char* text;
    double points;
    bool bold;
    Align align;
};

// The response display's axes, shared by both editors: 20 Hz to 40 kHz on a logarithmic axis, one
// column per pixel, and +-12.04 dB over the view's height.
inline constexpr double kCurveLowHz = 20.0;
inline constexpr double kCurveHighHz = 40000.0;
inline constexpr double kCurveDecades = 1.2041433; // magnitude decades over the height

// The auto-listen mode menu's entries, by mode (value x 6).
inline constexpr const char* kModeMenuEntries[7] = {"Q - -", "- f -", "- - G", "Q f -", "Q - G", "- f G", "Q f G"};

// Sample rates the editors tell apart for the mask and the right-hand dB labels.
enum class RateClass { UpTo44100 = 0, Exactly48000 = 1, Higher = 2 };
constexpr RateClass rateClass(long rate)
{
    return rate <= 44100 ? RateClass::UpTo44100 : rate == 48000 ? RateClass::Exactly48000 : RateClass::Higher;
}
// The sample-rate mask's value for each class (its frames: clear above 48 kHz, shaded from the
// Nyquist frequency at 48 kHz and at 44.1 kHz).
inline constexpr float kMaskValue[3] = {1.0f, 0.5f, 0.0f};

} // namespace zk::layout
