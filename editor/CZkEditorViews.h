#pragma once
#include <cstddef>

#include "CColor.h"
#include "CCoord.h"
#include "ControlHighlighting.h"
#include "EditorBuild.h"
#include "EditorLayout.h"

class CAnimJoystick;
class CBitmap;
class CControl;
class CControlListener;
class CFrame;
class CMovieBitmap;
class CParamDisplay;
class COnOffButton;
class COptionMenu;
class CTextLabel;
class CVuMeterEX;
class CZkTextEdit;
class CZktovrinEditor;
class CZktovrinEqCurve;

// A control's tag in this build.
inline long BuildTag(const zk::layout::Tag& tag)
{
    return ZK_EDITOR_DAE ? tag.dae : tag.vst;
}

// The views of one open editor window, made from the editor's layout table in the table's order
// (which is the drawing order) through the editor's factories, and what the editors do to them
// by tag: a value from the host side moves a control, its value box and its response curve;
// a user's change becomes a normalised value (parsed, snapped, clamped). Tags are the build's
// (DAE control indices or VST parameter indices).
class CZkEditorViews {
public:
    static constexpr int kMaxTags = 112;
    static constexpr int kMaxHighlights = 77;   // the stereo editor's

    struct Options {
        int tableWidth;               // the table's window width
        int width;                    // the frame's width: the panel switch and info button sit at its edge
        long specialTag;              // the tag of controls that are no parameter
        long meterTag;                // balance and correlation
        zk::layout::RateClass rate;
        const int* rightDbX;          // three columns, by rate class
        const CColor* highlights;     // the editor's highlight colours
        const CColor* curveLine;      // by side
        const CColor* curveFill;
        int curves;                   // 1 (mono) or 2 (stereo)
    };
    // The picture of each view kind.
    using Pictures = CBitmap* const*;

    void make(CZktovrinEditor& editor, CFrame* frame, const zk::layout::View* views, size_t count,
              const Options& options, Pictures pictureOf);
    // The frame has released the views.
    void clear();

    // A value from the host side for this tag (knob and box, switch, button, menu, a joystick's
    // axis and box), then its curve input. Tags without such views change nothing; the panel
    // switch is the editor's.
    void show(long tag, float value);
    // The normalised value of a user's change: a value box's parsed text, the mode menu's entry
    // / 6, the HP and LP Q knobs snapped (the knob follows), else the control's value; limited
    // to 0..1.
    float userValue(CControl* control);
    // The sample-rate mask and the right-hand dB labels for a rate class.
    void showRate(zk::layout::RateClass rate);
    // The host's rate to the response curves, which draw what the engine plays at it.
    void setCurveRate(double hostRate);
    // Meter values in the editor's order; balance and correlation unscaled.
    void showMeters(CZktovrinEditor& editor, const float* values, bool isDb);

    // The DAE host's highlighting: the text element with that highlight entry takes the colour
    // (a label or value box as its text colour, a section button as its on colour); false when
    // the window has no such element.
    bool highlight(int entry, const CColor& colour);
    // The DAE host's hit test: the tag of the first view of the order whose rectangle (frame
    // coordinates, all four edges included) holds the point; 0 for none.
    long hitTest(const zk::highlighting::HitStep* order, size_t count, CCoord x, CCoord y) const;

    CZktovrinEqCurve* curve(int side) const { return curves[side]; }
    CMovieBitmap* mask() const { return maskView; }
    CMovieBitmap* panelEdge() const { return panelEdgeView; }
    COnOffButton* panelSwitch() const { return panelSwitchButton; }
    COnOffButton* infoButton() const { return infoButtonView; }
    CTextLabel* rightDbLabel(int i) const { return rightDb[i]; }
    CControl* control(long tag) const;
    CZkTextEdit* valueBox(long tag) const;

private:
    struct TagViews {
        CControl* control = nullptr;      // knob, switch, section button, menu or joystick
        CZkTextEdit* box = nullptr;
        bool menu = false;
        bool joystick = false;
        bool yAxis = false;
        bool qSnap = false;
        int curve = -1;
        int side = 0;
        float (*parser)(CControl*) = nullptr;
    };
    TagViews* at(long tag);

    TagViews tags[kMaxTags];
    CZktovrinEqCurve* curves[2] = {nullptr, nullptr};
    CMovieBitmap* maskView = nullptr;
    CMovieBitmap* panelEdgeView = nullptr;
    COnOffButton* panelSwitchButton = nullptr;
    COnOffButton* infoButtonView = nullptr;
    CTextLabel* rightDb[3] = {nullptr, nullptr, nullptr};
    zk::layout::Box rightDbBox[3] = {};
    const int* rightDbX = nullptr;
    CParamDisplay* highlighted[kMaxHighlights] = {};   // labels and value boxes, section buttons
    static constexpr int kMaxMeters = 10;   // eight meters, balance, correlation
    CControl* meters[kMaxMeters] = {};
    int meterIndex[kMaxMeters] = {};
    bool meterScaled[kMaxMeters] = {};
    int meterCount = 0;
};

// The HP and LP Q: the five slope positions above 0.5, notch values at and below it. The value
// a host sends is compared in single precision; a knob the user turned, with 0.55, 0.65 and 0.85
// in double precision.
float QSnapShown(float v);
float QSnapUser(float v);
