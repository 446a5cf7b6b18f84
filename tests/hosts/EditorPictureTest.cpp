// zk-vst-host's --editor-png on the gain bundles: the editor opened through the binary interface
// after the render, idled so that it shows the meters, and its picture written by the plug-in
// (headless without a display, in a window of the host with one); bundles without an editor or
// with an editor that cannot draw. Also the meters printed by name for this project's bundles.

#include "AEffect.h"
#include "HostTestTools.h"
#include "MeterNames.h"
#include "UserManualFile.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

CommandResult hostWithoutDisplay(const std::string& args)
{
    return runCommand("env -u DISPLAY " + quoteArg(ZK_VST_HOST) + " " + args);
}

struct Pixel {
    int r, g, b;
};

class Picture {
public:
    explicit Picture(const std::string& path) : image(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Picture() { cairo_surface_destroy(image); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return cairo_surface_status(image) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(image); }
    int height() const { return cairo_image_surface_get_height(image); }
    Pixel at(int x, int y) const
    {
        const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        const unsigned char* p = row + 4 * x;   // ARGB32, little-endian: B G R A
        return {p[2], p[1], p[0]};
    }
    bool isBar(int x, int y) const
    {
        const Pixel p = at(x, y);
        return p.r == 53 && p.g == 200 && p.b == 90;
    }
    // Rows of the bar in column x, counted from the bottom of the bar area (y 10..110).
    int barHeight(int x) const
    {
        int rows = 0;
        for (int y = 10; y < 110; ++y)
            rows += isBar(x, y) ? 1 : 0;
        return rows;
    }
    bool hasAmberText() const
    {
        for (int y = 10; y < 40; ++y)
            for (int x = 10; x < 190; ++x) {
                const Pixel p = at(x, y);
                if (p.r > 150 && p.g > 90 && p.b < 80)
                    return true;
            }
        return false;
    }

private:
    cairo_surface_t* image;
};

struct PictureCase {
    const char* name;
    const char* gain;   // --set 0=...
    int barRows;        // output peak x 100 rows: a sine at -6 dBFS (0.5) times 2 x gain
};

class EditorPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(EditorPicture, ShowsTheSettingsAndTheRenderedMetersHeadless)
{
    const PictureCase& c = GetParam();
    const std::string png = outputPath(std::string("editor-") + c.name + ".png");
    const std::string wav = outputPath(std::string("editor-") + c.name + ".wav");
    std::remove(png.c_str());
    const CommandResult r = hostWithoutDisplay(quoteArg(ZK_TEST_GAIN_KIT) + " --set 0=" + c.gain +
                                               " --signal sine --level -6.0206 --seconds 0.2 --out " + quoteArg(wav) +
                                               " --editor-png " + quoteArg(png));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(contains(r.output, "editor: rectangle 300 x 120 before open, 300 x 120 after open; opened without a "
                                   "window (no X display)\n"))
        << r.output;
    EXPECT_TRUE(contains(r.output, "editor: 10 idle calls, picture written to " + png + "\n")) << r.output;
    EXPECT_TRUE(contains(r.output, "editor picture: " + png + "\n")) << r.output;
    EXPECT_TRUE(contains(r.output, "output: " + wav + "\n")) << r.output;

