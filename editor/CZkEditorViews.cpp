/*
 * Builds a window's views from a layout table and then routes values to them by tag. make walks
 * the table once, in drawing order. It creates each view through the editor's factories or
 * directly, adds it to the frame, and records it in a per-tag slot (control, value box, curve
 * input, menu, joystick and snap flags), in the highlight table or in the meter list. show pushes
 * a host value through a slot to the control, box and curve, and userValue turns a user's change
 * back into a clamped 0..1 value. showRate, setCurveRate and showMeters work on what make
 * recorded, so make runs first.
 */
#include "CZkEditorViews.h"

#include <iterator>

#include "CAnimJoystick.h"
#include "CAnimKnobEX.h"
#include "CFrame.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "COptionMenu.h"
#include "CTextButton.h"
#include "CTextLabel.h"
#include "CVuMeterEX.h"
#include "CZkTextEdit.h"
#include "CZktovrinEditor.h"
#include "CZktovrinEqCurve.h"
#include "ValueFormats.h"

using zk::layout::Align;
using zk::layout::Kind;
using zk::layout::View;

namespace {

CRect rectOf(const zk::layout::Box& b)
{
    return CRect(b.left, b.top, b.right, b.bottom);
}

CColor colourOf(const zk::layout::Rgb& c)
{
    return CColor{c.r, c.g, c.b, 255};
}

// Table rows that are no parameter carry kSpecialTag; they get the caller's special tag instead of
// a build tag.
long buildTag(const zk::layout::Tag& tag, long specialTag)
{
    const long t = BuildTag(tag);
    return t == zk::layout::kSpecialTag ? specialTag : t;
}

// The mode menu's value is the mode: the normalised value times 6.
float menuValue(float v)
{
    // The product is computed in double and narrowed, so 0.5 gives entry 3.0; userValue divides by
    // 6.0 in double the same way to go back.
    return static_cast<float>(static_cast<double>(v) * 6.0);
}
// LED counts passed to NewCVuMeterEX for the short and the long meter kinds.
constexpr long kShortMeterLeds = 52;
constexpr long kLongMeterLeds = 76;

}  // namespace

// Rounds to the nearest tenth above 0.5, the thresholds sitting halfway between steps: 0.87 gives
// 0.9, 0.72 gives 0.7, 0.96 gives 1.0. Anything above 0.5 and below 0.55 becomes 0.5, and values
// at or below 0.5 pass unchanged, e.g. 0.3 stays 0.3.
float QSnapShown(float v)
{
    if (v >= 0.95f)
        return 1.0f;
    if (v >= 0.85f)
        return 0.9f;
    if (v >= 0.75f)
        return 0.8f;
    if (v >= 0.65f)
        return 0.7f;
    if (v >= 0.55f)
        return 0.6f;
    return v > 0.5f ? 0.5f : v;
}

// Same steps as QSnapShown, but the 0.85, 0.65 and 0.55 tests compare the value widened to double
// against double constants. The float nearest 0.65 lies just below 0.65 as a double, so it gives
// 0.6 here while QSnapShown gives 0.7.
float QSnapUser(float v)
{
    const double wide = v;
    if (v >= 0.95f)
        return 1.0f;
    if (wide >= 0.85)
        return 0.9f;
    if (v >= 0.75f)
        return 0.8f;
    if (wide >= 0.65)
        return 0.7f;
    if (wide >= 0.55)
        return 0.6f;
    if (v > 0.5f)
        return 0.5f;
    return v;
}

// The mutable slot for a tag; a tag outside 0..kMaxTags-1 gives null, so such tags keep no slot
// and show ignores them.
CZkEditorViews::TagViews* CZkEditorViews::at(long tag)
{
    return tag >= 0 && tag < kMaxTags ? &tags[tag] : nullptr;
}

CControl* CZkEditorViews::control(long tag) const
{
    return tag >= 0 && tag < kMaxTags ? tags[tag].control : nullptr;
}

CZkTextEdit* CZkEditorViews::valueBox(long tag) const
{
    return tag >= 0 && tag < kMaxTags ? tags[tag].box : nullptr;
}

// Assigning a fresh object resets every slot, pointer and count to its default; no view is
// released here.
void CZkEditorViews::clear()
{
    *this = CZkEditorViews();
}

