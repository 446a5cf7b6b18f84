// The processes' editor hosting, with a UI object that records what reaches it: the library's
// view and custom view, the port, the view's size, the window-resize request, the token idle
// with control changes and meters, highlighting, hit testing and the auto-listen display.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CCustomView.h"
#include "CPlugInView.h"
#include "CZktovrin10View.h"
#include "CZktovrin20View.h"
#include "DAEPlugInInterface.h"
#include "DaeTestSupport.h"
#include "FicSDSDispatchToken.h"
#include "IZktovrin10UI.h"
#include "IZktovrin20UI.h"
#include "RecordingTokenHost.h"
#include "WindowResizeToken.h"

namespace {

using Log = std::vector<std::string>;

// A UI object that records every call; its rectangle and hit answer are set by the test.
template <class Interface>
class RecordingUI : public Interface {
public:
    RecordingUI(Log& log, const CZktovrinSignalProcessing* engine) : Interface(nullptr), log(log), engine(engine) {}
    ~RecordingUI() override { log.push_back("deleted"); }
    int32_t Init() override { return 1; }
    int32_t Open(void* window) override
    {
        log.push_back("open " + std::to_string(reinterpret_cast<uintptr_t>(window)));
        return 1;
    }
    int32_t Close() override
    {
        log.push_back("close");
        return 0;
    }
    int32_t UpdateGraphicControl(int32_t index, int32_t value) override
    {
        log.push_back("graphic " + std::to_string(index) + " " + std::to_string(value));
        return 0;
    }
    void Idle() override { log.push_back("idle"); }
    void Draw(int32_t l, int32_t t, int32_t r, int32_t b) override
    {
        log.push_back("draw " + std::to_string(l) + "," + std::to_string(t) + "-" + std::to_string(r) + "," +
                      std::to_string(b));
    }
    int32_t GetRect(int16_t* l, int16_t* t, int16_t* r, int16_t* b) override
    {
        *l = rect.left;
        *t = rect.top;
        *r = rect.right;
        *b = rect.bottom;
        return 0;
    }
    int32_t SetRect(int16_t l, int16_t t, int16_t r, int16_t b) override
    {
        rect = Rect{t, l, b, r};
        log.push_back("set rect " + std::to_string(r) + "x" + std::to_string(b));
        return 0;
    }
    void SetMeters(float* values) override { meters.assign(values, values + 8); }
    int32_t SetControlHighlight(int32_t index, int16_t on, int16_t colour) override
    {
        log.push_back("highlight " + std::to_string(index) + " " + std::to_string(on) + " " + std::to_string(colour));
        return 0;
    }
    int32_t GetControlIndexFromPoint(int32_t x, int32_t y, int32_t* index) override
    {
        log.push_back("hit " + std::to_string(x) + "," + std::to_string(y));
        *index = hit;
        return 0;
    }
    int32_t MouseCommmand(int32_t x, int32_t y) override
    {
        log.push_back("mouse " + std::to_string(x) + "," + std::to_string(y));
        return 0;
    }
    void DrawAutoListen(bool on, int32_t control) override
    {
        // The engine's step is let go before the editor hears of it.
        const bool free = !engine->StepInProgress();
        log.push_back(std::string("auto-listen ") + (on ? "on " : "off ") + std::to_string(control) +
                      (free ? "" : " (engine held)"));
    }
    bool WritePicture(const char*) override { return false; }

