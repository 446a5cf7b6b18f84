#include "UrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

extern char** environ;

const char* const UrlOpener::kOpener = "xdg-open";

namespace {

UrlOpener::Launcher& launcher()
{
    static UrlOpener::Launcher current;
    return current;
}

// ASCII only, whatever locale the host has set.
bool isAsciiAlpha(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiAlnum(unsigned char c)
{
    return isAsciiAlpha(c) || (c >= '0' && c <= '9');
}

bool isExecutableFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string findExecutable(const std::string& name)
{
    if (name.empty())
        return std::string();
    if (name.find('/') != std::string::npos)
        return isExecutableFile(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        const std::string candidate = dir + "/" + name;
        if (isExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return std::string();
}

// Between fork and execve only async-signal-safe calls: the host may have other threads whose
// locks the copy inherits.
[[noreturn]] void execInGrandchild(const char* program, char* const* argv, int openMax)
{
    setsid();   // not in the host's process group: a Ctrl-C meant for the host spares the viewer
    struct sigaction action {};
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sigaction(sig, nullptr, &action) == 0 && action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN) {
            action.sa_handler = SIG_DFL;
            action.sa_flags = 0;
            sigaction(sig, &action, nullptr);
        }
    }
    const int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0 && devnull != 0) {
        dup2(devnull, 0);
        close(devnull);
    }
    // The host's devices, sockets and files stay the host's.
    bool closed = false;
#ifdef SYS_close_range
    closed = syscall(SYS_close_range, 3u, ~0u, 0u) == 0;
#endif
    for (int fd = 3; !closed && fd < openMax; ++fd)
        close(fd);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(program, argv, environ);
    _exit(127);
}

}  // namespace

bool UrlOpener::startDetached(const std::vector<std::string>& args)
{
    if (args.empty())
        return false;
    const std::string program = findExecutable(args[0]);
    if (program.empty())
        return false;
    // Everything the children need is made here, before the fork.
    std::vector<std::string> copies(args);
    std::vector<char*> argv;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const long limit = sysconf(_SC_OPEN_MAX);
    const int openMax = static_cast<int>(std::clamp<long>(limit, 256, 65536));

    // No signal handler of the host may run in the copies.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t child = fork();
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0)
            execInGrandchild(program.c_str(), argv.data(), openMax);
        _exit(grandchild > 0 ? 0 : 1);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (child < 0)
        return false;
    // The intermediate process ends as soon as it has forked: reaping it takes no time.
    int status = 0;
    pid_t reaped;
    do {
        reaped = waitpid(child, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    if (reaped < 0)
        return errno == ECHILD;   // the host reaps its children itself (or ignores SIGCHLD)
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool UrlOpener::open(const std::string& url)
{
    // A scheme first: a text starting with '-' would be an option to the opener.
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !isAsciiAlpha(static_cast<unsigned char>(url[0])))
        return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        if (!isAsciiAlnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    for (char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    }
    const std::vector<std::string> argv{kOpener, url};
    return launcher() ? launcher()(argv) : startDetached(argv);
}

std::string UrlOpener::fileUrl(const std::string& absolutePath)
{
    if (absolutePath.empty() || absolutePath[0] != '/')
        return std::string();
    static const char* const hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (char ch : absolutePath) {
        const auto c = static_cast<unsigned char>(ch);
        if (isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 0x0f];
        }
    }
    return url;
}

void UrlOpener::setLauncher(Launcher replacement)
{
    launcher() = std::move(replacement);
}
