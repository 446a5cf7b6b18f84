// The UI object over an editor: the dummy effect it makes, its host callback, every call of
// the process passed on to the editor, and (with a process) a drag in the editor reaching the
// process as a touch with auto-listen. The editor here is a small stand-in with the variant
// editors' operations and one knob (tag 15, the mono LF gain).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CAnimKnobEX.h"
#include "CBitmap.h"
#include "CCustomView.h"
#include "CFrame.h"
#include "CHeadlessFrame.h"
#include "CPlugInView.h"
#include "CZktovrin10View.h"
#include "CZktovrinEditor.h"
#include "CZktovrinUI.h"
#include "ConvertToDigiValue.h"
#include "DaeTestSupport.h"
#include "EditorTestSupport.h"
#include "IZktovrin10UI.h"
#include "KitTestSupport.h"
#include "VstOpcodes.h"

namespace {

using Log = std::vector<std::string>;
Log gLog;

class StandInEditor : public CZktovrinEditor {
public:
    StandInEditor(IZktovrinProcess* process, AudioEffect* effect) : CZktovrinEditor(process, effect)
    {
        rect.right = 120;
        rect.bottom = 60;
        engine = dynamic_cast<CZktovrin10SignalProcessing*>(process);
    }
    bool open(void* window) override
    {
        AEffGUIEditor::open(window);
        frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), window, this);
        bitmap = new CBitmap(edtest::kKnobStrip);
        knob = NewCAnimKnobEX(CRect(10, 10, 40, 40), 15, bitmap, true, 0.5f, frame);
        gLog.push_back("open");
        return true;
    }
    void close() override
    {
        gLog.push_back(frame != nullptr ? "close" : "close (closed)");
        delete frame;
        frame = nullptr;
        knob = nullptr;
        if (bitmap != nullptr)
            bitmap->forget();
        bitmap = nullptr;
    }
    void setParameter(int32_t tag, float value) override
    {
        gLog.push_back("param " + std::to_string(tag) + " " + std::to_string(value));
        if (tag == 15 && knob != nullptr)
            knob->setValue(value);
    }
    void valueChanged(CDrawContext*, CControl* control) override
    {
        if (processInterface != nullptr)
            processInterface->SetControlValue(control->getTag(), ConvertToDigiValue(control->getValue()));
    }
    void SetMeters(float* values, bool isDb)
    {
        gLog.push_back("meters " + std::to_string(values[0]) + " " + std::to_string(values[1]) +
                       (isDb ? " dB" : ""));
    }
    void DrawAutoListen(bool on, int control)
    {
        gLog.push_back(std::string("auto-listen ") + (on ? "on " : "off ") + std::to_string(control) +
                       (engine != nullptr && engine->Listening() ? " (listening)" : ""));
    }
    void SetControlHighlight(long index, short on, short colour)
    {
        gLog.push_back("highlight " + std::to_string(index) + " " + std::to_string(on) + " " +
                       std::to_string(colour));
    }
    void GetControlIndexFromPoint(long x, long y, int32_t* index)
    {
        gLog.push_back("hit " + std::to_string(x) + "," + std::to_string(y) + " from " + std::to_string(*index));
        if (knob != nullptr && knob->getViewSize().pointInside(CPoint(x, y)))
            *index = 15;
    }

    CAnimKnobEX* knob = nullptr;
    CBitmap* bitmap = nullptr;
    CZktovrin10SignalProcessing* engine = nullptr;
};

using StandInUI = CZktovrinUI<StandInEditor, IZktovrin10UI>;

void* const kNoWindow = reinterpret_cast<void*>(uintptr_t{1});

struct UIObject : ::testing::Test {
    void SetUp() override
    {
        gLog.clear();
        edtest::writeTestPictures(folder);
    }
    Log Take()
    {
        Log taken;
        taken.swap(gLog);
        return taken;
    }
    kittest::ResourceFolder folder;
};

TEST_F(UIObject, MakesTheDummyEffectThatOwnsTheEditor)
{
    StandInUI ui(nullptr);
    CVSTDummyPI* dummy = ui.GetDummy();
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->currentEditor(), ui.GetEditor());
    const AEffect* e = dummy->effectRecord();
    EXPECT_EQ(e->numInputs, 1);
    EXPECT_EQ(e->numOutputs, 1);
    EXPECT_EQ(e->numPrograms, 1);
    EXPECT_EQ(e->numParams, 1);
    EXPECT_EQ(e->uniqueID, vstFourCC("gain"));
    EXPECT_NE(e->flags & effflags::canReplacing, 0);
    EXPECT_EQ(e->flags & effflags::isSynth, 0);
    EXPECT_EQ(ui.Init(), 1);
}

