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
    v.fold = CZkEditorVariant::Fold::Height;
    v.folded = stereo::kShortHeight;
    v.panelTag = stereo::kPanelTag;
    v.lastTag = stereo::kLastTag;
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
    : CZktovrinEditor(process, effect)
{
    Initialize();
    BindVariant(kStereo);
}

void CZktovrin20Editor::SetControlHighlight(int32_t controlIndex, int16_t on, int16_t colour)
{
    HighlightControl(controlIndex, on, colour);
}

void CZktovrin20Editor::GetControlIndexFromPoint(int32_t x, int32_t y, int32_t* controlIndex)
{
    FindControl(x, y, controlIndex);
}
#else
CZktovrin20Editor::CZktovrin20Editor(AudioEffect* effect) : CZktovrinEditor(effect)
{
    Initialize();
    BindVariant(kStereo);
}

void CZktovrin20Editor::HidePanel(bool hide)
{
    FoldPanel(hide);
}
#endif

CZktovrin20Editor::~CZktovrin20Editor()
{
    if (frame != nullptr)
        close();
}

void CZktovrin20Editor::Initialize()
{
    ForgetViews();
}

bool CZktovrin20Editor::open(void* ptr)
{
    return OpenWindow(ptr);
}

void CZktovrin20Editor::close()
{
    CloseWindow();
}

void CZktovrin20Editor::setParameter(int32_t tag, float value)
{
    ShowFromHost(tag, value);
}

void CZktovrin20Editor::valueChanged(CDrawContext*, CControl* control)
{
    SendUserChange(control);
}

void CZktovrin20Editor::DrawAutoListen(bool on, int control)
{
    ShowAutoListenFromHost(on, control);
}

void CZktovrin20Editor::SetMeters(float* values, bool isDb)
{
    ShowMeters(values, isDb);
}

void CZktovrin20Editor::SetTextBoxAsCurrentControl()
{
    TellEngineOfTextBox();
}

bool CZktovrin20Editor::getRect(ERect** r)
{
    return RectOfWindow(r);
}

void CZktovrin20Editor::idle()
{
    float meters[CZkEditorVariant::kMaxMeters];
    if (FollowHost(meters))
        SetMeters(meters, false);
    CZktovrinEditor::idle();
}
