/*
 * Tests UrlOpener. fileUrl turns an absolute path into a percent-encoded file URL; open checks a
 * URL and hands the launcher {"xdg-open", url}; startDetached runs a program. InjectedLauncher
 * replaces the launcher with a lambda that records each argv and returns a chosen answer, and
 * clears it with setLauncher(nullptr) in TearDown. StandInOpener instead puts a temporary bin
 * folder first on PATH and installs a shell script named xdg-open there, whose report files show
 * how it was started.
 */
#include "UrlOpener.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct FileUrlCase {
    const char* path;
    const char* url;
};

TEST(UrlOpenerFileUrl, PercentEncodesEverythingButUnreservedAndSlashes)
{
    // Letters, digits, '.', '-', '_', '~' and '/' stay as they are. Every other byte is encoded on
    // its own, so the two-byte character becomes %C3%A4. A path that is empty or not starting with
    // '/' gives "".
    const FileUrlCase cases[] = {
        {"/usr/lib/vst/zktovrin20.resources/zk_tovrin Manual.pdf",
         "file:///usr/lib/vst/zktovrin20.resources/zk_tovrin%20Manual.pdf"},
        {"/home/a.b-c_d~/x", "file:///home/a.b-c_d~/x"},
        {"/t/\xc3\xa4#?%&;$(x)'\"", "file:///t/%C3%A4%23%3F%25%26%3B%24%28x%29%27%22"},
        {"/", "file:///"},
        {"relative/path", ""},
        {"", ""},
    };
    for (const FileUrlCase& c : cases)
        EXPECT_EQ(UrlOpener::fileUrl(c.path), c.url) << c.path;
}

class InjectedLauncher : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Capturing this lets a test change answer between calls.
        UrlOpener::setLauncher([this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return answer;
        });
    }
    void TearDown() override { UrlOpener::setLauncher(nullptr); }

    std::vector<std::vector<std::string>> calls;
    bool answer = true;
};