    const Picture picture(png);
    ASSERT_TRUE(picture.ok()) << png;
    EXPECT_EQ(picture.width(), 300);
    EXPECT_EQ(picture.height(), 120);
    EXPECT_TRUE(picture.hasAmberText());
    EXPECT_NEAR(picture.barHeight(220), c.barRows, 1) << "left channel";
    EXPECT_NEAR(picture.barHeight(265), c.barRows, 1) << "right channel";
}

INSTANTIATE_TEST_SUITE_P(Gains, EditorPicture,
                         ::testing::Values(PictureCase{"unity", "0.5", 50}, PictureCase{"half", "0.25", 25},
                                           PictureCase{"silent", "0", 0}),
                         [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(EditorPictureWindow, OpensTheEditorInAWindowOfTheHostUnderAnXServer)
{
    const std::string png = outputPath("editor-window.png");
    std::remove(png.c_str());
    const std::string leaks = std::string("LSAN_OPTIONS=suppressions=") + ZK_HOST_TEST_SOURCE_DIR + "/x11-lsan.supp ";
    const CommandResult r = runCommand(leaks + "xvfb-run -a -s '-screen 0 640x480x24 -nolisten tcp' " + quoteArg(ZK_VST_HOST) +
                                       " " + quoteArg(ZK_TEST_GAIN_KIT) + " --set 0=0.5 --signal sine --level -6.0206" +
                                       " --seconds 0.2 --out " + quoteArg(outputPath("editor-window.wav")) +
                                       " --editor-png " + quoteArg(png));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(std::regex_search(r.output, std::regex("opened in an X11 window of the host \\(0x[0-9a-f]+\\)\n")))
        << r.output;
    const Picture picture(png);
    ASSERT_TRUE(picture.ok()) << png;
    EXPECT_EQ(picture.width(), 300);
    EXPECT_NEAR(picture.barHeight(220), 50, 1);
}

TEST(EditorPictureRefused, ABundleWithoutEditorOrWithAnEditorThatCannotDraw)
{
    const std::string png = outputPath("editor-refused.png");
    std::remove(png.c_str());
    const std::string wav = outputPath("editor-refused.wav");

    // No editor: exit status 4 once everything else is done.
    CommandResult r = hostWithoutDisplay(quoteArg(ZK_TEST_GAIN_PLAIN) + " --out " + quoteArg(wav) + " --editor-png " +
                                         quoteArg(png));
    EXPECT_EQ(r.status, 4) << r.output;
    EXPECT_TRUE(contains(r.output, "editor: none (the plug-in claims no editor); " + png + " not written\n")) << r.output;
    EXPECT_TRUE(contains(r.output, "output: " + wav + "\n")) << r.output;
    r = hostWithoutDisplay(quoteArg(ZK_TEST_GAIN_PLAIN) + " --editor-png " + quoteArg(png));
    EXPECT_EQ(r.status, 4) << r.output;

    // An editor that opens but does not answer the picture request.
    r = hostWithoutDisplay(quoteArg(ZK_TEST_GAIN_MONO) + " --editor-png " + quoteArg(png));
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_TRUE(contains(r.output, "did not write " + png + " (no answer to the picture request)")) << r.output;
    EXPECT_NE(access(png.c_str(), F_OK), 0) << "no picture from an editor that cannot draw";
}

// A render with a picture under every limit of address space from 14 to 60 MB, a megabyte
// apart (the whole range: a run takes half a second or less): the host either writes both files
// as it does without a limit, or ends with its message and its failure status (or, for the VST
// host, "plug-in not loaded" when the bundle's libraries do not fit). Either way nothing is
// left beside the files, the picture it did not write keeps its old contents, and the render is
// there whole or not at all.
struct SweepCase {
    const char* name;
    bool vst;
};

void PrintTo(const SweepCase& c, std::ostream* os)
{
    *os << c.name;
}

class MemorySweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(MemorySweep, EveryLimitEndsWithBothFilesOrAMessage)
{
#ifdef ZK_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than any limit here";
#else
    const SweepCase& c = GetParam();
    const char* host = ZK_VST_HOST;
    std::string args = quoteArg(ZK_VST_STEREO) + " --quiet --seconds 0.05 --out o.wav --editor-png v.png";
#ifdef ZK_DAE_HOST
    if (!c.vst) {
        host = ZK_DAE_HOST;
        args = std::string("--plugin ") + quoteArg(ZK_DAE_PLUGIN) + " --seconds 0.05 render o.wav editor-png v.png";
    }
#else
    if (!c.vst)
        GTEST_SKIP() << "zk-dae-host is not part of this build";
#endif
    const std::string folder = outputPath(std::string("memory-sweep-") + c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto run = [&](const std::string& limit) {
        return runCommand("cd " + quoteArg(folder) + " && " + limit + "exec env -u DISPLAY " + quoteArg(host) + " " +
                          args);
    };
    const CommandResult whole = run("");
    ASSERT_EQ(whole.status, 0) << whole.output;
    const std::vector<unsigned char> picture = readBytes(folder + "/v.png");
    const std::vector<unsigned char> render = readBytes(folder + "/o.wav");
    ASSERT_FALSE(picture.empty());
    const std::vector<unsigned char> old = {'o', 'l', 'd'};
    const int failed = c.vst ? 3 : 2;
    int written = 0;
    for (int mb = 14; mb <= 60; ++mb) {
        writeFileBytes(folder + "/v.png", old);
        writeFileBytes(folder + "/o.wav", old);
        const CommandResult r = run("ulimit -v " + std::to_string(mb * 1024) + " && ");
        const std::string at = std::to_string(mb) + " MB:\n" + r.output;
        const bool notLoaded = c.vst && r.status == 2 && r.output.find("zk-vst-host: cannot load ") != std::string::npos;
        EXPECT_TRUE(r.status == 0 || r.status == failed || notLoaded) << at;
        EXPECT_EQ(r.output.find("terminate called"), std::string::npos) << at;
        const std::vector<unsigned char> png = readBytes(folder + "/v.png");
        const std::vector<unsigned char> wav = readBytes(folder + "/o.wav");
        if (r.status == 0) {
            EXPECT_TRUE(png == picture) << "the picture differs from the one without a limit at " << at;
            ++written;
        } else {
            EXPECT_NE(r.output.find(c.vst ? "zk-vst-host: " : "zk-dae-host: "), std::string::npos) << at;
            EXPECT_TRUE(png == old) << at;
        }
        // The render is whole (libsndfile's PEAK chunk of the VST host carries the time of
        // writing: the same length is asked there), or the old file is left. The VST host's
        // outputs take their names together: a run that fails keeps the old render.
        EXPECT_TRUE(wav == old || wav.size() == render.size()) << at;
        if (c.vst && r.status != 0) {
            EXPECT_TRUE(wav == old) << at;
        }
        if (!c.vst && wav != old) {
            EXPECT_TRUE(wav == render) << at;
        }
        size_t entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename().string().rfind(".zk-", 0), std::string::npos) << at;
            ++entries;
        }
        EXPECT_EQ(entries, 2u) << at;
    }
    // The top of the range leaves room for the whole job.
    EXPECT_GT(written, 0);
    std::filesystem::remove_all(folder);
#endif
}

INSTANTIATE_TEST_SUITE_P(Hosts, MemorySweep, ::testing::Values(SweepCase{"vst", true}, SweepCase{"dae", false}),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

TEST(MeterNames, FollowTheVariantsMeterOrders)
{
    const std::vector<MeterName>& mono = meterNames(vstFourCC("zkt1"));
    ASSERT_EQ(mono.size(), 2u);
    EXPECT_STREQ(mono[0].name, "input");
    EXPECT_STREQ(mono[1].name, "output");
    const std::vector<MeterName>& stereo = meterNames(vstFourCC("zkt2"));
    ASSERT_EQ(stereo.size(), 8u);
    const char* const names[] = {"input L", "input R", "output mid", "output side", "output L", "output R", "balance",
                                 "correlation"};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_STREQ(stereo[i].name, names[i]);
    EXPECT_EQ(stereo[6].kind, MeterName::Kind::balance);
    EXPECT_EQ(stereo[7].kind, MeterName::Kind::correlation);
    EXPECT_TRUE(meterNames(vstFourCC("zkG2")).empty());
}

TEST(MeterNames, PrintedInDecibelsForTheBundles)
{
    // The same sine on both channels; balance and correlation are smoothed meters that start at
    // the centre, so after one second the correlation is only on its way: their format is what
    // counts here.
    CommandResult r = runCommand(quoteArg(ZK_VST_HOST) + " " + quoteArg(ZK_VST_STEREO) +
                                 " --quiet --signal sine --level -6 --seconds 1 --out " +
                                 quoteArg(outputPath("meters-stereo.wav")));
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* name : {"input L", "input R", "output mid", "output L", "output R"})
        EXPECT_TRUE(std::regex_search(r.output, std::regex(std::string("\nmeter ") + name + ": -[0-9]+\\.[0-9]{2} dB\n")))
            << name << "\n" << r.output;
    EXPECT_TRUE(std::regex_search(r.output, std::regex("\nmeter output side: (-inf|-[0-9]+\\.[0-9]{2}) dB\n"))) << r.output;
    EXPECT_TRUE(std::regex_search(r.output, std::regex("\nmeter balance: 0\\.[0-9]{4} \\(0 left, 0.5 centre, 1 right\\)\n")))
        << r.output;
    EXPECT_TRUE(std::regex_search(r.output,
                                  std::regex("\nmeter correlation: 0\\.[0-9]{4} \\(0 opposite, 0.5 unrelated, 1 identical\\)\n")))
        << r.output;

    r = runCommand(quoteArg(ZK_VST_HOST) + " " + quoteArg(ZK_VST_MONO) + " --quiet --signal sine --level -6 --out " +
                   quoteArg(outputPath("meters-mono.wav")));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(std::regex_search(r.output, std::regex("\nmeter input: -[0-9]+\\.[0-9]{2} dB\nmeter output: -[0-9]+\\.[0-9]{2} dB\n")))
        << r.output;
}

}  // namespace

// The user manual lies in each bundle's resource folder, under the name the editors look for.
TEST(UserManual, LiesBesideEachBundle)
{
    for (const std::string bundle : {ZK_VST_STEREO, ZK_VST_MONO}) {
        const std::string folder = bundle.substr(0, bundle.rfind('.')) + ".resources/";
        std::FILE* f = std::fopen((folder + zk::manual::kFileName).c_str(), "rb");
        ASSERT_NE(f, nullptr) << folder;
        std::string pdf;
        char chunk[65536];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
            pdf.append(chunk, n);
        std::fclose(f);
        EXPECT_EQ(pdf.compare(0, 7, "%PDF-1."), 0);
        size_t pages = 0;
        for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
            pages += pdf.compare(at, 12, "/Type /Pages") == 0 ? 0 : 1;
        EXPECT_GE(pages, 6u) << folder;
        EXPECT_NE(pdf.find(zk::manual::kProductPage), std::string::npos) << "the web page is a link in the manual";
    }
}
