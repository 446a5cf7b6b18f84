/*
 * The editor body shared by both variants. A variant's constructor binds its description, which
 * loads the background and sizes the rectangle. OpenWindow makes the frame and builds the views
 * from the layout; CloseWindow tears them down; most calls in between act only while a frame
 * exists. Host values enter through ShowFromHost; where the host side allows any thread,
 * off-thread calls wait in the mailbox until FollowHost delivers them at idle. User changes leave
 * through SendUserChange. Folding rewrites one edge of the editor rectangle, resizes the frame and
 * leaves a full redraw to the next idle.
 */
#include "CZktovrinEditor.h"

#include <algorithm>
#include <cmath>

#include "AudioEffect.h"
#include "CAnimJoystick.h"
#include "CAnimKnobEX.h"
#include "CBitmap.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "CMovieBitmap.h"
#include "COnOffButton.h"
#include "CTextButton.h"
#include "CTextLabel.h"
#include "CVuMeterEX.h"
#include "CZkTextEdit.h"
#include "CZktovrinEqCurve.h"
#include "InfoPageLayout.h"

namespace {

void place(CView* view, bool transparent, CFrame* frame)
{
    // Transparency is set either way; without a frame the view is left unattached.
    view->setTransparency(transparent);
    if (frame != nullptr)
        frame->addView(view);
}

CRect rectOf(const zk::layout::Box& b)
{
    return CRect(b.left, b.top, b.right, b.bottom);
}

}  // namespace

CZktovrinEditor::~CZktovrinEditor()
{
    // The background is loaded once per editor and kept across opens and closes, so it is released
    // only here.
    if (background != nullptr)
        background->forget();
    background = nullptr;
}

void CZktovrinEditor::idle()
{
    if (panelResized) {
        // The flag is consumed once; with no frame the redraw is simply dropped.
        panelResized = false;
        if (frame != nullptr)
            frame->setDirty(true);
    }
    AEffGUIEditor::idle();
}

void CZktovrinEditor::beginEdit(int32_t tag)
{
    // Touches and releases pass straight to the host side, which pairs them.
    host->touch(tag);
}

void CZktovrinEditor::endEdit(int32_t tag)
{
    host->release(tag);
}

void CZktovrinEditor::doIdleStuff()
{
    host->idleDuringDrag();
}

// The base ignores the focus; CZkVariantEditor overrides this to tell the engine.
void CZktovrinEditor::SetTextBoxAsCurrentControl() {}

CBitmap* CZktovrinEditor::LoadBitmap(long id)
{
    // IDs outside 0..63 are still loaded but not counted, and bitmapLoads reports 0 for them.
    if (id >= 0 && id < kCountedBitmaps)
        ++loads[id];
    return new CBitmap(id);
}

int CZktovrinEditor::bitmapLoads(long id) const
{
    return id >= 0 && id < kCountedBitmaps ? loads[id] : 0;
}

CBitmap* CZktovrinEditor::LoadBackground(long id, int width, int height)
{
    CBitmap* picture = LoadBitmap(id);
    // The rectangle is rewritten from the picture's size, or from the layout's size when the
    // picture is not loaded. Open later changes only its folding edge.
    rect.top = 0;
    rect.left = 0;
    rect.bottom = static_cast<int16_t>(picture->isLoaded() ? picture->getHeight() : height);
    rect.right = static_cast<int16_t>(picture->isLoaded() ? picture->getWidth() : width);
    return picture;
}

void CZktovrinEditor::TellEngineOfTextBox()
{
    host->textBoxFocused();
}

float CZktovrinEditor::CalcMeters(float value, bool isDb)
{
    float x = value;
    // dB becomes a linear level first: -20 dB gives x = 0.1.
    if (isDb)
        x = static_cast<float>(std::pow(10.0, static_cast<double>(value / 20.0f)));
    if (x > 1.0f)
        return 1.0f;
    // The test is written as "not at least" so NaN falls here and reads 0, as does anything below
    // 0.001 (-60 dB).
    if (!(x >= 0.001f))
        return 0.0f;
    // Worked values: x = 0.1 gives (-1 + 3.1) / 3.12, about 0.673; x = 0.001 gives about 0.032; x
    // = 1 gives about 0.994, just short of full scale.
    return static_cast<float>((std::log10(static_cast<double>(x)) + static_cast<double>(3.1f))
                              / static_cast<double>(3.12f));
}

float CZktovrinEditor::GetValue(long tag)
{
    return host->value(tag);
}

float CZktovrinEditor::GetDefaultValue(long tag)
{
    return host->defaultValue(tag);
}

