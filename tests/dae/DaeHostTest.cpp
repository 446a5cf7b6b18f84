/*
 * Tests the command-line DAE host in two ways. The signal source is checked directly: reading it
 * in blocks must give the same samples as one whole generated signal. When ZK_DAE_HOST is defined,
 * the host binary is run inside a per-test temporary directory, and the tests match its exit
 * status, its printed lines and the files it writes. SetUp creates the directory before each test.
 * Each Host call runs one command line there, so chunks and wav files written by one call are read
 * by later calls in the same test. The shown cases use status 0 for success, 1 for refused
 * operands or values, and 2 for failed loads, placement, restores or windows. Without the host, a
 * single test is reported as skipped.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "Commands.h"
#include "HostAudio.h"

namespace {

// The host renders its signals as the blocks are taken: signals that carry a state from sample
// to sample (sweep, noise) go on across blocks of any length.
TEST(DaeHostSignal, BlocksGiveTheWholeSignal)
{
    // Each kind is rendered twice with the same arguments: once as a whole through GenerateSignal,
    // and once block by block through SignalSource.
    for (const char* kind : {"sine", "sweep", "noise", "impulse", "silence"}) {
        HostAudio whole;
        ASSERT_TRUE(GenerateSignal(kind, 2, 48000, 0.7, 997.0, -3.0, whole));
        SignalSource signal(kind, 2, 48000, 0.7, 997.0, -3.0);
        ASSERT_EQ(signal.Frames(), whole.Frames());
        std::vector<std::vector<float>> blocks(2, std::vector<float>(static_cast<std::size_t>(signal.Frames())));
        std::string error;
        long done = 0;
        // Block lengths follow n = n * 7 % 4099: 1, 7, 49, 343, 2401, then 16807 % 4099 = 411,
        // 2877 and so on. Since 4099 is prime and 7 is not a multiple of it, n never reaches 0,
        // and the lengths vary between 1 and 4098.
        for (long n = 1; done < signal.Frames(); n = n * 7 % 4099) {
            // The last block is cut to the frames that remain, so the read never runs past the
            // signal.
            const long take = std::min(n, signal.Frames() - done);
            // Each block is written at offset done in both channels, so consecutive reads lay the
            // blocks end to end.
            float* into[] = {blocks[0].data() + done, blocks[1].data() + done};
            ASSERT_TRUE(signal.Read(into, 2, take, error)) << error;
            done += take;
        }
        // Compares the floats exactly. Any state lost between blocks, such as sweep phase or noise
        // sequence, changes at least one sample.
        EXPECT_EQ(blocks, whole.channels) << kind;
    }
}

#ifdef ZK_DAE_HOST

struct HostRun {
    int status;
    std::string out;
};

class DaeHost : public testing::Test {
protected:
    void SetUp() override
    {
        // The process ID and the test name keep parallel runs and different tests from sharing
        // files.
        dir = testing::TempDir() + "zk-dae-host-" + std::to_string(getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name();
        mkdir(dir.c_str(), 0700);
    }

    HostRun Host(const std::string& arguments)
    {
        // Changing into dir makes every relative file name in the arguments land in the test's own
        // directory. Both the path and the binary are quoted for the shell.
        const CommandResult r = runCommand("cd " + quoteArg(dir) + " && " + quoteArg(ZK_DAE_HOST) + " " + arguments);
        return {r.status, r.output};
    }

    long FileSize(const std::string& name)
    {
        struct stat st{};
        // Returns -1 for a missing file, which lets a test confirm that nothing was written.
        return stat((dir + "/" + name).c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
    }

    std::string dir;
};

TEST_F(DaeHost, RenderSaveRestoreCompare)
{
    // With no rate given, 0.5 s renders 22050 frames, which is 0.5 × 44100.
    HostRun r = Host("--stereo --seconds 0.5 set lLfG norm:0.75 set AllL off set rHpF norm:0.5 "
                 "render out.wav meters delay save a.chunk");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("rendered 22050 frames"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("saved 1576 bytes"), std::string::npos);
    EXPECT_NE(r.out.find("delay\t4 samples"), std::string::npos);
    EXPECT_NE(r.out.find("corr\t"), std::string::npos);
    // 22050 frames × 2 channels × 4 bytes is a lower bound that leaves room for the file header.
    EXPECT_GE(FileSize("out.wav"), 22050L * 2 * 4);

    // The linked right LF gain followed its left twin; the unlinked HP did not.
    r = Host("--stereo restore a.chunk compare a.chunk get rLfG get lHpF get rHpF");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("restored a.chunk\nequal (109 controls compared)\n"), std::string::npos) << r.out;
    // norm:0.75 becomes floor(0.75 × 4294967295 - 2147483648 + 0.5) = 1073741823. The right twin
    // shows the same value. lHpF is still at its minimum, while rHpF keeps norm:0.5, which is 0.
    EXPECT_NE(r.out.find("73 rLfG 1073741823 \"6.0 dB\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("22 lHpF -2147483648 \"20.0 Hz\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("67 rHpF 0 "), std::string::npos) << r.out;

    // A new instance holds the defaults, so it differs from the chunk saved after the settings.
    r = Host("--stereo compare a.chunk");
    EXPECT_EQ(r.out, "not equal (109 controls compared)\n");

    // The restored state sounds as the saved one did.
    r = Host("--stereo --seconds 0.5 restore a.chunk render again.wav");
    ASSERT_EQ(r.status, 0) << r.out;
    // Compares the two files byte for byte, header included.
    std::ifstream a(dir + "/out.wav", std::ios::binary), b(dir + "/again.wav", std::ios::binary);
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>(),
                           std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>()));
}

// The file is read as it was while the output takes its place.
TEST_F(DaeHost, ProcessesAFileIntoItself)
{
    HostRun r = Host("--stereo --seconds 0.5 --signal noise render a.wav");
    ASSERT_EQ(r.status, 0) << r.out;
    // b.wav is processed from the untouched a.wav first, so it is the reference for the in-place
    // run that follows.
    r = Host("--stereo process a.wav b.wav");
    ASSERT_EQ(r.status, 0) << r.out;
    r = Host("--stereo process a.wav a.wav");
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream a(dir + "/a.wav", std::ios::binary), b(dir + "/b.wav", std::ios::binary);
    const std::string processed{std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>()};
    // Frame count × 2 channels × 4 bytes, so the rewritten file must not have been cut short.
    EXPECT_GT(processed.size(), 22050u * 2 * 4);
    EXPECT_TRUE(processed == std::string(std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>()));
}

// Auto-listen switched off while a control is held: the render is that of auto-listen
// switched off alone, bit for bit, also once it is on again; on the host computer and on the
// DSP side.
TEST_F(DaeHost, AutoListenSwitchedOffWhileAControlIsHeld)
{
    const struct {
        const char* type;
        const char* control;
    } cases[] = {{"--mono", "lHpF"}, {"--mono", "lLfQ"}, {"--stereo set lMfG norm:0.8 set lLfG norm:0.2", "lMfG"},
                 {"--stereo", "rHfF"}, {"--type mTDM --rate 96000", "lLpQ"}, {"--type tTDM --rate 48000", "lHmQ"}};
    auto bytes = [&](const std::string& name) {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const auto& c : cases) {
        for (const std::string after : {"", " set auto on"}) {
            SCOPED_TRACE(std::string(c.type) + " " + c.control + after);
            // The type's options, then the settings before the touch.
            std::string type = c.type, settings;
            if (type.find(" set ") != std::string::npos) {
                settings = type.substr(type.find(" set ") + 1) + " ";
                type = type.substr(0, type.find(" set "));
            }
            const std::string run = type + " --signal noise --seconds 0.25 " + settings;
            // Touches the control, switches auto-listen off while it is held, then releases it.
            const std::string held = std::string("touch ") + c.control + " set auto off release " + c.control;
            ASSERT_EQ(Host(run + held + after + " render held.wav").status, 0);
            // The reference render switches auto-listen off without a touch. The same after-step
            // is appended to both runs, so each case is compared with auto-listen left off and
            // with it switched on again.
            ASSERT_EQ(Host(run + "set auto off" + after + " render off.wav").status, 0);
            // Requires a real render, so two empty or failed files cannot compare equal.
            EXPECT_GT(bytes("held.wav").size(), 1000u);
            EXPECT_TRUE(bytes("held.wav") == bytes("off.wav"));
        }
    }
}

// Balance and correlation start at the centre, on the host computer and on the DSP side: read
// before anything is rendered and after a tenth of a second of the same sine on both channels
// (the correlation's first window closes after half a second).
TEST_F(DaeHost, BalanceAndCorrelationStartAtTheCentre)
{
    for (const char* type : {"--stereo", "--type sTDM --rate 88200", "--type tTDM --rate 48000"}) {
        SCOPED_TRACE(type);
        const HostRun r = Host(std::string(type) + " --signal sine --seconds 0.1 meters render out.wav meters");
        ASSERT_EQ(r.status, 0) << r.out;
        std::vector<double> readings;   // balance, correlation, before and after
        // Captures the meter name, the raw reading, and the decimal value after the "-" column.
        const std::regex line("\n(bala|corr)\t(-?[0-9]+)\t-\t([0-9.]+)");
        for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), line); it != std::sregex_iterator(); ++it) {
            // The first two matches are the readings taken before the render. Their raw value
            // 1073741824 is 2^30, which is 0.5 of 2^31.
            if (readings.size() < 2)
                EXPECT_EQ((*it)[2].str(), "1073741824") << (*it)[1].str();
            readings.push_back(std::stod((*it)[3]));
        }
        // Balance and correlation, each read before and after the render.
        ASSERT_EQ(readings.size(), 4u) << r.out;
        for (double v : readings)
            EXPECT_NEAR(v, 0.5, 1e-5) << r.out;
    }
}

TEST_F(DaeHost, MonoChunkAndBadInput)
{
    HostRun r = Host("--mono save m.chunk list");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("saved 676 bytes"), std::string::npos);
    // Control 44 is an on/off control that is not automatable, as in the mono set.
    EXPECT_NE(r.out.find("44\tPaSw\tPanel switch\tCPluginControl_OnOff\tno\t2\t"),
              std::string::npos);
    EXPECT_NE(r.out.find("meters: in_G outG"), std::string::npos);

    // Writes a four-byte chunk, which restore must reject with status 2.
    std::ofstream(dir + "/short.chunk") << "elck";
    r = Host("--mono restore short.chunk");
    EXPECT_EQ(r.status, 2);
    r = Host("--mono set 45 on");
    EXPECT_EQ(r.status, 1);
    // 4294967296 is 2^32, one past the range of a 32-bit value, so it is refused with status 1.
    r = Host("--mono set lHpF 4294967296");
    EXPECT_EQ(r.status, 1);
    // Both 32-bit extremes are accepted. item:2 of the seven-item list aMod becomes Norm(2/6) =
    // floor(-715827882.5) = -715827883.
    r = Host("--mono set lHpF -2147483648 set lLpF 2147483647 set aMod item:2 get aMod");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("3 aMod -715827883 \"- - G\""), std::string::npos) << r.out;
}

TEST_F(DaeHost, GroupTdmRenderAndDspMemory)
{
    // At 48 kHz, 0.3 s gives 14400 frames.
    HostRun r = Host("--type tTDM --rate 48000 --seconds 0.3 group set lMfG norm:0.75 render t.wav "
                     "meters delay dsp");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("manufacturer\tSturnvald|Stvd\tstvd\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("group gestalts\t14 55 25\n"), std::string::npos);
    EXPECT_NE(r.out.find("custom views\tzktovrin10View zktovrin20View\n"), std::string::npos);
    EXPECT_NE(r.out.find("type tTDM\tproduct zkto\tkind TDM MultiShell\tgestalt21 1\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("  card masks 29:3 26:3 21:1\n  genus 102 \"Tovrin 2.0 96k\" flag 1\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("cycles 3265 + 16 (13, 3278, 3281)"), std::string::npos);
    EXPECT_NE(r.out.find("rendered 14400 frames to t.wav"), std::string::npos);
    EXPECT_NE(r.out.find("delay\t6 samples"), std::string::npos);
    EXPECT_NE(r.out.find("corr\t"), std::string::npos);
    // The left output meter must not read 0 after the render.
    EXPECT_EQ(r.out.find("outL\t0\t"), std::string::npos) << r.out;
    // Block 0 of the stereo layout at 48 kHz: unity input gain, the shared width word.
    EXPECT_NE(r.out.find("block 0: 283 words of 32 bits\n0:0\t0x001FFFFF\t0.249999911\n"), std::string::npos);
    EXPECT_NE(r.out.find("\n0:268\t0x000FFFFF\t0.124999896\n"), std::string::npos);
    EXPECT_NE(r.out.find("block 2: 15 words of 64 bits"), std::string::npos);
    EXPECT_GE(FileSize("t.wav"), 14400L * 2 * 4);

    // The 96 kHz genus is not placed at 44.1 kHz, and nothing is written.
    r = Host("--type mTDM --seconds 0.1 render m.wav");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("'mTDM' runs only at 88200 and 96000 Hz (DSP genus \"Tovrin 1.0 96k\"), not at 44100 Hz"),
              std::string::npos) << r.out;
    EXPECT_LT(FileSize("m.wav"), 0);
    r = Host("--type xTDM list");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("no effect type 'xTDM'"), std::string::npos) << r.out;
    // mRTA runs on the host computer, so dsp has no memory to print.
    r = Host("--type mRTA dsp");
    EXPECT_NE(r.out.find("no DSP memory: 'mRTA' runs on the host computer"), std::string::npos);
    r = Host("--plugin /nonexistent.so list");
    EXPECT_EQ(r.status, 2);
}

TEST_F(DaeHost, ViewPictureHighlightHitAndWindowRequests)
{
    // Without a display: the view opens without a window for the picture and stays open for
    // the highlight and the hit tests; the panel switch's window request is noted.
    const char* display = std::getenv("DISPLAY");
    const std::string savedDisplay = display != nullptr ? display : "";
    // With DISPLAY removed, the view cannot open a window. It still renders pictures and answers
    // highlight and hit requests.
    unsetenv("DISPLAY");
    // Switching PaSw on makes the view ask the host for a 585-pixel-wide window, and the second
    // picture is taken at that width.
    HostRun r = Host("--mono --seconds 0.2 render out.wav editor-png a.png highlight lLfG on 0 highlight lLfO on 1 "
                     "highlight 1 on 2 hit 117 218 hit 117 253 hit 5 5 set PaSw on editor-png b.png "
                     "highlight lLfG off");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("editor picture (1024 x 283) written to a.png"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("highlight 15 (LF Gain) on, colour 0"), std::string::npos) << r.out;
    // Points 117 218 and 117 253 both fall on control 15, while 5 5 falls on no control.
    EXPECT_NE(r.out.find("hit 117 218: 15 (LF Gain)\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("hit 117 253: 15 (LF Gain)\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("hit 5 5: no control\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("host: window resized to 585 x 283\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("editor picture (585 x 283) written to b.png"), std::string::npos) << r.out;
    EXPECT_GT(FileSize("a.png"), 10000);
    EXPECT_GT(FileSize("b.png"), 10000);

    // The same hit test on the stereo view reaches a right-side control, 65.
    r = Host("--stereo hit 582 85 hit 90 246");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("hit 582 85: 65 (HP right Q)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("hit 90 246: 29 ("), std::string::npos) << r.out;

    // A window needs a display; bad operands are refused.
    r = Host("--mono show");
    EXPECT_EQ(r.status, 2) << r.out;
    // Each of these lacks an operand or has an invalid one, and ends with status 1.
    for (const char* bad : {"--mono hit 5", "--mono highlight lLfG on", "--mono highlight lLfG maybe 1",
                            "--mono wait", "--mono editor-png"}) {
        r = Host(bad);
        EXPECT_EQ(r.status, 1) << bad << ": " << r.out;
    }
    // Puts DISPLAY back only when it was set and not empty before the test.
    if (!savedDisplay.empty())
        setenv("DISPLAY", savedDisplay.c_str(), 1);
}

#else

TEST(DaeHost, NotBuilt)
{
    GTEST_SKIP() << "zk-dae-host is not part of this build";
}

#endif

} // namespace