TEST_F(UIObject, HostCallbackAnswersTheVersionItselfAndPassesTheRestToTheEffect)
{
    StandInUI ui(nullptr);
    AEffect* e = ui.GetDummy()->effectRecord();
    EXPECT_EQ(StandInUI::VSTCallback(nullptr, hostop::version, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(StandInUI::VSTCallback(e, hostop::version, 0, 0, nullptr, 0.0f), kVstVersion);
    // The effect is still there (its dispatcher would have taken the code as its close).
    EXPECT_EQ(ui.GetDummy()->currentEditor(), ui.GetEditor());
    // Anything else reaches the effect's own dispatcher: here its editor's rectangle.
    ERect* r = nullptr;
    EXPECT_EQ(StandInUI::VSTCallback(e, effop::editGetRect, 0, 0, &r, 0.0f), 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->right, 120);
}

TEST_F(UIObject, PassesTheProcessCallsToTheEditor)
{
    StandInUI ui(nullptr);
    EXPECT_EQ(ui.Close(), 0); // no window ever given: the editor is not asked
    EXPECT_EQ(ui.Open(kNoWindow), 1);
    EXPECT_EQ(ui.UpdateGraphicControl(1, INT32_MAX), 0); // the master bypass has no control
    ui.UpdateGraphicControl(15, INT32_MAX);
    ui.UpdateGraphicControl(15, 0);
    float meters[8] = {0.25f, 1.0f};
    ui.SetMeters(meters);
    ui.SetControlHighlight(15, 1, 3);
    ui.DrawAutoListen(true, 27);
    int32_t index = 99;
    ui.GetControlIndexFromPoint(20, 20, &index);
    EXPECT_EQ(index, 15);
    ui.GetControlIndexFromPoint(80, 20, &index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(ui.Close(), 0);
    ui.Close(); // the window is not forgotten: the closed editor is asked again
    EXPECT_EQ(Take(), (Log{"open", "param 15 1.000000", "param 15 0.500000", "meters 0.250000 1.000000",
                           "highlight 15 1 3", "auto-listen on 27", "hit 20,20 from 0", "hit 80,20 from 0",
                           "close", "close (closed)"}));

    int16_t l = -1, t = -1, r = -1, b = -1;
    ui.GetRect(&l, &t, &r, &b);
    EXPECT_EQ(r, 120);
    EXPECT_EQ(b, 60);
    ui.SetRect(0, 0, 90, 30);
    ui.GetRect(&l, &t, &r, &b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(r, 90);
    EXPECT_EQ(b, 30);
}

TEST_F(UIObject, DrawShowsTheRectangleAndWritesPictures)
{
    StandInUI ui(nullptr);
    EXPECT_FALSE(ui.WritePicture((folder.path() + "/closed.png").c_str()));
    ui.Open(kNoWindow);
    CFrame* frame = ui.GetEditor()->getFrame();
    ASSERT_NE(frame, nullptr);
    ui.Draw(10, 10, 40, 40);
    EXPECT_EQ(kittest::headless(frame)->presentedArea(), CRect(10, 10, 40, 40));
    EXPECT_TRUE(ui.WritePicture((folder.path() + "/open.png").c_str()));
    ui.Close();
}

TEST_F(UIObject, DeletingItWhileOpenClosesTheEditorFirst)
{
    {
        StandInUI ui(nullptr);
        ui.Open(kNoWindow);
        Take();
    }
    EXPECT_EQ(Take(), (Log{"close"}));
}

// A process with the stand-in as its UI object, shown as the library and a host show it: a
// press in the window goes through the library's view, the custom view and the UI object to
// the editor; the drag's touch and release reach the process at its token idle (during the
// drag, through the process's idle) and start and end the engine's auto-listen, which the
// editor shows.
TEST_F(UIObject, DragInTheEditorTouchesTheProcessWithAutoListen)
{
    CCustomView::RemoveAllViewProcs();
    CCustomView::AddNewViewProc("zktovrin10View", CreateCZktovrin10View);
    auto p = NewMono();
    p->UpdateControlValue(2, kOn);      // auto-listen on
    p->UpdateControlValue(3, Host(1.0)); // every mode
    p->setEditor(new StandInUI(static_cast<IZktovrinProcess*>(p.get())));
    Rect r{};
    p->GetViewRect(&r);
    p->InitializeView();
    p->SetViewPort(kNoWindow);
    p->DoTokenIdle();
    CFrame* frame = static_cast<StandInUI*>(p->GetUI())->GetEditor()->getFrame();
    ASSERT_NE(frame, nullptr);
    const int32_t before = ValueOf(*p, 15);
    Take();

    kittest::headless(frame)->input().press(25, 25).move(25, 15).move(25, 5).move(25, -5).release(25, -5);
    EventRecord press{};
    press.what = kMouseDownEvent;
    press.where = Point{25, 25};
    ASSERT_TRUE(p->GetPlugInView()->Click(press));
    p->DoTokenIdle();

    EXPECT_NE(ValueOf(*p, 15), before);
    EXPECT_FALSE(p->Listening());
    Log shown;
    for (const std::string& line : Take())
        if (line.rfind("auto-listen", 0) == 0)
            shown.push_back(line);
    EXPECT_EQ(shown, (Log{"auto-listen on 15 (listening)", "auto-listen off 15"}));
    p->SetViewPort(nullptr);
    CCustomView::RemoveAllViewProcs();
}

} // namespace