CAnimJoystick* CZktovrinEditor::NewCAnimJoystick(const CRect& r, long tagX, long tagY, CBitmap* bitmap,
                                                 bool transparent, CFrame* frame)
{
    CPoint offset(0, 0);
    auto* joystick = new CAnimJoystick(r, listenerPart(), tagX, tagY, bitmap, offset);
    // The defaults are set before the values, for the X and the Y tag alike, so a reset to default
    // has the host's values from the start.
    joystick->setDefaultValue(GetDefaultValue(tagX));
    joystick->setDefaultYValue(GetDefaultValue(tagY));
    joystick->setValue(GetValue(tagX));
    joystick->setYValue(GetValue(tagY));
    place(joystick, transparent, frame);
    return joystick;
}

CAnimKnobEX* CZktovrinEditor::NewCAnimKnobEX(const CRect& r, long tag, CBitmap* bitmap, bool transparent,
                                             float defaultValue, CFrame* frame)
{
    CPoint offset(0, 0);
    auto* knob = new CAnimKnobEX(r, listenerPart(), tag, bitmap, offset);
    // traits.layoutDefaults chooses the layout's default over the host side's default for the tag.
    knob->setDefaultValue(host->traits.layoutDefaults ? defaultValue : GetDefaultValue(tag));
    knob->setValue(GetValue(tag));
    place(knob, transparent, frame);
    return knob;
}

CZkTextEdit* CZktovrinEditor::NewCZkTextEdit(const CRect& r, long tag, CFrame* frame, CFont font,
                                             CColor colour)
{
    (void)font;
    auto* box = new CZkTextEdit(r, listenerPart(), tag, nullptr, nullptr, 0);
    box->setDefaultValue(GetDefaultValue(tag));
    box->setValue(GetValue(tag));
    box->setFont(kNormalFontSmaller);
    box->setFontColor(colour);
    box->setBackColor(kGreyCColor);
    box->setFrameColor(kTransparentCColor);
    place(box, true, frame);
    return box;
}

COnOffButton* CZktovrinEditor::NewCOnOffButton(const CRect& r, long tag, CBitmap* bitmap, bool transparent,
                                               float defaultValue, CFrame* frame)
{
    auto* button = new COnOffButton(r, listenerPart(), tag, bitmap, COnOffButton::kPreListenerUpdate);
    button->setDefaultValue(host->traits.layoutDefaults ? defaultValue : GetDefaultValue(tag));
    button->setValue(GetValue(tag));
    place(button, transparent, frame);
    return button;
}

CTextLabel* CZktovrinEditor::NewCTextLabel(const CRect& r, const char* text, CFrame* frame, CFont font,
                                           CColor colour)
{
    auto* label = new CTextLabel(r, text, nullptr, 0);
    label->setFont(font);
    label->setFontColor(colour);
    label->setBackColor(kGreyCColor);
    label->setFrameColor(kTransparentCColor);
    place(label, true, frame);
    return label;
}

CTextButton* CZktovrinEditor::NewCTextButton(const CRect& r, long tag, const char* text, CFrame* frame,
                                             CColor colour, CFont font)
{
    auto* button = new CTextButton(r, listenerPart(), static_cast<int>(tag), text, colour, nullptr, 0);
    button->setDefaultValue(GetDefaultValue(tag));
    button->setValue(GetValue(tag));
    button->setFont(font);
    button->setFrameColor(kTransparentCColor);
    place(button, true, frame);
    return button;
}

CVuMeterEX* CZktovrinEditor::NewCVuMeterEX(const CRect& r, CBitmap* bitmap, long ledCount, bool transparent,
                                           bool offscreen, CFrame* frame)
{
    // Meters get no listener or tag, so user input never reaches the editor from them.
    auto* meter = new CVuMeterEX(r, bitmap, ledCount, kVertical);
    meter->setTransparency(transparent);
    meter->setUseOffscreen(offscreen);
    if (frame != nullptr)
        frame->addView(meter);
    return meter;
}

void CZktovrinEditor::BindVariant(const CZkEditorVariant& description)
{
    // Only the description's address is kept, so the description must outlive the editor.
    variant = &description;
    background = LoadBackground(description.background, description.width, description.height);
    for (CColor& c : highlights)
        c = kWhiteCColor;
}

void CZktovrinEditor::ForgetViews()
{
    window.views.clear();
}

int CZktovrinEditor::FullExtent() const
{
    // Width folding measures along the width and height folding along the height.
    return variant->fold == CZkEditorVariant::Fold::Width ? variant->width : variant->height;
}

int16_t& CZktovrinEditor::FoldingEdge()
{
    // The reference lets callers write the rectangle's right or bottom edge directly.
    return variant->fold == CZkEditorVariant::Fold::Width ? rect.right : rect.bottom;
}

