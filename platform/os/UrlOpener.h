#pragma once

// Opens a URL (a web page, or a file as a file:// URL) in the user's default viewer, the way a
// desktop does: the opener program "xdg-open" gets the URL as its one argument. The call returns
// at once and may come from a plug-in's UI thread:
//   - no shell is involved: the opener is started from an argument vector, so nothing in the URL
//     is interpreted;
//   - the opener runs detached (double fork): it is never waited for and leaves no zombie in the
//     host, and no thread of the plug-in outlives the call (the plug-in may be unloaded at once);
//   - a missing opener is not an error: the call answers false and nothing else happens.
//
// Tests and tools replace how the opener is started with setLauncher, so nothing real is opened.

#include <functional>
#include <string>
#include <vector>

class UrlOpener {
public:
    // Receives the argument vector {"xdg-open", url}; true when the opener was started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // Opens url in the default viewer. Only URLs with a scheme ("https://...", "file:///...")
    // and without control characters are passed on; anything else answers false.
    static bool open(const std::string& url);

    // The file:// URL of an absolute path, percent-encoded (RFC 3986: everything but unreserved
    // characters and '/'); empty for a relative or empty path.
    static std::string fileUrl(const std::string& absolutePath);

    // Replaces the launcher; an empty one puts back startDetached.
    static void setLauncher(Launcher launcher);

    // The default launcher: argv[0] is looked up on PATH (or taken as given when it holds a
    // '/'), then started detached with argv, its standard input from /dev/null and no file
    // descriptor of the host but standard output and error. False when there is no such
    // executable or the process could not be made.
    static bool startDetached(const std::vector<std::string>& argv);

    // The opener's program name.
    static const char* const kOpener;
};