void CZkEditorViews::make(CZktovrinEditor& editor, CFrame* frame, const View* views, size_t count,
                          const Options& o, Pictures pictureOf)
{
    // Clearing first means a second make starts with no old pointers and a meterCount of 0.
    clear();
    CControlListener* listener = &editor;
    rightDbX = o.rightDbX;
    // The rate class is the column into rightDbX and kMaskValue.
    const int rateColumn = static_cast<int>(o.rate);
    // The panel switch and info button shift right by how much the frame is wider than the table,
    // e.g. a frame 120 wider moves them 120 to the right.
    const int edge = o.width - o.tableWidth;
    int curveCount = 0;
    int rightDbCount = 0;
    for (size_t i = 0; i < count; ++i) {
        const View& v = views[i];
        CRect r = rectOf(v.box);
        CBitmap* picture = pictureOf[static_cast<int>(v.kind)];
        const long tag = buildTag(v.tag, o.specialTag);
        TagViews* t = at(tag);
        // A row with a highlight entry takes the editor's highlight colour for it instead of its
        // own table colour.
        const CColor colour = v.highlight >= 0 ? o.highlights[v.highlight] : colourOf(v.colour);
        // Feeds a control's starting value to its side's response curve; curve -1 means the
        // control feeds no curve, and a side whose curve was not made is skipped.
        auto curveInput = [&](int curve, int side, float value) {
            if (curve >= 0 && curves[side] != nullptr)
                curves[side]->setCurve(curve, value);
        };
        auto rememberHighlight = [&](CParamDisplay* element) {
            if (v.highlight >= 0 && v.highlight < kMaxHighlights)
                highlighted[v.highlight] = element;
        };
        // Records the tag's control, curve input and side in its slot, which show and userValue
        // later read.
        auto remember = [&](CControl* c, int curve) {
            if (t == nullptr)
                return;
            t->control = c;
            t->curve = curve;
            t->side = v.side;
        };
        switch (v.kind) {
        case Kind::Curve: {
            // At most o.curves curves are made; any further Curve rows are skipped.
            if (curveCount >= o.curves)
                break;
            auto* curve = new CZktovrinEqCurve(r, static_cast<float>(zk::layout::kCurveLowHz),
                                               static_cast<float>(zk::layout::kCurveHighHz),
                                               o.curveLine[v.side], o.curveFill[v.side]);
            frame->addView(curve);
            curves[v.side] = curve;
            ++curveCount;
            break;
        }
        case Kind::SampleRateMask:
            maskView = new CMovieBitmap(r, listener, tag, picture, CPoint(0, 0));
            maskView->setValue(zk::layout::kMaskValue[rateColumn]);
            maskView->setTransparency(true);
            frame->addView(maskView);
            break;
        case Kind::Label: {
            // Up to three rate-following labels are shifted by their rate column's offset from
            // column 0 and kept with their table box so that showRate can place them again. With
            // rightDbX {a, b, c} at column 2, the shift is c − a. A fourth such label is made as
            // an ordinary label.
            if (v.followsRate && rightDbCount < 3) {
                r.offset(o.rightDbX[rateColumn] - o.rightDbX[0], 0);
                rightDbBox[rightDbCount] = v.box;
                rightDb[rightDbCount++] = editor.NewCTextLabel(r, v.text, frame, v.font, colour);
            } else {
                rememberHighlight(editor.NewCTextLabel(r, v.text, frame, v.font, colour));
            }
            break;
        }
        case Kind::PanelEdge:
            panelEdgeView = new CMovieBitmap(r, listener, tag, picture, CPoint(0, 0));
            // State 0 when the frame has the table's width, state 1 at any other width.
            panelEdgeView->setValue(o.width == o.tableWidth ? 0.0f : 1.0f);
            panelEdgeView->setTransparency(true);
            frame->addView(panelEdgeView);
            break;
        case Kind::PanelSwitch:
        case Kind::InfoButton: {
            r.offset(edge, 0);
            auto* button = new COnOffButton(r, listener, tag, picture, COnOffButton::kPreListenerUpdate);
            // The panel switch starts at the editor's value for its tag, the info button off.
            button->setValue(v.kind == Kind::PanelSwitch ? editor.GetValue(tag) : 0.0f);
            button->setTransparency(true);
            frame->addView(button);
            (v.kind == Kind::PanelSwitch ? panelSwitchButton : infoButtonView) = button;
            break;
        }
        case Kind::Switch:
            remember(editor.NewCOnOffButton(r, tag, picture, true, v.defaultValue, frame), -1);
            break;
        case Kind::Menu: {
            auto* menu = new COptionMenu(r, listener, tag, nullptr, nullptr, kCheckStyle);
            for (const char* entry : zk::layout::kModeMenuEntries)
                menu->addEntry(entry);
            // Value and default are both scaled to the entry index.
            menu->setValue(menuValue(editor.GetValue(tag)));
            menu->setDefaultValue(menuValue(editor.GetDefaultValue(tag)));
            menu->setTransparency(true);
            menu->setFont(v.font);
            frame->addView(menu);
            remember(menu, -1);
            // The menu flag makes show and userValue convert between entry index and normalised
            // value.
            if (t != nullptr)
                t->menu = true;
            break;
        }
        case Kind::KnobSmall:
        case Kind::KnobLarge: {
            CAnimKnobEX* knob = editor.NewCAnimKnobEX(r, tag, picture, true, v.defaultValue, frame);
            remember(knob, v.curve);
            curveInput(v.curve, v.side, knob->getValue());
            break;
        }
        case Kind::ValueBox: {
            CZkTextEdit* box = editor.NewCZkTextEdit(r, tag, frame, v.font, colour);
            rememberHighlight(box);
            const ValueFormat format = valueFormat(v.format);
            box->setStringConvert(format.formatter);
            // Centre leaves the box's alignment as made; only left and right are set.
            if (v.align != Align::Centre)
                box->setHoriAlign(v.align == Align::Right ? kRightText : kLeftText);
            if (t != nullptr) {
                t->box = box;
                t->parser = format.parser;
                // Only QualityHiLoPass boxes snap, which also marks the knob sharing the tag since
                // both use one slot.
                t->qSnap = v.format == zk::layout::Format::QualityHiLoPass;
            }
            break;
        }
        case Kind::SectionButton: {
            CTextButton* button = editor.NewCTextButton(r, tag, v.text, frame, colour, v.font);
            rememberHighlight(button);
            remember(button, v.curve);
            curveInput(v.curve, v.side, button->getValue());
            break;
        }
        case Kind::Joystick: {
            // One joystick drives two tags: X keeps its own slot, and Y's slot gets the same
            // control marked yAxis so that show calls setYValue. Both slots are flagged joystick,
            // so userValue never snaps them.
            const long tagY = buildTag(v.tagY, o.specialTag);
            CAnimJoystick* joystick = editor.NewCAnimJoystick(r, tag, tagY, picture, true, frame);
            remember(joystick, v.curve);
            if (t != nullptr)
                t->joystick = true;
            if (TagViews* y = at(tagY)) {
                y->control = joystick;
                y->joystick = true;
                y->yAxis = true;
                y->curve = v.curveY;
                y->side = v.side;
            }
            curveInput(v.curve, v.side, joystick->getValue());
            curveInput(v.curveY, v.side, joystick->getYValue());
            break;
        }
        case Kind::MeterShort:
        case Kind::MeterLong: {
            CVuMeterEX* meter = editor.NewCVuMeterEX(
                r, picture, v.kind == Kind::MeterShort ? kShortMeterLeds : kLongMeterLeds, true, false, frame);
            // A meter beyond kMaxMeters is still made but never updated by showMeters.
            if (meterCount < kMaxMeters) {
                meters[meterCount] = meter;
                meterIndex[meterCount] = v.meter;
                // Scaled meters go through CalcMeters in showMeters.
                meterScaled[meterCount++] = true;
            }
            break;
        }
        case Kind::Balance:
        case Kind::Correlation: {
            // Balance and correlation share o.meterTag, start at the middle, 0.5, and take their
            // values unscaled.
            auto* display = new CMovieBitmap(r, listener, o.meterTag, picture, CPoint(0, 0));
            display->setValue(0.5f);
            display->setTransparency(true);
            frame->addView(display);
            if (meterCount < kMaxMeters) {
                meters[meterCount] = display;
                meterIndex[meterCount] = v.meter;
                meterScaled[meterCount++] = false;
            }
            break;
        }
        }
    }
}