bool CZktovrinEditor::OpenWindow(void* ptr)
{
    // A host that opens again without closing gets one window, not two.
    if (frame != nullptr)
        close();
    AEffGUIEditor::open(ptr);
    // The opening thread becomes the UI thread, and anything posted before is dropped. The views
    // below are built from the current values anyway.
    if (host->traits.anyThread) {
        mailbox.setUiThread();
        mailbox.clear();
    }
    // The window opens as the panel switch says; unfolded, as the host's rectangle says where
    // the host sizes the window, else whole, whatever it was when it closed.
    if (GetValue(BuildTag(variant->panelTag)) == 1.0f)
        FoldingEdge() = static_cast<int16_t>(variant->folded);
    else if (host->traits.sizesOwnWindow)
        FoldingEdge() = static_cast<int16_t>(FullExtent());
    // The frame takes its size from the rectangle just settled, so the folding edge must be fixed
    // before here.
    const int width = rect.right;
    const int height = rect.bottom;
    // FollowHost compares later rates against this stored one to notice a change.
    currentSampleRate = host->sampleRate();
    frame = new CFrame(CRect(0, 0, width, height), ptr, this);
    frame->setBackground(background);
    window.build(*this, frame, variant->layout, width, zk::layout::info::pageLeft(width),
                 zk::layout::rateClass(currentSampleRate), highlights);
    window.views.setCurveRate(currentSampleRate);
    // Drawn now: a host that shows the window before its first idle gets the whole picture.
    frame->draw();
    return true;
}

void CZktovrinEditor::CloseWindow()
{
    // The pages are released while the frame still exists; the pictures only after the frame and
    // its views are gone.
    window.releasePages(frame);
    delete frame;
    // Nulling the frame makes every frame check after this treat the editor as closed.
    frame = nullptr;
    window.releasePictures();
    ForgetViews();
    AEffGUIEditor::close();
}

void CZktovrinEditor::ShowFromHost(int32_t tag, float value)
{
    if (host->traits.anyThread) {
        // Off the UI thread the value only waits in the mailbox. On it, an older posted value of
        // the same tag is discarded, so the next idle does not overwrite this newer one.
        if (!mailbox.onUiThread()) {
            mailbox.post(tag, value);
            return;
        }
        mailbox.discard(tag);
    }
    ShowParameter(tag, value);
}

void CZktovrinEditor::ShowParameter(int32_t tag, float v)
{
    // The unsigned compare rejects negative tags and tags past lastTag in one test: -1 becomes
    // 4294967295.
    if (frame == nullptr || static_cast<uint32_t>(tag) > static_cast<uint32_t>(BuildTag(variant->lastTag)))
        return;
    // The panel tag has its own route: the switch, the fold (only where the editor sizes its own
    // window) and the edge picture. It never reaches the views' show.
    if (tag == BuildTag(variant->panelTag)) {
        if (COnOffButton* button = window.views.panelSwitch())
            button->setValue(v);
        if (host->traits.sizesOwnWindow)
            FoldPanel(v != 0.0f);
        if (CMovieBitmap* edge = window.views.panelEdge())
            edge->setValue(v);
        return;
    }
    window.views.show(tag, v);
}

void CZktovrinEditor::SendUserChange(CControl* control)
{
    if (frame == nullptr || control == nullptr)
        return;
    const long tag = control->getTag();
    // Page buttons, the info button among them, are handled by the pages and never sent to the
    // host.
    if (window.pages.handle(*this, frame, control, window.views.infoButton()))
        return;
    const float v = window.views.userValue(control);
    // The fold is done at once on the user's click, before the value goes to the host side.
    if (control == window.views.panelSwitch() && host->traits.sizesOwnWindow) {
        FoldPanel(v != 0.0f);
        if (CMovieBitmap* edge = window.views.panelEdge())
            edge->setValue(v);
    }
    // The mask and the panel edge report changes but are not sent to the host.
    if (control == window.views.mask() || control == window.views.panelEdge())
        return;
    bool automated = true;
    // A change counts as automated unless its tag is one of the plain tags. With none listed,
    // every change is automated.
    for (size_t i = 0; i < variant->plainTagCount; ++i)
        automated = automated && tag != BuildTag(variant->plainTags[i]);
    host->send(tag, v, automated);
}

int CZktovrinEditor::CurveOf(int control) const
{
    if (variant->layout.curves < 2)
        return 0;
    // Inclusive range: for leftListenFirst 10 and leftListenLast 20 (as built tags), control 20
    // gives curve 0 and control 21 curve 1.
    const bool left = control >= BuildTag(variant->leftListenFirst) && control <= BuildTag(variant->leftListenLast);
    return left ? 0 : 1;
}

void CZktovrinEditor::ShowAutoListenFromHost(bool on, int control)
{
    if (host->traits.anyThread && !mailbox.onUiThread()) {
        // Only the latest state per curve waits, so a quick on then off from another thread
        // reaches the UI as off alone.
        mailbox.postAutoListen(CurveOf(control), on, control);
        return;
    }
    ShowAutoListen(on, control);
}

