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

struct View {
    Kind kind;
    Box box;
    const char* text = nullptr; // labels, section buttons
    int font = kFontSmaller;
    Rgb colour = kWhite;
    Align align = Align::Centre;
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

// Sample rates the editors tell apart for the mask and the right-hand dB labels.
enum class RateClass { UpTo44100 = 0, Exactly48000 = 1, Higher = 2 };

} // namespace zk::layout