bool CZkEditorViews::highlight(int entry, const CColor& colour)
{
    CParamDisplay* element = entry >= 0 && entry < kMaxHighlights ? highlighted[entry] : nullptr;
    if (element == nullptr)
        return false;
    if (auto* button = dynamic_cast<CTextButton*>(element))
        button->setOnColor(colour);
    else
        element->setFontColor(colour);
    return true;
}

long CZkEditorViews::hitTest(const zk::highlighting::HitStep* order, size_t count, CCoord x, CCoord y) const
{
    // The first step whose view holds the point wins, so the order settles overlapping views;
    // steps whose tag has no such view are skipped.
    for (size_t i = 0; i < count; ++i) {
        const long tag = order[i].tag;
        const CView* view = order[i].part == zk::highlighting::Part::Box
                                ? static_cast<const CView*>(valueBox(tag))
                                : static_cast<const CView*>(control(tag));
        if (view == nullptr)
            continue;
        const CRect& r = view->getViewSize();
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
            return tag;
    }
    return 0;
}

void CZkEditorViews::show(long tag, float v)
{
    TagViews* t = at(tag);
    if (t == nullptr)
        return;
    // Snapping comes first so that control, box and curve all show the same step, e.g. 0.87 shows
    // as 0.9 on each.
    if (t->qSnap)
        v = QSnapShown(v);
    if (t->control != nullptr) {
        // A menu takes the entry index; a joystick's Y tag moves only the Y axis.
        if (t->menu)
            t->control->setValue(menuValue(v));
        else if (t->yAxis)
            static_cast<CAnimJoystick*>(t->control)->setYValue(v);
        else
            t->control->setValue(v);
    }
    if (t->box != nullptr)
        t->box->setValue(v);
    if (t->curve >= 0 && curves[t->side] != nullptr)
        curves[t->side]->setCurve(t->curve, v);
}