    Log& log;
    const CZktovrinSignalProcessing* engine;
    Rect rect{0, 0, 283, 1024};
    int32_t hit = 0;
    std::vector<float> meters;
};

// Tokens the processes send, as the host receives them.
class TokenHost : public RecordingTokenHost {
public:
    TokenHost() { SetSDSTokenHost(this); }
    ~TokenHost() { SetSDSTokenHost(nullptr); }
};

template <typename T>
T Field(const std::vector<unsigned char>& bytes, std::size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A process of either variant with a recording UI object in place.
template <class Process, class Interface>
struct Hosted {
    explicit Hosted(std::unique_ptr<Process> p) : process(std::move(p))
    {
        ui = new RecordingUI<Interface>(log, process.get());
        process->setEditor(ui);
    }
    Hosted(const Hosted&) = delete; // the UI object writes into this log
    Log Take()
    {
        Log taken;
        taken.swap(log);
        return taken;
    }
    Log log;
    std::unique_ptr<Process> process;
    RecordingUI<Interface>* ui;
};

Hosted<CZktovrin10ProcessRTAS, IZktovrin10UI> HostedMono()
{
    return Hosted<CZktovrin10ProcessRTAS, IZktovrin10UI>(NewMono());
}

Hosted<CZktovrin20ProcessRTAS, IZktovrin20UI> HostedStereo()
{
    return Hosted<CZktovrin20ProcessRTAS, IZktovrin20UI>(NewStereo());
}

// With meter values the test puts into the engine's reading.
Hosted<PlantedMono, IZktovrin10UI> PlantedHostedMono()
{
    return Hosted<PlantedMono, IZktovrin10UI>(NewPlanted<PlantedMono>());
}

Hosted<PlantedStereo, IZktovrin20UI> PlantedHostedStereo()
{
    return Hosted<PlantedStereo, IZktovrin20UI>(NewPlanted<PlantedStereo>());
}

// The custom views registered as the group registers them.
struct EditorHosting : ::testing::Test {
    void SetUp() override
    {
        CCustomView::RemoveAllViewProcs();
        CCustomView::AddNewViewProc("zktovrin10View", CreateCZktovrin10View);
        CCustomView::AddNewViewProc("zktovrin20View", CreateCZktovrin20View);
    }
    void TearDown() override { CCustomView::RemoveAllViewProcs(); }
};

TEST(WindowResizeToken, BytesAsTheHostReadsThem)
{
    unsigned char token[kWindowResizeTokenBytes];
    std::memset(token, 0xEE, sizeof token);
    MakeWindowResizeToken(0x01020304, token);
    const std::vector<unsigned char> bytes(token, token + sizeof token);
    const struct {
        std::size_t offset;
        int width;
        uint32_t value;
    } fields[] = {{0, 4, 0x01020304},          {4, 4, FourCharID("SETV")}, {8, 4, FourCharID("WNRS")},
                  {12, 4, FourCharID("DGDN")}, {16, 4, FourCharID("Proc")}, {20, 4, 0x01020304},
                  {24, 4, 0},                   {28, 2, 0},                  {30, 2, 0},
                  {32, 4, 0},                   {36, 2, 38}};
    for (const auto& f : fields) {
        const uint32_t value = f.width == 4 ? Field<uint32_t>(bytes, f.offset) : Field<uint16_t>(bytes, f.offset);
        EXPECT_EQ(value, f.value) << "offset " << f.offset;
    }
    // The four-character codes in the machine's order: on this machine 'SETV' reads "VTES".
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(token + 4), 4), "VTES");
}

// The panel switch of either variant, shown and hidden again: the editor's rectangle (for its
// next opening), the library view and the view's size follow, and each change asks the host
// for a new window with the process's reference; the process opens nothing itself.
template <class H>
void CheckPanelSwitch(H h, int32_t panel, int16_t hiddenW, int16_t hiddenH, int16_t shownW, int16_t shownH)
{
    TokenHost host;
    auto& p = *h.process;
    p.SetHostReference(0x0BADCAFE);
    Rect r{};
    p.GetViewRect(&r);
    p.InitializeView();
    ASSERT_NE(p.GetPlugInView(), nullptr);
    h.Take();

    p.UpdateControlValue(panel, kOn);
    EXPECT_EQ(h.ui->rect.right, hiddenW);
    EXPECT_EQ(h.ui->rect.bottom, hiddenH);
    EXPECT_EQ(p.GetPlugInView()->GetRect().right, hiddenW);
    EXPECT_EQ(p.GetPlugInView()->GetRect().bottom, hiddenH);
    p.GetViewRect(&r);
    EXPECT_EQ(r.right, hiddenW);
    EXPECT_EQ(r.bottom, hiddenH);
    p.UpdateControlValue(panel, kOff);
    p.GetViewRect(&r);
    EXPECT_EQ(r.right, shownW);
    EXPECT_EQ(r.bottom, shownH);
    ASSERT_EQ(host.tokens.size(), 2u);
    for (const auto& token : host.tokens) {
        ASSERT_EQ(token.size(), 38u);
        EXPECT_EQ(Field<int32_t>(token, 0), 0x0BADCAFE);
        EXPECT_EQ(Field<uint32_t>(token, 4), FourCharID("SETV"));
        EXPECT_EQ(Field<int32_t>(token, 20), 0x0BADCAFE);
    }
    for (const std::string& line : h.Take())
        EXPECT_EQ(line.rfind("open", 0), std::string::npos) << line;
}

