// The installed picture files: every ID the editors load, sizes that fit their views, opaque and
// transparent where the views rely on it, drawn the same every time and copied beside the bundles.

#include "Commands.h"
#include "PictureTestSupport.h"
#include "Pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace zk::test {
namespace {

// The picture IDs in ascending order. The first test requires art::pictures() to list exactly
// these, in this order. A new picture therefore needs its ID here and a Need entry in
// SizesFitTheViews.
const std::vector<int> kIds = {10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 42, 43, 45, 46, 47, 48};

// Reads the whole file as raw bytes. A missing or unreadable file gives an empty string, so
// comparing it with a real picture fails.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The braced argument is the default end-of-stream iterator, so the string takes everything up
    // to the end of the file.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BitmapFiles, EveryPictureTheEditorsLoadIsInstalled)
{
    std::vector<int> drawn;
    // Comparing whole vectors checks the count, the order and any duplicate ID in one expectation.
    for (const auto& p : art::pictures()) drawn.push_back(p.id);
    EXPECT_EQ(drawn, kIds);
    for (int id : kIds) {
        // Every listed ID must load as an image with at least one pixel in each direction.
        const Image& img = installed(id);
        EXPECT_GT(img.width(), 0) << "picture " << id;
        EXPECT_GT(img.height(), 0) << "picture " << id;
    }
}

// How a picture must be cut for its views.
enum class Cut {
    Exact,     // the view's size
    Frames,    // frames of the view's size stacked vertically, at least `frames` of them
    FramesOf,  // exactly `frames` such frames
    Grid,      // columns and rows of frames of the view's size, at least `frames` each way, odd
    Halves,    // two halves, each at least as large as every view (views show its top-left corner)
};

// One picture's required shape: the rectangles it is shown in, how it is cut, and the frame count
// that the cut uses. The count is read only by Frames, FramesOf and Grid.
struct Need {
    int id;
    std::vector<Box> views;
    Cut cut;
    int frames;
};

TEST(BitmapFiles, SizesFitTheViews)
{
    namespace mono = layout::mono;
    namespace stereo = layout::stereo;
    // Pictures 42 to 47 each fill the whole info page, so they share this one rectangle.
    const Box page{0, 0, layout::info::kWidth, layout::info::kHeight};
    // Example for Frames 61: with a view 40 pixels tall, the picture must be a multiple of 40 tall
    // and at least 2440 pixels, since 2440 / 40 = 61.
    const std::vector<Need> needs = {
        {10, {{0, 0, mono::kWidth, mono::kHeight}}, Cut::Exact, 1},
        {11, {{0, 0, stereo::kWidth, stereo::kHeight}}, Cut::Exact, 1},
        {12, {mono::kMask}, Cut::FramesOf, 3},
        {13, {stereo::kMask}, Cut::FramesOf, 3},
        {14, {mono::kPanelEdge}, Cut::FramesOf, 2},
        {20, viewsOf(Kind::KnobSmall), Cut::Frames, 61},
        {21, viewsOf(Kind::KnobLarge), Cut::Frames, 61},
        {22, viewsOf(Kind::Joystick), Cut::Grid, 9},
        {23, buttonViews(), Cut::Halves, 2},
        {24, {stereo::kPanelSwitch}, Cut::FramesOf, 2},
        {25, viewsOf(Kind::Switch), Cut::FramesOf, 2},
        {30, viewsOf(Kind::MeterShort), Cut::Exact, 1},
        {31, viewsOf(Kind::MeterLong), Cut::Exact, 1},
        {32, viewsOf(Kind::Balance), Cut::Frames, 51},
        {33, viewsOf(Kind::Correlation), Cut::Frames, 51},
        {42, {page}, Cut::Exact, 1},
        {43, {page}, Cut::Exact, 1},
        {45, {page}, Cut::Exact, 1},
        {46, {page}, Cut::Exact, 1},
        {47, {page}, Cut::Exact, 1},
        {48, {layout::info::kKnobMode}, Cut::FramesOf, 2},
    };
    for (const Need& need : needs) {
        SCOPED_TRACE("picture " + std::to_string(need.id));
        // The first view sets the reference size, so an empty list would index past the end;
        // ASSERT stops this need there.
        ASSERT_FALSE(need.views.empty());
        const Image& img = installed(need.id);
        const int w = need.views[0].width(), h = need.views[0].height();
        // Halves is exempt because the button views differ in size and all read from the same
        // top-left corner.
        if (need.cut != Cut::Halves) {
            for (const Box& v : need.views) {
                EXPECT_EQ(v.width(), w) << "views of one picture share one size";
                EXPECT_EQ(v.height(), h);
            }
        }
        switch (need.cut) {
        case Cut::Exact:
            EXPECT_EQ(img.width(), w);
            EXPECT_EQ(img.height(), h);
            break;
        case Cut::Frames:
        case Cut::FramesOf:
            EXPECT_EQ(img.width(), w);
            EXPECT_EQ(img.height() % h, 0);
            if (need.cut == Cut::FramesOf) EXPECT_EQ(img.height() / h, need.frames);
            else EXPECT_GE(img.height() / h, need.frames);
            break;
        case Cut::Grid:
            EXPECT_EQ(img.width() % w, 0);
            EXPECT_EQ(img.height() % h, 0);
            EXPECT_GE(img.width() / w, need.frames);
            EXPECT_GE(img.height() / h, need.frames);
            // Odd counts let cols / 2 and rows / 2 name a single middle frame. For example, 9
            // columns give middle column 4; 10 columns would fail.
            EXPECT_EQ(img.width() / w % 2, 1) << "a column for the centre";
            EXPECT_EQ(img.height() / h % 2, 1) << "a row for the centre";
            break;
        case Cut::Halves:
            // An even height lets the two halves split on whole rows.
            EXPECT_EQ(img.height() % 2, 0);
            for (const Box& v : need.views) {
                EXPECT_GE(img.width(), v.width());
                EXPECT_GE(img.height() / 2, v.height());
            }
            break;
        }
    }
}

TEST(BitmapFiles, PicturesDrawnWithoutTransparentColourAreOpaque)
{
    // Counts every pixel whose alpha is not 255; a single one fails that picture.
    for (int id : {10, 11, 42, 43, 45, 46, 47, 48}) {
        const Image& img = installed(id);
        int clear = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) clear += img.at(x, y).a != 255;
        EXPECT_EQ(clear, 0) << "picture " << id;
    }
}