float CZkEditorViews::userValue(CControl* control)
{
    float v = control->getValue();
    if (TagViews* t = at(control->getTag())) {
        // Which of the slot's views sent the change decides the conversion: the box parses its
        // text, the menu divides its entry by 6 (entry 3 gives 0.5), a Q knob snaps.
        if (control == t->box && t->parser != nullptr) {
            v = t->parser(control);
        } else if (control == t->control && t->menu) {
            v = static_cast<float>(static_cast<double>(v) / 6.0);
        } else if (control == t->control && t->qSnap && !t->joystick) {
            v = QSnapUser(v);
            // The knob is set to the snapped value so it shows the step it sends.
            control->setValue(v);
        }
    }
    // The clamp comes last, so parsed text out of range, e.g. 1.3, still gives 1.
    if (v > 1.0f)
        v = 1.0f;
    // Below 0, and a NaN, give 0.
    if (!(v >= 0.0f))
        v = 0.0f;
    return v;
}

void CZkEditorViews::showRate(zk::layout::RateClass rate)
{
    const int column = static_cast<int>(rate);
    if (maskView != nullptr)
        maskView->setValue(zk::layout::kMaskValue[column]);
    for (int i = 0; i < 3; ++i) {
        if (rightDb[i] == nullptr)
            continue;
        // Starting from the table box each time keeps repeated rate changes from adding up their
        // offsets.
        CRect r = rectOf(rightDbBox[i]);
        r.offset(rightDbX[column] - rightDbX[0], 0);
        rightDb[i]->setViewSize(r);
    }
}

void CZkEditorViews::setCurveRate(double hostRate)
{
    for (CZktovrinEqCurve* c : curves)
        if (c != nullptr)
            c->setSampleRate(hostRate);
}

void CZkEditorViews::showMeters(CZktovrinEditor& editor, const float* values, bool isDb)
{
    for (int i = 0; i < meterCount; ++i) {
        // values is indexed by each view's table meter number, not by its position in the list; a
        // meter made third with meter number 5 reads values[5].
        const float value = values[meterIndex[i]];
        meters[i]->setValue(meterScaled[i] ? editor.CalcMeters(value, isDb) : value);
    }
}
