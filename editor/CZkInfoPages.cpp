/*
 * Builds three equal page containers and eight shared views, and moves those views between the
 * containers as pages are shown. make creates everything off the frame, then gathers pages 3, 2
 * and 1 in that order, so each view ends on the lowest-numbered page that shows it. handle maps a
 * clicked control to opening, switching or closing pages, toggling knob mode or opening a link.
 * show gathers a page and then adds it as the frame's modal view. release takes the containers off
 * the frame and forgets them and the views.
 */
#include "CZkInfoPages.h"

#include "CFrame.h"
#include "COnOffButton.h"
#include "CTextLabel.h"
#include "CViewContainer.h"
#include "CZktovrinEditor.h"
#include "EditorLinks.h"
#include "InfoPageLayout.h"

namespace info = zk::layout::info;

namespace {

CRect rectOf(const zk::layout::Box& b)
{
    return CRect(b.left, b.top, b.right, b.bottom);
}

COnOffButton* pageButton(const zk::layout::Box& box, CControlListener* listener, long tag, CBitmap* bitmap)
{
    auto* button = new COnOffButton(rectOf(box), listener, tag, bitmap, COnOffButton::kPreListenerUpdate);
    button->setValue(0.0f);
    return button;
}

}  // namespace

void CZkInfoPages::make(CFrame* frame, CControlListener* listener, long tag, int left,
                        CBitmap* const backgrounds[3], CBitmap* buttons, CBitmap* knobMode)
{
    // All three pages share one rectangle at the given left edge.
    const CRect size(left, info::kTop, left + info::kWidth, info::kTop + info::kHeight);
    for (int n = 0; n < 3; ++n)
        pages[n] = new CViewContainer(size, frame, backgrounds[n]);
    // Every page button carries the same tag; handle tells them apart by pointer.
    close = pageButton(info::kClose, listener, tag, buttons);
    for (int n = 0; n < 3; ++n)
        tabs[n] = pageButton(info::kTab[n], listener, tag, buttons);
    manual = pageButton(info::kManual, listener, tag, buttons);
    web = pageButton(info::kWeb, listener, tag, buttons);
    knobModeButton = pageButton(info::kKnobMode, listener, tag, knobMode);
    // The switch shows 0 in linear knob mode and 1 in any other.
    knobModeButton->setValue(VSTGUIEditorInterface::getKnobMode() == kLinearMode ? 0.0f : 1.0f);
    version = new CTextLabel(rectOf(info::kVersion), info::kVersionText, nullptr, 0);
    version->setHoriAlign(kLeftText);
    for (int n = 3; n >= 1; --n)
        gather(n);
}

void CZkInfoPages::gather(int n)
{
    CView* const order[] = {close, tabs[0], tabs[1], tabs[2], manual, web, knobModeButton, version};
    // Which views page n holds: for n = 2, close, tabs 1 and 3, manual, web and the knob-mode
    // switch; the version label sits only on page 1.
    const bool on[] = {true, n != 1, n != 2, n != 3, true, true, n == 2, n == 1};
    CViewContainer* target = pages[n - 1];
    // Emptied without releasing its views, since the views are shared.
    target->removeAll(false);
    for (size_t i = 0; i < sizeof order / sizeof order[0]; ++i) {
        if (!on[i])
            continue;
        // A view sits in one container at a time, so it is taken off the other pages first.
        for (CViewContainer* other : pages)
            if (other != target)
                other->removeView(order[i], false);
        target->addView(order[i]);
    }
}

void CZkInfoPages::release(CFrame* frame)
{
    for (CViewContainer*& p : pages) {
        if (p == nullptr)
            continue;
        // Taken off the frame without being released, then forgotten once here.
        if (frame != nullptr && frame->isChild(p))
            frame->removeView(p, false);
        p->removeAll(false);
        p->forget();
        p = nullptr;
    }
    CView* views[] = {close, tabs[0], tabs[1], tabs[2], manual, web, knobModeButton, version};
    for (CView* v : views)
        if (v != nullptr)
            v->forget();
    // Nulled so that a second release does nothing.
    close = manual = web = knobModeButton = nullptr;
    tabs[0] = tabs[1] = tabs[2] = nullptr;
    version = nullptr;
}

int CZkInfoPages::shownPage(CFrame* frame) const
{
    for (int n = 0; n < 3; ++n)
        if (frame != nullptr && pages[n] != nullptr && frame->isChild(pages[n]))
            return n + 1;
    return 0;
}

void CZkInfoPages::removeShown(CFrame* frame)
{
    for (CViewContainer* p : pages)
        if (p != nullptr && frame->isChild(p))
            frame->removeView(p, false);
}

void CZkInfoPages::show(CFrame* frame, int n)
{
    gather(n);
    frame->addView(pages[n - 1]);
    frame->setModalView(pages[n - 1]);
    frame->setDirty(true);
}

bool CZkInfoPages::handle(CZktovrinEditor& editor, CFrame* frame, CControl* control, CControl* infoButton)
{
    if (control == nullptr || pages[0] == nullptr)
        return false;
    // The info button opens page 1, or makes page 1 modal again when it is already on the frame.
    if (control == infoButton) {
        if (!frame->isChild(pages[0]))
            show(frame, 1);
        else {
            frame->setModalView(pages[0]);
            frame->setDirty(true);
        }
        return true;
    }
    if (control == close) {
        removeShown(frame);
        frame->setModalView(nullptr);
        frame->setDirty(true);
        return true;
    }
    for (int n = 1; n <= 3; ++n) {
        if (control != tabs[n - 1])
            continue;
        // Clicking the tab of the page already shown does nothing.
        if (frame->isChild(pages[n - 1]))
            return true;
        frame->setModalView(nullptr);
        removeShown(frame);
        // The switch is refreshed before page 2 shows, because the knob mode may have changed
        // since it was set.
        if (n == 2)
            knobModeButton->setValue(VSTGUIEditorInterface::getKnobMode() == kLinearMode ? 0.0f : 1.0f);
        show(frame, n);
        return true;
    }
    if (control == knobModeButton) {
        editor.setKnobMode(VSTGUIEditorInterface::getKnobMode() == kLinearMode ? kCircularMode : kLinearMode);
        return true;
    }
    if (control == manual || control == web) {
        // Every second click of the two-state button.
        if (control->getValue() == 1.0f)
            editorlinks::open(control == manual ? editorlinks::Target::Manual : editorlinks::Target::WebPage);
        return true;
    }
    return false;
}

void CZkInfoPages::place(const CRect& rect)
{
    for (CViewContainer* p : pages) {
        if (p == nullptr)
            continue;
        // Both the size and the mouse area move, so clicks follow the pages to their new place.
        p->setViewSize(rect);
        p->setMouseableArea(rect);
    }
}