// Black is the transparent colour of most pictures: a visible pixel of pure black would vanish.
TEST(BitmapFiles, NoVisiblePixelIsPureBlack)
{
    for (int id : kIds) {
        const Image& img = installed(id);
        int black = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const Pixel p = img.at(x, y);
                // Only pixels with alpha 32 or more count as visible. Nearly transparent black
                // pixels at soft edges pass.
                black += p.a >= 32 && p.r == 0 && p.g == 0 && p.b == 0;
            }
        }
        EXPECT_EQ(black, 0) << "picture " << id;
    }
}

std::string makeTempDir()
{
    // mkdtemp rewrites the six X characters in place, so the pattern must be a writable array. A
    // null result, meaning failure, becomes an empty string, which the test asserts against.
    char pattern[] = "/tmp/zk-bitmaps-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "";
}

// Returns std::system's raw status; only 0 means the command ran and exited with 0.
int run(const std::string& command) { return std::system(command.c_str()); }

TEST(Generator, DrawsTheSameFilesEveryTimeAndTheBundlesCarryThem)
{
    // Two separate folders let two independent runs be compared byte for byte.
    const std::string a = makeTempDir(), b = makeTempDir();
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    ASSERT_EQ(run(std::string(ZK_BITMAP_TOOL) + " " + a), 0);
    ASSERT_EQ(run(std::string(ZK_BITMAP_TOOL) + " " + b), 0);

    // the resource folder beside each bundle: DIR/NAME.resources for DIR/NAME.so
    auto resources = [](std::string bundle) { return bundle.substr(0, bundle.rfind('.')) + ".resources"; };
    // The build's picture folder and both bundles' resource folders must each hold exactly the
    // bytes a fresh run writes.
    const std::vector<std::string> copies = {ZK_BITMAP_DIR, resources(ZK_VST_STEREO_BUNDLE), resources(ZK_VST_MONO_BUNDLE)};
    for (int id : kIds) {
        SCOPED_TRACE("picture " + std::to_string(id));
        const std::string first = readFile(bitmapPath(a, id));
        ASSERT_FALSE(first.empty());
        // A second run must produce identical bytes, so the tool's output must be deterministic.
        EXPECT_EQ(readFile(bitmapPath(b, id)), first);
        for (const std::string& dir : copies) EXPECT_EQ(readFile(bitmapPath(dir, id)), first) << dir;
    }
    run("rm -rf " + a + " " + b);
}

TEST(Generator, ComposesBothEditorsForLooking)
{
    // The result is ignored; an existing folder is acceptable.
    run(std::string("mkdir -p ") + ZK_PREVIEW_DIR);
    // Only each preview's width or height is checked against the layout constants, not its
    // content.
    ASSERT_EQ(run(std::string(ZK_BITMAP_TOOL) + " --preview " + ZK_PREVIEW_DIR), 0);
    const Image mono = Image::load(std::string(ZK_PREVIEW_DIR) + "/mono.png");
    EXPECT_EQ(mono.width(), layout::mono::kWidth);
    const Image narrow = Image::load(std::string(ZK_PREVIEW_DIR) + "/mono-narrow.png");
    EXPECT_EQ(narrow.width(), layout::mono::kNarrowWidth);
    const Image stereo = Image::load(std::string(ZK_PREVIEW_DIR) + "/stereo-short.png");
    EXPECT_EQ(stereo.height(), layout::stereo::kShortHeight);
}

TEST(Generator, RejectsAWrongCall)
{
    // A call with no arguments must fail. stderr is discarded because only the status matters
    // here.
    EXPECT_NE(run(std::string(ZK_BITMAP_TOOL) + " 2>/dev/null"), 0);
    // A folder it cannot write into, with the system's reason.
    const struct {
        const char* args;
        const char* message;
    } cases[] = {{" /nonexistent/folder", "zk-bitmaps: cannot write the pictures into /nonexistent/folder: No such file "
                                          "or directory\n"},
                 {" --preview /nonexistent/folder", "zk-bitmaps: cannot write the previews into /nonexistent/folder: No "
                                                    "such file or directory\n"},
                 {" --preview /dev/null", "zk-bitmaps: cannot write the previews into /dev/null: Not a directory\n"}};
    // Each case requires status exactly 1 and the whole message, including the trailing newline
    // and the system's error text after the colon.
    for (const auto& c : cases) {
        const CommandResult r = runCommand(std::string(ZK_BITMAP_TOOL) + c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.output, c.message) << c.args;
    }
}

} // namespace
} // namespace zk::test