TEST_F(EditorHosting, PanelSwitchResizesEditorViewAndAsksTheHost)
{
    CheckPanelSwitch(HostedMono(), 44, 585, 283, 1024, 283);
    CheckPanelSwitch(HostedStereo(), 110, 1024, 283, 1024, 530);
}

TEST_F(EditorHosting, LibraryViewHoldsTheCustomViewWithTheUI)
{
    auto h = HostedMono();
    CZktovrin10ProcessRTAS& p = *h.process;
    Rect r{};
    p.GetViewRect(&r);
    p.InitializeView();
    CPlugInView* view = p.GetPlugInView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetRect().right, 1024);
    EXPECT_EQ(view->GetRect().bottom, 283);
    ASSERT_NE(p.GetCustomView(), nullptr);
    EXPECT_EQ(p.GetCustomView()->GetUI(), h.ui);
    EXPECT_EQ(view->GetSubView(0), p.GetCustomView());
    h.Take();

    const Rect area{10, 20, 30, 40};
    view->Draw(&area);
    EventRecord press{};
    press.where = Point{12, 345};
    view->Click(press);
    EXPECT_EQ(h.Take(), (Log{"draw 20,10-40,30", "mouse 345,12"}));
}

TEST_F(EditorHosting, PortOpensAndClosesTheEditor)
{
    auto h = HostedStereo();
    CZktovrin20ProcessRTAS& p = *h.process;
    Rect r{};
    p.GetViewRect(&r);
    p.InitializeView();
    h.Take();
    auto* port = reinterpret_cast<GrafPtr>(uintptr_t{0x5000});
    p.SetViewPort(port);
    EXPECT_EQ(p.GetViewPort(), port);
    EXPECT_TRUE(p.GetCustomView()->IsEnabled());
    EXPECT_EQ(h.Take(), (Log{"open 20480", "draw 0,0-1024,283"}));
    // Another port while open: the editor is closed before it opens there.
    p.SetViewPort(reinterpret_cast<GrafPtr>(uintptr_t{0x6000}));
    EXPECT_EQ(h.Take(), (Log{"close", "open 24576", "draw 0,0-1024,283"}));
    p.SetViewPort(nullptr);
    EXPECT_FALSE(p.GetCustomView()->IsEnabled());
    p.SetViewPort(nullptr);
    EXPECT_EQ(h.Take(), (Log{"close", "close"}));
}

TEST_F(EditorHosting, TokenIdleDeliversChangesThenIdlesThenPushesMeters)
{
    auto h = PlantedHostedMono();
    PlantedMono& p = *h.process;
    p.SetControlValue(15, Host(0.75));
    p.UpdateControlValue(1, kOn);
    p.planted[0] = 2.0f; // above full scale: the host's -1
    p.planted[1] = 0.5f;
    p.DoTokenIdle();
    EXPECT_EQ(h.Take(), (Log{"graphic 15 " + std::to_string(Host(0.75)), "graphic 1 2147483647", "idle"}));
    EXPECT_EQ(h.ui->meters[0], 1.0f);
    EXPECT_EQ(h.ui->meters[1], 0.5f);
}

TEST_F(EditorHosting, StereoMetersInHostFormat)
{
    auto h = PlantedHostedStereo();
    PlantedStereo& p = *h.process;
    const float levels[8] = {1.0f, 0.25f, 0.0f, 0.125f, 3.0f, 0.75f, 1.0f, 0.5f};
    std::copy(levels, levels + 8, p.planted);
    p.UpdateMeters();
    EXPECT_EQ(h.ui->meters, (std::vector<float>{1.0f, 0.25f, 0.0f, 0.125f, 1.0f, 0.75f, 1.0f, 0.5f}));
}

TEST_F(EditorHosting, HighlightOfTheMasterBypassStaysWithTheLibrary)
{
    auto h = HostedMono();
    CZktovrin10ProcessRTAS& p = *h.process;
    EXPECT_EQ(p.SetControlHighliteInfo(1, 1, 2), kDAENoError);
    int16_t on = 0;
    int16_t colour = 0;
    EXPECT_TRUE(p.GetControlHighlight(1, &on, &colour));
    EXPECT_EQ(colour, 2);
    EXPECT_EQ(p.SetControlHighliteInfo(2, 1, 3), 0);
    EXPECT_EQ(p.SetControlHighliteInfo(15, 0, 0), 0);
    EXPECT_FALSE(p.GetControlHighlight(2, &on, &colour));
    EXPECT_EQ(h.Take(), (Log{"highlight 2 1 3", "highlight 15 0 0"}));
}

