// The editors' manual and web links as they reach the opener.

#include "UrlOpener.h"
#include "UserManualFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ManualLinks, TheManualsUrlFromTheResourceFolder)
{
    const std::string expected = "file:///usr/lib/lxvst/zktovrin20.resources/zk_tovrin%20Manual.pdf";
    // The folder may end with a slash or not and gives the same URL.
    EXPECT_EQ(zk::manual::url("/usr/lib/lxvst/zktovrin20.resources/"), expected);
    EXPECT_EQ(zk::manual::url("/usr/lib/lxvst/zktovrin20.resources"), expected);
    // A space becomes %20 and '#' becomes %23.
    EXPECT_EQ(zk::manual::url("/home/a b/VST #1/zktovrin10.resources/"),
              "file:///home/a%20b/VST%20%231/zktovrin10.resources/zk_tovrin%20Manual.pdf");
    // An empty or relative folder gives an empty string.
    EXPECT_EQ(zk::manual::url(""), "");
    EXPECT_EQ(zk::manual::url("relative/zktovrin10.resources/"), "");
}

TEST(ManualLinks, BothReachTheOpenerUnchanged)
{
    std::vector<std::string> opened;
    // The launcher only records argv[1], the URL, and reports success; resetting it afterwards
    // keeps later tests on the default launcher.
    UrlOpener::setLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.at(1));
        return true;
    });
    EXPECT_TRUE(UrlOpener::open(zk::manual::url("/opt/vst/zktovrin20.resources/")));
    EXPECT_TRUE(UrlOpener::open(zk::manual::kProductPage));
    UrlOpener::setLauncher(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"file:///opt/vst/zktovrin20.resources/zk_tovrin%20Manual.pdf",
                                                zk::manual::kProductPage}));
}
