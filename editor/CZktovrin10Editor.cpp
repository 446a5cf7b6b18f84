#include "CZktovrin10Editor.h"

#include <iterator>

#include "ControlHighlighting.h"
#include "MonoEditorLayout.h"

namespace mono = zk::layout::mono;

namespace {

// Auto-listen, its mode and the panel are no automation.
constexpr zk::layout::Tag kPlainTags[] = {mono::kAutoListenTag, mono::kModeMenuTag, mono::kPanelTag};
constexpr float kIdleMeters[] = {0.0f, 0.0f};

constexpr CZkEditorVariant describe()
{
    CZkEditorVariant v{};
    v.layout = {
        mono::kViews,           std::size(mono::kViews), mono::kBitmaps,  std::size(mono::kBitmaps),
        mono::kInfoPageBitmaps, mono::kKnobModeBitmap,   mono::kPageButtonBitmap,
        mono::bitmapOf,         mono::kWidth,            mono::kSpecialTag, 0,
        mono::kRightDbX,        &mono::kCurveLine,       &mono::kCurveFill, 1,
    };
    v.background = mono::kBackground;
    v.width = mono::kWidth;
    v.height = mono::kHeight;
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

constexpr CZkEditorVariant kMono = describe();

}  // namespace

#if ZK_EDITOR_DAE
CZktovrin10Editor::CZktovrin10Editor(IZktovrinProcess* process, AudioEffect* effect)
    : CZktovrinEditor(process, effect)
{
    Initialize();
    BindVariant(kMono);
}

void CZktovrin10Editor::SetControlHighlight(int32_t controlIndex, int16_t on, int16_t colour)
{
    HighlightControl(controlIndex, on, colour);
}

void CZktovrin10Editor::GetControlIndexFromPoint(int32_t x, int32_t y, int32_t* controlIndex)
{
    FindControl(x, y, controlIndex);
}
#else
CZktovrin10Editor::CZktovrin10Editor(AudioEffect* effect) : CZktovrinEditor(effect)
{
    Initialize();
    BindVariant(kMono);
}

void CZktovrin10Editor::HidePanel(bool hide)
{
    FoldPanel(hide);
}
#endif

CZktovrin10Editor::~CZktovrin10Editor()
{
    if (frame != nullptr)
        close();
}

void CZktovrin10Editor::Initialize()
{
    ForgetViews();
}

bool CZktovrin10Editor::open(void* ptr)
{
    return OpenWindow(ptr);
}

void CZktovrin10Editor::close()
{
    CloseWindow();
}

void CZktovrin10Editor::setParameter(int32_t tag, float value)
{
    ShowFromHost(tag, value);
}

void CZktovrin10Editor::valueChanged(CDrawContext*, CControl* control)
{
    SendUserChange(control);
}

void CZktovrin10Editor::DrawAutoListen(bool on, int control)
{
    ShowAutoListenFromHost(on, control);
}

void CZktovrin10Editor::SetMeters(float* values, bool isDb)
{
    ShowMeters(values, isDb);
}

void CZktovrin10Editor::SetTextBoxAsCurrentControl()
{
    TellEngineOfTextBox();
}

bool CZktovrin10Editor::getRect(ERect** r)
{
    return RectOfWindow(r);
}

void CZktovrin10Editor::idle()
{
    float meters[CZkEditorVariant::kMaxMeters];
    if (FollowHost(meters))
        SetMeters(meters, false);
    CZktovrinEditor::idle();
}
