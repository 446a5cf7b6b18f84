/*
 * Maps each resource ID to the routine that draws it. pictures() holds the fixed list of IDs with
 * a short role for each, and drawPicture switches on an ID to call the matching routine with its
 * arguments. The two lists are matched only by hand: an ID listed but missing from the switch
 * falls to the default and draws as an empty image. Sample-rate masks take their rectangles from
 * the mono or stereo layout tables, and the two meters share one routine that takes its LED count
 * and height from the frame constants.
 */
#include "Pictures.h"

#include "Draw.h"
#include "MonoEditorLayout.h"
#include "StereoEditorLayout.h"

namespace zk::art {

const std::vector<PictureInfo>& pictures()
{
    // Built once, on the first call, and returned by reference, so callers may keep the reference.
    static const std::vector<PictureInfo> list = {
        {10, "mono background"},
        {11, "stereo background"},
        {12, "mono sample-rate mask"},
        {13, "stereo sample-rate mask"},
        {14, "mono panel edge"},
        {20, "small knob strip"},
        {21, "large knob strip"},
        {22, "joystick"},
        {23, "two-state button"},
        {24, "stereo panel switch"},
        {25, "small two-state switch"},
        {30, "short meter, 52 LEDs"},
        {31, "long meter, 76 LEDs"},
        {32, "balance strip"},
        {33, "correlation strip"},
        {42, "mono info page 1"},
        {43, "stereo info page 1, DAE build"},
        {45, "stereo info page 1, VST build"},
        {46, "info page 2"},
        {47, "info page 3"},
        {48, "knob-mode switch"},
    };
    return list;
}

Image drawPicture(int id)
{
    switch (id) {
    case 10: return drawMonoBackground();
    case 11: return drawStereoBackground();
    // Both masks share one routine; only the layout rectangles differ.
    case 12: return drawSampleRateMask(layout::mono::kMask, layout::mono::kCurve);
    case 13: return drawSampleRateMask(layout::stereo::kMask, layout::stereo::kCurve);
    case 14: return drawPanelEdge();
    case 20: return drawSmallKnobStrip();
    case 21: return drawLargeKnobStrip();
    case 22: return drawJoystick();
    case 23: return drawButtonOverlay();
    case 24: return drawStereoPanelSwitch();
    case 25: return drawSmallSwitch();
    case 30: return drawMeterStrip(kShortMeterLeds, kShortMeterHeight);
    case 31: return drawMeterStrip(kLongMeterLeds, kLongMeterHeight);
    case 32: return drawBalanceStrip();
    case 33: return drawCorrelationStrip();
    case 42: return drawInfoPage(1, PageVariant::Mono);
    case 43: return drawInfoPage(1, PageVariant::StereoDae);
    case 45: return drawInfoPage(1, PageVariant::StereoVst);
    case 46: return drawInfoPage(2, PageVariant::Mono);
    case 47: return drawInfoPage(3, PageVariant::Mono);
    case 48: return drawKnobModeSwitch();
    // Also reached by the gaps in the numbering, such as 44.
    default: return Image(0, 0);
    }
}

} // namespace zk::art
