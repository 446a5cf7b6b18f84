#include "EditorLinks.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CBitmap.h"

namespace editorlinks {

namespace {

std::function<void(const std::string&)>& testOpener()
{
    static std::function<void(const std::string&)> opener;
    return opener;
}

std::string percentEncoded(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// xdg-open from an argument vector, detached (no shell, never waited for, no zombie).
void startOpener(const std::string& url)
{
    const pid_t child = fork();
    if (child < 0)
        return;
    if (child == 0) {
        if (fork() == 0) {
            const char* argv[] = {"xdg-open", url.c_str(), nullptr};
            execvp(argv[0], const_cast<char* const*>(argv));
        }
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

}  // namespace

std::string urlOf(Target target)
{
    if (target == Target::WebPage)
        return "https://www.sturnvald-audio.com/zk_tovrin/";
    std::string folder = CBitmap::getResourceFolder();
    if (folder.empty() || folder[0] != '/')
        return std::string();
    if (folder.back() != '/')
        folder += '/';
    return "file://" + percentEncoded(folder + "zk_tovrin Manual.pdf");
}

void open(Target target)
{
    const std::string url = urlOf(target);
    if (url.empty())
        return;
    if (testOpener())
        testOpener()(url);
    else
        startOpener(url);
}

void setOpenerForTests(std::function<void(const std::string&)> opener)
{
    testOpener() = std::move(opener);
}

}  // namespace editorlinks