TEST_F(InjectedLauncher, GetsTheOpenerAndTheUrlAsOneArgument)
{
    // Spaces, $(...), backticks, ';' and '|' all stay inside the single URL argument.
    const std::string url = "https://www.example.test/a b?q=$(touch x);rm -rf ~ `id` | cat";
    EXPECT_TRUE(UrlOpener::open(url));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", url}));

    answer = false;
    // A launcher that returns false makes open() return false, but the launcher is still called,
    // so the count reaches 2.
    EXPECT_FALSE(UrlOpener::open("file:///tmp/x.pdf"));
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(InjectedLauncher, PassesOnlyUrlsWithASchemeAndWithoutControlCharacters)
{
    // Rejected are: empty text; a leading '-'; no scheme; a scheme that is empty, starts with a
    // digit or holds a space; any control character, including newline, tab and 0x7f. None of
    // these reaches the launcher.
    for (const char* bad : {"", "--help", "-manual", "no scheme here", ":x", "1http://x", "ht tp://x",
                            "https://x\n", "file:///a\tb", "https://x\x7f"})
        EXPECT_FALSE(UrlOpener::open(bad)) << bad;
    EXPECT_TRUE(calls.empty());
    // Schemes may hold '+', as svn+ssh shows.
    for (const char* good : {"https://x", "file:///a%20b.pdf", "mailto:someone", "svn+ssh://h/p"})
        EXPECT_TRUE(UrlOpener::open(good)) << good;
    EXPECT_EQ(calls.size(), 4u);
}

// A stand-in for the desktop's opener on PATH: a script that reports how it was started.
class StandInOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp creates a unique folder. Its bin folder goes first on PATH, so a lookup of
        // xdg-open finds the script installed there.
        char pattern[] = "/tmp/zk-opener-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        const char* path = std::getenv("PATH");
        savedPath = path != nullptr ? path : "";
        setenv("PATH", (dir + "/bin:" + savedPath).c_str(), 1);
        ASSERT_EQ(mkdir((dir + "/bin").c_str(), 0755), 0);
    }
    void TearDown() override
    {
        setenv("PATH", savedPath.c_str(), 1);
        unsetenv("ZK_TEST_OPENER_DIR");
        // Removes the whole temporary folder, including the script and its reports.
        std::system(("rm -rf '" + dir + "'").c_str());
    }

    void installOpener(const std::string& body)
    {
        const std::string file = dir + "/bin/xdg-open";
        // Writes the script with a shebang and makes it executable; ZK_TEST_OPENER_DIR tells the
        // script where to write its reports.
        std::ofstream(file) << "#!/bin/sh\n" << body;
        ASSERT_EQ(chmod(file.c_str(), 0755), 0);
        setenv("ZK_TEST_OPENER_DIR", dir.c_str(), 1);
    }

    // Waits (bounded) for a file the opener writes.
    std::string awaitFile(const std::string& name)
    {
        // The script touches name + ".done" only after writing name, so the report is complete
        // once the marker exists. The wait is at most 1000 × 10 ms = 10 s, and "(never written)"
        // then shows up in the failed expectation.
        const std::string file = dir + "/" + name;
        for (int i = 0; i < 1000; ++i) {
            if (access((file + ".done").c_str(), F_OK) == 0) {
                std::ifstream in(file);
                std::stringstream text;
                text << in.rdbuf();
                return text.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "(never written)";
    }

    static bool hasChildren()
    {
        // waitpid(-1, WNOHANG) fails with ECHILD only when this process has no children at all. A
        // running child (result 0) or a zombie it reaps (its pid) both count as a child.
        errno = 0;
        return !(waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD);
    }

    std::string dir;
    std::string savedPath;
};

TEST_F(StandInOpener, StartsTheOpenerDetachedWithoutAShellAndLeavesNoChild)
{
    // The opener waits on a FIFO that this test fills only after open() has returned; then it
    // reports its arguments, its standard input and whether the test's descriptor reached it.
    const std::string fifo = dir + "/go";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The descriptor is opened without O_CLOEXEC and is at least 3; the script checks whether the
    // same number is open in its own /proc fd folder.
    const int inherited = ::open((dir + "/held").c_str(), O_CREAT | O_WRONLY, 0600);   // no CLOEXEC
    ASSERT_GE(inherited, 3);
    installOpener("d=$ZK_TEST_OPENER_DIR\n"
                  "read line < \"$d/go\"\n"
                  "{ echo \"$#\"; echo \"$1\"; readlink /proc/$$/fd/0;\n"
                  "  if [ -e /proc/$$/fd/" + std::to_string(inherited) + " ]; then echo leaked; else echo closed; fi;\n"
                  "  echo \"$line\"; } > \"$d/report\"\n"
                  "touch \"$d/report.done\"\n");
    // If a shell ever read the URL, $(...) would create the file "pwned"; the last check expects
    // that file to be absent.
    const std::string url = "file:///x/zk_tovrin%20Manual.pdf?a=$(touch \"$d/pwned\")";

    ASSERT_TRUE(UrlOpener::open(url));
    // Checked while the script is still blocked on the FIFO, so an opener that was still this
    // process's child would be seen here.
    EXPECT_FALSE(hasChildren()) << "the intermediate process must be reaped and the opener not be ours";

    int writer = -1;
    // Opening a FIFO for writing with O_NONBLOCK fails until a reader has it open, so this polls
    // for up to 10 s for the script to reach its read.
    for (int i = 0; i < 1000 && writer < 0; ++i) {
        writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(writer, 0) << "the opener never waited on the FIFO";
    ASSERT_EQ(write(writer, "go\n", 3), 3);
    close(writer);
    close(inherited);

    // The expected report is one argument, the URL unchanged, standard input on /dev/null, the
    // inherited descriptor closed, and the line sent through the FIFO.
    EXPECT_EQ(awaitFile("report"), "1\n" + url + "\n/dev/null\nclosed\ngo\n");
    EXPECT_NE(access((dir + "/pwned").c_str(), F_OK), 0);
}

TEST_F(StandInOpener, AMissingOpenerIsNoError)
{
    // With only the empty bin folder on PATH, no xdg-open can be found.
    setenv("PATH", (dir + "/bin").c_str(), 1);   // nothing installed there
    EXPECT_FALSE(UrlOpener::open("https://www.example.test/"));
    EXPECT_FALSE(hasChildren());
    // Each of these fails: a missing program, a folder and an empty argument list.
    EXPECT_FALSE(UrlOpener::startDetached({dir + "/no-such-program"}));
    EXPECT_FALSE(UrlOpener::startDetached({dir}));   // a folder is no program
    EXPECT_FALSE(UrlOpener::startDetached({}));
}

TEST_F(StandInOpener, AnOpenerThatFailsLeavesNoZombie)
{
    // The script touches only the marker and exits with 3. open() still returns true, so the
    // opener's exit status does not reach the caller.
    installOpener("touch \"$ZK_TEST_OPENER_DIR/report.done\"\nexit 3\n");
    EXPECT_TRUE(UrlOpener::open("https://www.example.test/"));
    // No report file exists, so the read gives an empty string.
    EXPECT_EQ(awaitFile("report"), "");
    EXPECT_FALSE(hasChildren());
}

}  // namespace
