/*
 * The stereo variant's description is built at compile time from the stereo layout table and given
 * to the shared variant editor; the constructors only pass it on. It folds along the height, has
 * two curves and a meter tag, and marks which auto-listen controls belong to the left curve. No
 * plain tags are listed, so every user change is sent as automated. Eight meters rest at the
 * values below.
 */
#include "CZktovrin20Editor.h"

#include <iterator>

#include "ControlHighlighting.h"
#include "StereoEditorLayout.h"

namespace stereo = zk::layout::stereo;

namespace {

// Balance and correlation rest in the middle.
constexpr float kIdleMeters[] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.5f};

constexpr CZkEditorVariant describe()
{
    CZkEditorVariant v{};
    v.layout = {
        stereo::kViews,           std::size(stereo::kViews), stereo::kBitmaps,  std::size(stereo::kBitmaps),
        stereo::kInfoPageBitmaps, stereo::kKnobModeBitmap,   stereo::kPageButtonBitmap,
        stereo::bitmapOf,         stereo::kWidth,            stereo::kSpecialTag, stereo::kMeterTag,
        stereo::kRightDbX,        stereo::kCurveLine,        stereo::kCurveFill, 2,
    };
    v.background = stereo::kBackground;
    v.width = stereo::kWidth;
    v.height = stereo::kHeight;
    // Height folding only changes the frame's height; no view is moved.
    v.fold = CZkEditorVariant::Fold::Height;
    v.folded = stereo::kShortHeight;
    v.panelTag = stereo::kPanelTag;
    v.lastTag = stereo::kLastTag;
    // CurveOf sends auto-listen controls inside this tag range to curve 0 and every other control
    // to curve 1. The mailbox keeps one pending state per curve.
    v.leftListenFirst = stereo::kLeftListenFirst;
    v.leftListenLast = stereo::kLeftListenLast;
    v.meterCount = static_cast<int>(std::size(kIdleMeters));
    v.idleMeters = kIdleMeters;
    v.highlightEntry = zk::highlighting::stereoEntry;
    v.hitOrder = zk::highlighting::stereoHitOrder;
    return v;
}

constexpr CZkEditorVariant kStereo = describe();

}  // namespace

#if ZK_EDITOR_DAE
CZktovrin20Editor::CZktovrin20Editor(IZktovrinProcess* process, AudioEffect* effect)
    : CZkVariantEditor(kStereo, process, effect)
{
}
#else
CZktovrin20Editor::CZktovrin20Editor(AudioEffect* effect) : CZkVariantEditor(kStereo, effect) {}
#endif

CZktovrin20Editor::~CZktovrin20Editor() = default;