TEST_F(EditorHosting, ChooseControlAsksTheEditorAndAnswersZeroWithout)
{
    auto h = HostedMono();
    CZktovrin10ProcessRTAS& p = *h.process;
    h.ui->hit = 38;
    int32_t index = -5;
    EXPECT_EQ(p.ChooseControl(Point{200, 40}, &index), 0);
    EXPECT_EQ(index, 38);
    EXPECT_EQ(h.Take(), (Log{"hit 40,200"}));
    EXPECT_EQ(p.ChooseControl(Point{1, 1}, nullptr), 0);

    auto bare = NewMono(); // no UI object (none is made until the view is asked for)
    index = 9;
    EXPECT_EQ(bare->ChooseControl(Point{200, 40}, &index), 0);
    EXPECT_EQ(index, 0);
}

// The editor's auto-listen calls among everything the UI object was asked.
Log AutoListenLines(const Log& log)
{
    Log shown;
    for (const std::string& line : log)
        if (line.rfind("auto-listen", 0) == 0)
            shown.push_back(line);
    return shown;
}

TEST_F(EditorHosting, AutoListenReachesTheEditorAfterTheEngineIsLetGo)
{
    auto h = HostedMono();
    CZktovrin10ProcessRTAS& p = *h.process;
    p.UpdateControlValue(2, kOn);           // auto-listen on
    p.UpdateControlValue(3, Host(6.0 / 6.0)); // every mode: Q f G
    p.DoTokenIdle();
    h.Take();
    p.ProcessTouchControl(15);
    p.DoTokenIdle();
    p.ProcessReleaseControl(15);
    p.DoTokenIdle();
    EXPECT_EQ(AutoListenLines(h.Take()), (Log{"auto-listen on 15", "auto-listen off 15"}));
}

// Auto-listen switched off while a control is held: the editor hears of the end at the next
// token idle, and of nothing more at the release.
TEST_F(EditorHosting, AutoListenSwitchedOffWhileHeldEndsInTheEditor)
{
    auto h = HostedMono();
    CZktovrin10ProcessRTAS& p = *h.process;
    p.DoTokenIdle();
    h.Take();
    p.ProcessTouchControl(15);
    p.DoTokenIdle();
    p.UpdateControlValue(2, kOff);
    p.DoTokenIdle();
    p.ProcessReleaseControl(15);
    p.DoTokenIdle();
    EXPECT_EQ(AutoListenLines(h.Take()), (Log{"auto-listen on 15", "auto-listen off 15"}));
    EXPECT_FALSE(p.Listening());
}

// A listen that covered a linked twin ends in the editor on both curves, also when the link
// was switched off while the control was held.
TEST_F(EditorHosting, AListenEndsInTheEditorWhereItBegan)
{
    for (int32_t unlink : {34, 6}) {   // LMF left link, Link All
        auto h = HostedStereo();
        CZktovrin20ProcessRTAS& p = *h.process;
        p.UpdateControlValue(34, kOn);
        p.DoTokenIdle();
        h.Take();
        p.ProcessTouchControl(31);   // LMF left Q
        p.DoTokenIdle();
        p.UpdateControlValue(unlink, kOff);
        p.DoTokenIdle();
        p.ProcessReleaseControl(31);
        p.DoTokenIdle();
        EXPECT_EQ(AutoListenLines(h.Take()),
                  (Log{"auto-listen on 31", "auto-listen on 76", "auto-listen off 31", "auto-listen off 76"}))
            << unlink;
    }
}

TEST_F(EditorHosting, FailedViewLeavesNoUIObject)
{
    CCustomView::AddNewViewProc("zktovrin10View", []() -> CCustomView* { throw std::bad_alloc(); });
    auto h = HostedMono();
    Rect r{};
    h.process->GetViewRect(&r);
    EXPECT_EQ(h.process->CreateCPlugInView(), nullptr);
    EXPECT_EQ(h.process->GetUI(), nullptr);
    EXPECT_EQ(h.process->GetCustomView(), nullptr);
    EXPECT_EQ(h.Take(), (Log{"deleted"}));
}

} // namespace
