/*
 * The mono variant's description is built at compile time from the mono layout table and given to
 * the shared variant editor; the constructors only pass it on. The description folds along the
 * width and moves the panel switch, the info button and the info pages when it does. It names the
 * tags whose changes are sent unautomated and rests two meters at 0. It picks the mono highlight
 * and hit-order tables.
 */
#include "CZktovrin10Editor.h"

#include <iterator>

#include "ControlHighlighting.h"
#include "MonoEditorLayout.h"

namespace mono = zk::layout::mono;

namespace {

// Auto-listen, its mode and the panel are no automation.
constexpr zk::layout::Tag kPlainTags[] = {mono::kAutoListenTag, mono::kModeMenuTag, mono::kPanelTag};
// The meter count is taken from this array's size, so the host side is asked for two values.
constexpr float kIdleMeters[] = {0.0f, 0.0f};

constexpr CZkEditorVariant describe()
{
    CZkEditorVariant v{};
    // The 0 where a meter tag goes and the final 1 give the layout no meter tag and a single
    // curve. With fewer than two curves, CurveOf maps every auto-listen control to curve 0.
    v.layout = {
        mono::kViews,           std::size(mono::kViews), mono::kBitmaps,  std::size(mono::kBitmaps),
        mono::kInfoPageBitmaps, mono::kKnobModeBitmap,   mono::kPageButtonBitmap,
        mono::bitmapOf,         mono::kWidth,            mono::kSpecialTag, 0,
        mono::kRightDbX,        &mono::kCurveLine,       &mono::kCurveFill, 1,
    };
    v.background = mono::kBackground;
    v.width = mono::kWidth;
    v.height = mono::kHeight;
    // FoldPanel narrows the frame to this width and shifts the switch, the button and the pages by
    // the difference from the full width.
    v.fold = CZkEditorVariant::Fold::Width;
    v.folded = mono::kNarrowWidth;
    v.panelTag = mono::kPanelTag;
    v.lastTag = mono::kLastTag;
    v.panelSwitch = mono::kPanelSwitch;
    v.infoButton = mono::kInfoButton;
    v.shownPageLeft = mono::kShownPageLeft;
    v.foldedPageLeft = mono::kHiddenPageLeft;
    v.plainTags = kPlainTags;
    v.plainTagCount = std::size(kPlainTags);
    v.meterCount = static_cast<int>(std::size(kIdleMeters));
    v.idleMeters = kIdleMeters;
    v.highlightEntry = zk::highlighting::monoEntry;
    v.hitOrder = zk::highlighting::monoHitOrder;
    return v;
}

// The editors keep only this object's address, which its static storage keeps valid for their
// whole life.
constexpr CZkEditorVariant kMono = describe();

}  // namespace

#if ZK_EDITOR_DAE
CZktovrin10Editor::CZktovrin10Editor(IZktovrinProcess* process, AudioEffect* effect)
    : CZkVariantEditor(kMono, process, effect)
{
}
#else
CZktovrin10Editor::CZktovrin10Editor(AudioEffect* effect) : CZkVariantEditor(kMono, effect) {}
#endif

CZktovrin10Editor::~CZktovrin10Editor() = default;