void CZktovrinEditor::ShowAutoListen(bool on, int control)
{
    if (frame == nullptr)
        return;
    CZktovrinEqCurve* left = window.views.curve(0);
    // When curve 0 is wanted but there is no left curve, curve 1 is used instead.
    CZktovrinEqCurve* curve = CurveOf(control) == 0 && left != nullptr ? left : window.views.curve(1);
    if (curve != nullptr)
        curve->setCurve(32, on ? 1.0f : 0.0f);
}

void CZktovrinEditor::ShowMeters(const float* values, bool isDb)
{
    if (frame == nullptr || values == nullptr)
        return;
    window.views.showMeters(*this, values, isDb);
}

bool CZktovrinEditor::FollowHost(float* meters)
{
    if (host->traits.anyThread) {
        mailbox.setUiThread();
        // Waiting values are drained even while closed; with no frame, ShowParameter and
        // ShowAutoListen drop them. The slot index is not needed because ShowAutoListen finds the
        // curve from the control again.
        mailbox.deliver([this](int, bool on, long control) { ShowAutoListen(on, static_cast<int>(control)); },
                        [this](long tag, float value) { ShowParameter(static_cast<int32_t>(tag), value); });
    }
    if (frame == nullptr)
        return false;
    // meters starts from the variant's resting values (0.5 for the stereo balance and correlation)
    // before the host side's pull.
    std::copy(variant->idleMeters, variant->idleMeters + variant->meterCount, meters);
    int32_t rate = 0;
    if (!host->pull(rate, meters, variant->meterCount))
        return false;
    // Only a changed rate redraws the rate's mask and labels and retunes the curves.
    if (rate != currentSampleRate) {
        currentSampleRate = rate;
        window.views.showRate(zk::layout::rateClass(rate));
        window.views.setCurveRate(rate);
    }
    return true;
}

void CZktovrinEditor::FoldPanel(bool fold)
{
    if (frame == nullptr)
        return;
    const int extent = fold ? variant->folded : FullExtent();
    // The rectangle first: a host that answers the resize by asking for it gets the new one.
    FoldingEdge() = static_cast<int16_t>(extent);
    if (variant->fold == CZkEditorVariant::Fold::Width) {
        // For a folded width 300 pixels narrower than the full width, shift is -300, so both mouse
        // areas move 300 pixels left.
        const int shift = extent - variant->width;
        frame->setSize(extent, variant->height);
        if (COnOffButton* button = window.views.panelSwitch())
            button->setMouseableArea(rectOf(variant->panelSwitch.moved(shift, 0)));
        if (COnOffButton* button = window.views.infoButton())
            button->setMouseableArea(rectOf(variant->infoButton.moved(shift, 0)));
        // The info pages use fixed left positions for the folded and the shown state rather than
        // the shift.
        const int left = fold ? variant->foldedPageLeft : variant->shownPageLeft;
        window.pages.place(CRect(left, zk::layout::info::kTop, left + zk::layout::info::kWidth,
                                 zk::layout::info::kTop + zk::layout::info::kHeight));
    } else {
        frame->setSize(variant->width, extent);
    }
    // The host draws its window again around the new size.
    frame->repaintHostWindow();
    // idle turns this flag into one full redraw of the frame.
    panelResized = true;
}

bool CZktovrinEditor::RectOfWindow(ERect** r)
{
    // While closed, and where the editor sizes its own window, the edge is set from the panel
    // switch, so getRect answers with the size the next open makes.
    if (frame == nullptr && host->traits.sizesOwnWindow)
        FoldingEdge() = static_cast<int16_t>(GetValue(BuildTag(variant->panelTag)) == 1.0f ? variant->folded
                                                                                            : FullExtent());
    return AEffGUIEditor::getRect(r);
}

void CZktovrinEditor::HighlightControl(int32_t controlIndex, int16_t on, int16_t colour)
{
    if (frame == nullptr)
        return;
    // A negative entry means the host's control has no highlightable element in this variant.
    const int entry = variant->highlightEntry(controlIndex);
    if (entry < 0)
        return;
    // The colour is kept in highlights, which OpenWindow passes to the views it builds, so it
    // survives a close and reopen.
    highlights[entry] = zk::highlighting::colourOf(on, colour);
    window.views.highlight(entry, highlights[entry]);
}

void CZktovrinEditor::FindControl(int32_t x, int32_t y, int32_t* controlIndex)
{
    if (frame == nullptr || controlIndex == nullptr)
        return;
    size_t count = 0;
    // Each variant's hitOrder gives its table and count; the views test them in that order, and 0
    // means no control is under the point.
    const zk::highlighting::HitStep* order = variant->hitOrder(&count);
    *controlIndex = static_cast<int32_t>(window.views.hitTest(order, count, x, y));
}
