// The library's plug-in views (custom views placed by name, drawing and presses routed to the
// views they meet), the host's highlight state, and tokens handed to the host.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CChunkTestProcess.h"
#include "CCustomView.h"
#include "CNoResourceView.h"
#include "DAEPlugInInterface.h"
#include "FicSDSDispatchToken.h"
#include "RecordingTokenHost.h"

namespace {

// Shared by every LoggingView and cleared in SetUp and before each case. Entries record the view
// name, the event and the area or point in that view's coordinates.
std::vector<std::string> gLog;

// Prints left,top-right,bottom. Rect literals in this file are written in the order top, left,
// bottom, right.
std::string Text(const Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class LoggingView : public CCustomView {
public:
    explicit LoggingView(const char* name) : name(name) {}
    void DrawContents(Rect* area) override { gLog.push_back(name + " draw " + Text(*area)); }
    void MouseCommand(EventRecord* e) override
    {
        gLog.push_back(name + " press " + std::to_string(e->where.h) + "," + std::to_string(e->where.v));
    }
    std::string name;
};

struct Views : ::testing::Test {
    void SetUp() override
    {
        gLog.clear();
        CCustomView::RemoveAllViewProcs();
        // Views are made by registered name. The "none" factory returns nullptr, so a description
        // naming it yields no view.
        CCustomView::AddNewViewProc("a", [] { return static_cast<CCustomView*>(new LoggingView("a")); });
        CCustomView::AddNewViewProc("b", [] { return static_cast<CCustomView*>(new LoggingView("b")); });
        CCustomView::AddNewViewProc("none", [] { return static_cast<CCustomView*>(nullptr); });
        // Width 100, height 50, so the top view's rect prints as 0,0-100,50.
        top.SetSize(100, 50);
        // a covers the left part, b lies over its right end.
        a = top.AddView2("!a[('NoID')]", 0, 0, 60, 50, 0);
        // The arguments are left, top, right, bottom. The rect 40,10-100,40 overlaps a's 0,0-60,50
        // over h 40..60 and v 10..40.
        b = top.AddView2("!b", 40, 10, 100, 40, 0);
    }
    // The registry is static, so it is emptied again so that no factory leaks into other tests.
    void TearDown() override { CCustomView::RemoveAllViewProcs(); }
    CNoResourceView top;
    CPlugInView* a = nullptr;
    CPlugInView* b = nullptr;
};

TEST_F(Views, CustomViewsArePlacedByTheirRegisteredName)
{
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Text(top.GetRect()), "0,0-100,50");
    EXPECT_EQ(Text(b->GetRect()), "40,10-100,40");
    EXPECT_EQ(top.GetNumSubViews(), 2);
    // Each of these descriptions is refused and leaves the subview count at 2.
    const char* refused[] = {"a", "!", "!c", "!a[('NoID')", "!none", "![x]"};
    for (const char* description : refused)
        EXPECT_EQ(top.AddView2(description, 0, 0, 10, 10, 0), nullptr) << description;
    EXPECT_EQ(top.AddView2(nullptr, 0, 0, 10, 10, 0), nullptr);
    EXPECT_EQ(top.GetNumSubViews(), 2);
}

TEST_F(Views, DrawingReachesEveryViewItMeetsInItsOwnCoordinates)
{
    const struct {
        Rect area;
        std::vector<std::string> drawn;
    } cases[] = {
        {{0, 0, 50, 100}, {"a draw 0,0-60,50", "b draw 0,0-60,30"}},
        {{0, 0, 5, 30}, {"a draw 0,0-30,5"}},
        {{20, 50, 30, 70}, {"a draw 50,20-60,30", "b draw 10,10-30,20"}},
        {{45, 90, 60, 120}, {}},       // below b, right of a
        {{60, 0, 70, 100}, {}},        // outside the view
    };
    // For example, area {0,0,50,100} covers the whole top view. a gets its full 0,0-60,50, and b's
    // part 40,10-100,40 is shifted by (40,10) to 0,0-60,30.
    for (const auto& c : cases) {
        gLog.clear();
        top.Draw(&c.area);
        EXPECT_EQ(gLog, c.drawn) << Text(c.area);
    }
    gLog.clear();
    // A null area draws everything, the same as the first case.
    top.Draw(nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a draw 0,0-60,50", "b draw 0,0-60,30"}));
}

TEST_F(Views, APressGoesToTheTopmostViewThatHoldsIt)
{
    const struct {
        int16_t h, v;
        bool taken;
        const char* logged;
    } cases[] = {
        {10, 10, true, "a press 10,10"},
        {50, 20, true, "b press 10,10"},   // b lies over a
        {50, 5, true, "a press 50,5"},
        {59, 49, true, "a press 59,49"},
        {60, 45, true, nullptr},           // the top view's own part
        {99, 39, true, "b press 59,29"},
        {100, 20, false, nullptr},         // right and bottom edges lie outside
        {-1, 20, false, nullptr},
    };
    for (const auto& c : cases) {
        gLog.clear();
        EventRecord e{};
        e.what = kMouseDownEvent;
        // Point is built as {v, h}. At (50,20) both a and b hold the press, and b, added later,
        // takes it at b-local (10,10).
        e.where = Point{c.v, c.h};
        // A press anywhere inside the top view counts as taken, even where no subview holds it.
        // Its right and bottom edges are outside.
        EXPECT_EQ(top.Click(e), c.taken) << c.h << "," << c.v;
        EXPECT_EQ(gLog, c.logged != nullptr ? std::vector<std::string>{c.logged} : std::vector<std::string>{})
            << c.h << "," << c.v;
    }
}

TEST_F(Views, ADisabledViewNeitherDrawsNorTakesPresses)
{
    // With b disabled, the press at h 50, v 20 that b would take falls through to a beneath it.
    b->SetEnable(false);
    top.Draw(nullptr);
    EventRecord e{};
    e.where = Point{20, 50};
    top.Click(e);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a draw 0,0-60,50", "a press 50,20"}));
    top.SetEnable(false);
    gLog.clear();
    top.Draw(nullptr);
    EXPECT_FALSE(top.Click(e));
    EXPECT_TRUE(gLog.empty());
    EXPECT_FALSE(top.WritePicture("/nonexistent/x.png"));
}

TEST(ProcessView, LibraryHighlightStateAndViewDefaults)
{
    CChunkTestProcess process;
    process.Initialize();
    int16_t on = 7;
    int16_t colour = 7;
    // With no highlight set, the call returns false and writes 0 to on.
    EXPECT_FALSE(process.GetControlHighlight(1, &on, &colour));
    EXPECT_EQ(on, 0);
    EXPECT_EQ(process.SetControlHighliteInfo(1, 1, 2), kDAENoError);
    EXPECT_TRUE(process.GetControlHighlight(1, &on, &colour));
    EXPECT_EQ(on, 1);
    EXPECT_EQ(colour, 2);
    EXPECT_EQ(process.SetControlHighliteInfo(1, 0, 3), kDAENoError);
    EXPECT_FALSE(process.GetControlHighlight(1, &on, &colour));
    // Index 99 is out of range and gives kDAEBadIndex.
    EXPECT_EQ(process.SetControlHighliteInfo(99, 1, 0), kDAEBadIndex);

    int32_t index = 5;
    // The defaults: ChooseControl writes 0, GetViewRect writes an all-zero rect, and no plug-in
    // view exists even after InitializeView.
    EXPECT_EQ(process.ChooseControl(Point{1, 1}, &index), kDAENoError);
    EXPECT_EQ(index, 0);
    Rect r{1, 2, 3, 4};
    EXPECT_EQ(process.GetViewRect(&r), kDAENoError);
    EXPECT_EQ(Text(r), "0,0-0,0");
    process.InitializeView();
    EXPECT_EQ(process.GetPlugInView(), nullptr);
    int port = 0;
    process.SetViewPort(&port);
    EXPECT_EQ(process.GetViewPort(), &port);
}

class TokenHost : public RecordingTokenHost {
public:
    // 17 is the result the recording host gives for each token, and FicSDSDispatchToken passes it
    // back.
    TokenHost() : RecordingTokenHost(17) {}
};

TEST(Tokens, GoToTheHostWithTheLengthTheyCarry)
{
    TokenHost host;
    unsigned char token[64] = {};
    // Writes the length as a native-order int16 at kSDSTokenLengthOffset inside the token.
    const auto setLength = [&](int16_t n) { std::memcpy(token + kSDSTokenLengthOffset, &n, sizeof n); };
    setLength(38);
    SetSDSTokenHost(nullptr);
    // With no host set, dispatch reports kDAENoHost.
    EXPECT_EQ(FicSDSDispatchToken(token), kDAENoHost);
    SetSDSTokenHost(&host);
    token[0] = 0xAB;
    EXPECT_EQ(FicSDSDispatchToken(token), 17);
    setLength(40);
    EXPECT_EQ(FicSDSDispatchToken(token), 17);
    // 37 is refused while 38 and 40 pass. Zero, negative values and kSDSTokenMaxBytes + 1 are
    // refused too.
    for (int16_t bad : std::vector<int16_t>{0, 37, -1, kSDSTokenMaxBytes + 1}) {
        setLength(bad);
        EXPECT_EQ(FicSDSDispatchToken(token), kDAEBadParam) << bad;
    }
    EXPECT_EQ(FicSDSDispatchToken(nullptr), kDAEBadParam);
    SetSDSTokenHost(nullptr);
    // Only the two accepted tokens were recorded, each as many bytes as its length field said,
    // with the first byte kept.
    ASSERT_EQ(host.tokens.size(), 2u);
    EXPECT_EQ(host.tokens[0].size(), 38u);
    EXPECT_EQ(host.tokens[0][0], 0xAB);
    EXPECT_EQ(host.tokens[1].size(), 40u);
}

} // namespace
